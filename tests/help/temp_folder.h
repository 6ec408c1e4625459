// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace telvora::help::testing_support {

class TempFolder {
public:
    // The name is built from two random_device draws, making a clash with another run's folder
    // unlikely; create_directories throws if the folder cannot be made.
    TempFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("telvora-help-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    // The error_code overload keeps destruction from throwing; a folder that cannot be removed is
    // simply left behind.
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copies are deleted because each copy would remove the same folder when destroyed.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Makes any missing folders under the root, then writes the bytes in binary mode, replacing an
    // existing file, and returns the full path.
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view bytes) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace telvora::help::testing_support
