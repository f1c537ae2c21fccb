/*
 * Checks how the converter's command line becomes a ConvertOptions, and the exact error text for
 * each command line it refuses. The feed and output paths may stand before, between or after the
 * options. A repeated --agency adds to the list instead of replacing it. The numeric limits are
 * read as unsigned whole numbers. Every case goes through Parse, so the tests list only the
 * arguments themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestFeed.h"
#include "gtfs/ConvertOptions.h"

namespace trasomat::gtfs {

namespace {

// ParseArguments takes argc/argv as a process gets them, where element 0 is the program name and
// not an argument, so one is put in front. The vector is taken by value, so the insert leaves the
// caller's list untouched.
Result<ConvertOptions> Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "trasomat-gtfs");
  return ParseArguments(static_cast<int>(arguments.size()), arguments.data());
}

// "--agency A B" takes both words up to the next option, and a second --agency appends C, giving
// A, B, C.
TEST(Arguments, TakesFeedOutputDateAndFilters) {
  Result<ConvertOptions> parsed =
      Parse({"feed.zip", "out.xml", "--date", "20261014", "--agency", "A", "B", "--route-type", "3", "--agency", "C"});
  ASSERT_TRUE(parsed) << parsed.GetError();
  const ConvertOptions& options = *parsed;
  EXPECT_EQ(options.feedPath, "feed.zip");
  EXPECT_EQ(options.outputPath, "out.xml");
  EXPECT_EQ(options.date.text, "20261014");
  EXPECT_EQ(options.agencies, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(options.routeTypes, (std::vector<int>{3}));

  // No --change-minutes was given, so the default stays.
  EXPECT_EQ(options.changeMinutes, kDefaultChangeMinutes);

  // With --date first, the first word that is not an option or its value is still the feed.
  Result<ConvertOptions> dateFirst = Parse({"--date", "20261014", "feed", "out.xml"});
  ASSERT_TRUE(dateFirst) << dateFirst.GetError();
  EXPECT_EQ(dateFirst->feedPath, "feed");
}

// The two paths are split around the options: "feed" comes first and "out.xml" only after the
// three limits.
TEST(Arguments, TakesTheChangeTimeAndTheLimits) {
  Result<ConvertOptions> parsed =
      Parse({"feed", "--change-minutes", "0", "--max-unpack-ratio", "500", "--max-frequency-runs", "5000000",
             "--max-frequency-stops", "90000000", "out.xml", "--date", "20261014"});
  ASSERT_TRUE(parsed) << parsed.GetError();
  EXPECT_EQ(parsed->outputPath, "out.xml");
  EXPECT_EQ(parsed->changeMinutes, 0);
  EXPECT_EQ(parsed->limits.unpackRatio, 500u);
  EXPECT_EQ(parsed->limits.frequencyRuns, 5'000'000u);
  EXPECT_EQ(parsed->limits.frequencyStops, 90'000'000u);
}

// "--change-minutes 3 4" shows that this option takes one word: the 4 becomes a third path and
// brings the path-count error. "--date --agency" shows that an option name is never taken as a
// value. The limits refuse 0 and negatives.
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
      {{"feed", "out.xml", "--date", "20261014", "--change-minutes", "1441"},
       "--change-minutes wants a whole number from 0 to 1440, not 1441"},
      {{"feed", "out.xml", "--date", "20261014", "--change-minutes", "2.5"},
       "--change-minutes wants a whole number from 0 to 1440, not 2.5"},
      {{"feed", "--change-minutes", "3", "4", "out.xml", "--date", "20261014"}, "wants a feed and an output file"},
      {{"feed", "out.xml", "--date", "20261014", "--max-unpack-ratio", "0"},
       "--max-unpack-ratio wants a whole number from 1 to 4294967295, not 0"},
      {{"feed", "out.xml", "--date", "20261014", "--max-frequency-runs", "-5"},
       "--max-frequency-runs wants a whole number from 1 to 18446744073709551615, not -5"},
  };
  // ErrorOf is expected to give the error text of a failed Result, compared whole.
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(Parse(c.arguments)), c.error);
}

}  // namespace

}  // namespace trasomat::gtfs
