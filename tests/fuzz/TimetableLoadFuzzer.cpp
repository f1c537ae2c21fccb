// The input is the content of a timetable file. Loading it must never fault,
// and a timetable that loads (with its routes) refers only to what it holds: every departure to
// a line, every stop to a station, every station name to its own index.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "search/IndexedTimetable.h"

namespace trasomat {

namespace {

// One file in memory for the whole run, rewritten for every input.
class MemoryFile {
 public:
  MemoryFile() : descriptor_(memfd_create("timetable", 0)) {
    Require(descriptor_ >= 0, "a file in memory can be created");
  }

  std::string Path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

  void Replace(const uint8_t* data, size_t size) {
    Require(ftruncate(descriptor_, 0) == 0, "the file in memory can be emptied");
    size_t written = 0;
    while (written < size) {
      ssize_t count = pwrite(descriptor_, data + written, size - written, static_cast<off_t>(written));
      Require(count > 0, "the file in memory can be written");
      written += static_cast<size_t>(count);
    }
  }

 private:
  int descriptor_;
};

void CheckStations(const Timetable& timetable) {
  for (StationIndex station{0}; station.value < timetable.GetStationCount(); ++station.value) {
    Require(timetable.FindStation(timetable.GetStationName(station)) == station, "a station is found by its name");
    const Departure* previous = nullptr;
    for (const Departure& departure : timetable.GetDepartures(station)) {
      Require(departure.line.value >= 0 && departure.line.value < timetable.GetLineCount(),
              "a departure belongs to a line of the timetable");
      Require(previous == nullptr || previous->minute <= departure.minute, "a departure list is sorted by minute");
      previous = &departure;
    }
  }
}

void CheckLines(const Timetable& timetable) {
  for (LineIndex line{0}; line.value < timetable.GetLineCount(); ++line.value) {
    for (const StopTime& stop : timetable.GetStops(line)) {
      Require(stop.station.value >= 0 && stop.station.value < timetable.GetStationCount(),
              "a stop is at a station of the timetable");
    }
  }
}

}  // namespace

}  // namespace trasomat

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trasomat;
  static MemoryFile file;
  static const std::string path = file.Path();
  file.Replace(data, size);

  // Loaded as the server loads it, routes included.
  Result<IndexedTimetable> loaded = IndexedTimetable::Load(path);
  if (loaded) {
    CheckStations(loaded->timetable);
    CheckLines(loaded->timetable);
  }
  return 0;
}
