#include "GuardedHttpServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include "DeadlineStream.h"

namespace trasomat::web {

namespace {

// The library's accepting thread runs each of its tasks at once: a task here
// only hands a new connection to the gate.
class AtOnce : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> task) override { task(); }
  void shutdown() override {}
};

// As long as a peer is given to read an answer that ends its connection.
constexpr std::chrono::seconds kLastAnswerTime{2};
// Enough of a request line to tell its path.
constexpr std::size_t kRequestLineStart = 64;

thread_local std::string requestLineBeingAnswered;
thread_local bool closeAfterAnswer = false;

std::string PeekRequestLineStart(int socket) {
  std::string start(kRequestLineStart, '\0');
  const ssize_t length = recv(socket, start.data(), start.size(), MSG_PEEK | MSG_DONTWAIT);
  start.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return start.substr(0, start.find("\r\n"));
}

// An answer with an error status ends its connection: after a request that
// could not be read, or one whose body was left unread, the next bytes are
// no request one could trust.
void CloseAfterError(const httplib::Request&, httplib::Response& response) {
  if (response.status < 400) return;
  response.headers.erase("Keep-Alive");
  if (!response.has_header("Connection")) response.set_header("Connection", "close");
  closeAfterAnswer = true;
}

}  // namespace

GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits)
    : limits_(limits), workers_(limits.workers), gate_([this](int socket, Clock::time_point deadline) {
        workers_.enqueue([this, socket, deadline] { Serve(socket, deadline); });
      }) {
  new_task_queue = [] { return new AtOnce; };
  // What the library tells the peer in its Keep-Alive header.
  set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.keepAlive).count());
  set_post_routing_handler(CloseAfterError);
}

GuardedHttpServer::~GuardedHttpServer() {
  // Requests being served end before the gate they would return to.
  workers_.shutdown();
}

int GuardedHttpServer::Bind(const std::string& address, int port) {
  const int bound = port == 0 ? bind_to_any_port(address) : (bind_to_port(address, port) ? port : -1);
  // The library listens with a backlog of 5: a burst of new connections
  // beyond it would wait for the peers' retries, seconds apart.
  if (bound >= 0) ::listen(svr_sock_, SOMAXCONN);
  return bound;
}

std::string_view GuardedHttpServer::RequestLineBeingAnswered() { return requestLineBeingAnswered; }

bool GuardedHttpServer::process_and_close_socket(int socket) {
  gate_.Admit(socket, Clock::now() + limits_.requestTime);
  return true;
}

void GuardedHttpServer::Serve(int socket, Clock::time_point deadline) {
  requestLineBeingAnswered = PeekRequestLineStart(socket);
  closeAfterAnswer = false;
  DeadlineStream stream(socket, deadline, limits_.answerTime);
  bool peerCloses = false;
  if (!process_request(stream, false, peerCloses, nullptr)) {
    close(socket);
    return;
  }
  // Bytes read past the request are a request sent before its answer came,
  // which browsers do not send: the peer sends it again on a new connection.
  if (peerCloses || closeAfterAnswer || stream.HasUnreadBytes()) {
    gate_.CloseAfterAnswer(socket, Clock::now() + kLastAnswerTime);
  } else {
    gate_.Admit(socket, Clock::now() + limits_.keepAlive);
  }
}

}  // namespace trasomat::web
