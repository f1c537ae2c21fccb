#include "http/Listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "DescriptorShortage.h"
#include "LoopbackClient.h"

namespace trasomat {

namespace {

using namespace std::chrono_literals;

// Waits, bounded, until a connection can be accepted.
bool WaitForConnection(const Listener& listener) {
  pollfd waiting{listener.GetHandle(), POLLIN, 0};
  return poll(&waiting, 1, 10'000) == 1;
}

TEST(ListenerTest, PortThatAnotherSocketListensOnIsRefused) {
  Listener first;
  ASSERT_TRUE(first.Listen(0));
  Listener second;
  const Result<void> refused = second.Listen(first.GetPort());
  ASSERT_FALSE(refused.IsOk());
  EXPECT_EQ(refused.GetError(), "bind: Address already in use");
}

TEST(ListenerTest, PortIsFreeAgainRightAfterAStopWithLingeringConnections) {
  Listener listener;
  ASSERT_TRUE(listener.Listen(0));
  const int32_t port = listener.GetPort();
  LoopbackClient peer(port);
  peer.Send("x");
  ASSERT_TRUE(WaitForConnection(listener));
  {
    // The server's side closes first and leaves its connection waiting in TIME_WAIT.
    Connection connection(*listener.Accept());
  }
  EXPECT_EQ(peer.ReceiveAll(), "");
  listener.Close();

  Listener restarted;
  EXPECT_TRUE(restarted.Listen(port));
}

// Starts a connection to the port without waiting for it.
int StartConnecting(int32_t port) {
  const int handle = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  const sockaddr_in address = LoopbackAddress(port);
  connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  return handle;
}

// Counts the connections that the listener's side has answered within the time.
size_t CountConnected(std::vector<pollfd>& connecting, std::chrono::milliseconds time) {
  const auto deadline = std::chrono::steady_clock::now() + time;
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

TEST(ListenerTest, ClientsArrivingTogetherWaitForAcceptInsteadOfBeingDropped) {
  Listener listener;
  ASSERT_TRUE(listener.Listen(0));
  constexpr int kClients = 100;  // within the smallest limit systems put on the queue
  std::vector<pollfd> connecting;
  for (int i = 0; i < kClients; ++i) connecting.push_back({StartConnecting(listener.GetPort()), POLLOUT, 0});
  // A dropped connection attempt is retried only after a second.
  EXPECT_EQ(CountConnected(connecting, 800ms), static_cast<size_t>(kClients));
  for (const pollfd& waiting : connecting) close(waiting.fd);
}

TEST(ListenerTest, AcceptTellsWhyItGaveNoConnection) {
  Listener listener;
  ASSERT_TRUE(listener.Listen(0));
  const Result<SocketHandle, AcceptStall> none = listener.Accept();
  ASSERT_FALSE(none);
  EXPECT_EQ(none.GetError(), AcceptStall::kNoneWaiting);

  // Every descriptor number the process may use is taken.
  LoopbackClient peer(listener.GetPort());
  peer.Send("x");
  ASSERT_TRUE(WaitForConnection(listener));
  std::optional<DescriptorShortage> shortage(std::in_place);
  const Result<SocketHandle, AcceptStall> stalled = listener.Accept();
  shortage.reset();
  ASSERT_FALSE(stalled);
  EXPECT_EQ(stalled.GetError(), AcceptStall::kShortage);
  // The connection waited meanwhile.
  const Result<SocketHandle, AcceptStall> accepted = listener.Accept();
  ASSERT_TRUE(accepted);
  close(*accepted);

  listener.StopListening();
  const Result<SocketHandle, AcceptStall> stopped = listener.Accept();
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.GetError(), AcceptStall::kFailed);
}

}  // namespace

}  // namespace trasomat
