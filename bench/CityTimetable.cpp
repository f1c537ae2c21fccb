/*
 * Builds one large timetable by unpacking several gzip-packed networks, rewriting each of their
 * lines and appending them all to one file, then writes a query file for it. Each network is read
 * whole into memory. Its lines are rewritten by the network's position in kCopies: line numbers
 * gain a suffix, station times move later and station names gain a copy mark. The query names are
 * renamed the same way, so they match the stations that were written.
 */
#include "CityTimetable.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace trasomat {

namespace {

struct Copy {
  const char* network;
  int number;
};
// Order matters: each entry's position in this array, 0 to 5, sets its time shift and name mark,
// and the queries draw on positions 0 to 2, all bus_bk.
constexpr Copy kCopies[] = {{"bus_bk", 0}, {"bus_bk", 1}, {"bus_bk", 2}, {"subway", 0}, {"subway", 1}, {"lirr", 0}};

// Names hashing to a tenth of all are shared by the copies: the city's hubs.
bool IsHub(const std::string& name) { return std::hash<std::string>{}(name) % 10 == 0; }

std::string CopyName(const std::string& name, int copy) {
  // Copy 0 and hubs keep the plain name, so a hub is one station shared by all copies; otherwise
  // "Main St" in copy 2 becomes "Main St (2)".
  return copy == 0 || IsHub(name) ? name : name + " (" + std::to_string(copy) + ")";
}

std::string Shifted(const std::string& clock, int minutes) {
  size_t colon = clock.find(':');
  // Hours are not wrapped at midnight: "23:58" shifted by 14 gives 1452 minutes, written "24:12".
  int total = std::stoi(clock.substr(0, colon)) * 60 + std::stoi(clock.substr(colon + 1)) + minutes;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", total / 60, total % 60);
  return text;
}

// Replaces the time in KEY="h:m" by the shifted one.
void ShiftTime(std::string& line, const std::string& key, int minutes) {
  size_t begin = line.find(key + "=\"");
  if (begin == std::string::npos) return;
  // Skips past KEY and its =" opener to the first digit of the time.
  begin += key.size() + 2;
  size_t end = line.find('"', begin);
  line.replace(begin, end - begin, Shifted(line.substr(begin, end - begin), minutes));
}

// One line of a network's file as it reads in the given copy.
std::string CopyLine(std::string line, int copy) {
  const std::string header = "<Linka cislo=\"";
  if (size_t number = line.find(header); number != std::string::npos) {
    // Inserts before the closing quote of the number, so cislo="12" in copy 3 reads cislo="12/3".
    line.insert(line.find('"', number + header.size()), "/" + std::to_string(copy));
    return line;
  }
  // Lines that are neither a line header nor a station pass through unchanged.
  if (line.find("<Stanice") == std::string::npos) return line;
  ShiftTime(line, "prijezd", 7 * copy);
  ShiftTime(line, "odjezd", 7 * copy);
  size_t begin = line.find('>') + 1, end = line.find("</Stanice>");
  // When no '>' is found, npos + 1 wraps to 0, so begin == 0 catches it; such lines keep their
  // shifted times but not a new name.
  if (begin == 0 || end == std::string::npos || end < begin) return line;
  return line.substr(0, begin) + CopyName(line.substr(begin, end - begin), copy) + line.substr(end);
}

std::string Unpacked(const std::string& dataFolder, const std::string& network) {
  std::string command = "gzip -dc '" + dataFolder + "/" + network + ".xml.gz'";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string text;
  char chunk[65536];
  size_t read;
  while (pipe != nullptr && (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, read);
  // A failed pipe or a nonzero gzip exit gives an empty string, which the caller treats as a
  // missing network.
  if (pipe == nullptr || pclose(pipe) != 0) return {};
  return text;
}

}  // namespace

bool WriteCityTimetable(const std::string& dataFolder, const std::string& timetablePath,
                        const std::string& queriesPath) {
  std::ofstream timetable(timetablePath, std::ios::binary);
  for (const Copy& copy : kCopies) {
    std::istringstream network(Unpacked(dataFolder, copy.network));
    if (network.str().empty()) return false;
    // The pointer difference is the entry's position in kCopies.
    int number = static_cast<int>(&copy - kCopies);
    std::string line;
    while (std::getline(network, line)) timetable << CopyLine(line, number) << '\n';
  }
  // Bus journeys from one copy into the next, which change at the hubs.
  std::ifstream busQueries(dataFolder + "/bus_bk.queries.tsv");
  std::ofstream queries(queriesPath, std::ios::binary);
  std::string from, to, clock;
  for (int q = 0;
       std::getline(busQueries, from, '\t') && std::getline(busQueries, to, '\t') && std::getline(busQueries, clock);
       ++q) {
    // Query q goes from bus copy q % 3 into copy (q + 1) % 3; for example, q = 5 goes from copy 2
    // into copy 0.
    queries << CopyName(from, q % 3) << '\t' << CopyName(to, (q + 1) % 3) << '\t' << clock << '\n';
  }
  // False when writing either output file failed.
  return timetable.good() && queries.good();
}

}  // namespace trasomat
