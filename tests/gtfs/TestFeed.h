#pragma once

#include <map>
#include <string>
#include <string_view>

#include "common/Result.h"
#include "gtfs/ConvertOptions.h"
#include "gtfs/Feed.h"

namespace trasomat::gtfs {

// A small GTFS feed written by a test: by default one agency, one weekday
// service, one route with one trip between two stops; tests change or remove
// files. Written as a folder or as a zip into a temporary directory that goes
// away with the object.
class TestFeed {
 public:
  TestFeed();
  ~TestFeed();
  TestFeed(const TestFeed&) = delete;
  TestFeed& operator=(const TestFeed&) = delete;

  void Set(const std::string& name, std::string_view contents) { files_[name] = contents; }
  void Remove(const std::string& name) { files_.erase(name); }

  std::string WriteFolder();
  // Writes the folder and opens it as the converter does.
  std::unique_ptr<Feed> OpenFolder();
  // The files inside `folder` within the zip when it is not empty.
  std::string WriteZip(const std::string& folder = "");
  const std::string& Directory() const { return directory_; }

 private:
  std::map<std::string, std::string> files_;
  std::string directory_;
};

struct Conversion {
  std::string error;      // empty when the conversion succeeded
  std::string timetable;  // the bytes of the file written
  std::string messages;   // warnings and summary as printed
};

constexpr const char* kServiceDate = "20261014";  // a Wednesday

// Converts the feed at `feedPath` into a timetable file in the feed's temporary
// directory; of `options`, the feed, the output file and the date are set here.
Conversion ConvertPath(const TestFeed& feed, const std::string& feedPath, const std::string& date = kServiceDate,
                       ConvertOptions options = {});
// Converts the feed written as a folder.
Conversion Convert(TestFeed& feed, const std::string& date = kServiceDate, const ConvertOptions& options = {});

// UTF-8 text as the Windows-1250 bytes that the timetable file holds.
std::string Cp1250(std::string_view utf8);

// The change time lines of the default --change-minutes.
constexpr const char* kDefaultChangeTimes = "  <Prestup minut=\"2\"/>\n";

// The timetable file of the service date with the given change time lines
// and <Linka> blocks (UTF-8, LF line ends; converted to Windows-1250 with CR LF).
std::string TimetableFile(std::string_view blocks, std::string_view changeTimes = kDefaultChangeTimes);

// The error of a failed result, empty for success: the form a test compares.
template <typename T>
std::string ErrorOf(const Result<T>& result) {
  return result ? std::string() : result.GetError();
}

}  // namespace trasomat::gtfs
