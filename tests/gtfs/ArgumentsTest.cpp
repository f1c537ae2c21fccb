#include <gtest/gtest.h>

#include <vector>

#include "gtfs/ConvertOptions.h"

namespace {

std::string Parse(std::vector<const char*> arguments, ConvertOptions& options) {
  arguments.insert(arguments.begin(), "trasomat-gtfs");
  return ParseArguments(static_cast<int>(arguments.size()), arguments.data(), options);
}

TEST(Arguments, TakesFeedOutputDateAndFilters) {
  ConvertOptions options;
  EXPECT_EQ(Parse({"feed.zip", "out.xml", "--date", "20261014", "--agency", "A", "B", "--route-type", "3",
                   "--agency", "C"},
                  options),
            "");
  EXPECT_EQ(options.feedPath, "feed.zip");
  EXPECT_EQ(options.outputPath, "out.xml");
  EXPECT_EQ(options.date.text, "20261014");
  EXPECT_EQ(options.agencies, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(options.routeTypes, (std::vector<int>{3}));

  ConvertOptions dateFirst;
  EXPECT_EQ(Parse({"--date", "20261014", "feed", "out.xml"}, dateFirst), "");
  EXPECT_EQ(dateFirst.feedPath, "feed");
}

TEST(Arguments, RefusesWhatItCannotUse) {
  const struct {
    std::vector<const char*> arguments;
    const char* error;
  } cases[] = {
      {{"feed", "out.xml"}, "wants --date YYYYMMDD"},
      {{"feed", "--date", "20261014"}, "wants a feed and an output file"},
      {{"feed", "out.xml", "--date", "2026-10-14"}, "--date wants a date YYYYMMDD, not 2026-10-14"},
      {{"feed", "out.xml", "--date", "20261014", "--route-type", "bus"}, "--route-type wants a number, not bus"},
      {{"feed", "out.xml", "--date", "20261014", "--agency"}, "--agency wants a value"},
      {{"feed", "out.xml", "--date", "--agency", "A"}, "--date wants a value"},
      {{"feed", "out.xml", "--date", "20261014", "--verbose"}, "unknown option --verbose"},
  };
  for (const auto& c : cases) {
    ConvertOptions options;
    EXPECT_EQ(Parse(c.arguments, options), c.error);
  }
}

}  // namespace
