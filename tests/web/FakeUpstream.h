#pragma once
// A stand-in for the timetable server or a proxy in front of it, on a
// loopback port: it records the head of every request and answers each with
// the bytes it is given, or not at all. One connection at a time; every wait
// is bounded.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeUpstream {
 public:
  // An empty answer means: keep the connection open and never answer.
  explicit FakeUpstream(std::string answer);
  ~FakeUpstream();
  FakeUpstream(const FakeUpstream&) = delete;
  FakeUpstream& operator=(const FakeUpstream&) = delete;

  int GetPort() const { return port_; }
  // The request heads received so far, up to and with the empty line.
  std::vector<std::string> GetRequests();
  // The answer to the requests from now on.
  void SetAnswer(std::string answer);

 private:
  void Serve();

  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};
