// load_client [--threads N] [--expect FILE] PORT SECONDS GROUP...
// load_client --hashes PORT TARGETS_FILE
//
// Each GROUP is CLIENTS:TARGET, or CLIENTS:@FILE for the targets of a file
// (one a line, taken in turn). All groups run at once for SECONDS: each
// client asks 127.0.0.1:PORT for its target ("GET TARGET HTTP/1.0"), every
// request on a new connection, each answer read to the end of the
// connection. Prints one line a group:
//   requests/s  p50 ms  p99 ms  p99.9 ms  max ms  failed  overloaded  wrong
// A request fails when its connection fails, is reset or does not end
// within a minute after the run. An answer that is the error document of a
// full search queue counts as overloaded. Wrong: with --expect, an answer whose bytes are none of
// those the file allows its target (lines TARGET<TAB>HASH[<TAB>HASH...]);
// without it, an answer of a one-target group that differs in length from
// the group's first.
//
// --hashes fetches each target of the file once and prints TARGET<TAB>HASH,
// the hash that --expect takes (64-bit FNV-1a of the whole answer, in hex).
//
// THREADS threads (1 unless given) share the clients of every group, each
// driving its share from one loop: one thread takes as little of the
// machine as it can, but may itself be what limits the requests per second.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace trasomat {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kOverloaded = "<Chyba>Server je pretizen";

uint64_t Fnv1a(uint64_t hash, std::string_view bytes) {
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3ULL;
  return hash;
}
constexpr uint64_t kFnvStart = 0xcbf29ce484222325ULL;

struct Group {
  size_t clients = 0;
  std::vector<std::string> targets;
};

// What the answers of a target may be; empty: anything whole.
using Expected = std::map<std::string, std::set<uint64_t>>;

struct Results {
  size_t answeredInTime = 0;      // answers complete before the end of the run
  std::vector<double> latencies;  // milliseconds, one per answered request
  size_t failed = 0;
  size_t overloaded = 0;
  size_t wrong = 0;
  size_t answerSize = 0;  // of the first answer, for one-target groups without expectations

  void Add(const Results& other) {
    answeredInTime += other.answeredInTime;
    latencies.insert(latencies.end(), other.latencies.begin(), other.latencies.end());
    failed += other.failed;
    overloaded += other.overloaded;
    wrong += other.wrong;
  }
};

struct Client {
  size_t group = 0;
  size_t nextTarget = 0;  // of the group's targets, taken in turn
  const std::string* target = nullptr;
  int handle = -1;
  bool connected = false;
  Clock::time_point start;
  size_t received = 0;
  uint64_t hash = kFnvStart;
  std::string answerStart;  // the first bytes of the answer (up to 128), to tell an overload
};

class LoadRun {
 public:
  // `shares[g]` clients of group g. Thread `thread` of `threadCount`: its
  // clients start at targets of their own, so a file's targets are all asked.
  LoadRun(int port, const std::vector<Group>& groups, const std::vector<size_t>& shares, size_t thread,
          size_t threadCount, const Expected& expected)
      : groups_(groups), expected_(expected), results_(groups.size()), poller_(epoll_create1(0)) {
    address_.sin_family = AF_INET;
    address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address_.sin_port = htons(static_cast<uint16_t>(port));
    for (size_t g = 0; g < groups.size(); ++g) {
      for (size_t i = 0; i < shares[g]; ++i) {
        Client client;
        client.group = g;
        client.nextTarget = i * threadCount + thread;
        clients_.push_back(client);
      }
    }
  }
  ~LoadRun() { close(poller_); }

  std::vector<Results> Run(std::chrono::seconds time) {
    end_ = Clock::now() + time;
    for (Client& client : clients_) Connect(client);
    std::vector<epoll_event> events(std::max<size_t>(clients_.size(), 1));
    // After the end, the requests under way may finish, such as searches
    // still waiting in the server's queue; none is started.
    const Clock::time_point last = end_ + std::chrono::seconds(60);
    while (open_ > 0 && Clock::now() < last) {
      const int ready = epoll_wait(poller_, events.data(), static_cast<int>(events.size()), 100);
      for (int i = 0; i < ready; ++i) {
        Client& client = clients_[events[i].data.u32];
        if (Advance(client, events[i].events)) continue;
        if (Clock::now() < end_) Connect(client);
      }
    }
    for (const Client& client : clients_) {
      if (client.handle >= 0) ++results_[client.group].failed;
    }
    return results_;
  }

 private:
  void Connect(Client& client) {
    const Group& group = groups_[client.group];
    client.target = &group.targets[client.nextTarget++ % group.targets.size()];
    client.handle = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    client.connected = false;
    client.received = 0;
    client.hash = kFnvStart;
    client.answerStart.clear();
    client.start = Clock::now();
    connect(client.handle, reinterpret_cast<const sockaddr*>(&address_), sizeof address_);
    epoll_event interest{EPOLLOUT, {}};
    interest.data.u32 = static_cast<uint32_t>(&client - clients_.data());
    epoll_ctl(poller_, EPOLL_CTL_ADD, client.handle, &interest);
    ++open_;
  }

  // Takes the client one step on; false once its request is over.
  bool Advance(Client& client, uint32_t happened) {
    if (!client.connected) {
      const std::string request = "GET " + *client.target + " HTTP/1.0\r\n\r\n";
      int error = 0;
      socklen_t size = sizeof error;
      getsockopt(client.handle, SOL_SOCKET, SO_ERROR, &error, &size);
      if (error != 0 ||
          send(client.handle, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        return Finish(client, false);
      }
      client.connected = true;
      epoll_event interest{EPOLLIN, {}};
      interest.data.u32 = static_cast<uint32_t>(&client - clients_.data());
      epoll_ctl(poller_, EPOLL_CTL_MOD, client.handle, &interest);
      return true;
    }
    char buffer[65536];
    for (;;) {
      const ssize_t got = recv(client.handle, buffer, sizeof buffer, 0);
      if (got > 0) {
        const std::string_view bytes(buffer, static_cast<size_t>(got));
        client.received += bytes.size();
        client.hash = Fnv1a(client.hash, bytes);
        if (client.answerStart.size() < 128) client.answerStart += bytes.substr(0, 128 - client.answerStart.size());
      } else if (got == 0) {
        return Finish(client, true);
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        return (happened & EPOLLERR) == 0 || Finish(client, false);
      } else if (errno != EINTR) {
        return Finish(client, false);
      }
    }
  }

  bool Finish(Client& client, bool answered) {
    close(client.handle);
    client.handle = -1;
    --open_;
    Results& results = results_[client.group];
    if (!answered || client.received == 0) {
      ++results.failed;
      return false;
    }
    const std::chrono::duration<double, std::milli> latency = Clock::now() - client.start;
    results.latencies.push_back(latency.count());
    if (Clock::now() <= end_) ++results.answeredInTime;
    if (client.answerStart.find(kOverloaded) != std::string::npos) {
      ++results.overloaded;
    } else if (!IsRight(client, results)) {
      ++results.wrong;
    }
    return false;
  }

  bool IsRight(const Client& client, Results& results) const {
    if (!expected_.empty()) {
      const auto allowed = expected_.find(*client.target);
      return allowed != expected_.end() && allowed->second.count(client.hash) > 0;
    }
    if (groups_[client.group].targets.size() > 1) return true;
    if (results.answerSize == 0) results.answerSize = client.received;
    return client.received == results.answerSize;
  }

  const std::vector<Group>& groups_;
  const Expected& expected_;
  std::vector<Results> results_;
  std::vector<Client> clients_;
  int poller_;
  sockaddr_in address_{};
  size_t open_ = 0;
  Clock::time_point end_;
};

double Percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const size_t at = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

Expected ReadExpected(const std::string& path) {
  Expected expected;
  for (const std::string& line : ReadLines(path)) {
    size_t tab = line.find('\t');
    const std::string target = line.substr(0, tab);
    while (tab != std::string::npos) {
      const size_t next = line.find('\t', tab + 1);
      expected[target].insert(std::strtoull(line.substr(tab + 1, next - tab - 1).c_str(), nullptr, 16));
      tab = next;
    }
  }
  return expected;
}

// One request on a connection of its own; the whole answer.
std::string Fetch(int port, const std::string& target) {
  const int handle = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  std::string answer;
  if (connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    const std::string request = "GET " + target + " HTTP/1.0\r\n\r\n";
    send(handle, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[65536];
    for (ssize_t got; (got = recv(handle, buffer, sizeof buffer, 0)) > 0;)
      answer.append(buffer, static_cast<size_t>(got));
  }
  close(handle);
  return answer;
}

int PrintHashes(int port, const std::string& targetsFile) {
  for (const std::string& target : ReadLines(targetsFile)) {
    std::printf("%s\t%016" PRIx64 "\n", target.c_str(), Fnv1a(kFnvStart, Fetch(port, target)));
  }
  return 0;
}

int Usage() {
  std::fputs(
      "usage: load_client [--threads N] [--expect FILE] PORT SECONDS CLIENTS:TARGET|CLIENTS:@FILE...\n"
      "       load_client --hashes PORT TARGETS_FILE\n",
      stderr);
  return 2;
}

}  // namespace

}  // namespace trasomat

int main(int argc, char** argv) {
  using namespace trasomat;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--hashes") return PrintHashes(std::atoi(args[1].c_str()), args[2]);
  size_t threadsAsked = 1;
  Expected expected;
  while (args.size() >= 2 && args[0].starts_with("--")) {
    if (args[0] == "--threads") {
      threadsAsked = static_cast<size_t>(std::max(std::atoi(args[1].c_str()), 1));
    } else if (args[0] == "--expect") {
      expected = ReadExpected(args[1]);
    } else {
      return Usage();
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 3) return Usage();
  const int port = std::atoi(args[0].c_str());
  const std::chrono::seconds time(std::atoi(args[1].c_str()));
  std::vector<Group> groups;
  size_t clients = 0;
  for (size_t i = 2; i < args.size(); ++i) {
    const size_t colon = args[i].find(':');
    if (colon == std::string::npos) return Usage();
    Group group;
    group.clients = static_cast<size_t>(std::atoi(args[i].substr(0, colon).c_str()));
    const std::string target = args[i].substr(colon + 1);
    group.targets = target.starts_with("@") ? ReadLines(target.substr(1)) : std::vector<std::string>{target};
    if (group.targets.empty()) return Usage();
    clients += group.clients;
    groups.push_back(std::move(group));
  }

  const size_t threadCount = std::min(threadsAsked, std::max<size_t>(clients, 1));
  std::vector<std::vector<Results>> shares(threadCount);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < threadCount; ++t) {
    std::vector<size_t> share(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
      share[g] = groups[g].clients / threadCount + (t < groups[g].clients % threadCount ? 1 : 0);
    }
    threads.emplace_back(
        [&, t, share] { shares[t] = LoadRun(port, groups, share, t, threadCount, expected).Run(time); });
  }
  for (std::thread& thread : threads) thread.join();

  const double seconds = static_cast<double>(time.count());
  for (size_t g = 0; g < groups.size(); ++g) {
    Results results;
    size_t answerSize = 0;
    for (const std::vector<Results>& share : shares) {
      // Each thread checks lengths against its own first answer; the firsts must agree.
      if (answerSize == 0) answerSize = share[g].answerSize;
      if (share[g].answerSize != 0 && share[g].answerSize != answerSize) results.wrong += share[g].latencies.size();
      results.Add(share[g]);
    }
    std::sort(results.latencies.begin(), results.latencies.end());
    std::printf("%.0f %.2f %.2f %.2f %.2f %zu %zu %zu\n", static_cast<double>(results.answeredInTime) / seconds,
                Percentile(results.latencies, 0.5), Percentile(results.latencies, 0.99),
                Percentile(results.latencies, 0.999), results.latencies.empty() ? 0.0 : results.latencies.back(),
                results.failed, results.overloaded, results.wrong);
  }
  return 0;
}
