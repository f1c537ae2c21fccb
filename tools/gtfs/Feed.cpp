/*
 * Chooses how a path is read: an existing folder is opened directly, and anything else, including
 * a path whose check fails, is opened as a zip.
 */
#include "gtfs/Feed.h"

#include <filesystem>

#include "gtfs/FeedKinds.h"

namespace trasomat::gtfs {

Result<std::unique_ptr<Feed>> Feed::Open(const std::string& path, uint32_t maxUnpackRatio) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return OpenFolderFeed(path);
  return OpenZipFeed(path, maxUnpackRatio);
}

}  // namespace trasomat::gtfs
