// trasomat-query TIMETABLE stations
// trasomat-query TIMETABLE journeys FROM TO DEPARTURE TRANSFERS COUNT [VIA]
//
// Prints to standard output exactly the bytes the server sends for that
// document on a connection: the document followed by CR LF. Messages go to
// standard error in the locale's character set.
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "LocaleText.h"
#include "common/text/Cp1250.h"
#include "documents/Documents.h"
#include "documents/StationList.h"
#include "shell/TimetableWarning.h"

namespace {

constexpr int kExitLoadFailed = 1;
constexpr int kExitBadArguments = 2;

class StandardOutput : public LineSender {
 public:
  void SendLine(const char* text) override {
    std::fwrite(text, 1, std::strlen(text), stdout);
    std::fwrite("\r\n", 1, 2, stdout);
    std::fflush(stdout);
  }
  bool SendPiece(std::string_view bytes) override {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return true;
  }
};

int Usage() {
  std::fputs(
      "usage: trasomat-query TIMETABLE stations\n"
      "       trasomat-query TIMETABLE journeys FROM TO DEPARTURE TRANSFERS COUNT [VIA]\n",
      stderr);
  return kExitBadArguments;
}

std::optional<int32_t> ParseNumber(std::string_view text, int32_t lowest, int32_t highest) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

struct JourneyQuery {
  int32_t from, to, via;
  int32_t departure, transfers, count;
};

// Station names are taken byte for byte; returns a message when an argument is
// wrong, which echoes the argument as it was given.
std::string ReadJourneyQuery(const Timetable& timetable, int argc, char** argv, JourneyQuery& query) {
  const char* names[] = {argv[3], argv[4], argc > 8 ? argv[8] : nullptr};
  int32_t* indices[] = {&query.from, &query.to, &query.via};
  for (int i = 0; i < 3; ++i) {
    *indices[i] = names[i] ? timetable.FindStation(names[i]) : -1;
    if (names[i] && *indices[i] < 0) return std::string("unknown station: ") + names[i];
  }

  const char* labels[] = {"DEPARTURE", "TRANSFERS", "COUNT"};
  const int32_t highest[] = {kMinutesPerDay, INT32_MAX, INT32_MAX};
  int32_t* numbers[] = {&query.departure, &query.transfers, &query.count};
  for (int i = 0; i < 3; ++i) {
    std::optional<int32_t> number = ParseNumber(argv[5 + i], 0, highest[i]);
    if (!number) return std::string("bad ") + labels[i] + ": " + argv[5 + i];
    *numbers[i] = *number;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  if (argc < 3) return Usage();
  std::string_view document = argv[2];
  bool stations = document == "stations" && argc == 3;
  bool journeys = document == "journeys" && (argc == 8 || argc == 9);
  if (!stations && !journeys) return Usage();

  // The timetable's path comes from the shell in UTF-8; the server keeps paths in Windows-1250.
  const std::string cp1250Path = Utf8ToCp1250(argv[1], MissingCharacter::kQuestionMark);
  Timetable timetable;
  if (std::string error = timetable.Load(cp1250Path); !error.empty()) {
    std::fprintf(stderr, "%s\n", Cp1250ToLocale(error).c_str());
    return kExitLoadFailed;
  }
  if (std::string warning = EmptyTimetableWarning(timetable, cp1250Path); !warning.empty()) {
    std::fprintf(stderr, "%s\n", Cp1250ToLocale(warning).c_str());
  }

  StandardOutput output;
  if (stations) {
    StationList(timetable).Send(output);
    return 0;
  }
  JourneyQuery query{};
  if (std::string error = ReadJourneyQuery(timetable, argc, argv, query); !error.empty()) {
    std::fprintf(stderr, "trasomat-query: %s\n", error.c_str());
    return kExitBadArguments;
  }
  SendJourneys(output, timetable, query.from, query.to, query.via, query.departure, query.transfers,
               query.count);
  return 0;
}
