#include <zip.h>

#include <algorithm>
#include <cstdint>

#include "gtfs/FeedKinds.h"
#include "gtfs/Report.h"

namespace trasomat::gtfs {

namespace {

// Files this small are read whatever their packed size: the limit on
// unpacking is there for gigabytes, not for a short file that packs well.
constexpr uint64_t kUnpackedBytesAlwaysAllowed = 1 << 20;

// The bytes a file of `packedSize` may unpack to; `maxRatio` is at least 1.
uint64_t UnpackAllowance(uint64_t packedSize, uint32_t maxRatio) {
  const uint64_t byRatio = packedSize > UINT64_MAX / maxRatio ? UINT64_MAX : packedSize * maxRatio;
  return std::max(kUnpackedBytesAlwaysAllowed, byRatio);
}

// A file of the zip, unpacked while it is read. The sizes the zip declares
// may lie, so the bytes are counted as they come.
class ZipFile : public FeedFile {
 public:
  ZipFile(zip_file_t* file, const zip_stat_t& stat, uint32_t maxUnpackRatio)
      : file_(file),
        size_((stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0),
        packedSize_((stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0),
        maxUnpackRatio_(maxUnpackRatio),
        allowed_(UnpackAllowance(packedSize_, maxUnpackRatio)) {}
  ~ZipFile() override { zip_fclose(file_); }
  ZipFile(const ZipFile&) = delete;
  ZipFile& operator=(const ZipFile&) = delete;

  Result<size_t> Read(char* buffer, size_t capacity) override {
    const zip_int64_t read = zip_fread(file_, buffer, capacity);
    if (read < 0) return Fail(std::string("cannot unpack: ") + zip_file_strerror(file_));
    unpacked_ += static_cast<uint64_t>(read);
    if (unpacked_ > allowed_) {
      return Fail("unpacks to more than " + std::to_string(maxUnpackRatio_) + " times its " + FormatCount(packedSize_) +
                  " packed bytes (--max-unpack-ratio raises the limit)");
    }
    return static_cast<size_t>(read);
  }
  uint64_t GetSize() const override { return size_; }

 private:
  zip_file_t* file_;
  uint64_t size_;
  uint64_t packedSize_;
  uint32_t maxUnpackRatio_;
  uint64_t allowed_;  // bytes it may unpack to
  uint64_t unpacked_ = 0;
};

class ZipFeed : public Feed {
 public:
  ZipFeed(zip_t* archive, uint32_t maxUnpackRatio) : archive_(archive), maxUnpackRatio_(maxUnpackRatio) {}
  ~ZipFeed() override { zip_discard(archive_); }
  ZipFeed(const ZipFeed&) = delete;
  ZipFeed& operator=(const ZipFeed&) = delete;

  bool Has(const std::string& name) const override { return Locate(name) >= 0; }

  Result<std::unique_ptr<FeedFile>> OpenFile(const std::string& name) const override {
    const zip_int64_t index = Locate(name);
    zip_stat_t stat;
    zip_file_t* file = index < 0 ? nullptr : zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr || zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
      if (file != nullptr) zip_fclose(file);
      return Fail("cannot read " + name + " in the zip file: " + zip_strerror(archive_));
    }
    return std::unique_ptr<FeedFile>(std::make_unique<ZipFile>(file, stat, maxUnpackRatio_));
  }

 private:
  // Feeds are often zipped with their folder: the name is looked up without it.
  zip_int64_t Locate(const std::string& name) const { return zip_name_locate(archive_, name.c_str(), ZIP_FL_NODIR); }

  zip_t* archive_;
  uint32_t maxUnpackRatio_;
};

}  // namespace

Result<std::unique_ptr<Feed>> OpenZipFeed(const std::string& path, uint32_t maxUnpackRatio) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) {
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, code);
    std::string error = "cannot open the feed " + path + ": " + zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return Fail(std::move(error));
  }
  return std::unique_ptr<Feed>(std::make_unique<ZipFeed>(archive, maxUnpackRatio));
}

}  // namespace trasomat::gtfs
