/*
 * Writes the timetable file through TimetableFile, which joins each line from pieces, ends it with
 * CR LF and writes it into a large stdio buffer. WriteTimetable emits the declaration, the heading
 * comment and the root element, then the change times, then one block per run from WriteRun.
 * WriteRun walks the stops a run calls at and names each by its place's station. Everything goes
 * to a process-specific partial file that is checked and closed before being renamed to the
 * requested path.
 */
#include "gtfs/TimetableWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/TimetableFileNames.h"
#include "common/text/JoinedText.h"
#include "gtfs/GtfsTime.h"

namespace trasomat::gtfs {

namespace {

// Holds 1 MiB, so the many short fwrite calls fill the buffer instead of each reaching the system.
constexpr size_t kOutputBuffer = 1 << 20;

namespace Element = TimetableFileElement;
namespace Attribute = TimetableFileAttribute;

// The fixed pieces of the lines, indented as a person reads the file.
constexpr auto kTimetableStart = JoinText("<", Element::kTimetable, ">");
constexpr auto kTimetableEnd = JoinText("</", Element::kTimetable, ">");
constexpr auto kChangeTimeStart = JoinText("  <", Element::kChangeTime, " ", Attribute::kMinutes, "=\"");
constexpr auto kChangeTimeEnd = JoinText("</", Element::kChangeTime, ">");
constexpr auto kLineStart = JoinText("  <", Element::kLine, " ", Attribute::kLineNumber, "=\"");
constexpr auto kLineEnd = JoinText("  </", Element::kLine, ">");
constexpr auto kStopStart = JoinText("    <", Element::kStop);
constexpr auto kStopEnd = JoinText("</", Element::kStop, ">");
constexpr auto kArrivalStart = JoinText(" ", Attribute::kArrival, "=\"");
constexpr auto kDepartureStart = JoinText(" ", Attribute::kDeparture, "=\"");
constexpr auto kNoteStart = JoinText("    <", Element::kNote, ">");
constexpr auto kNoteEnd = JoinText("</", Element::kNote, ">");

// A time attribute of a stop: ` prijezd="7:05"`.
std::string TimeAttribute(std::string_view start, int32_t minutes) {
  return std::string(start) + FormatMinutes(minutes) + '"';
}

class TimetableFile {
 public:
  // setvbuf must come before any other I/O on the stream, so it runs here, before the first Line.
  explicit TimetableFile(std::FILE* file) : file_(file) { std::setvbuf(file_, nullptr, _IOFBF, kOutputBuffer); }

  // One line from its pieces, written at once.
  void Line(std::initializer_list<std::string_view> pieces) {
    line_.clear();
    for (std::string_view piece : pieces) line_ += piece;
    line_ += "\r\n";
    // The return of fwrite is not checked per line. WriteTimetable catches a failed write through
    // ferror at the end.
    std::fwrite(line_.data(), 1, line_.size(), file_);
  }

  void Stop(const StopTimeRow& row, int32_t offset, bool arrives, bool departs, const std::string& name) {
    // The run's offset shifts both times, so one set of stop rows can serve runs at different
    // starts.
    const std::string arrival = arrives ? TimeAttribute(kArrivalStart, row.arrival + offset) : std::string();
    const std::string departure = departs ? TimeAttribute(kDepartureStart, row.departure + offset) : std::string();
    Line({kStopStart, arrival, departure, ">", name, kStopEnd});
  }

 private:
  std::FILE* file_;
  std::string line_;  // kept from line to line, so that its storage is too
};

void WriteChangeTimes(TimetableFile& out, const ChangeTimes& times) {
  // A zero default writes no change times at all, and the per-station ones are skipped with it.
  if (times.defaultMinutes == 0) return;
  out.Line({kChangeTimeStart, std::to_string(times.defaultMinutes), "\"/>"});
  for (const StationChangeTime& station : times.stations) {
    out.Line({kChangeTimeStart, std::to_string(station.minutes), "\">", station.station, kChangeTimeEnd});
  }
}

// One run's block; returns the stop lines written.
uint64_t WriteRun(TimetableFile& out, const TimetableContent& content, size_t index) {
  const Run& run = content.runs[index];
  out.Line({kLineStart, content.numbers[index], "\">"});
  uint64_t written = 0;
  VisitCalledStops(content.model, run, [&](const StopTimeRow& row, bool first, bool last) {
    const Stop& stop = content.model.stops[static_cast<size_t>(row.stop)];
    // A middle stop with noPickup gets an arrival only. The first stop never gets an arrival, and
    // the last never gets a departure. stationNames is indexed by place, which is itself a stop
    // position.
    out.Stop(row, run.offset, !first && !row.noDropOff, !last && !row.noPickup,
             content.stationNames[static_cast<size_t>(stop.place)]);
    ++written;
  });
  for (const std::string& note : content.notes.For(run)) out.Line({kNoteStart, note, kNoteEnd});
  out.Line({kLineEnd});
  return written;
}

Failed<std::string> SystemError(const std::string& what, const std::string& path) {
  return Fail(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

Result<uint64_t> WriteTimetable(const std::string& path, const TimetableContent& content) {
  // For example, "out.xml" written by process 4321 becomes "out.xml.partial-4321".
  const std::string partial = path + ".partial-" + std::to_string(getpid());
  // The "x" mode makes fopen fail if that file already exists, so a leftover of the same name is
  // never overwritten.
  std::FILE* file = std::fopen(partial.c_str(), "wbx");
  if (file == nullptr) return SystemError("cannot write", partial);

  TimetableFile out(file);
  out.Line({"<?xml version=\"1.0\" encoding=\"windows-1250\"?>"});
  out.Line({"<!-- ", content.heading, " -->"});
  out.Line({kTimetableStart});
  WriteChangeTimes(out, content.changeTimes);
  uint64_t stopLines = 0;
  for (size_t i = 0; i < content.runs.size(); ++i) stopLines += WriteRun(out, content, i);
  out.Line({kTimetableEnd});

  // ferror is read before fclose, since the stream cannot be queried afterwards. fclose flushes
  // the buffer, so its own failure counts as a failed write too.
  const bool written = std::ferror(file) == 0;
  if (std::fclose(file) != 0 || !written) {
    Failed<std::string> error = SystemError("cannot write", partial);
    std::remove(partial.c_str());
    return error;
  }
  // Only a complete, closed file reaches `path`, and on POSIX rename replaces any file already
  // there.
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    Failed<std::string> error = SystemError("cannot write", path);
    std::remove(partial.c_str());
    return error;
  }
  return stopLines;
}

}  // namespace trasomat::gtfs
