// Runs the journeys document (5 journeys, up to 4 changes) for every query of
// the shared data sets, the work of one search request without the network.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "documents/Documents.h"

namespace {

const std::string kDataFolder = TRASOMAT_SOURCE_DIR "/../shared/data/";

class DiscardingSender : public LineSender {
 public:
  void SendLine(const char* text) override { benchmark::DoNotOptimize(text); }
  bool SendPiece(std::string_view bytes) override {
    benchmark::DoNotOptimize(bytes.data());
    return true;
  }
};

struct Query {
  int32_t from, to;
  MinuteOfDay departure;
};

struct DataSet {
  Timetable timetable;
  std::vector<Query> queries;
};

// Unpacks NAME.xml.gz into a temporary file and loads it with its queries.
bool LoadDataSet(const std::string& name, DataSet& data) {
  std::string unpacked = "/tmp/trasomat-bench-" + name + "-" + std::to_string(getpid()) + ".xml";
  std::string command = "gzip -dc '" + kDataFolder + name + ".xml.gz' > '" + unpacked + "' 2>/dev/null";
  bool loaded = std::system(command.c_str()) == 0 && data.timetable.Load(unpacked).empty();
  std::remove(unpacked.c_str());
  if (!loaded) return false;

  std::ifstream file(kDataFolder + name + ".queries.tsv");
  std::string from, to, hours, minutes;
  while (std::getline(file, from, '\t') && std::getline(file, to, '\t') && std::getline(file, hours, ':') &&
         std::getline(file, minutes)) {
    data.queries.push_back(Query{data.timetable.FindStation(from), data.timetable.FindStation(to),
                                 std::stoi(hours) * 60 + std::stoi(minutes)});
  }
  return true;
}

void BM_JourneysDocument(benchmark::State& state, const std::string& name) {
  static std::map<std::string, DataSet> dataSets;
  DataSet& data = dataSets[name];
  if (data.queries.empty() && !LoadDataSet(name, data)) {
    state.SkipWithError(("no data set " + name).c_str());
    return;
  }
  DiscardingSender sender;
  size_t next = 0;
  for (auto _ : state) {
    const Query& query = data.queries[next++ % data.queries.size()];
    SendJourneys(sender, data.timetable, query.from, query.to, -1, query.departure, 4, 5);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(BM_JourneysDocument, lirr, std::string("lirr"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JourneysDocument, subway, std::string("subway"))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
