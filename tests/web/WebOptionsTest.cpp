#include "WebOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(WebOptionsTest, ReadsServerListenAndTimeout) {
  const ParsedOptions parsed = ParseWebOptions({"--server", "127.0.0.1:8080", "--listen", "8081"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->serverHost, "127.0.0.1");
  EXPECT_EQ(parsed.options->serverPort, 8080);
  EXPECT_EQ(parsed.options->listenAddress, "0.0.0.0");
  EXPECT_EQ(parsed.options->listenPort, 8081);
  EXPECT_EQ(parsed.options->timeout, std::chrono::seconds(10));

  const ParsedOptions other =
      ParseWebOptions({"--listen", "127.0.0.1:0", "--timeout", "3", "--server", "[::1]:80"});
  ASSERT_TRUE(other.options) << other.error;
  EXPECT_EQ(other.options->serverHost, "::1");
  EXPECT_EQ(other.options->serverPort, 80);
  EXPECT_EQ(other.options->listenAddress, "127.0.0.1");
  EXPECT_EQ(other.options->listenPort, 0);
  EXPECT_EQ(other.options->timeout, std::chrono::seconds(3));
}

TEST(WebOptionsTest, SaysWhatIsWrong) {
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } kCases[] = {
      {{"--listen", "8081"}, "--server is missing"},
      {{"--server", "h:1"}, "--listen is missing"},
      {{"--server", "8080", "--listen", "1"}, "--server wants HOST:PORT, not 8080"},
      {{"--server", "h:0", "--listen", "1"}, "--server wants HOST:PORT, not h:0"},
      {{"--server", "h:1", "--listen", "65536"}, "--listen wants [ADDRESS:]PORT, not 65536"},
      {{"--server", "h:1", "--listen", "1", "--timeout", "0"}, "--timeout wants 1 to 600 seconds, not 0"},
      {{"--server", "h:1", "--listen", "1", "--port", "2"}, "unknown option: --port"},
      {{"--server"}, "unknown option or missing value: --server"},
  };
  for (const auto& c : kCases) {
    const ParsedOptions parsed = ParseWebOptions(c.arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.error, c.error);
  }
  EXPECT_EQ(ParseWebOptions({"--help"}).error, "");
}

}  // namespace
