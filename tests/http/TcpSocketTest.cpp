#include "http/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "LoopbackClient.h"

namespace {

using namespace std::chrono_literals;

// A listener on a free port, one peer connected to it and the server's side
// of that connection.
struct ConnectedPair {
  ConnectedPair() {
    EXPECT_TRUE(listener.Listen(0));
    peer = std::make_unique<LoopbackClient>(listener.GetLocalPort());
    connection.Attach(listener.Accept());
    EXPECT_NE(connection.GetHandle(), kNoSocket);
  }

  TcpSocket listener;
  std::unique_ptr<LoopbackClient> peer;
  TcpSocket connection;
};

// Every line ReceiveLine yields, and the first refusal, as (result, line).
std::vector<std::pair<bool, std::string>> ReceiveUntilRefused(TcpSocket& socket) {
  std::vector<std::pair<bool, std::string>> lines;
  std::string line;
  for (int i = 0; i < 20; ++i) {
    bool received = socket.ReceiveLine(line);
    lines.emplace_back(received, line);
    if (!received) break;
  }
  return lines;
}

struct LineCase {
  const char* sent;  // then the peer ends its sending
  std::vector<std::pair<bool, std::string>> received;
};

TEST(TcpSocketTest, ReceiveLineDropsCarriageReturnsAndEndsAtLineFeedOrClose) {
  const LineCase cases[] = {
      {"GE\rT / HTTP/1.0\n", {{true, "GET / HTTP/1.0"}, {false, ""}}},
      {"\n", {{true, ""}, {false, ""}}},
      {"\r\r\n", {{true, ""}, {false, ""}}},
      {"GET / HTTP/1.0", {{true, "GET / HTTP/1.0"}, {false, ""}}},
      {"a\r\nb\n\r\n", {{true, "a"}, {true, "b"}, {true, ""}, {false, ""}}},
      {"", {{false, ""}}},
  };
  for (const LineCase& lineCase : cases) {
    SCOPED_TRACE(lineCase.sent);
    ConnectedPair pair;
    pair.peer->Send(lineCase.sent);
    pair.peer->ShutdownSending();
    EXPECT_EQ(ReceiveUntilRefused(pair.connection), lineCase.received);
    EXPECT_EQ(pair.connection.GetReceiveEnd(), ReceiveEnd::kPeerClosed);
  }
}

TEST(TcpSocketTest, LineBeyondTheLimitEndsTheReading) {
  ConnectedPair pair;
  pair.connection.LimitReceiving({.maxLineBytes = 8, .time = 10s});
  // Dropped carriage returns do not count towards the limit.
  pair.peer->Send("1234\r\r\r5678\n123456789\nnext\n");
  EXPECT_EQ(ReceiveUntilRefused(pair.connection),
            (std::vector<std::pair<bool, std::string>>{{true, "12345678"}, {false, "12345678"}}));
  EXPECT_EQ(pair.connection.GetReceiveEnd(), ReceiveEnd::kLineTooLong);

  std::string line;
  EXPECT_FALSE(pair.connection.ReceiveLine(line));
  EXPECT_EQ(line, "");
}

TEST(TcpSocketTest, SilentPeerIsCutOffWhenTheTimeRunsOut) {
  ConnectedPair pair;
  pair.connection.LimitReceiving({.maxLineBytes = 100, .time = 100ms});
  pair.peer->Send("GET / HTTP/1.0\nHost:");
  std::string line;
  EXPECT_TRUE(pair.connection.ReceiveLine(line));
  EXPECT_FALSE(pair.connection.ReceiveLine(line));
  EXPECT_EQ(pair.connection.GetReceiveEnd(), ReceiveEnd::kTimeUp);
}

TEST(TcpSocketTest, SendLineAppendsCrLfAndNeverTheNul) {
  const std::pair<const char*, std::string> cases[] = {{"", "\r\n"}, {"abc", "abc\r\n"}};
  for (const auto& [text, wire] : cases) {
    SCOPED_TRACE(text);
    ConnectedPair pair;
    pair.connection.SendLine(text);
    pair.connection.Close();
    EXPECT_EQ(pair.peer->ReceiveAll(), wire);
  }
}

// Pieces are held back and go out with what follows, in their order: a line,
// a piece too large to hold back, or the close.
TEST(TcpSocketTest, PiecesHeldBackArriveWholeAndInOrder) {
  const std::string large(TcpSocket::kHeldBackBytes, 'x');
  struct Case {
    std::vector<std::string> pieces;
    const char* line;  // nullptr: the connection is closed after the pieces
  };
  const Case cases[] = {
      {{"a", "b"}, "c"},
      {{"a"}, nullptr},
      {{"a", large, "b"}, "c"},
      {{large, large}, nullptr},
  };
  for (const Case& c : cases) {
    ConnectedPair pair;
    std::string wire;
    for (const std::string& piece : c.pieces) {
      EXPECT_TRUE(pair.connection.SendPiece(piece));
      wire += piece;
    }
    if (c.line != nullptr) {
      pair.connection.SendLine(c.line);
      wire += c.line + std::string("\r\n");
    }
    pair.connection.Close();
    EXPECT_EQ(pair.peer->ReceiveAll(), wire);
  }
}

TEST(TcpSocketTest, SendingToAClosedPeerDoesNotKillTheProcess) {
  ConnectedPair pair;
  pair.peer->Close();
  // The first send draws a reset from the peer, the next ones fail with EPIPE,
  // which would raise SIGPIPE and end this test program.
  for (int i = 0; i < 20; ++i) {
    pair.connection.SendLine("after the peer has gone");
    std::this_thread::sleep_for(1ms);
  }
  SUCCEED();
}

TEST(TcpSocketTest, PeerThatReadsNothingIsCutOffWhenTheSendingTimeRunsOut) {
  ConnectedPair pair;
  pair.connection.LimitSending({.time = 200ms});
  // Far more than the buffers of both ends hold.
  const std::string answer(32 * 1024 * 1024, 'x');
  auto sending = std::async(std::launch::async, [&] { pair.connection.SendLine(answer.c_str()); });
  ASSERT_EQ(sending.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(pair.connection.GetSendEnd(), SendEnd::kTimeUp);

  // The connection is reset: the peer gets what had arrived, then the end.
  pair.connection.Close();
  EXPECT_LT(pair.peer->ReceiveAll().size(), answer.size());
}

TEST(TcpSocketTest, SendingStopsForGoodOnceItFailed) {
  ConnectedPair pair;
  pair.peer->Close();
  for (int i = 0; i < 20 && pair.connection.GetSendEnd() == SendEnd::kOpen; ++i) {
    pair.connection.SendLine("after the peer has gone");
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(pair.connection.GetSendEnd(), SendEnd::kFailed);
  EXPECT_FALSE(pair.connection.SendPiece("more"));
}

// Counts how often a connection asks its shared thread to pass its other
// duties on, and does what the test asks at that moment.
struct CountingSharedThread final : SharedThread {
  bool PassOn() override {
    ++passedOn;
    if (onPassOn) onPassOn();
    return true;
  }
  int passedOn = 0;
  std::function<void()> onPassOn;
};

// A connection on a shared thread asks it, once, to pass its duties on before
// it would wait for its peer or once its turn is over, and not otherwise.
TEST(TcpSocketTest, SharedThreadIsPassedOnBeforeAWaitOrAfterALongTurn) {
  enum class Step { kRequestArrived, kRequestLate, kAnswerBeyondTheBuffers, kLongAnswer };
  const std::pair<Step, int> cases[] = {
      {Step::kRequestArrived, 0},
      {Step::kRequestLate, 1},
      {Step::kAnswerBeyondTheBuffers, 1},
      {Step::kLongAnswer, 1},
  };
  for (const auto& [step, passedOn] : cases) {
    SCOPED_TRACE(static_cast<int>(step));
    ConnectedPair pair;
    CountingSharedThread thread;
    if (step != Step::kRequestLate) pair.peer->Send("GET / HTTP/1.0\r\n\r\n");
    pair.connection.ServeOnSharedThread(thread);
    std::string line;
    if (step == Step::kRequestLate) {
      // The request comes only once the connection found nothing to read.
      thread.onPassOn = [&] { pair.peer->Send("GET / HTTP/1.0\r\n"); };
    }
    EXPECT_TRUE(pair.connection.ReceiveLine(line));
    if (step == Step::kAnswerBeyondTheBuffers) {
      // The peer reads nothing: the sending must wait, and ends at its limit.
      pair.connection.LimitSending({.time = 100ms});
      pair.connection.SendLine(std::string(32 * 1024 * 1024, 'x').c_str());
    }
    if (step == Step::kLongAnswer) {
      std::this_thread::sleep_for(SharedThread::kLongestTurn);
      pair.connection.SendPiece("a");
      pair.connection.SendPiece("b");
    }
    EXPECT_EQ(thread.passedOn, passedOn);
  }
}

TEST(TcpSocketTest, ClosingTwiceClosesTheSocketOnce) {
  auto socket = std::make_unique<TcpSocket>();
  ASSERT_TRUE(socket->Listen(0));
  SocketHandle closed = socket->GetHandle();
  socket->Close();
  EXPECT_EQ(socket->GetHandle(), kNoSocket);

  // The freed descriptor number goes to the next file opened; destroying the
  // socket must leave that file alone.
  int reused = open("/dev/null", O_RDONLY);
  if (reused != closed) {
    close(reused);
    GTEST_SKIP() << "descriptor " << closed << " was not reused";
  }
  socket.reset();
  EXPECT_NE(fcntl(reused, F_GETFD), -1);
  close(reused);
}

TEST(TcpSocketTest, PortThatAnotherSocketListensOnIsRefused) {
  ConnectedPair pair;
  TcpSocket second;
  EXPECT_FALSE(second.Listen(pair.listener.GetLocalPort()));
}

TEST(TcpSocketTest, PortIsFreeAgainRightAfterAStopWithLingeringConnections) {
  ConnectedPair pair;
  int32_t port = pair.listener.GetLocalPort();
  // The server's side closes first and leaves its connection waiting in TIME_WAIT.
  pair.connection.Close();
  EXPECT_EQ(pair.peer->ReceiveAll(), "");
  pair.peer->Close();
  pair.listener.Close();

  TcpSocket restarted;
  EXPECT_TRUE(restarted.Listen(port));
}

// Starts a connection to the port without waiting for it; -1 when none can be made.
int StartConnecting(int32_t port) {
  int handle = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  return handle;
}

// Counts the connections that the listener's side has answered within the time.
size_t CountConnected(std::vector<pollfd>& connecting, std::chrono::milliseconds time) {
  auto deadline = std::chrono::steady_clock::now() + time;
  size_t connected = 0;
  while (connected < connecting.size() && std::chrono::steady_clock::now() < deadline) {
    poll(connecting.data(), connecting.size(), 50);
    connected = 0;
    for (pollfd& waiting : connecting) {
      if (waiting.revents & POLLOUT) waiting.events = 0;
      if (waiting.events == 0) ++connected;
    }
  }
  return connected;
}

TEST(TcpSocketTest, ClientsArrivingTogetherWaitForAcceptInsteadOfBeingDropped) {
  TcpSocket listener;
  ASSERT_TRUE(listener.Listen(0));
  constexpr int kClients = 100;  // within the smallest limit systems put on the queue
  std::vector<pollfd> connecting;
  for (int i = 0; i < kClients; ++i) {
    connecting.push_back({StartConnecting(listener.GetLocalPort()), POLLOUT, 0});
  }
  // A dropped connection attempt is retried only after a second.
  EXPECT_EQ(CountConnected(connecting, 800ms), static_cast<size_t>(kClients));
  for (const pollfd& waiting : connecting) close(waiting.fd);
}

TEST(TcpSocketTest, AcceptEndsOnceTheListenerIsGone) {
  TcpSocket listener;
  ASSERT_TRUE(listener.Listen(0));
  listener.Close();
  EXPECT_EQ(listener.Accept(), kNoSocket);
}

// A deferred accept still hands out every connection: at once those that
// sent something or ended, the silent ones after a while.
TEST(TcpSocketTest, DeferredAcceptHandsOutEveryConnection) {
  enum class Peer { kSends, kCloses, kSilent };
  for (Peer peer : {Peer::kSends, Peer::kCloses, Peer::kSilent}) {
    TcpSocket listener;
    ASSERT_TRUE(listener.Listen(0));
    listener.DeferAcceptUntilData();
    LoopbackClient client(listener.GetLocalPort());
    if (peer == Peer::kSends) client.Send("GET");
    if (peer == Peer::kCloses) client.Close();
    pollfd waiting{listener.GetHandle(), POLLIN, 0};
    EXPECT_EQ(poll(&waiting, 1, 10'000), 1) << static_cast<int>(peer);
    TcpSocket connection;
    connection.Attach(listener.Accept());
    EXPECT_NE(connection.GetHandle(), kNoSocket);
  }
}

TEST(TcpSocketTest, AcceptWaitsOutAShortageOfDescriptors) {
  ConnectedPair pair;
  LoopbackClient waiting(pair.listener.GetLocalPort());

  // The acceptor thread starts while descriptors are still free: the vptr
  // check of the undefined-behaviour sanitizer needs one to start a thread.
  std::atomic<bool> descriptorsTaken{false};
  SocketHandle accepted = kNoSocket;
  std::thread acceptor([&] {
    descriptorsTaken.wait(false);
    accepted = pair.listener.Accept();
  });

  // Every descriptor number the process may use is taken from here on.
  rlimit saved{};
  getrlimit(RLIMIT_NOFILE, &saved);
  int lowestFree = open("/dev/null", O_RDONLY);
  close(lowestFree);
  rlimit exhausted = saved;
  exhausted.rlim_cur = static_cast<rlim_t>(lowestFree);
  setrlimit(RLIMIT_NOFILE, &exhausted);

  descriptorsTaken = true;
  descriptorsTaken.notify_one();
  std::this_thread::sleep_for(250ms);  // long enough for accept to fail a few times
  setrlimit(RLIMIT_NOFILE, &saved);
  acceptor.join();

  EXPECT_NE(accepted, kNoSocket);
  close(accepted);
}

}  // namespace
