#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace trasomat {

// A fresh temporary directory that is the working directory while the object
// lives, for the files the program reads and writes in its working directory.
class TemporaryWorkingDirectory {
 public:
  TemporaryWorkingDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trasomat-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TemporaryWorkingDirectory() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
  TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace trasomat
