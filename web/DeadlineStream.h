#pragma once
// One request and its answer on a connection, for cpp-httplib to read and
// write, with a time for all of it rather than for each read: a peer that
// sends a byte now and then gets no more time for that.

#include <httplib.h>

#include <array>
#include <chrono>
#include <optional>

namespace trasomat::web {

class DeadlineStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  // The request must have been read by `readDeadline`; the answer may take
  // `writeTime` from its first byte.
  DeadlineStream(int socket, Clock::time_point readDeadline, std::chrono::milliseconds writeTime);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* bytes, size_t size) override;
  ssize_t write(const char* bytes, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  int socket() const override { return socket_; }

  // Whether bytes were taken from the socket that the library did not read.
  bool HasUnreadBytes() const { return bufferStart_ < bufferEnd_; }

 private:
  // Waits for `events` on the socket until `deadline`.
  bool Await(short events, Clock::time_point deadline) const;

  const int socket_;
  const Clock::time_point readDeadline_;
  const std::chrono::milliseconds writeTime_;
  std::optional<Clock::time_point> writeDeadline_;
  // The library reads a head byte by byte: it is taken from the socket in pieces.
  std::array<char, 4096> buffer_;
  std::size_t bufferStart_ = 0;
  std::size_t bufferEnd_ = 0;
};

}  // namespace trasomat::web
