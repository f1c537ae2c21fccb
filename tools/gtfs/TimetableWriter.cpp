#include "gtfs/TimetableWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "gtfs/GtfsTime.h"

namespace {

constexpr size_t kOutputBuffer = 1 << 20;

class TimetableFile {
 public:
  explicit TimetableFile(std::FILE* file) : file_(file) { std::setvbuf(file_, nullptr, _IOFBF, kOutputBuffer); }

  void Line(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fwrite("\r\n", 1, 2, file_);
  }

  void Stop(const StopTimeRow& row, int32_t offset, bool arrives, bool departs, const std::string& name) {
    std::string line = "    <Stanice";
    if (arrives) line += " prijezd=\"" + FormatMinutes(row.arrival + offset) + "\"";
    if (departs) line += " odjezd=\"" + FormatMinutes(row.departure + offset) + "\"";
    Line(line + ">" + name + "</Stanice>");
  }

 private:
  std::FILE* file_;
};

void WriteChangeTimes(TimetableFile& out, const ChangeTimes& times) {
  if (times.defaultMinutes == 0) return;
  out.Line("  <Prestup minut=\"" + std::to_string(times.defaultMinutes) + "\"/>");
  for (const StationChangeTime& station : times.stations) {
    out.Line("  <Prestup minut=\"" + std::to_string(station.minutes) + "\">" + station.station + "</Prestup>");
  }
}

// One run's block; returns the stop lines written.
uint64_t WriteRun(TimetableFile& out, const TimetableContent& content, size_t index) {
  const Run& run = content.runs[index];
  out.Line("  <Linka cislo=\"" + content.numbers[index] + "\">");
  uint64_t written = 0;
  VisitCalledStops(content.model, run, [&](const StopTimeRow& row, bool first, bool last) {
    const Stop& stop = content.model.stops[static_cast<size_t>(row.stop)];
    out.Stop(row, run.offset, !first && !row.noDropOff, !last && !row.noPickup,
             content.stationNames[static_cast<size_t>(stop.place)]);
    ++written;
  });
  for (const std::string& note : content.notes.For(run)) out.Line("    <Poznamka>" + note + "</Poznamka>");
  out.Line("  </Linka>");
  return written;
}

Failed<std::string> SystemError(const std::string& what, const std::string& path) {
  return Fail(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

Result<uint64_t> WriteTimetable(const std::string& path, const TimetableContent& content) {
  const std::string partial = path + ".partial-" + std::to_string(getpid());
  std::FILE* file = std::fopen(partial.c_str(), "wbx");
  if (file == nullptr) return SystemError("cannot write", partial);

  TimetableFile out(file);
  out.Line("<?xml version=\"1.0\" encoding=\"windows-1250\"?>");
  out.Line("<!-- " + content.heading + " -->");
  out.Line("<JizdniRady>");
  WriteChangeTimes(out, content.changeTimes);
  uint64_t stopLines = 0;
  for (size_t i = 0; i < content.runs.size(); ++i) stopLines += WriteRun(out, content, i);
  out.Line("</JizdniRady>");

  const bool written = std::ferror(file) == 0;
  if (std::fclose(file) != 0 || !written) {
    Failed<std::string> error = SystemError("cannot write", partial);
    std::remove(partial.c_str());
    return error;
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    Failed<std::string> error = SystemError("cannot write", path);
    std::remove(partial.c_str());
    return error;
  }
  return stopLines;
}
