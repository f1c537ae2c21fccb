#include "gtfs/Feed.h"

#include <filesystem>

#include "gtfs/FeedKinds.h"

std::unique_ptr<Feed> Feed::Open(const std::string& path, std::string& error) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return OpenFolderFeed(path);
  return OpenZipFeed(path, error);
}
