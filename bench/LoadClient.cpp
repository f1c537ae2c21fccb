// load_client PORT TARGET CLIENTS SECONDS [THREADS]
//
// CLIENTS clients at once ask 127.0.0.1:PORT for TARGET ("GET TARGET HTTP/1.0"),
// each request on a new connection, each answer read to the end of the
// connection, for SECONDS. Prints one line:
//   requests/s  p50 ms  p99 ms  p99.9 ms  max ms  failed
// A request fails when its connection fails or its answer differs in length
// from the first answer. THREADS threads (1 unless given) share the clients,
// each driving its share from one loop: one thread takes as little of the
// machine as it can, but may itself be what limits the requests per second.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Client {
  int handle = -1;
  bool connected = false;
  Clock::time_point start;
  size_t received = 0;
};

struct Results {
  size_t answeredInTime = 0;      // answers complete before the end of the run
  std::vector<double> latencies;  // milliseconds, one per answered request
  size_t failed = 0;
  size_t answerSize = 0;  // of the first answer; 0 until then
};

class LoadRun {
 public:
  LoadRun(int port, const std::string& target, size_t clientCount)
      : request("GET " + target + " HTTP/1.0\r\n\r\n"), clients(clientCount), poller(epoll_create1(0)) {
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
  }
  ~LoadRun() { close(poller); }

  Results Run(std::chrono::seconds time) {
    end = Clock::now() + time;
    for (Client& client : clients) Connect(client);
    std::vector<epoll_event> events(clients.size());
    // After the end, the requests under way may finish; none is started.
    const Clock::time_point last = end + std::chrono::seconds(5);
    while (open > 0 && Clock::now() < last) {
      int ready = epoll_wait(poller, events.data(), static_cast<int>(events.size()), 100);
      for (int i = 0; i < ready; ++i) {
        Client& client = clients[events[i].data.u32];
        if (Advance(client, events[i].events)) continue;
        if (Clock::now() < end) Connect(client);
      }
    }
    results.failed += open;
    return results;
  }

 private:
  void Connect(Client& client) {
    client.handle = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    client.connected = false;
    client.received = 0;
    client.start = Clock::now();
    connect(client.handle, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    epoll_event interest{EPOLLOUT, {}};
    interest.data.u32 = static_cast<uint32_t>(&client - clients.data());
    epoll_ctl(poller, EPOLL_CTL_ADD, client.handle, &interest);
    ++open;
  }

  // Takes the client one step on; false once its request is over.
  bool Advance(Client& client, uint32_t happened) {
    if (!client.connected) {
      int error = 0;
      socklen_t size = sizeof error;
      getsockopt(client.handle, SOL_SOCKET, SO_ERROR, &error, &size);
      if (error != 0 || send(client.handle, request.data(), request.size(), MSG_NOSIGNAL) !=
                            static_cast<ssize_t>(request.size())) {
        return Finish(client, false);
      }
      client.connected = true;
      epoll_event interest{EPOLLIN, {}};
      interest.data.u32 = static_cast<uint32_t>(&client - clients.data());
      epoll_ctl(poller, EPOLL_CTL_MOD, client.handle, &interest);
      return true;
    }
    char buffer[65536];
    for (;;) {
      ssize_t got = recv(client.handle, buffer, sizeof buffer, 0);
      if (got > 0) {
        client.received += static_cast<size_t>(got);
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
    --open;
    if (answered && results.answerSize == 0) results.answerSize = client.received;
    if (answered && client.received == results.answerSize) {
      std::chrono::duration<double, std::milli> latency = Clock::now() - client.start;
      results.latencies.push_back(latency.count());
      if (Clock::now() <= end) ++results.answeredInTime;
    } else {
      ++results.failed;
    }
    return false;
  }

  std::string request;
  std::vector<Client> clients;
  int poller;
  sockaddr_in address{};
  size_t open = 0;
  Clock::time_point end;
  Results results;
};

double Percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  size_t at = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fputs("usage: load_client PORT TARGET CLIENTS SECONDS [THREADS]\n", stderr);
    return 2;
  }
  const int port = std::atoi(argv[1]);
  const size_t clients = static_cast<size_t>(std::atoi(argv[3]));
  const std::chrono::seconds time(std::atoi(argv[4]));
  const size_t threadsAsked = argc == 6 ? static_cast<size_t>(std::max(std::atoi(argv[5]), 1)) : 1;
  const size_t threadCount = std::min(threadsAsked, std::max<size_t>(clients, 1));

  std::vector<Results> shares(threadCount);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < threadCount; ++i) {
    const size_t share = clients / threadCount + (i < clients % threadCount ? 1 : 0);
    threads.emplace_back([&, i, share] { shares[i] = LoadRun(port, argv[2], share).Run(time); });
  }
  for (std::thread& thread : threads) thread.join();

  Results results;
  for (const Results& share : shares) {
    results.failed += share.failed;
    // Each thread checks its answers against its own first; the firsts must agree.
    if (results.answerSize == 0) results.answerSize = share.answerSize;
    if (share.answerSize != results.answerSize) {
      results.failed += share.latencies.size();
      continue;
    }
    results.answeredInTime += share.answeredInTime;
    results.latencies.insert(results.latencies.end(), share.latencies.begin(), share.latencies.end());
  }
  std::sort(results.latencies.begin(), results.latencies.end());
  const double seconds = static_cast<double>(time.count());
  std::printf("%.0f %.2f %.2f %.2f %.2f %zu\n", static_cast<double>(results.answeredInTime) / seconds,
              Percentile(results.latencies, 0.5), Percentile(results.latencies, 0.99),
              Percentile(results.latencies, 0.999), results.latencies.empty() ? 0.0 : results.latencies.back(),
              results.failed);
  return 0;
}
