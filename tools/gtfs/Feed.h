#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/Result.h"

namespace trasomat::gtfs {

// One file of a GTFS feed, read front to back in chunks.
class FeedFile {
 public:
  virtual ~FeedFile() = default;
  // Fills up to `capacity` bytes and returns how many; 0 at the end.
  virtual Result<size_t> Read(char* buffer, size_t capacity) = 0;
  // The whole size in bytes, for the progress bar.
  virtual uint64_t GetSize() const = 0;
};

// A GTFS feed: a zip file or a folder holding agency.txt, stops.txt and the rest.
// Files inside a zip may sit in a folder of their own; they are found by name.
class Feed {
 public:
  virtual ~Feed() = default;
  // Opens a zip file or a folder. A file of the zip that unpacks to more than
  // `maxUnpackRatio` times its packed size fails while it is read.
  static Result<std::unique_ptr<Feed>> Open(const std::string& path, uint32_t maxUnpackRatio);

  virtual bool Has(const std::string& name) const = 0;
  virtual Result<std::unique_ptr<FeedFile>> OpenFile(const std::string& name) const = 0;
};

}  // namespace trasomat::gtfs
