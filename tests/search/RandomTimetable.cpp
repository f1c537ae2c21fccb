#include "RandomTimetable.h"

#include <set>
#include <vector>

namespace trasomat {

namespace {

int Pick(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
bool Chance(std::mt19937& random, int percent) { return Pick(random, 1, 100) <= percent; }

std::string Clock(int minutes, bool reduceToDay) {
  if (reduceToDay) minutes %= 1440;
  return std::to_string(minutes / 60) + ":" + (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
}

// A stop pattern: the stations a group of runs calls at.
std::vector<int> RandomPattern(std::mt19937& random, int stationCount) {
  std::vector<int> stations(Pick(random, 2, 7));
  for (size_t i = 0; i < stations.size(); ++i) {
    do {
      stations[i] = Pick(random, 0, stationCount - 1);
    } while (i > 0 && stations[i] == stations[i - 1] && stationCount > 1);
  }
  return stations;
}

// One run of a pattern: travel times varied a little so that runs of the
// same pattern sometimes overtake or tie.
std::string RandomRun(std::mt19937& random, const std::string& number, const std::vector<int>& pattern,
                      const std::vector<int>& travel, int start) {
  std::string text = "<Linka cislo=\"" + number + "\">\n";
  bool reduceToDay = Chance(random, 40);
  int time = start;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (i > 0) time += std::max(0, travel[i] + (Chance(random, 20) ? Pick(random, -6, 6) : 0));
    if (Chance(random, 3)) time -= Pick(random, 1, 30);  // a time that steps back
    time = std::max(time, 0);
    int dwell = Chance(random, 30) ? Pick(random, 0, 3) : 0;
    bool first = i == 0, last = i + 1 == pattern.size();
    bool withoutTimes = !first && Chance(random, 5);
    bool hasArrival = !first && !withoutTimes && (last || !Chance(random, 10));
    bool hasDeparture = !last && !withoutTimes && !Chance(random, 5);
    text += "<Stanice";
    if (hasArrival) text += " prijezd=\"" + Clock(time, reduceToDay) + "\"";
    if (hasDeparture) text += " odjezd=\"" + Clock(time + dwell, reduceToDay) + "\"";
    if (!hasArrival && !hasDeparture) text += " ";
    text += ">S" + std::to_string(pattern[i]) + "</Stanice>\n";
    time += dwell;
  }
  return text;
}

// Change times now and then: none, a default, some stations' own (a station
// given twice keeps its last), or both; mostly minutes, now and then a day.
std::string RandomChangeTimes(std::mt19937& random, const std::set<int>& servedStations) {
  std::string text;
  auto minutes = [&] { return std::to_string(Chance(random, 10) ? Pick(random, 0, 1440) : Pick(random, 0, 45)); };
  if (Chance(random, 40)) text += "<Prestup minut=\"" + minutes() + "\"/>\n";
  if (Chance(random, 50)) {
    for (int station : servedStations) {
      int times = Chance(random, 40) ? Pick(random, 1, 2) : 0;
      for (int t = 0; t < times; ++t) {
        text += "  <Prestup minut=\"" + minutes() + "\">S" + std::to_string(station) + "</Prestup>\n";
      }
    }
  }
  return text;
}

}  // namespace

std::string RandomTimetableText(std::mt19937& random) {
  int stationCount = Pick(random, 2, 10);
  std::string text = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<JizdniRad>\n";
  // A station only named on a line without times is still a station.
  text += "<Linka cislo=\"X\">\n<Stanice >S" + std::to_string(stationCount) + "</Stanice>\n";
  int patterns = Pick(random, 1, 6);
  int lineNumber = 0;
  std::set<int> servedStations{stationCount};
  std::string lines;
  for (int p = 0; p < patterns; ++p) {
    std::vector<int> pattern = RandomPattern(random, stationCount);
    servedStations.insert(pattern.begin(), pattern.end());
    std::vector<int> travel(pattern.size());
    for (int& minutes : travel) minutes = Pick(random, 0, 40);
    int runs = Pick(random, 1, 8);
    int start = Pick(random, 0, 1439 + 300);
    int headway = Pick(random, 0, 240);
    for (int r = 0; r < runs; ++r) {
      // A run now and then shares its number with the run before: one line in two blocks.
      std::string number =
          lineNumber > 0 && Chance(random, 5) ? std::to_string(lineNumber - 1) : std::to_string(lineNumber++);
      lines += RandomRun(random, number, pattern, travel, (start + r * headway) % (1440 + 300));
    }
  }
  // Change times are read wherever they stand in the file.
  std::string changes = RandomChangeTimes(random, servedStations);
  bool changesFirst = Chance(random, 50);
  return text + (changesFirst ? changes + lines : lines + changes) + "</JizdniRad>\n";
}

}  // namespace trasomat
