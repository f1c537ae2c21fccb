#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "gtfs/FeedKinds.h"

namespace {

class FolderFile : public FeedFile {
 public:
  FolderFile(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
  ~FolderFile() override { std::fclose(file_); }
  FolderFile(const FolderFile&) = delete;
  FolderFile& operator=(const FolderFile&) = delete;

  long Read(char* buffer, size_t capacity) override {
    size_t read = std::fread(buffer, 1, capacity, file_);
    if (read == 0 && std::ferror(file_)) return -1;
    return static_cast<long>(read);
  }
  uint64_t Size() const override { return size_; }

 private:
  std::FILE* file_;
  uint64_t size_;
};

class FolderFeed : public Feed {
 public:
  explicit FolderFeed(std::filesystem::path folder) : folder_(std::move(folder)) {}

  bool Has(const std::string& name) const override {
    std::error_code ignored;
    return std::filesystem::is_regular_file(folder_ / name, ignored);
  }

  std::unique_ptr<FeedFile> OpenFile(const std::string& name, std::string& error) const override {
    const std::filesystem::path path = folder_ / name;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
      error = "cannot open " + path.string();
      return nullptr;
    }
    struct stat status {};
    uint64_t size = fstat(fileno(file), &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
    return std::make_unique<FolderFile>(file, size);
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace

std::unique_ptr<Feed> OpenFolderFeed(const std::string& path) { return std::make_unique<FolderFeed>(path); }
