#pragma once

#include <memory>
#include <string>

#include "gtfs/Feed.h"

namespace trasomat::gtfs {

// The two kinds of feed behind Feed::Open.
std::unique_ptr<Feed> OpenFolderFeed(const std::string& path);
Result<std::unique_ptr<Feed>> OpenZipFeed(const std::string& path, uint32_t maxUnpackRatio);

}  // namespace trasomat::gtfs
