#pragma once

#include <chrono>

// A thread that serves many connections in turn, such as a thread of the
// listener's loops. It must neither wait on one peer nor work long for one
// connection while the others queue behind it: before either, the connection
// asks it to pass its other duties on to another thread, and from then on the
// thread serves that connection alone.
class SharedThread {
 public:
  // How long one connection may keep the thread before it passes the others on.
  static constexpr std::chrono::milliseconds kLongestTurn{1};

  // False when no other thread could take the duties over: the thread then
  // keeps them and serves the connection all the same.
  virtual bool PassOn() = 0;

 protected:
  ~SharedThread() = default;
};
