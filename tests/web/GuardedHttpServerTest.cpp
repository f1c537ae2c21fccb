// The front end's HTTP server under peers that hold connections: a request
// has one time for all of it, an error answer ends its connection, and peers
// that send nothing or little leave the workers to the others. Loopback only,
// every wait bounded.

#include "GuardedHttpServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "LoopbackClient.h"

namespace trasomat::web {

namespace {

using std::chrono::milliseconds;

// Short times, so that the peers below outlast them.
constexpr ConnectionLimits kLimits{milliseconds(600), milliseconds(400), milliseconds(2000), 2};

class RunningServer {
 public:
  RunningServer() {
    server_.Get("/",
                [](const httplib::Request&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
    port_ = server_.Bind("127.0.0.1", 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~RunningServer() {
    server_.stop();
    thread_.join();
  }
  int GetPort() const { return port_; }

 private:
  GuardedHttpServer server_{kLimits};
  int port_ = 0;
  std::thread thread_;
};

constexpr const char* kRequest = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";

// Whether the server has closed the connection: the end comes, perhaps after
// an answer, within the time given.
bool ClosedWithin(LoopbackClient& peer, milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end) {
    if (!peer.WaitReadable(milliseconds(50))) continue;
    if (peer.ReceiveSome().empty()) return true;
  }
  return false;
}

TEST(GuardedHttpServerTest, ARequestHasOneTimeForAllOfIt) {
  RunningServer server;
  // A byte every 100 ms keeps any wait for the next byte short, for 3 s in
  // all: five times the time a request has.
  LoopbackClient slow(server.GetPort());
  slow.Send("GET / HTTP/1.1\r\n");
  bool closed = false;
  for (int byte = 0; byte < 30 && !closed; ++byte) {
    slow.Send("X");
    closed = ClosedWithin(slow, milliseconds(100));
  }
  EXPECT_TRUE(closed) << "a peer sending a byte now and then kept its connection";

  LoopbackClient silent(server.GetPort());
  EXPECT_TRUE(ClosedWithin(silent, milliseconds(3000)));
}

TEST(GuardedHttpServerTest, AnErrorAnswerEndsItsConnection) {
  RunningServer server;
  for (const char* request : {"NONSENSE\r\n\r\n", "GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n"}) {
    LoopbackClient peer(server.GetPort());
    peer.Send(request);
    const std::string answer = peer.ReceiveAll();
    EXPECT_EQ(answer.substr(0, 9), "HTTP/1.1 ") << request;
    EXPECT_NE(answer.find("\r\nConnection: close\r\n"), std::string::npos) << answer;
    EXPECT_EQ(answer.find("Keep-Alive"), std::string::npos) << answer;
  }
}

TEST(GuardedHttpServerTest, AConnectionServesRequestsInTurnUntilIdle) {
  RunningServer server;
  LoopbackClient peer(server.GetPort());
  for (int request = 0; request < 3; ++request) {
    peer.Send(kRequest);
    // The head and the body may come apart.
    std::string answer;
    for (int piece = 0; piece < 4 && answer.find("\r\n\r\nok") == std::string::npos; ++piece) {
      ASSERT_TRUE(peer.WaitReadable(milliseconds(2000)));
      answer += peer.ReceiveSome();
    }
    EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK") << request;
    EXPECT_EQ(answer.substr(answer.size() - 2), "ok") << request;
  }
  EXPECT_TRUE(ClosedWithin(peer, milliseconds(3000))) << "an idle connection stayed open";
}

TEST(GuardedHttpServerTest, PeersThatHoldConnectionsLeaveTheWorkersFree) {
  RunningServer server;
  // Many more peers than the two workers, each with a request begun.
  std::vector<std::unique_ptr<LoopbackClient>> holding;
  for (int peer = 0; peer < 40; ++peer) {
    holding.push_back(std::make_unique<LoopbackClient>(server.GetPort()));
    if (peer % 2 == 0) holding.back()->Send("GET / HTTP/1.1\r\nHost: x\r\n");
  }
  const std::string answer = Fetch(server.GetPort(), "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK");
  EXPECT_EQ(answer.substr(answer.size() - 2), "ok");
}

}  // namespace

}  // namespace trasomat::web
