/*
 * Serves HTTP-like answers to tests on a loopback port, one connection at a time. The constructor
 * binds port 0 so the system picks a free port, then starts Serve on a thread of its own. Serve
 * polls the listener every kStopCheck, so that the destructor's stopping_ flag ends it, and hands
 * each accepted connection to Respond. Respond reads the request head, records it and copies the
 * current answer under mutex_, runs whileRequestHeld_, and then sends the answer's bytes or holds
 * the connection in silence. AnswerWith, AnswerByPath and Silence build the answer functions.
 */
#include "FakeServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "LoopbackClient.h"

namespace trasomat {

namespace {

using Clock = std::chrono::steady_clock;

// How soon the server's thread notices that the server is to end.
constexpr std::chrono::milliseconds kStopCheck{50};
// How long a client may take to send its request head, or to read an answer,
// and how long a silent answer holds the connection.
constexpr std::chrono::seconds kClientTime{5};
// Reading stops once more than 65536 bytes have come without an empty line.
constexpr size_t kLargestHead = 65536;
constexpr std::string_view kHeadEnd = "\r\n\r\n";

bool WaitReadable(int handle, std::chrono::milliseconds timeout) {
  pollfd entry{handle, POLLIN, 0};
  // A result of 0 means timeout and -1 means error; both count as not readable.
  return poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
}

void SendAll(int connection, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // On an error or a zero count the rest of the bytes is dropped; MSG_NOSIGNAL stops a closed
    // peer from raising SIGPIPE.
    if (count <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(count));
  }
}

// The request head up to and with the empty line, or as much of it as came
// within the client's time.
std::string ReadHead(int connection) {
  const auto deadline = Clock::now() + kClientTime;
  std::string received;
  while (received.find(kHeadEnd) == std::string::npos && received.size() <= kLargestHead) {
    // The time left is computed again each round, so all reads share one five-second deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || !WaitReadable(connection, left)) break;
    char buffer[4096];
    const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
    if (count <= 0) break;
    received.append(buffer, static_cast<size_t>(count));
  }
  const size_t end = received.find(kHeadEnd);
  // Any bytes after the empty line are cut off; without an empty line, whatever came is returned
  // as it is.
  return end == std::string::npos ? received : received.substr(0, end + kHeadEnd.size());
}

// "GET /path?query HTTP/1.1": the path runs from the first blank to "?" or
// the next blank.
std::string RequestPath(const std::string& requestLine) {
  const size_t blank = requestLine.find(' ');
  if (blank == std::string::npos) return {};
  // For "GET /NajdiSpojeni?x=1 HTTP/1.1" the first blank is at index 3, the target is
  // "/NajdiSpojeni?x=1" and the path is "/NajdiSpojeni"; without a second blank, substr takes the
  // rest of the line.
  const std::string target = requestLine.substr(blank + 1, requestLine.find(' ', blank + 1) - blank - 1);
  return target.substr(0, target.find('?'));
}

}  // namespace

FakeServer::FakeServer(Answer answer, std::function<void()> whileRequestHeld)
    : whileRequestHeld_(std::move(whileRequestHeld)), answer_(std::move(answer)) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system choose, and getsockname reads back the port it chose.
  sockaddr_in address = LoopbackAddress(0);
  socklen_t length = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The destructor does not run when the constructor throws, so the listener is closed here.
    if (listener_ >= 0) close(listener_);
    throw std::runtime_error("fake server cannot listen");
  }
  port_ = ntohs(address.sin_port);
  // The thread starts last, once listener_ and port_ are set, because Serve uses listener_.
  thread_ = std::thread(&FakeServer::Serve, this);
}

FakeServer::~FakeServer() {
  // Serve and HoldSilently both check stopping_ at least every kStopCheck, so join waits at most
  // for the current answer to be sent.
  stopping_ = true;
  thread_.join();
  // The listener is closed only after join, so the thread never polls a closed handle.
  close(listener_);
}

std::vector<std::string> FakeServer::GetRequestHeads() const {
  const std::lock_guard lock(mutex_);
  return requestHeads_;
}

std::vector<std::string> FakeServer::GetRequestLines() const {
  std::vector<std::string> lines;
  // A head without CR LF is taken whole as its own first line.
  for (const std::string& head : GetRequestHeads()) lines.push_back(head.substr(0, head.find("\r\n")));
  return lines;
}

void FakeServer::SetAnswer(Answer answer) {
  const std::lock_guard lock(mutex_);
  answer_ = std::move(answer);
}

void FakeServer::Serve() {
  while (!stopping_) {
    if (!WaitReadable(listener_, kStopCheck)) continue;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    Respond(connection);
    close(connection);
  }
}

void FakeServer::Respond(int connection) {
  // A client that stops reading cannot hold the server's thread for longer.
  const timeval sendTime{kClientTime.count(), 0};
  setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &sendTime, sizeof sendTime);
  const std::string head = ReadHead(connection);
  if (head.empty()) return;  // a connection closed without a byte asked nothing
  Answer answer;
  {
    const std::lock_guard lock(mutex_);
    requestHeads_.push_back(head);
    // The answer is copied under the lock and called outside it, so SetAnswer may replace it
    // meanwhile, and whileRequestHeld_ or the answer may call GetRequestHeads without blocking.
    answer = answer_;
  }
  if (whileRequestHeld_) whileRequestHeld_();
  const std::optional<std::string> bytes = answer(head);
  if (!bytes) {
    HoldSilently(connection);
    return;
  }
  SendAll(connection, *bytes);
  // Shutting down the sending side ends the stream, so a client that reads until the end gets
  // every byte; Serve closes the connection afterwards.
  shutdown(connection, SHUT_WR);
}

void FakeServer::HoldSilently(int connection) const {
  const auto deadline = Clock::now() + kClientTime;
  while (!stopping_ && Clock::now() < deadline) {
    char buffer[4096];
    // The client's bytes are read and discarded until it closes, an error occurs, the server stops
    // or the five seconds pass.
    if (WaitReadable(connection, kStopCheck) && recv(connection, buffer, sizeof buffer, 0) <= 0) return;
  }
}

FakeServer::Answer AnswerWith(std::string bytes) {
  return [bytes = std::move(bytes)](const std::string&) { return std::optional<std::string>(bytes); };
}

FakeServer::Answer AnswerByPath(std::map<std::string, std::string> bodiesByPath) {
  return [bodies = std::move(bodiesByPath)](const std::string& requestHead) {
    const auto body = bodies.find(RequestPath(requestHead.substr(0, requestHead.find("\r\n"))));
    // The body is placed between a fixed status line and header field and a closing CR LF; an
    // unknown path gets the fixed error document.
    return std::optional<std::string>("HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n" +
                                      (body != bodies.end() ? body->second : "<Chyba>Nepodporovana cesta</Chyba>") +
                                      "\r\n");
  };
}

FakeServer::Answer Silence() {
  return [](const std::string&) { return std::optional<std::string>(); };
}

}  // namespace trasomat
