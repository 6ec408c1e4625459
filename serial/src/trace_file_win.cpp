#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "trace_file.h"

namespace tarvikhf32 {

std::FILE* openTraceFile(const std::string& path) {
    // Opening a pipe or a device never waits on Windows; only a disk file is accepted. New
    // files take the folder's access rules, which on Windows are the user's own.
    const HANDLE handle = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_APPEND | _O_TEXT);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "a");
    if (file == nullptr) _close(fd);
    return file;
}

}  // namespace tarvikhf32
