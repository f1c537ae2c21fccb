// trasomat-web: the journey planner in a browser, in front of one timetable
// server. Ends on SIGINT or SIGTERM.

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <iostream>
#include <thread>

#include "JourneyPlanner.h"
#include "StationCache.h"
#include "UpstreamClient.h"
#include "WebOptions.h"
#include "WebServer.h"
#include "common/CommandLine.h"

namespace trasomat::web {

namespace {

constexpr const char* kProgramName = "trasomat-web";

// A restarted server may bring another timetable; an unnoticed restart shows
// in the suggestions after this long at the latest.
constexpr std::chrono::seconds kStationListMaxAge{60};

// Every peer holds a descriptor while its connection waits for a request:
// as many as the system lets this program have, not the 1024 a service is
// often started with.
void AllowAllOpenFiles() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

int Serve(const WebOptions& options) {
  // The signals that end the program are taken by one thread of its own,
  // which stops the service; every other thread blocks them.
  sigset_t endSignals;
  sigemptyset(&endSignals);
  sigaddset(&endSignals, SIGINT);
  sigaddset(&endSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
  AllowAllOpenFiles();

  const UpstreamClient upstream(options.serverHost, options.serverPort, options.timeout);
  StationCache stations(upstream, kStationListMaxAge);
  JourneyPlanner planner(upstream, stations);
  WebServer server(planner);
  const int port = server.Bind(options.listenAddress, options.listenPort);
  if (port < 0) {
    std::cerr << "trasomat-web: cannot listen on " << options.listenAddress << ":" << options.listenPort << "\n";
    return 1;
  }
  std::cout << "trasomat-web: listening on port " << port << ", timetable server " << upstream.GetAddress()
            << std::endl;
  std::thread([&server, endSignals] {
    int signal = 0;
    sigwait(&endSignals, &signal);
    server.Stop();
  }).detach();
  return server.Run() ? 0 : 1;
}

}  // namespace

}  // namespace trasomat::web

int main(int argc, char** argv) {
  using namespace trasomat;
  using namespace trasomat::web;
  if (const std::optional<InfoOption> option = FindInfoOption(argc, argv)) {
    return AnswerInfoOption(*option, kProgramName, kWebUsage);
  }
  const Result<WebOptions> parsed = ParseWebOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed) return RefuseArguments(kProgramName, parsed.GetError() + " (trasomat-web --help shows the usage)");
  return Serve(*parsed);
}
