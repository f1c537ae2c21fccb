/*
 * Turns the program's arguments into WebOptions. Each option takes the next argument as its value.
 * Addresses are split at their last colon, with brackets stripped from an IPv6 host, and ports and
 * the timeout must be whole numbers in range. The first bad argument ends parsing with its
 * message. Both --server and --listen must appear, and a repeated option keeps its last value.
 */
#include "WebOptions.h"

#include <optional>

#include "common/text/DecimalNumber.h"

namespace trasomat::web {

const char* const kWebUsage =
    "usage: trasomat-web --server HOST:PORT --listen [ADDRESS:]PORT [--timeout SECONDS]\n"
    "       trasomat-web --help | --version\n"
    "The journey planner in a browser, in front of one timetable server; SIGINT or SIGTERM\n"
    "ends it.\n"
    "  --server   the timetable server (Trasomat) to ask, e.g. 127.0.0.1:8080\n"
    "  --listen   where to serve the page and the API; the address defaults to 0.0.0.0,\n"
    "             port 0 lets the system choose\n"
    "  --timeout  how long to wait for the timetable server, 1 to 600 seconds (default 10)\n";

namespace {

constexpr int kLargestPort = 65535;
constexpr int kLongestTimeout = 600;

// "host:port", "[ipv6]:port", or (when `hostOptional`) "port" alone.
bool SplitAddress(const std::string& text, bool hostOptional, int lowestPort, std::string& host, int& port) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos && !hostOptional) return false;
  const std::string portText = colon == std::string::npos ? text : text.substr(colon + 1);
  std::string hostText = colon == std::string::npos ? host : text.substr(0, colon);
  if (hostText.size() >= 2 && hostText.front() == '[' && hostText.back() == ']') {
    hostText = hostText.substr(1, hostText.size() - 2);
  }
  // For --listen the lowest port is 0, letting the system choose; --server needs at least 1.
  const std::optional<int> number = ParseWhole<int>(portText, lowestPort, kLargestPort);
  if (hostText.empty() || !number) return false;
  host = hostText;
  port = *number;
  return true;
}

}  // namespace

Result<WebOptions> ParseWebOptions(const std::vector<std::string>& arguments) {
  WebOptions options;
  bool server = false;
  bool listen = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // A last argument with no value after it is refused here, whether it is an unknown word or an
    // option missing its value.
    if (i + 1 == arguments.size()) return Fail("unknown option or missing value: " + name);
    const std::string& value = arguments[++i];
    if (name == "--server") {
      server = SplitAddress(value, false, 1, options.serverHost, options.serverPort);
      if (!server) return Fail("--server wants HOST:PORT, not " + value);
    } else if (name == "--listen") {
      listen = SplitAddress(value, true, 0, options.listenAddress, options.listenPort);
      if (!listen) return Fail("--listen wants [ADDRESS:]PORT, not " + value);
    } else if (name == "--timeout") {
      const std::optional<int> seconds = ParseWhole<int>(value, 1, kLongestTimeout);
      if (!seconds) return Fail("--timeout wants 1 to 600 seconds, not " + value);
      options.timeout = std::chrono::seconds(*seconds);
    } else {
      return Fail("unknown option: " + name);
    }
  }
  // These flags are set only by a successful split, so a later failure has already returned.
  if (!server) return Fail("--server is missing");
  if (!listen) return Fail("--listen is missing");
  return options;
}

}  // namespace trasomat::web
