// Speed of loading and searching on the real timetables and a city-size one,
// beside the floor (a minimal connection scan) on the same files and queries
// in the same run, both pinned to one CPU.
//   search_benchmark [lirr] [subway] [bus_bk] [city]
//   search_benchmark --searches NAME   only the searches and documents, once
//                                      each, for a profiler such as callgrind
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "CityTimetable.h"
#include "FloorRun.h"
#include "SampleChangeTimes.h"
#include "documents/Documents.h"
#include "search/FindJourney.h"
#include "timetable/TimetableLoader.h"

namespace trasomat {

namespace {

const std::string kDataFolder = TRASOMAT_SOURCE_DIR "/../shared/data";
const std::string kWorkFolder = "/tmp/trasomat-bench";
constexpr int kLoadSamples = 3;

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

class DiscardingSender : public LineSender {
 public:
  // Counts the bytes, so that the document is made for a reader.
  void SendLine(std::string_view text) override { sentBytes += text.size(); }
  bool SendPiece(std::string_view bytes) override {
    sentBytes += bytes.size();
    return true;
  }
  size_t sentBytes = 0;
};

// A line of the query file, asked with up to 4 changes and no via station.
struct Query {
  StationIndex from, to;
  MinuteOfDay departure;

  JourneyQuery Asked() const { return JourneyQuery{from, std::nullopt, to, departure, 4}; }
};

struct Figures {
  double mean = 0, median = 0;
};

Figures Summarize(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  return {std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size()),
          samples[samples.size() / 2]};
}

long StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kilobytes = 0;
  while (status >> key) {
    if (key == field) {
      status >> kilobytes;
      return kilobytes * 1024;
    }
  }
  return 0;
}

// The last CPU, which the floor runs on too.
void PinToOneCpu() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  CPU_SET(sysconf(_SC_NPROCESSORS_ONLN) - 1, &cpus);
  sched_setaffinity(0, sizeof cpus, &cpus);
}

bool Prepare(const std::string& name, std::string& timetablePath, std::string& queriesPath);

bool WriteWithChangeTimes(const std::string& network, const std::string& timetablePath,
                          const std::string& queriesPath) {
  std::string plainPath, plainQueries;
  if (!Prepare(network, plainPath, plainQueries)) return false;
  Result<Timetable> plain = LoadTimetable(plainPath);
  if (!plain) return false;
  std::ofstream out(timetablePath, std::ios::binary);
  out << SampleChangeTimes(*plain) << std::ifstream(plainPath, std::ios::binary).rdbuf();
  return out.good() && std::filesystem::copy_file(plainQueries, queriesPath);
}

// The file and queries of a network, unpacked or generated into the work folder.
bool Prepare(const std::string& name, std::string& timetablePath, std::string& queriesPath) {
  std::filesystem::create_directories(kWorkFolder);
  timetablePath = kWorkFolder + "/" + name + ".xml";
  queriesPath = kWorkFolder + "/" + name + ".queries.tsv";
  if (std::filesystem::exists(timetablePath) && std::filesystem::exists(queriesPath)) return true;
  if (name == "city") return WriteCityTimetable(kDataFolder, timetablePath, queriesPath);
  if (const std::optional<std::string> network = NetworkGivenChangeTimes(name)) {
    return WriteWithChangeTimes(*network, timetablePath, queriesPath);
  }
  std::string command = "gzip -dc '" + kDataFolder + "/" + name + ".xml.gz' > '" + timetablePath + "' && cp '" +
                        kDataFolder + "/" + name + ".queries.tsv' '" + queriesPath + "'";
  return std::system(command.c_str()) == 0;
}

std::vector<Query> ReadQueries(const Timetable& timetable, const std::string& path) {
  std::vector<Query> queries;
  std::ifstream file(path);
  std::string from, to, hours, minutes;
  while (std::getline(file, from, '\t') && std::getline(file, to, '\t') && std::getline(file, hours, ':') &&
         std::getline(file, minutes)) {
    std::optional<StationIndex> start = timetable.FindStation(from), destination = timetable.FindStation(to);
    if (start && destination) queries.push_back({*start, *destination, std::stoi(hours) * 60 + std::stoi(minutes)});
  }
  return queries;
}

// Loading in a fresh process, so that its memory is the timetable's alone.
std::map<std::string, double> MeasureLoadApart(const std::string& self, const std::string& timetablePath) {
  std::map<std::string, double> figures;
  std::FILE* pipe = popen((self + " --load '" + timetablePath + "'").c_str(), "r");
  char key[64];
  double value;
  while (pipe != nullptr && std::fscanf(pipe, "%63s %lf", key, &value) == 2) figures[key] = value;
  if (pipe != nullptr) pclose(pipe);
  return figures;
}

int LoadOnly(const std::string& timetablePath) {
  Clock::time_point start = Clock::now();
  Result<IndexedTimetable> loaded = IndexedTimetable::Load(timetablePath);
  double ms = MicrosecondsSince(start) / 1000;
  if (!loaded) return 1;
  std::printf("load_ms %.2f\nrss_bytes %ld\n", ms, StatusBytes("VmRSS:"));
  return 0;
}

template <typename Work>
Figures TimeEach(const std::vector<Query>& queries, int repeat, Work work) {
  std::vector<double> samples;
  for (int r = 0; r < repeat; ++r) {
    for (size_t q = 0; q < queries.size(); ++q) {
      Clock::time_point start = Clock::now();
      work(q);
      samples.push_back(MicrosecondsSince(start));
    }
  }
  return Summarize(samples);
}

double Number(const std::map<std::string, std::string>& figures, const std::string& key) {
  auto found = figures.find(key);
  return found == figures.end() ? 0 : std::atof(found->second.c_str());
}

void Row(const char* what, double ours, double floor, const char* unit) {
  if (floor > 0) {
    std::printf("  %-22s %12.2f %12.2f %8.2fx  %s\n", what, ours, floor, ours / floor, unit);
  } else {
    std::printf("  %-22s %12.2f %12s %9s  %s\n", what, ours, "-", "-", unit);
  }
}

// The searches without the floor and the load, for a profiler.
int SearchesOnly(const std::string& name) {
  std::string timetablePath, queriesPath;
  if (!Prepare(name, timetablePath, queriesPath)) return 1;
  Result<IndexedTimetable> timetable = IndexedTimetable::Load(timetablePath);
  if (!timetable) return 1;
  std::vector<Query> queries = ReadQueries(timetable->timetable, queriesPath);
  SearchStorage storage;
  DiscardingSender sender;
  for (const Query& query : queries) {
    FindJourney(*timetable, query.Asked(), storage);
    SendJourneys(sender, *timetable, query.Asked(), 5, storage);
  }
  return 0;
}

void Benchmark(const std::string& self, const std::string& name) {
  std::string timetablePath, queriesPath;
  if (!Prepare(name, timetablePath, queriesPath)) {
    std::printf("%s: no data\n", name.c_str());
    return;
  }
  double megabytes = static_cast<double>(std::filesystem::file_size(timetablePath)) / 1e6;
  int repeat = name == "lirr" ? 20 : name == "city" ? 1 : 3;
  std::map<std::string, std::string> floor = RunFloor(timetablePath, queriesPath, repeat);
  // A first load is one sample on a noisy machine, and a page touched first
  // costs more at some moments than at others: the loads and the floor's
  // loads take turns, each in a fresh process, and the medians are compared.
  std::vector<double> loads, floorLoads{Number(floor, "load_first_ms")};
  std::map<std::string, double> load;
  for (int sample = 0; sample < kLoadSamples; ++sample) {
    load = MeasureLoadApart(self, timetablePath);
    loads.push_back(load["load_ms"]);
    if (sample + 1 < kLoadSamples)
      floorLoads.push_back(Number(RunFloor(timetablePath, queriesPath, 1), "load_first_ms"));
  }
  double loadMs = Summarize(loads).median, floorLoadMs = Summarize(floorLoads).median;

  Result<IndexedTimetable> loaded = IndexedTimetable::Load(timetablePath);
  if (!loaded) return;
  const Timetable& timetable = loaded->timetable;
  std::vector<Query> queries = ReadQueries(timetable, queriesPath);
  SearchStorage storage;
  Figures search = TimeEach(queries, repeat, [&](size_t q) { FindJourney(*loaded, queries[q].Asked(), storage); });
  // The via station: where the next query starts, somewhere else in the network.
  Figures via = TimeEach(queries, repeat, [&](size_t q) {
    JourneyQuery query = queries[q].Asked();
    query.via = queries[(q + 1) % queries.size()].from;
    FindJourney(*loaded, query, storage);
  });
  DiscardingSender sender;
  Figures document =
      TimeEach(queries, repeat, [&](size_t q) { SendJourneys(sender, *loaded, queries[q].Asked(), 5, storage); });

  std::printf("%s: %.1f MB, %d stations, %d lines, %zu queries x %d\n", name.c_str(), megabytes,
              timetable.GetStationCount(), timetable.GetLineCount(), queries.size(), repeat);
  std::printf("  %-22s %12s %12s %9s\n", "", "Trasomat", "floor", "ratio");
  Row("search mean", search.mean, Number(floor, "file_us_mean"), "us");
  Row("search median", search.median, Number(floor, "file_us_median"), "us");
  Row("search with via mean", via.mean, search.mean, "us (ratio to no via)");
  Row("document mean", document.mean, 0, "us (5 journeys)");
  Row("load (median of 3)", loadMs, floorLoadMs, "ms");
  Row("load speed", megabytes / (loadMs / 1000), megabytes / (floorLoadMs / 1000), "MB/s");
  Row("memory after loading", load["rss_bytes"] / 1e6, Number(floor, "max_rss_bytes") / 1e6, "MB");
}

}  // namespace

}  // namespace trasomat

int main(int argc, char** argv) {
  using namespace trasomat;
  PinToOneCpu();
  if (argc == 3 && std::string(argv[1]) == "--load") return LoadOnly(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--searches") return SearchesOnly(argv[2]);
  std::vector<std::string> names(argv + 1, argv + argc);
  if (names.empty()) names = {"lirr", "subway", "bus_bk", "city"};
  std::string self = std::filesystem::canonical("/proc/self/exe");
  for (const std::string& name : names) Benchmark(self, name);
  return 0;
}
