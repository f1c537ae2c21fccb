#include "WebOptions.h"

#include <gtest/gtest.h>

namespace trasomat::web {

namespace {

TEST(WebOptionsTest, ReadsServerListenAndTimeout) {
  const Result<WebOptions> parsed = ParseWebOptions({"--server", "127.0.0.1:8080", "--listen", "8081"});
  ASSERT_TRUE(parsed);
  const WebOptions& options = *parsed;
  EXPECT_EQ(options.serverHost, "127.0.0.1");
  EXPECT_EQ(options.serverPort, 8080);
  EXPECT_EQ(options.listenAddress, "0.0.0.0");
  EXPECT_EQ(options.listenPort, 8081);
  EXPECT_EQ(options.timeout, std::chrono::seconds(10));

  const Result<WebOptions> other =
      ParseWebOptions({"--listen", "127.0.0.1:0", "--timeout", "3", "--server", "[::1]:80"});
  ASSERT_TRUE(other);
  EXPECT_EQ(other->serverHost, "::1");
  EXPECT_EQ(other->serverPort, 80);
  EXPECT_EQ(other->listenAddress, "127.0.0.1");
  EXPECT_EQ(other->listenPort, 0);
  EXPECT_EQ(other->timeout, std::chrono::seconds(3));
}

// --server missing is reported before --listen missing. An option at the end without a value is
// reported as an unknown option or a missing value.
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
    const Result<WebOptions> parsed = ParseWebOptions(c.arguments);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.GetError(), c.error);
  }
}

}  // namespace

}  // namespace trasomat::web
