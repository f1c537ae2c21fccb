// trasomat-query TIMETABLE stations
// trasomat-query TIMETABLE journeys FROM TO DEPARTURE TRANSFERS COUNT [VIA]
// trasomat-query check TIMETABLE
// trasomat-query --help | --version
//
// Prints to standard output exactly the bytes the server sends for that
// document on a connection: the document followed by CR LF. `check` loads the
// file as a reload of the server does and prints what it holds. Messages go
// to standard error in the locale's character set.
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "LocaleText.h"
#include "common/CommandLine.h"
#include "common/text/Cp1250.h"
#include "common/text/DecimalNumber.h"
#include "documents/Documents.h"
#include "documents/StationList.h"
#include "timetable/TimetableLoader.h"
#include "timetable/TimetableWarnings.h"

namespace trasomat {

namespace {

constexpr int kExitLoadFailed = 1;

class StandardOutput : public LineSender {
 public:
  void SendLine(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fwrite("\r\n", 1, 2, stdout);
    std::fflush(stdout);
  }
  bool SendPiece(std::string_view bytes) override {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return true;
  }
};

constexpr const char* kProgramName = "trasomat-query";

constexpr const char* kUsage =
    "usage: trasomat-query TIMETABLE stations\n"
    "       trasomat-query TIMETABLE journeys FROM TO DEPARTURE TRANSFERS COUNT [VIA]\n"
    "       trasomat-query check TIMETABLE\n"
    "       trasomat-query --help | --version\n"
    "Prints exactly the bytes the server sends for the document: the document and CR LF.\n"
    "check loads the timetable as a reload of the server does and prints its counts:\n"
    "  STATIONS stations, LINES lines, STOPS stops, N stations with a change time.\n"
    "  FROM, TO and VIA are station names, byte for byte; DEPARTURE is a minute of the day\n"
    "  (0 to 1440); TRANSFERS and COUNT are whole numbers from 0.\n"
    "Exit status: 1 for a timetable that does not load (for check also one that a reload\n"
    "  refuses: cut off, or without a line with stations), 2 for a wrong argument.\n";

// The query and the count of journeys, from the arguments after the document.
struct JourneysArguments {
  JourneyQuery query;
  int32_t count;
};

Result<StationIndex> ReadStation(const Timetable& timetable, const char* name) {
  std::optional<StationIndex> station = timetable.FindStation(name);
  if (!station) return Fail(std::string("unknown station: ") + name);
  return *station;
}

Result<int32_t> ReadNumber(const char* label, const char* text, int32_t highest) {
  std::optional<int32_t> number = ParseWhole<int32_t>(text, 0, highest);
  if (!number) return Fail(std::string("bad ") + label + ": " + text);
  return *number;
}

// Station names are taken byte for byte; a wrong argument is echoed as it
// was given.
Result<JourneysArguments> ReadJourneysArguments(const Timetable& timetable, int argc, char** argv) {
  Result<StationIndex> from = ReadStation(timetable, argv[3]);
  if (!from) return Fail(from.GetError());
  Result<StationIndex> to = ReadStation(timetable, argv[4]);
  if (!to) return Fail(to.GetError());
  std::optional<StationIndex> via;
  if (argc > 8) {
    Result<StationIndex> station = ReadStation(timetable, argv[8]);
    if (!station) return Fail(station.GetError());
    via = *station;
  }
  Result<int32_t> departure = ReadNumber("DEPARTURE", argv[5], kMinutesPerDay);
  if (!departure) return Fail(departure.GetError());
  Result<int32_t> transfers = ReadNumber("TRANSFERS", argv[6], INT32_MAX);
  if (!transfers) return Fail(transfers.GetError());
  Result<int32_t> count = ReadNumber("COUNT", argv[7], INT32_MAX);
  if (!count) return Fail(count.GetError());
  return JourneysArguments{JourneyQuery{*from, via, *to, *departure, *transfers}, *count};
}

// The file's name comes from the shell in UTF-8; the server keeps paths in Windows-1250.
std::string Cp1250Path(const char* utf8Path) { return Utf8ToCp1250(utf8Path, MissingCharacter::kQuestionMark); }

// What a timetable holds, one line for people and for scripts alike: the
// counts come first in each part.
void PrintCounts(const Timetable& timetable) {
  size_t stops = 0;
  for (LineIndex line{0}; line.value < timetable.GetLineCount(); ++line.value) stops += timetable.GetStops(line).size();
  const std::span<const int32_t> changes = timetable.GetAllChangeMinutes();
  const auto changeStations =
      std::count_if(changes.begin(), changes.end(), [](int32_t minutes) { return minutes > 0; });
  std::printf("%d stations, %d lines, %zu stops, %td stations with a change time\n", timetable.GetStationCount(),
              timetable.GetLineCount(), stops, changeStations);
}

// Loads as a reload of the server does, so that a file it passes is one the
// server takes in place of the timetable in use.
int CheckTimetable(const char* utf8Path) {
  Result<Timetable> loaded = LoadTimetable(Cp1250Path(utf8Path), {.wholeFile = true, .stop = {}});
  if (!loaded) {
    std::fprintf(stderr, "%s\n", Cp1250ToLocale(loaded.GetError()).c_str());
    return kExitLoadFailed;
  }
  PrintCounts(*loaded);
  return 0;
}

}  // namespace

}  // namespace trasomat

int main(int argc, char** argv) {
  using namespace trasomat;
  std::setlocale(LC_CTYPE, "");
  // Station names are taken byte for byte: only the timetable's place may hold an option.
  const int optionPlaces = std::min(argc, 2);
  if (const std::optional<InfoOption> option = FindInfoOption(optionPlaces, argv)) {
    return AnswerInfoOption(*option, kProgramName, kUsage);
  }
  if (argc > 1 && argv[1][0] == '-') {
    return RefuseArguments(kProgramName,
                           "unknown option " + std::string(argv[1]) + " (trasomat-query --help shows the usage)");
  }
  if (argc == 3 && std::string_view(argv[1]) == "check") return CheckTimetable(argv[2]);
  const std::string_view document = argc > 2 ? argv[2] : "";
  const bool stations = document == "stations" && argc == 3;
  const bool journeys = document == "journeys" && (argc == 8 || argc == 9);
  if (!stations && !journeys) {
    return RefuseArguments(kProgramName,
                           "wants TIMETABLE stations, or TIMETABLE journeys FROM TO DEPARTURE TRANSFERS COUNT [VIA]");
  }

  const std::string cp1250Path = Cp1250Path(argv[1]);
  Result<IndexedTimetable> loaded = IndexedTimetable::Load(cp1250Path);
  if (!loaded) {
    std::fprintf(stderr, "%s\n", Cp1250ToLocale(loaded.GetError()).c_str());
    return kExitLoadFailed;
  }
  const Timetable& timetable = loaded->timetable;
  for (const std::string& warning : TimetableWarnings(timetable, cp1250Path)) {
    std::fprintf(stderr, "%s\n", Cp1250ToLocale(warning).c_str());
  }

  StandardOutput output;
  if (stations) {
    StationList(timetable).Send(output);
    return 0;
  }
  Result<JourneysArguments> arguments = ReadJourneysArguments(timetable, argc, argv);
  if (!arguments) {
    return RefuseArguments(kProgramName, arguments.GetError());
  }
  SearchStorage storage;
  SendJourneys(output, *loaded, arguments->query, arguments->count, storage);
  return 0;
}
