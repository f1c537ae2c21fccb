#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// One file of a GTFS feed, read front to back in chunks.
class FeedFile {
 public:
  virtual ~FeedFile() = default;
  // Fills up to `capacity` bytes; 0 at the end, -1 on a read error.
  virtual long Read(char* buffer, size_t capacity) = 0;
  // The whole size in bytes, for the progress bar.
  virtual uint64_t Size() const = 0;
};

// A GTFS feed: a zip file or a folder holding agency.txt, stops.txt and the rest.
// Files inside a zip may sit in a folder of their own; they are found by name.
class Feed {
 public:
  virtual ~Feed() = default;
  // Opens a zip file or a folder; on failure returns nothing and sets `error`.
  static std::unique_ptr<Feed> Open(const std::string& path, std::string& error);

  virtual bool Has(const std::string& name) const = 0;
  // nullptr when the file is missing or cannot be opened; `error` says which.
  virtual std::unique_ptr<FeedFile> OpenFile(const std::string& name, std::string& error) const = 0;
};
