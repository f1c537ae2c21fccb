#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/LineSender.h"
#include "http/SharedThread.h"

// The system's socket handle. On POSIX 0 is a valid descriptor (standard
// input), so "no socket" is -1.
using SocketHandle = int;
constexpr SocketHandle kNoSocket = -1;
// What Accept gives on a listener that does not wait (AcceptWithoutWaiting)
// when no connection is waiting.
constexpr SocketHandle kNoConnectionYet = -2;

// What one connection may cost a worker while its request is read: a line of
// at most maxLineBytes, and at most `time` for all the reading together.
struct ReceiveLimits {
  size_t maxLineBytes = 64 * 1024;
  std::chrono::milliseconds time{30'000};
};

// How long the peer may take to take in the answer: at most `time`, counted
// from the first send.
struct SendLimits {
  std::chrono::milliseconds time{30'000};
};

// Why sending goes no further.
enum class SendEnd {
  kOpen,     // every send so far went out whole
  kFailed,   // the peer has gone, or the connection failed
  kTimeUp,   // the peer did not take the answer in within the time
};

// Why ReceiveLine gave no further lines.
enum class ReceiveEnd {
  kOpen,         // nothing has ended the reading yet
  kPeerClosed,   // the peer closed its side, or the connection failed
  kLineTooLong,  // a line grew beyond the line limit
  kTimeUp,       // the time for reading ran out
};

// Owner of one IPv4 stream socket: a listener or one accepted connection.
// Never copied; destroying it closes the socket it still owns.
class TcpSocket final : public LineSender {
 public:
  TcpSocket() = default;
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;
  ~TcpSocket();

  // Takes over an accepted connection.
  void Attach(SocketHandle handle);

  // Binds to the port on all local IPv4 addresses and listens (backlog SOMAXCONN).
  // Port 0 lets the system pick a free port (see GetLocalPort). A failed
  // socket stays owned and is closed by Close or the destructor.
  bool Listen(int32_t port);

  // The port the socket is bound to, or -1 when it is bound to none.
  int32_t GetLocalPort() const;

  // Waits for the next connection; returns its handle, kNoSocket when the
  // listener cannot accept any more, or kNoConnectionYet when no connection
  // waits on a listener that does not wait (AcceptWithoutWaiting).
  SocketHandle Accept();

  // From now on Accept returns at once, on every thread: the caller learns
  // from poll or epoll when connections wait.
  void AcceptWithoutWaiting();

  // From now on Accept hands out a connection only once its first bytes or
  // its end have arrived, or after about a second of silence, so the thread
  // that takes it seldom has to wait for the request.
  void DeferAcceptUntilData();

  // Sends what is held back, shuts down the sending direction, then closes;
  // afterwards owns no socket.
  // Does nothing when it owns none. When the time for sending ran out, the
  // connection is reset instead, so the unsent bytes are dropped at once.
  void Close();

  SocketHandle GetHandle() const { return handle; }

  // From now on: lines longer than limits.maxLineBytes end the reading, and so
  // does the end of limits.time counted from this call. Without this call only
  // the default line limit applies.
  void LimitReceiving(const ReceiveLimits& limits);

  // The connection is served on a thread shared with other connections: from
  // now on, before the socket waits for its peer, and when a piece is sent
  // after SharedThread::kLongestTurn, the thread passes its other duties on
  // (once).
  void ServeOnSharedThread(SharedThread& thread);

  // Reads one line, ended by LF. A CR is dropped wherever it stands. When the
  // peer closes or the connection fails, returns whether anything was read;
  // when a limit ends the reading, returns false. Once the reading has ended,
  // every further call returns false with an empty line.
  bool ReceiveLine(std::string& line);
  ReceiveEnd GetReceiveEnd() const { return receiveEnd; }

  // From the first send on, sending ends when limits.time has passed. Without
  // this call a send waits as long as the peer lets it.
  void LimitSending(const SendLimits& limits);

  // Sends the pieces held back, the text up to its NUL, then CR LF, in one
  // call. A failed send drops the rest of the text silently, and everything
  // sent after it. Never raises SIGPIPE.
  void SendLine(const char* text) override;
  // The bytes alone. Pieces are held back until kHeldBackBytes gather, and go
  // out with what follows: a header and a short document leave in one call.
  // False once sending has ended (see GetSendEnd).
  bool SendPiece(std::string_view bytes) override;
  static constexpr size_t kHeldBackBytes = 16 * 1024;
  SendEnd GetSendEnd() const { return sendEnd; }

 private:
  bool AppendWithoutCarriageReturns(std::string& line, const char* start, const char* stop) const;
  bool FillBuffer();
  bool SendHeldBackAnd(std::string_view text, std::string_view lineEnd, int flags);
  bool SendBytes(std::array<std::string_view, 3> parts, int flags);
  bool WaitFor(short event, std::chrono::steady_clock::time_point until);
  void LeaveSharedThread();

  SocketHandle handle = kNoSocket;

  SharedThread* sharedThread = nullptr;  // none once the connection has a thread to itself
  std::chrono::steady_clock::time_point turnEnd;

  size_t maxLineBytes = ReceiveLimits{}.maxLineBytes;
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  ReceiveEnd receiveEnd = ReceiveEnd::kOpen;

  std::chrono::milliseconds sendTime = std::chrono::milliseconds::max();
  std::chrono::steady_clock::time_point sendDeadline = std::chrono::steady_clock::time_point::max();
  bool sendStarted = false;
  SendEnd sendEnd = SendEnd::kOpen;
  // Pieces not sent yet. Kept in the socket itself: holding back costs no
  // allocation.
  std::array<char, kHeldBackBytes> heldBack;  // not cleared: only held bytes are read
  size_t heldBackSize = 0;

  // Bytes received but not yet handed out as part of a line.
  std::array<char, 4096> buffer;  // not cleared: only received bytes are read
  size_t bufferStart = 0;
  size_t bufferEnd = 0;
};
