#include "timetable/TimetableReader.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <span>

#include "timetable/LinePatterns.h"

namespace trasomat {

namespace {

// Names, line numbers and notes are limited to what a 4 KiB capture holds.
constexpr size_t kMaxTextLength = 4095;
constexpr const char* kTextTooLong = "text je delší než 4095 bajtů";
// A text that runs into the cut of a line too long to keep whole.
constexpr const char* kLineTooLong = "řádek je delší než 65536 bajtů";

}  // namespace

Result<Timetable> TimetableReader::Read() {
  switch (file_.Open(path_)) {
    case FileOpening::kOpened:
      break;
    case FileOpening::kFailed:
      return Fail("Nemohu otevřít soubor s řády " + path_ + "!");
    case FileOpening::kNotRegular:
      return Fail("Soubor s řády " + path_ + " není obyčejný soubor!");
  }
  if (Result<void> read = ReadLines(); !read) return Fail(read.GetError());
  if (file_.HasFailed()) return ReadError();
  // A file cut off mostly breaks a line too: its end tells the cause.
  if (std::string cut = end_.Fault(); demands_.wholeFile && !cut.empty()) {
    return Fail("Soubor s řády " + path_ + " není celý: " + cut + "!");
  }
  if (LineFault fault = FirstFault(); fault.lineNumber > 0) return LineError(fault.lineNumber, fault.what);
  Renumber();
  SortDepartures();
  return std::move(timetable_);
}

// A line number or station name too long ends the reading at once; other
// faults are noted and told once the whole file is known.
Result<void> TimetableReader::ReadLines() {
  Timetable& t = timetable_;
  std::string_view line;
  while (file_.ReadLine(line)) {
    if (demands_.stop.stop_requested()) [[unlikely]]
      return Fail("Načítání jízdních řádů " + path_ + " přerušeno.");
    // Stops come first as most lines are stops; no line is of two kinds.
    if (std::optional<StopLine> stop = MatchStopLine(line)) {
      if (Result<void> added = AddStop(line, *stop); !added) return added;
      end_.SeeStopLine(line);
      continue;
    }
    if (std::optional<std::string_view> number = MatchLineHeader(line)) {
      if (Result<void> checked = CheckCapture(*number); !checked) return checked;
      currentLine_ = t.lineIndex_.FindOrAdd(*number, t.lineNames_);
      if (currentLine_ == static_cast<int32_t>(t.lines_.size())) t.lines_.emplace_back();
      hasLineHeader_ = true;
      end_.SeeKnownLine();
    } else if (std::optional<std::string_view> note = MatchNote(line)) {
      ReadNote(*note);
      end_.SeeKnownLine();
    } else if (std::optional<ChangeTimeLine> change = MatchChangeTime(line)) {
      if (Result<void> read = ReadChangeTime(*change); !read) return read;
      end_.SeeKnownLine();
    } else {
      end_.SeeOtherLine(line);
    }
  }
  return {};
}

Result<void> TimetableReader::AddStop(std::string_view line, const StopLine& stop) {
  // The station name as a name (after the first '>') makes the station; the
  // stop refers to a station by the name after its times.
  std::optional<std::string_view> name = stop.nameIsStopName ? stop.name : MatchStopName(line);
  int32_t named = -1;
  if (name) {
    if (Result<void> checked = CheckCapture(*name); !checked) return checked;
    named = AddStation(*name);
    stationsAsRead_[named].named = true;
  }
  if (firstStopLine_ == 0) firstStopLine_ = file_.GetLineNumber();
  if (stop.timeOutOfRange) {
    NoteFault("čas je mimo rozsah 0:00 až 9999:59");
    return {};
  }
  if (!stop.name) {
    NoteFault("nelze určit stanici");
    return {};
  }
  if (file_.RunsIntoCut(*stop.name)) {
    NoteFault(kLineTooLong);
    return {};
  }
  // Mostly both are the same bytes of the line, and the station is known.
  bool sameName = name && name->data() == stop.name->data() && name->size() == stop.name->size();
  int32_t station = sameName ? named : AddStation(*stop.name);
  StationAsRead& read = stationsAsRead_[station];
  if (read.firstUse == 0) read.firstUse = file_.GetLineNumber();
  readStops_.push_back(StopAsRead{currentLine_, StopTime{StationIndex{station}, stop.arrival, stop.departure}});
  if (stop.departure != kNoTime) ++read.departures;
  return {};
}

void TimetableReader::ReadNote(std::string_view note) {
  if (firstNoteLine_ == 0) firstNoteLine_ = file_.GetLineNumber();
  if (const char* fault = TextFault(note)) {
    NoteFault(fault);
    return;
  }
  (currentLine_ < 0 ? preHeaderNotes_ : timetable_.lines_[currentLine_].notes).emplace_back(note);
}

// A change time names its station as the stop lines do; the station must
// be named by one of them somewhere in the file.
Result<void> TimetableReader::ReadChangeTime(const ChangeTimeLine& change) {
  if (change.station) {
    if (Result<void> checked = CheckCapture(*change.station); !checked) return checked;
  }
  if (change.minutes < 0 || change.minutes > kLongestChange) {
    NoteFault("doba přestupu je mimo rozsah 0 až 1440 minut");
    return {};
  }
  int32_t minutes = static_cast<int32_t>(change.minutes);
  if (!change.station) {
    defaultChange_ = minutes;
    return {};
  }
  int32_t station = FindOrAddStation(*change.station);
  StationAsRead& read = stationsAsRead_[station];
  if (read.firstChange == 0) read.firstChange = file_.GetLineNumber();
  stationChanges_.push_back({station, minutes});
  return {};
}

int32_t TimetableReader::FindOrAddStation(std::string_view name) {
  Timetable& t = timetable_;
  int32_t station = t.stationIndex_.FindOrAdd(name, t.stationNames_);
  if (station == static_cast<int32_t>(stationsAsRead_.size())) stationsAsRead_.emplace_back();
  return station;
}

// Runs call at the same stations in the same order, so the station named
// after another is mostly one of the two that followed it last (one for each
// direction); those are tried before the index.
int32_t TimetableReader::AddStation(std::string_view name) {
  Timetable& t = timetable_;
  int32_t station = -1;
  if (lastStation_ >= 0) {
    for (int32_t guess : stationsAsRead_[lastStation_].followedBy) {
      if (guess >= 0 && t.stationNames_[guess] == name) station = guess;
    }
  }
  if (station < 0) station = FindOrAddStation(name);
  if (lastStation_ >= 0 && stationsAsRead_[lastStation_].followedBy[0] != station) {
    int32_t* followedBy = stationsAsRead_[lastStation_].followedBy;
    followedBy[1] = followedBy[0];
    followedBy[0] = station;
  }
  lastStation_ = station;
  return station;
}

void TimetableReader::NoteFault(const char* what) {
  if (firstFault_.lineNumber == 0) firstFault_ = LineFault{file_.GetLineNumber(), what};
}

// The first faulty line. Without any line header in the file every stop and
// note belongs to no line; a stop or a change time may refer to a station
// named only further on, so a name never written as a station is a fault of
// the first line that refers to it.
TimetableReader::LineFault TimetableReader::FirstFault() const {
  if (!hasLineHeader_) {
    if (firstStopLine_ > 0 && (firstNoteLine_ == 0 || firstStopLine_ < firstNoteLine_)) {
      return {firstStopLine_, "zastávka nepatří k žádné lince"};
    }
    if (firstNoteLine_ > 0) return {firstNoteLine_, "poznámka nepatří k žádné lince"};
  }
  LineFault fault = firstFault_;
  auto note = [&fault](int lineNumber, const char* what) {
    if (lineNumber > 0 && (fault.lineNumber == 0 || lineNumber < fault.lineNumber)) fault = {lineNumber, what};
  };
  for (const StationAsRead& station : stationsAsRead_) {
    if (station.named) continue;
    note(station.firstUse, "nelze určit stanici");
    note(station.firstChange, "přestup ve stanici, kterou neuvádí žádná zastávka");
  }
  return fault;
}

// Stations and lines take their places in the sorted lists of names.
void TimetableReader::Renumber() {
  Timetable& t = timetable_;
  std::vector<int32_t> newStation = SortNames(t.stationNames_, t.stationIndex_);
  std::vector<int32_t> newLine = SortNames(t.lineNames_, t.lineIndex_);
  PlaceLines(newLine);
  PlaceStops(newStation, newLine);
  PlaceChangeTimes(newStation);
}

// A timetable without change times keeps none, so that a search knows it
// has nothing to add.
void TimetableReader::PlaceChangeTimes(const std::vector<int32_t>& newStation) {
  if (!defaultChange_ && stationChanges_.empty()) return;
  std::vector<int32_t>& minutes = timetable_.changeMinutes_;
  minutes.assign(newStation.size(), defaultChange_.value_or(0));
  for (const StationChange& change : stationChanges_) minutes[newStation[change.station]] = change.minutes;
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

// Lines take their places in sorted order. Notes before the first line
// header come first in the line sorted first.
void TimetableReader::PlaceLines(const std::vector<int32_t>& newLine) {
  std::vector<LineRecord>& lines = timetable_.lines_;
  std::vector<LineRecord> sorted(lines.size());
  for (size_t l = 0; l < lines.size(); ++l) sorted[newLine[l]] = std::move(lines[l]);
  lines = std::move(sorted);
  if (preHeaderNotes_.empty()) return;
  lines[0].notes.insert(lines[0].notes.begin(), std::make_move_iterator(preHeaderNotes_.begin()),
                        std::make_move_iterator(preHeaderNotes_.end()));
}

// Every line's stops in one stretch, in file order; stops before the first
// line header come first in the line sorted first. Each stop with a
// departure becomes an entry of its station's departure list, in file order.
void TimetableReader::PlaceStops(const std::vector<int32_t>& newStation, const std::vector<int32_t>& newLine) {
  Timetable& t = timetable_;
  auto lineOf = [&](const StopAsRead& read) { return read.line < 0 ? 0 : newLine[read.line]; };
  std::vector<size_t> stopBegin(newLine.size() + 1, 0);
  for (const StopAsRead& read : readStops_) ++stopBegin[lineOf(read) + 1];
  std::partial_sum(stopBegin.begin(), stopBegin.end(), stopBegin.begin());
  for (size_t l = 0; l < newLine.size(); ++l) t.lines_[l].stops = {stopBegin[l], stopBegin[l + 1]};
  std::vector<size_t> departureBegin(newStation.size() + 1, 0);
  for (size_t s = 0; s < newStation.size(); ++s) departureBegin[newStation[s] + 1] = stationsAsRead_[s].departures;
  std::partial_sum(departureBegin.begin(), departureBegin.end(), departureBegin.begin());
  t.stations_.resize(newStation.size());
  for (size_t s = 0; s < newStation.size(); ++s) t.stations_[s].departures = {departureBegin[s], departureBegin[s + 1]};

  t.stops_.resize(readStops_.size());
  t.departures_.resize(departureBegin.back());
  std::vector<size_t> nextStop(stopBegin.begin(), stopBegin.end() - 1);
  std::vector<size_t> nextDeparture(departureBegin.begin(), departureBegin.end() - 1);
  for (const StopAsRead& read : readStops_) {
    int32_t line = lineOf(read);
    size_t position = nextStop[line]++;
    int32_t station = newStation[read.stop.station.value];
    t.stops_[position] = StopTime{StationIndex{station}, read.stop.arrival, read.stop.departure};
    if (read.stop.departure == kNoTime) continue;
    t.departures_[nextDeparture[station]++] = Departure{LineIndex{line}, read.stop.departure % kMinutesPerDay,
                                                        static_cast<int32_t>(position - stopBegin[line])};
  }
  readStops_ = {};
}

// Equal minutes keep their file order, so every search result is
// reproducible. A long list is sorted by counting its minutes, a short one by
// insertion; both keep the order of equal minutes.
void TimetableReader::SortDepartures() {
  constexpr size_t kShortList = 64;
  Timetable& t = timetable_;
  std::vector<int32_t> next(kMinutesPerDay + 1);
  std::vector<Departure> sorted;
  for (const StationRecord& station : t.stations_) {
    std::span<Departure> departures(t.departures_.data() + station.departures.begin,
                                    t.departures_.data() + station.departures.end);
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
    std::partial_sum(next.begin(), next.end(), next.begin());
    sorted.resize(departures.size());
    for (const Departure& departure : departures) sorted[next[departure.minute]++] = departure;
    std::copy(sorted.begin(), sorted.end(), departures.begin());
  }
}

// Checked for every stop, so the common case makes no result to return.
Result<void> TimetableReader::CheckCapture(std::string_view text) const {
  if (const char* fault = TextFault(text)) [[unlikely]]
    return LineError(file_.GetLineNumber(), fault);
  return {};
}

// What is wrong with a captured text: too long to keep, or cut off with its
// line; nothing for a sound one.
const char* TimetableReader::TextFault(std::string_view text) const {
  if (text.size() > kMaxTextLength) return kTextTooLong;
  if (file_.RunsIntoCut(text)) return kLineTooLong;
  return nullptr;
}

Failed<std::string> TimetableReader::LineError(int lineNumber, const char* what) const {
  return Fail("Chyba v souboru s řády " + path_ + " na řádku " + std::to_string(lineNumber) + ": " + what + "!");
}

Failed<std::string> TimetableReader::ReadError() const { return Fail("Chyba při čtení souboru s řády " + path_ + "!"); }

}  // namespace trasomat
