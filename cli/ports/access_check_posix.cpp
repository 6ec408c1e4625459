// Whether this user may open a device, and if not why: most often a port that belongs to the
// dialout group and a user who is not in it, or who joined it after logging in.

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/ports/serial_devices.h"

namespace telvora::cli {
namespace {

bool inSessionGroups(gid_t gid) {
    if (getegid() == gid) return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

bool listedInGroup(const group& entry) {
    const passwd* user = getpwuid(geteuid());
    if (user == nullptr) return false;
    for (char** member = entry.gr_mem; member != nullptr && *member != nullptr; ++member) {
        if (std::strcmp(*member, user->pw_name) == 0) return true;
    }
    return false;
}

std::optional<std::string> whyNot(const std::string& path) {
    if (::access(path.c_str(), R_OK | W_OK) == 0) return std::nullopt;
    const int error = errno;
    if (error == ENOENT) return "no such device";
    if (error != EACCES) return std::strerror(error);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || (info.st_mode & S_IRWXG) != (S_IRGRP | S_IWGRP)) {
        return "no permission";
    }
    const group* owner = getgrgid(info.st_gid);
    const std::string name = owner != nullptr ? owner->gr_name : std::to_string(info.st_gid);
    if (owner != nullptr && listedInGroup(*owner) && !inSessionGroups(info.st_gid)) {
        return "you were added to the " + name + " group after logging in: log out and in again";
    }
    return "only the " + name + " group may use it: sudo usermod -aG " + name + " $USER, then log out and in again";
}

}  // namespace

AccessCheck platformAccessCheck() { return whyNot; }

}  // namespace telvora::cli
