#pragma once
// A tiny timetable server on a loopback port for the client's tests: it answers
// each GET like the real one does (status line, one header field, the body,
// then the end of the connection) with a fixed body chosen by the path, and
// remembers the request lines it received.

#include <QByteArray>
#include <QList>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class FakeServer {
 public:
  // Bodies by path ("/SeznamStanic", "/NajdiSpojeni"); other paths get an
  // error document. whileAnswering, when given, runs on the server's thread
  // once a request has arrived and before it is answered, while the client
  // waits for the answer.
  explicit FakeServer(std::initializer_list<std::pair<const QByteArray, QByteArray>> bodiesByPath,
                      std::function<void()> whileAnswering = {});
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  int Port() const { return port_; }
  // The request lines received so far, without their CR LF.
  std::vector<QByteArray> RequestLines() const;

 private:
  void Serve();
  void Answer(int connection);

  std::map<QByteArray, QByteArray> bodiesByPath_;
  std::function<void()> whileAnswering_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<QByteArray> requestLines_;
  std::thread thread_;
};
