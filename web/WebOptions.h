#pragma once
// The command line: trasomat-web --server HOST:PORT --listen [ADDRESS:]PORT
// [--timeout SECONDS]; --help and --version are answered before it is read.

#include <chrono>
#include <string>
#include <vector>

#include "common/Result.h"

namespace trasomat::web {

struct WebOptions {
  std::string serverHost;
  int serverPort = 0;
  std::string listenAddress = "0.0.0.0";  // every IPv4 address, as the timetable server listens
  int listenPort = 0;                     // 0: the system chooses
  std::chrono::seconds timeout{10};       // for the timetable server's answers
};

// The options, or the message that says what is wrong with the arguments
// (the program's name not included).
Result<WebOptions> ParseWebOptions(const std::vector<std::string>& arguments);

extern const char* const kWebUsage;

}  // namespace trasomat::web
