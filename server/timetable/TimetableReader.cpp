#include "timetable/TimetableReader.h"

#include <malloc.h>

#include <algorithm>

#include "timetable/LinePatterns.h"

namespace {

// Names, line numbers and notes are limited to what a 4 KiB capture holds.
constexpr size_t kMaxTextLength = 4095;

// Sorts the names in unsigned byte order and maps each to its new position.
void SortAndIndex(std::vector<std::string>& names, NameIndex& index) {
  std::sort(names.begin(), names.end());
  index.Rebuild(names);
}

}  // namespace

std::string TimetableReader::Read() {
  if (!file_.Open(path_)) return "Nemohu otevřít soubor s řády " + path_ + "!";

  std::string error = CollectNames();
  if (!error.empty()) return error;
  NumberNames();
  if (!file_.Rewind()) return ReadError();
  error = ReadStopsAndNotes();
  if (!error.empty()) return error;
  SortDepartures();
  FindBoardingStops();
  error = timetable_.routes.Build(timetable_);
  if (!error.empty()) return "Chyba v souboru s řády " + path_ + " " + error + "!";
  // Loading leaves much freed memory behind (the read buffer, grown lists,
  // the route builder's work); give it back, as the timetable stays for good.
  malloc_trim(0);
  return {};
}

std::string TimetableReader::CollectNames() {
  Timetable& t = timetable_;
  std::string_view line;
  while (file_.ReadLine(line)) {
    if (std::optional<std::string_view> number = MatchLineHeader(line)) {
      if (std::string error = CheckCapture(*number); !error.empty()) return error;
      t.lineIndex.FindOrAdd(*number, t.lineNames);
      hasLineHeader_ = true;
    }
    if (std::optional<std::string_view> name = MatchStopName(line)) {
      if (std::string error = CheckCapture(*name); !error.empty()) return error;
      t.stationIndex.FindOrAdd(*name, t.stationNames);
    }
  }
  return file_.Failed() ? ReadError() : std::string();
}

void TimetableReader::NumberNames() {
  Timetable& t = timetable_;
  SortAndIndex(t.stationNames, t.stationIndex);
  SortAndIndex(t.lineNames, t.lineIndex);
  t.stations.assign(t.stationNames.size(), StationRecord{});
  t.lines.assign(t.lineNames.size(), LineRecord{});
}

std::string TimetableReader::ReadStopsAndNotes() {
  Timetable& t = timetable_;
  int32_t currentLine = 0;
  std::string_view line;
  while (file_.ReadLine(line)) {
    if (std::optional<std::string_view> number = MatchLineHeader(line)) {
      currentLine = t.lineIndex.Find(*number, t.lineNames);
    } else if (std::optional<StopLine> stop = MatchStopLine(line)) {
      if (!hasLineHeader_) return LineError("zastávka nepatří k žádné lince");
      if (stop->timeOutOfRange) return LineError("čas je mimo rozsah 0:00 až 9999:59");
      int32_t station = stop->name ? t.FindStation(*stop->name) : -1;
      if (station < 0) return LineError("nelze určit stanici");
      t.lines[currentLine].stops.push_back(StopTime{station, stop->arrival, stop->departure});
      if (stop->departure != kNoTime) {
        int32_t position = static_cast<int32_t>(t.lines[currentLine].stops.size()) - 1;
        t.stations[station].departures.push_back(Departure{currentLine, stop->departure % kMinutesPerDay, position});
      }
    } else if (std::optional<std::string_view> note = MatchNote(line)) {
      if (!hasLineHeader_) return LineError("poznámka nepatří k žádné lince");
      if (std::string error = CheckCapture(*note); !error.empty()) return error;
      t.lines[currentLine].notes.emplace_back(*note);
    }
  }
  return file_.Failed() ? ReadError() : std::string();
}

// Equal minutes keep their file order, so every search result is reproducible.
void TimetableReader::SortDepartures() {
  for (StationRecord& station : timetable_.stations) {
    std::stable_sort(station.departures.begin(), station.departures.end(),
                     [](const Departure& a, const Departure& b) { return a.minute < b.minute; });
  }
}

// A departure with minute d is boarded at the first stop of its line at that
// station whose departure, reduced to the day, is d; a run written past
// midnight (24:30) is boarded there too.
//
// Each departure starts at its own stop; only a line that calls at a station
// twice may have to move one to an earlier call.
void TimetableReader::FindBoardingStops() {
  Timetable& t = timetable_;
  std::vector<int32_t> lastLineAt(t.GetStationCount(), -1);
  for (int32_t line = 0; line < t.GetLineCount(); ++line) {
    bool callsTwice = false;
    for (const StopTime& stop : t.lines[line].stops) {
      callsTwice = callsTwice || lastLineAt[stop.station] == line;
      lastLineAt[stop.station] = line;
    }
    if (callsTwice) MoveToEarlierCalls(line);
  }
}

void TimetableReader::MoveToEarlierCalls(int32_t line) {
  Timetable& t = timetable_;
  const std::vector<StopTime>& stops = t.lines[line].stops;
  for (int32_t j = 0; j < static_cast<int32_t>(stops.size()); ++j) {
    if (stops[j].departure == kNoTime) continue;
    MinuteOfDay minute = stops[j].departure % kMinutesPerDay;
    auto boarding = std::find_if(stops.begin(), stops.begin() + j, [&](const StopTime& stop) {
      return stop.station == stops[j].station && stop.departure != kNoTime && stop.departure % kMinutesPerDay == minute;
    });
    if (boarding == stops.begin() + j) continue;
    for (Departure& departure : t.stations[stops[j].station].departures) {
      if (departure.line == line && departure.boardingStop == j) {
        departure.boardingStop = static_cast<int32_t>(boarding - stops.begin());
      }
    }
  }
}

std::string TimetableReader::CheckCapture(std::string_view text) const {
  return text.size() > kMaxTextLength ? LineError("text je delší než 4095 bajtů") : std::string();
}

std::string TimetableReader::LineError(const char* what) const {
  return "Chyba v souboru s řády " + path_ + " na řádku " + std::to_string(file_.LineNumber()) + ": " +
         what + "!";
}

std::string TimetableReader::ReadError() const {
  return "Chyba při čtení souboru s řády " + path_ + "!";
}
