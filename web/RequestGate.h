#pragma once
// Where connections wait for their next request, all in one thread: a peer
// that connects and sends nothing, or a byte now and then, costs a socket
// here and no worker. A connection leaves the gate once its request head has
// come whole (or so much of it that it cannot be one), and is closed when its
// time is up first.

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace trasomat::web {

class RequestGate {
 public:
  using Clock = std::chrono::steady_clock;
  // Takes a connection whose request head is there to be read, and the time
  // by which the whole request must have been read.
  using Ready = std::function<void(int socket, Clock::time_point deadline)>;

  // The longest head that is waited for; a longer one goes on to be refused.
  static constexpr std::size_t kLongestHead = 64 * 1024;

  explicit RequestGate(Ready ready);
  ~RequestGate();  // closes the connections still waiting
  RequestGate(const RequestGate&) = delete;
  RequestGate& operator=(const RequestGate&) = delete;

  // Waits for a whole request head on the connection until `deadline`.
  void Admit(int socket, Clock::time_point deadline);
  // Closes the connection once the peer has read the answer: what it still
  // sends is read and dropped until it closes its side or `deadline`, so that
  // the answer is not cut off by a reset.
  void CloseAfterAnswer(int socket, Clock::time_point deadline);

 private:
  enum class Purpose { kRequestHead, kClosing };
  struct Waiting {
    Clock::time_point deadline;
    Purpose purpose;
  };

  void Add(int socket, Waiting waiting);
  void Run();
  void Wake() const;
  // What has come on a connection: the request head whole, more to drop, or
  // the end.
  void Look(int socket);
  // Out of the gate: closed, or handed on.
  void Release(int socket, bool closing);
  void CloseOverdue(Clock::time_point now);

  const Ready ready_;
  int epoll_ = -1;
  int wake_ = -1;     // an eventfd that ends the waiting when the gate stops
  std::mutex mutex_;  // guards waiting_ and stopping_
  std::map<int, Waiting> waiting_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace trasomat::web
