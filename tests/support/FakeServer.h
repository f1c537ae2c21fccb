#pragma once
// A stand-in for the timetable server, or for a proxy in front of it, on a
// loopback port of its own: it records the head of every request and answers
// each as it is told, or holds the connection without a word. One connection
// at a time; every wait is bounded.

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace trasomat {

class FakeServer {
 public:
  // The bytes to send for a request, given its head. Nothing means silence:
  // the connection is held open until the client gives up, the server ends or
  // five seconds have passed.
  using Answer = std::function<std::optional<std::string>(const std::string& requestHead)>;

  // whileRequestHeld, when given, runs on the server's thread once a request
  // has arrived and before it is answered, while the client waits.
  explicit FakeServer(Answer answer, std::function<void()> whileRequestHeld = {});
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  int GetPort() const { return port_; }
  // The request heads received so far, each up to and with the empty line
  // (or as much of it as came in time).
  std::vector<std::string> GetRequestHeads() const;
  // Their first lines, without the CR LF.
  std::vector<std::string> GetRequestLines() const;
  // The answer to the requests from now on.
  void SetAnswer(Answer answer);

 private:
  void Serve();
  void Respond(int connection);
  void HoldSilently(int connection) const;

  const std::function<void()> whileRequestHeld_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;  // guards answer_ and requestHeads_
  Answer answer_;
  std::vector<std::string> requestHeads_;
  std::thread thread_;
};

// Every request answered with these bytes as they stand.
FakeServer::Answer AnswerWith(std::string bytes);

// Answers as the Trasomat does: the status line, one header field, the body
// chosen by the request's path ("/SeznamStanic", "/NajdiSpojeni") and CR LF;
// an error document for any other path.
FakeServer::Answer AnswerByPath(std::map<std::string, std::string> bodiesByPath);

// No answer at all.
FakeServer::Answer Silence();

}  // namespace trasomat
