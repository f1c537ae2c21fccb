/*
 * Loads a named network from the shared data folder and keeps it for the rest of the process. The
 * network's gzip file is unpacked by the gzip program. For a "+changes" name, sample change times
 * made from the plain network go in front. The text is loaded as an IndexedTimetable through a
 * temporary file, and then the queries file is read.
 */
#include "SharedData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "SampleChangeTimes.h"
#include "TestFiles.h"

namespace trasomat {

namespace {

const std::filesystem::path kDataFolder = std::filesystem::path(TRASOMAT_SOURCE_DIR) / ".." / "shared" / "data";

// The whole output is read through the pipe; if popen fails, the text stays empty.
std::string Unpack(const std::filesystem::path& gzipFile) {
  std::string command = "gzip -dc '" + gzipFile.string() + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string text;
  char chunk[65536];
  size_t read;
  while (pipe != nullptr && (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, read);
  if (pipe != nullptr) pclose(pipe);
  return text;
}

// "7:05" gives 7 * 60 + 5 = 425.
MinuteOfDay ReadClock(const std::string& clock) {
  size_t colon = clock.find(':');
  return std::stoi(clock.substr(0, colon)) * 60 + std::stoi(clock.substr(colon + 1));
}

std::unique_ptr<SharedDataSet> LoadFromFolder(const std::string& name) {
  const std::optional<std::string> changed = NetworkGivenChangeTimes(name);
  const bool withChanges = changed.has_value();
  const std::string network = changed.value_or(name);
  std::filesystem::path file = kDataFolder / (network + ".xml.gz");
  if (!std::filesystem::exists(file)) return nullptr;
  auto data = std::make_unique<SharedDataSet>();
  std::string text = Unpack(file);
  if (withChanges) {
    // The plain network comes through the same cache, so it stays loaded too. Its stations name
    // the sample change lines.
    const SharedDataSet* plain = SharedDataSet::Load(network);
    if (plain == nullptr) return nullptr;
    text = SampleChangeTimes(plain->timetable.timetable) + text;
  }
  // IndexedTimetable::Load takes a path, so the text goes through a file that is removed when
  // unpacked goes out of scope.
  TemporaryFile unpacked(text);
  Result<IndexedTimetable> loaded = IndexedTimetable::Load(unpacked.Path());
  if (!loaded) {
    ADD_FAILURE() << name << ": " << loaded.GetError();
    return nullptr;
  }
  data->timetable = std::move(loaded).GetValue();
  const Timetable& timetable = data->timetable.timetable;

  // If the queries file is missing, the stream fails at once and the list of queries stays empty.
  std::ifstream queries(kDataFolder / (network + ".queries.tsv"));
  std::string line;
  while (std::getline(queries, line)) {
    std::istringstream fields(line);
    std::string from, to, time;
    std::getline(fields, from, '\t');
    std::getline(fields, to, '\t');
    std::getline(fields, time);
    data->queries.push_back({*timetable.FindStation(from), *timetable.FindStation(to), ReadClock(time)});
  }
  return data;
}

}  // namespace

const SharedDataSet* SharedDataSet::Load(const std::string& name) {
  // The map is built on the first call and lives until the process exits, so the returned pointers
  // stay valid. A null result is stored too, so a missing set is looked for only once. A nested
  // Load for the plain network inserts while this call runs; map insertion leaves other entries
  // valid.
  static std::map<std::string, std::unique_ptr<SharedDataSet>> loaded;
  auto found = loaded.find(name);
  if (found == loaded.end()) found = loaded.emplace(name, LoadFromFolder(name)).first;
  return found->second.get();
}

}  // namespace trasomat
