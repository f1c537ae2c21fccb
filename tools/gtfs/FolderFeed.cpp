/*
 * Serves a feed kept as an unpacked folder: FolderFeed joins each table name to the folder and
 * hands out a FolderFile, which owns the opened C stream and reads it in chunks until fread
 * returns zero.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "gtfs/FeedKinds.h"

namespace trasomat::gtfs {

namespace {

class FolderFile : public FeedFile {
 public:
  FolderFile(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
  // Owns the stream, so copying is deleted and the stream is closed exactly once.
  ~FolderFile() override { std::fclose(file_); }
  FolderFile(const FolderFile&) = delete;
  FolderFile& operator=(const FolderFile&) = delete;

  Result<size_t> Read(char* buffer, size_t capacity) override {
    size_t read = std::fread(buffer, 1, capacity, file_);
    // A short read that got some bytes is returned as it is; an error then shows on the next call,
    // which reads none.
    if (read == 0 && std::ferror(file_)) return Fail(std::string("read error: ") + std::strerror(errno));
    return read;
  }
  uint64_t GetSize() const override { return size_; }

 private:
  std::FILE* file_;
  uint64_t size_;
};

class FolderFeed : public Feed {
 public:
  explicit FolderFeed(std::filesystem::path folder) : folder_(std::move(folder)) {}

  bool Has(const std::string& name) const override {
    std::error_code ignored;
    // A missing name or a subfolder both count as absent.
    return std::filesystem::is_regular_file(folder_ / name, ignored);
  }

  Result<std::unique_ptr<FeedFile>> OpenFile(const std::string& name) const override {
    const std::filesystem::path path = folder_ / name;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return Fail("cannot open " + path.string());
    struct stat status {};
    // A failed fstat leaves the size at 0, which only the progress report sees.
    uint64_t size = fstat(fileno(file), &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
    return std::unique_ptr<FeedFile>(std::make_unique<FolderFile>(file, size));
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace

std::unique_ptr<Feed> OpenFolderFeed(const std::string& path) { return std::make_unique<FolderFeed>(path); }

}  // namespace trasomat::gtfs
