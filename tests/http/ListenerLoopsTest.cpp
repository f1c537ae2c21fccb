#include "http/ListenerLoops.h"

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

// Set by a test to end the long answers it started.
std::atomic<bool> longAnswersEnd = false;

// Serves a connection as a tiny service would: reads a line (at most ten
// seconds), answers "ok" and closes. The line "long" is answered with pieces
// until the test ends the long answers (at most ten seconds).
void AnswerOk(SocketHandle connection, SharedThread& thread) {
  TcpSocket socket;
  socket.Attach(connection);
  socket.LimitReceiving({.time = 10s});
  socket.ServeOnSharedThread(thread);
  std::string line;
  socket.ReceiveLine(line);
  for (int i = 0; line == "long" && !longAnswersEnd && i < 10'000; ++i) {
    socket.SendPiece(".");
    std::this_thread::sleep_for(1ms);
  }
  socket.SendLine("ok");
}

std::string AskOnce(int port, const std::string& line = "?") {
  LoopbackClient client(port);
  client.Send(line + "\n");
  return client.ReceiveAll();
}

constexpr std::size_t kLoops = 2;

// Loops on a listener of their own, the first of them on a thread of the
// test. The loops and what they use are never freed, as in the server; a
// static keeps them reachable, so the leak checker does not count them as lost.
class ListenerLoopsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static auto& kept = *new std::vector<std::pair<TcpSocket*, ListenerLoops*>>;
    auto& listener = *new TcpSocket;
    ASSERT_TRUE(listener.Listen(0));
    port = listener.GetLocalPort();
    loops = new ListenerLoops(listener, kLoops, AnswerOk);
    kept.emplace_back(&listener, loops);
    listenerHandle = listener.GetHandle();
    longAnswersEnd = false;
    first = std::thread(&ListenerLoops::Run, loops);
  }

  // A listener shut down fails every accept: each loop ends once it has
  // served what it took.
  void TearDown() override {
    longAnswersEnd = true;
    shutdown(listenerHandle, SHUT_RDWR);
    first.join();
  }

  // Waits, bounded, until the number of threads is `count`.
  bool WaitForThreads(std::size_t count) {
    for (int i = 0; i < 1000; ++i) {
      if (loops->CountThreads() == count) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  ListenerLoops* loops = nullptr;
  SocketHandle listenerHandle = kNoSocket;
  int port = 0;
  std::thread first;
};

TEST_F(ListenerLoopsTest, ManyConnectionsAtOnceAreAllServed) {
  constexpr int kClients = 50;
  std::vector<std::string> answers(kClients);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) clients.emplace_back([&, i] { answers[i] = AskOnce(port); });
  for (std::thread& client : clients) client.join();
  for (const std::string& answer : answers) EXPECT_EQ(answer, "ok\r\n");
}

// Each silent peer gets a thread of its own, which ends with its connection.
TEST_F(ListenerLoopsTest, PeersThatNeverSendHoldUpNoOtherConnection) {
  ASSERT_TRUE(WaitForThreads(kLoops));
  {
    std::vector<std::unique_ptr<LoopbackClient>> silent;
    for (int i = 0; i < 20; ++i) silent.push_back(std::make_unique<LoopbackClient>(port));
    EXPECT_TRUE(WaitForThreads(kLoops + 20));
    EXPECT_EQ(AskOnce(port), "ok\r\n");
  }
  EXPECT_TRUE(WaitForThreads(kLoops));
}

// More long answers than loops: each hands its loop on after its turn.
TEST_F(ListenerLoopsTest, LongAnswersHoldUpNoOtherConnection) {
  std::vector<std::unique_ptr<LoopbackClient>> longOnes;
  for (std::size_t i = 0; i < kLoops + 1; ++i) {
    longOnes.push_back(std::make_unique<LoopbackClient>(port));
    longOnes.back()->Send("long\n");
  }
  EXPECT_TRUE(WaitForThreads(2 * kLoops + 1));
  EXPECT_EQ(AskOnce(port), "ok\r\n");
  longAnswersEnd = true;
  longOnes.clear();
  EXPECT_TRUE(WaitForThreads(kLoops));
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

// Without a thread to hand the loop to, the loop's thread waits for the peer
// itself; the connection is served all the same. The peer connects only once
// no thread can start, so that no loop hands its connection on before.
TEST_F(ListenerLoopsTest, PeerIsServedOnTheLoopWhenNoThreadCanStart) {
  ASSERT_TRUE(WaitForThreads(kLoops));
  {
    AddressSpaceSqueeze squeeze;
    if (!AddressSpaceSqueeze::StopsNewThreads()) {
      GTEST_SKIP() << "thread stacks are still available";
    }
    LoopbackClient client(port);
    std::this_thread::sleep_for(100ms);  // a loop takes the silent connection meanwhile
    client.Send("?\n");
    EXPECT_EQ(client.ReceiveAll(), "ok\r\n");
    EXPECT_EQ(loops->CountThreads(), kLoops);
  }
  EXPECT_EQ(AskOnce(port), "ok\r\n");
}

}  // namespace
