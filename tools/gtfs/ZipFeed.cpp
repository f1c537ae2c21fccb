#include <zip.h>

#include "gtfs/FeedKinds.h"

namespace {

class ZipFile : public FeedFile {
 public:
  ZipFile(zip_file_t* file, uint64_t size) : file_(file), size_(size) {}
  ~ZipFile() override { zip_fclose(file_); }
  ZipFile(const ZipFile&) = delete;
  ZipFile& operator=(const ZipFile&) = delete;

  long Read(char* buffer, size_t capacity) override {
    return static_cast<long>(zip_fread(file_, buffer, capacity));
  }
  uint64_t Size() const override { return size_; }

 private:
  zip_file_t* file_;
  uint64_t size_;
};

class ZipFeed : public Feed {
 public:
  explicit ZipFeed(zip_t* archive) : archive_(archive) {}
  ~ZipFeed() override { zip_discard(archive_); }
  ZipFeed(const ZipFeed&) = delete;
  ZipFeed& operator=(const ZipFeed&) = delete;

  bool Has(const std::string& name) const override { return Locate(name) >= 0; }

  std::unique_ptr<FeedFile> OpenFile(const std::string& name, std::string& error) const override {
    const zip_int64_t index = Locate(name);
    zip_stat_t stat;
    zip_file_t* file = index < 0 ? nullptr : zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr || zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
      if (file != nullptr) zip_fclose(file);
      error = "cannot read " + name + " in the zip file: " + zip_strerror(archive_);
      return nullptr;
    }
    return std::make_unique<ZipFile>(file, (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0);
  }

 private:
  // Feeds are often zipped with their folder: the name is looked up without it.
  zip_int64_t Locate(const std::string& name) const {
    return zip_name_locate(archive_, name.c_str(), ZIP_FL_NODIR);
  }

  zip_t* archive_;
};

}  // namespace

std::unique_ptr<Feed> OpenZipFeed(const std::string& path, std::string& error) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) {
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, code);
    error = "cannot open the feed " + path + ": " + zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return nullptr;
  }
  return std::make_unique<ZipFeed>(archive);
}
