/*
 * Implements the test feed helper: a map of file names to contents, seeded with a one-trip weekday
 * feed and written into a fresh temporary directory as a folder or a zip. It also provides the
 * calls that run the converter on that feed and capture its error, messages and output. Set and
 * Remove change only the map; nothing reaches disk until WriteFolder or WriteZip. Cp1250 and
 * TimetableFile build the Windows-1250 bytes that tests compare with the written file.
 */
#include "TestFeed.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <stdlib.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gtfs/GtfsConverter.h"

namespace trasomat::gtfs {

namespace {

const char* const kAgency =
    "agency_id,agency_name,agency_url,agency_timezone\n"
    "A,Dopravní podnik,https://example.org,Europe/Prague\n";
const char* const kCalendar =
    "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
    "WD,1,1,1,1,1,0,0,20260101,20261231\n";
const char* const kRoutes =
    "route_id,agency_id,route_short_name,route_long_name,route_type\n"
    "R1,A,9,Sídliště Řepy - Spojovací,0\n";
const char* const kTrips =
    "route_id,service_id,trip_id,trip_headsign,trip_short_name\n"
    "R1,WD,T1,Spojovací,\n";
const char* const kStops =
    "stop_id,stop_code,stop_name,stop_lat,stop_lon,location_type,parent_station\n"
    "S1,,Řepy,50.0,14.30,,\n"
    "S2,,Anděl,50.07,14.40,,\n";
const char* const kStopTimes =
    "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
    "T1,07:05:00,07:05:00,S1,1\n"
    "T1,07:20:00,07:21:00,S2,2\n";

// A file that cannot be opened yields an empty string, which ConvertPath relies on when a failed
// conversion writes nothing.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every LF gets a CR before it; text that already has CR LF would get a second CR.
std::string ReplaceLineEnds(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

TestFeed::TestFeed()
    : files_{{"agency.txt", kAgency}, {"calendar.txt", kCalendar}, {"routes.txt", kRoutes},
             {"trips.txt", kTrips},   {"stops.txt", kStops},       {"stop_times.txt", kStopTimes}} {
  // mkdtemp replaces the XXXXXX in place and creates the directory; its result is copied into
  // directory_.
  char pattern[] = "/tmp/trasomat-gtfs-test-XXXXXX";
  directory_ = mkdtemp(pattern);
}

TestFeed::~TestFeed() { std::filesystem::remove_all(directory_); }

std::string TestFeed::WriteFolder() {
  const std::filesystem::path folder = std::filesystem::path(directory_) / "feed";
  // The old folder is removed first so that files dropped with Remove do not linger from an
  // earlier write.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  for (const auto& [name, contents] : files_) std::ofstream(folder / name, std::ios::binary) << contents;
  return folder;
}

std::unique_ptr<Feed> TestFeed::OpenFolder() {
  // The feed is opened with the default unpack ratio; on failure the test is marked failed and
  // nullptr comes back.
  Result<std::unique_ptr<Feed>> opened = Feed::Open(WriteFolder(), FeedLimits{}.unpackRatio);
  if (!opened) ADD_FAILURE() << opened.GetError();
  return opened ? std::move(*opened) : nullptr;
}

std::string TestFeed::WriteZip(const std::string& folder) {
  const std::string path = directory_ + "/feed.zip";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    ADD_FAILURE() << "cannot create " << path;
    return path;
  }
  for (const auto& [name, contents] : files_) {
    // With freep 0, libzip does not take ownership of the bytes; it reads them from files_ at
    // zip_close, so files_ must not change before then.
    zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
    const std::string entry = folder.empty() ? name : folder + "/" + name;
    if (source == nullptr || zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      ADD_FAILURE() << "cannot add " << entry;
      // A source that was not added still belongs to the caller and is freed here.
      zip_source_free(source);
    }
  }
  if (zip_close(archive) != 0) ADD_FAILURE() << "cannot write " << path;
  return path;
}

Conversion ConvertPath(const TestFeed& feed, const std::string& feedPath, const std::string& date,
                       ConvertOptions options) {
  options.feedPath = feedPath;
  options.outputPath = feed.Directory() + "/out.xml";
  options.date = *ParseServiceDate(date);
  // Removing the old output first leaves timetable empty when this conversion fails before
  // writing.
  std::filesystem::remove(options.outputPath);

  char* buffer = nullptr;
  size_t size = 0;
  // open_memstream collects the report's text in a growing buffer; buffer and size are valid only
  // after the fclose below, and the buffer is then the caller's to free.
  std::FILE* messages = open_memstream(&buffer, &size);
  Report report(messages, false);
  Conversion conversion;
  conversion.error = ErrorOf(ConvertFeed(options, report));
  std::fclose(messages);
  conversion.messages.assign(buffer, size);
  free(buffer);
  conversion.timetable = ReadWhole(options.outputPath);
  return conversion;
}

Conversion Convert(TestFeed& feed, const std::string& date, const ConvertOptions& options) {
  return ConvertPath(feed, feed.WriteFolder(), date, options);
}

std::string Cp1250(std::string_view utf8) {
  iconv_t converter = iconv_open("CP1250", "UTF-8");
  // The output buffer is sized by the UTF-8 length, which is enough because each Windows-1250
  // character is one byte and every UTF-8 character takes at least one.
  std::string in(utf8), out(utf8.size(), '\0');
  char* source = in.data();
  char* target = out.data();
  size_t left = in.size(), room = out.size();
  if (iconv(converter, &source, &left, &target, &room) == static_cast<size_t>(-1)) {
    ADD_FAILURE() << "not Windows-1250: " << utf8;
  }
  iconv_close(converter);
  // room is the part iconv left unused, so this trims the output to the bytes actually written.
  out.resize(out.size() - room);
  return out;
}

std::string TimetableFile(std::string_view blocks, std::string_view changeTimes) {
  // Line ends are changed before encoding; the comment line names kServiceDate, so the helper fits
  // only files converted for that date.
  return Cp1250(ReplaceLineEnds("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<!-- Převedeno z GTFS na den " +
                                std::string(kServiceDate) + " -->\n<JizdniRady>\n" + std::string(changeTimes) +
                                std::string(blocks) + "</JizdniRady>\n"));
}

}  // namespace trasomat::gtfs
