#include "http/AcceptingThreads.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackClient.h"

namespace {

using namespace std::chrono_literals;

// Serves a connection as a tiny service would: waits (at most ten seconds)
// for one byte, answers "ok" and closes.
void AnswerOk(SocketHandle connection) {
  timeval silence{10, 0};
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &silence, sizeof silence);
  char byte;
  if (recv(connection, &byte, 1, 0) == 1) send(connection, "ok", 2, MSG_NOSIGNAL);
  close(connection);
}

std::string AskOnce(int port) {
  LoopbackClient client(port);
  client.Send("?");
  return client.ReceiveAll();
}

// Accepting threads on a listener of their own, the test's thread joining
// none of them. The threads and what they use are never freed, as in the
// server; a static keeps them reachable, so the leak checker does not count
// them as lost.
class AcceptingThreadsTest : public ::testing::Test {
 protected:
  void Start(std::chrono::milliseconds idleTime) {
    static auto& kept = *new std::vector<std::pair<TcpSocket*, AcceptingThreads*>>;
    auto& listener = *new TcpSocket;
    ASSERT_TRUE(listener.Listen(0));
    port = listener.GetLocalPort();
    threads = new AcceptingThreads(listener, idleTime, AnswerOk, [this](SocketHandle connection) {
      ++refused;
      close(connection);
    });
    kept.emplace_back(&listener, threads);
    listenerHandle = listener.GetHandle();
    first = std::thread(&AcceptingThreads::AcceptAndServe, threads);
  }

  // A listener shut down fails every accept: each thread ends once it has
  // served what it took.
  void TearDown() override {
    if (!first.joinable()) return;
    shutdown(listenerHandle, SHUT_RDWR);
    first.join();
  }

  // Waits, bounded, until the number of accepting threads meets the condition.
  template <typename Condition>
  bool WaitUntilAccepting(Condition holds) {
    for (int i = 0; i < 1000; ++i) {
      if (holds(threads->CountAccepting())) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  bool WaitForAccepting(std::size_t count) {
    return WaitUntilAccepting([count](std::size_t accepting) { return accepting == count; });
  }

  AcceptingThreads* threads = nullptr;
  SocketHandle listenerHandle = kNoSocket;
  int port = 0;
  std::thread first;
  std::atomic<int> refused = 0;
};

TEST_F(AcceptingThreadsTest, ManyConnectionsAtOnceAreAllServed) {
  Start(10s);
  constexpr int kClients = 50;
  std::vector<std::string> answers(kClients);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) clients.emplace_back([&, i] { answers[i] = AskOnce(port); });
  for (std::thread& client : clients) client.join();
  for (const std::string& answer : answers) EXPECT_EQ(answer, "ok");
}

TEST_F(AcceptingThreadsTest, PeersThatNeverSendHoldUpNoOtherConnection) {
  Start(10s);
  std::vector<std::unique_ptr<LoopbackClient>> silent;
  for (int i = 0; i < 20; ++i) silent.push_back(std::make_unique<LoopbackClient>(port));
  EXPECT_EQ(AskOnce(port), "ok");
  silent.clear();  // their threads find the end of the connection and go back to accepting
  EXPECT_TRUE(WaitUntilAccepting([](std::size_t accepting) { return accepting > 20; }));
}

TEST_F(AcceptingThreadsTest, IdleThreadsEndWhileOneKeepsAccepting) {
  Start(300ms);
  {
    std::vector<std::unique_ptr<LoopbackClient>> silent;
    for (int i = 0; i < 5; ++i) silent.push_back(std::make_unique<LoopbackClient>(port));
    EXPECT_EQ(AskOnce(port), "ok");  // beside the five, each on a thread of its own
  }
  // The five threads accept again, then those left without a connection end.
  EXPECT_TRUE(WaitUntilAccepting([](std::size_t accepting) { return accepting > 1; }));
  EXPECT_TRUE(WaitForAccepting(1));
  std::this_thread::sleep_for(500ms);  // more than the idle time: the last one stays
  EXPECT_EQ(threads->CountAccepting(), 1u);
  EXPECT_EQ(AskOnce(port), "ok");
}

// Lowers the process's address-space limit to just above what it uses, so a
// new thread gets no stack; restores the limit when it goes.
class AddressSpaceSqueeze {
 public:
  AddressSpaceSqueeze() {
    getrlimit(RLIMIT_AS, &saved);
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit squeezed = saved;
    squeezed.rlim_cur = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + 2 * 1024 * 1024;
    setrlimit(RLIMIT_AS, &squeezed);
  }
  ~AddressSpaceSqueeze() { setrlimit(RLIMIT_AS, &saved); }

  // A stack freed by an earlier thread may be reused without new memory.
  static bool StopsNewThreads() {
    try {
      std::thread([] {}).join();
      return false;
    } catch (const std::system_error&) {
      return true;
    }
  }

 private:
  rlimit saved{};
};

TEST_F(AcceptingThreadsTest, ConnectionIsRefusedWhenNoOtherThreadCanAccept) {
  Start(10s);
  ASSERT_TRUE(WaitForAccepting(1));
  {
    AddressSpaceSqueeze squeeze;
    if (!AddressSpaceSqueeze::StopsNewThreads()) {
      GTEST_SKIP() << "thread stacks are still available";
    }
    LoopbackClient client(port);
    EXPECT_EQ(client.ReceiveAll(), "");
  }
  EXPECT_EQ(refused, 1);
  // The thread that refused it accepts again.
  EXPECT_EQ(AskOnce(port), "ok");
}

}  // namespace
