#include "timetable/TimetableReader.h"

#include <malloc.h>

#include <algorithm>
#include <iterator>
#include <numeric>

#include "timetable/LinePatterns.h"

namespace {

// Names, line numbers and notes are limited to what a 4 KiB capture holds.
constexpr size_t kMaxTextLength = 4095;

}  // namespace

std::string TimetableReader::Read() {
  if (!file_.Open(path_)) return "Nemohu otevřít soubor s řády " + path_ + "!";
  if (std::string error = ReadLines(); !error.empty()) return error;
  if (file_.Failed()) return ReadError();
  if (LineFault fault = FirstFault(); fault.lineNumber > 0) return LineError(fault.lineNumber, fault.what);
  Renumber();
  SortDepartures();
  FindBoardingStops();
  std::string error = timetable_.routes.Build(timetable_);
  if (!error.empty()) return "Chyba v souboru s řády " + path_ + " " + error + "!";
  // Loading leaves much freed memory behind (the read buffer, grown lists,
  // the route builder's work); give it back, as the timetable stays for good.
  malloc_trim(0);
  return {};
}

// A line number or station name too long ends the reading at once; other
// faults are noted and told once the whole file is known.
std::string TimetableReader::ReadLines() {
  Timetable& t = timetable_;
  std::string_view line;
  while (file_.ReadLine(line)) {
    // Stops come first as most lines are stops; no line is of two kinds.
    if (std::optional<StopLine> stop = MatchStopLine(line)) {
      if (std::string error = ReadStop(line, *stop); !error.empty()) return error;
    } else if (std::optional<std::string_view> number = MatchLineHeader(line)) {
      if (std::string error = CheckCapture(*number); !error.empty()) return error;
      currentLine_ = t.lineIndex.FindOrAdd(*number, t.lineNames);
      if (currentLine_ == static_cast<int32_t>(t.lines.size())) t.lines.emplace_back();
      hasLineHeader_ = true;
    } else if (std::optional<std::string_view> note = MatchNote(line)) {
      ReadNote(*note);
    }
  }
  return {};
}

std::string TimetableReader::ReadStop(std::string_view line, const StopLine& stop) {
  Timetable& t = timetable_;
  // The station name as a name (after the first '>') makes the station; the
  // stop refers to a station by the name after its times.
  std::optional<std::string_view> name = stop.nameIsStopName ? stop.name : MatchStopName(line);
  int32_t named = -1;
  if (name) {
    if (std::string error = CheckCapture(*name); !error.empty()) return error;
    named = AddStation(*name);
    named_[named] = true;
  }
  if (firstStopLine_ == 0) firstStopLine_ = file_.LineNumber();
  if (stop.timeOutOfRange) {
    NoteFault("čas je mimo rozsah 0:00 až 9999:59");
    return {};
  }
  if (!stop.name) {
    NoteFault("nelze určit stanici");
    return {};
  }
  // Mostly both are the same bytes of the line, and the station is known.
  bool sameName = name && name->data() == stop.name->data() && name->size() == stop.name->size();
  int32_t station = sameName ? named : AddStation(*stop.name);
  if (firstUse_[station] == 0) firstUse_[station] = file_.LineNumber();
  LineRecord& record = currentLine_ < 0 ? preHeader_ : t.lines[currentLine_];
  record.stops.push_back(StopTime{station, stop.arrival, stop.departure});
  if (stop.departure != kNoTime) {
    int32_t position = static_cast<int32_t>(record.stops.size()) - 1;
    t.stations[station].departures.push_back(Departure{currentLine_, stop.departure % kMinutesPerDay, position});
  }
  return {};
}

void TimetableReader::ReadNote(std::string_view note) {
  if (firstNoteLine_ == 0) firstNoteLine_ = file_.LineNumber();
  if (note.size() > kMaxTextLength) {
    NoteFault("text je delší než 4095 bajtů");
    return;
  }
  (currentLine_ < 0 ? preHeader_ : timetable_.lines[currentLine_]).notes.emplace_back(note);
}

int32_t TimetableReader::AddStation(std::string_view name) {
  Timetable& t = timetable_;
  int32_t station = t.stationIndex.FindOrAdd(name, t.stationNames);
  if (station == static_cast<int32_t>(named_.size())) {
    named_.push_back(false);
    firstUse_.push_back(0);
    t.stations.emplace_back();
  }
  return station;
}

void TimetableReader::NoteFault(const char* what) {
  if (firstFault_.lineNumber == 0) firstFault_ = LineFault{file_.LineNumber(), what};
}

// The first faulty line. Without any line header in the file every stop and
// note belongs to no line; a stop may refer to a station named only further
// on, so a name never written as a station is a fault of its first stop.
TimetableReader::LineFault TimetableReader::FirstFault() const {
  if (!hasLineHeader_) {
    if (firstStopLine_ > 0 && (firstNoteLine_ == 0 || firstStopLine_ < firstNoteLine_)) {
      return {firstStopLine_, "zastávka nepatří k žádné lince"};
    }
    if (firstNoteLine_ > 0) return {firstNoteLine_, "poznámka nepatří k žádné lince"};
    return {};
  }
  LineFault fault = firstFault_;
  for (size_t station = 0; station < named_.size(); ++station) {
    if (!named_[station] && (fault.lineNumber == 0 || firstUse_[station] < fault.lineNumber)) {
      fault = {firstUse_[station], "nelze určit stanici"};
    }
  }
  return fault;
}

// Stations and lines take their places in the sorted lists of names.
void TimetableReader::Renumber() {
  Timetable& t = timetable_;
  std::vector<int32_t> newStation = SortNames(t.stationNames, t.stationIndex);
  std::vector<int32_t> newLine = SortNames(t.lineNames, t.lineIndex);
  std::vector<StationRecord> stations(t.stations.size());
  for (size_t s = 0; s < stations.size(); ++s) stations[newStation[s]] = std::move(t.stations[s]);
  t.stations = std::move(stations);
  std::vector<LineRecord> lines(t.lines.size());
  for (size_t l = 0; l < lines.size(); ++l) lines[newLine[l]] = std::move(t.lines[l]);
  t.lines = std::move(lines);
  for (LineRecord& line : t.lines) {
    for (StopTime& stop : line.stops) stop.station = newStation[stop.station];
  }
  for (StopTime& stop : preHeader_.stops) stop.station = newStation[stop.station];
  PlacePreHeaderStops(newLine);
}

std::vector<int32_t> TimetableReader::SortNames(std::vector<std::string>& names, NameIndex& index) const {
  std::vector<int32_t> order(names.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return names[a] < names[b]; });
  std::vector<int32_t> newPosition(names.size());
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (size_t i = 0; i < order.size(); ++i) {
    newPosition[order[i]] = static_cast<int32_t>(i);
    sorted.push_back(std::move(names[order[i]]));
  }
  names = std::move(sorted);
  index.Rebuild(names);
  return newPosition;
}

// Stops and notes before the first line header come first in the line
// sorted first; the departures follow their lines' new numbers.
void TimetableReader::PlacePreHeaderStops(const std::vector<int32_t>& newLine) {
  Timetable& t = timetable_;
  int32_t shift = static_cast<int32_t>(preHeader_.stops.size());
  for (StationRecord& station : t.stations) {
    for (Departure& departure : station.departures) {
      if (departure.line < 0) {
        departure.line = 0;
      } else {
        departure.line = newLine[departure.line];
        if (departure.line == 0) departure.boardingStop += shift;
      }
    }
  }
  if (preHeader_.stops.empty() && preHeader_.notes.empty()) return;
  LineRecord& first = t.lines[0];
  first.stops.insert(first.stops.begin(), preHeader_.stops.begin(), preHeader_.stops.end());
  first.notes.insert(first.notes.begin(), std::make_move_iterator(preHeader_.notes.begin()),
                     std::make_move_iterator(preHeader_.notes.end()));
}

// Equal minutes keep their file order, so every search result is
// reproducible. A long list is sorted by counting its minutes, a short one by
// insertion; both keep the order of equal minutes.
void TimetableReader::SortDepartures() {
  constexpr size_t kShortList = 64;
  std::vector<int32_t> next(kMinutesPerDay + 1);
  std::vector<Departure> sorted;
  for (StationRecord& station : timetable_.stations) {
    std::vector<Departure>& departures = station.departures;
    if (departures.size() <= kShortList) {
      for (size_t i = 1; i < departures.size(); ++i) {
        Departure departure = departures[i];
        size_t j = i;
        for (; j > 0 && departures[j - 1].minute > departure.minute; --j) departures[j] = departures[j - 1];
        departures[j] = departure;
      }
      continue;
    }
    std::fill(next.begin(), next.end(), 0);
    for (const Departure& departure : departures) ++next[departure.minute + 1];
    for (size_t minute = 1; minute < next.size(); ++minute) next[minute] += next[minute - 1];
    sorted.resize(departures.size());
    for (const Departure& departure : departures) sorted[next[departure.minute]++] = departure;
    std::copy(sorted.begin(), sorted.end(), departures.begin());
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
  return text.size() > kMaxTextLength ? LineError(file_.LineNumber(), "text je delší než 4095 bajtů") : std::string();
}

std::string TimetableReader::LineError(int lineNumber, const char* what) const {
  return "Chyba v souboru s řády " + path_ + " na řádku " + std::to_string(lineNumber) + ": " + what + "!";
}

std::string TimetableReader::ReadError() const {
  return "Chyba při čtení souboru s řády " + path_ + "!";
}
