/*
 * Keeps connections that wait for a request head, or wait to close after an answer, on a single
 * thread that uses epoll, with an eventfd to end its wait. Admit and CloseAfterAnswer, called from
 * other threads, put the socket with its deadline and purpose in waiting_ under mutex_ and
 * register it with epoll. Run looks at each socket that has input, and every kDeadlineStep closes
 * those past their deadline. A socket whose head is complete leaves the map and epoll before it
 * goes to ready_, so the gate no longer touches it.
 */
#include "RequestGate.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace trasomat::web {

namespace {

constexpr int kEventsAtOnce = 64;
// How often deadlines are looked at: a connection may stay this much longer.
constexpr std::chrono::milliseconds kDeadlineStep{100};

enum class Head { kIncomplete, kComplete, kGone };

// Looks at what has come without taking it: the worker reads it all.
Head PeekHead(int socket) {
  // The buffer is as long as kLongestHead, so a peek that fills it means a head too long to wait
  // for, and the worker gets it to refuse.
  static thread_local std::vector<char> buffer(RequestGate::kLongestHead);
  const ssize_t length = recv(socket, buffer.data(), buffer.size(), MSG_PEEK | MSG_DONTWAIT);
  if (length == 0) return Head::kGone;
  if (length < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? Head::kIncomplete : Head::kGone;
  const std::string_view bytes(buffer.data(), static_cast<std::size_t>(length));
  const bool whole = bytes.find("\r\n\r\n") != std::string_view::npos || bytes.size() == buffer.size();
  return whole ? Head::kComplete : Head::kIncomplete;
}

// Reads and drops what has come; false once the peer has closed its side.
bool Discard(int socket) {
  std::array<char, 4096> buffer;
  for (;;) {
    const ssize_t length = recv(socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (length > 0) continue;
    // recv returns 0 once the peer has closed, which gives false; only "nothing more for now"
    // gives true and keeps the socket waiting.
    return length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
  }
}

}  // namespace

RequestGate::RequestGate(Ready ready)
    : ready_(std::move(ready)), epoll_(epoll_create1(EPOLL_CLOEXEC)), wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wake_;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
  // The thread starts last, once epoll_ and wake_ exist and are registered.
  thread_ = std::thread([this] { Run(); });
}

RequestGate::~RequestGate() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
  thread_.join();
  // After the join no thread of the gate touches waiting_, so the sockets can be closed here
  // without the lock.
  for (const auto& [socket, waiting] : waiting_) close(socket);
  close(wake_);
  close(epoll_);
}

void RequestGate::Admit(int socket, Clock::time_point deadline) { Add(socket, {deadline, Purpose::kRequestHead}); }

void RequestGate::CloseAfterAnswer(int socket, Clock::time_point deadline) {
  // Shutting down only the write side sends the end of the answer, while reading goes on in
  // Discard.
  shutdown(socket, SHUT_WR);
  Add(socket, {deadline, Purpose::kClosing});
}

void RequestGate::Add(int socket, Waiting waiting) {
  {
    const std::lock_guard lock(mutex_);
    // Once stopping, Run will not look at new sockets any more, so they are closed here.
    if (stopping_) {
      close(socket);
      return;
    }
    // Into the map before epoll, so that Look finds the socket as soon as an event comes.
    waiting_[socket] = waiting;
  }
  epoll_event event{};
  // EPOLLRDHUP also reports the peer closing its side, which Look then sees as a read of 0 bytes.
  event.events = EPOLLIN | EPOLLRDHUP;
  event.data.fd = socket;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event);
}

void RequestGate::Wake() const {
  const std::uint64_t one = 1;
  // The eventfd is never read, so it stays readable; this is harmless because Wake is only called
  // once stopping_ is set, and Run then returns.
  [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
}

void RequestGate::Run() {
  std::array<epoll_event, kEventsAtOnce> events;
  Clock::time_point lastLook = Clock::now();
  for (;;) {
    // The timeout bounds the wait, so deadlines are checked even when no socket has input.
    const int count = epoll_wait(epoll_, events.data(), kEventsAtOnce, static_cast<int>(kDeadlineStep.count()));
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    for (int index = 0; index < count; ++index) {
      if (events[index].data.fd != wake_) Look(events[index].data.fd);
    }
    // Events can end the wait early, so this timestamp keeps the sweep to about one every
    // kDeadlineStep.
    if (Clock::now() - lastLook >= kDeadlineStep) {
      lastLook = Clock::now();
      CloseOverdue(lastLook);
    }
  }
}

void RequestGate::Look(int socket) {
  // The entry is copied under the lock and the lock is dropped, so recv never runs with the mutex
  // held.
  Waiting waiting;
  {
    const std::lock_guard lock(mutex_);
    const auto found = waiting_.find(socket);
    if (found == waiting_.end()) return;
    waiting = found->second;
  }
  if (waiting.purpose == Purpose::kClosing) {
    if (!Discard(socket)) Release(socket, true);
    return;
  }
  switch (PeekHead(socket)) {
    case Head::kIncomplete:
      // epoll here is level-triggered, so more data on the socket reports it again.
      return;
    case Head::kGone:
      Release(socket, true);
      return;
    case Head::kComplete:
      // Released without closing, so the deadline sweep cannot close it while a worker reads.
      Release(socket, false);
      ready_(socket, waiting.deadline);
      return;
  }
}

void RequestGate::Release(int socket, bool closing) {
  {
    // Out of the list before it is closed: the system may give its number
    // to the next connection at once.
    const std::lock_guard lock(mutex_);
    waiting_.erase(socket);
  }
  epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
  if (closing) close(socket);
}

void RequestGate::CloseOverdue(Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  for (auto waiting = waiting_.begin(); waiting != waiting_.end();) {
    if (waiting->second.deadline > now) {
      ++waiting;
      continue;
    }
    // Taken out of epoll before close, and out of the map in the same step, for the same reason as
    // in Release.
    epoll_ctl(epoll_, EPOLL_CTL_DEL, waiting->first, nullptr);
    close(waiting->first);
    waiting = waiting_.erase(waiting);
  }
}

}  // namespace trasomat::web
