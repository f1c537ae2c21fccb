#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <thread>

namespace trasomat {

// What the service allows and how much of the machine it uses.
struct ServiceLimits {
  static size_t CountProcessors() { return std::max(1u, std::thread::hardware_concurrency()); }

  std::chrono::milliseconds startDelay{500};  // before the first log line: the window opens meanwhile

  // How long and how much the request may take to arrive, counted from the
  // connection's acceptance: one line of at most maxLineBytes.
  size_t maxLineBytes = 64 * 1024;
  std::chrono::milliseconds receiveTime{30'000};
  // How long the peer may take to take the answer in, counted from the first send.
  std::chrono::milliseconds sendTime{30'000};
  // How long the end of the peer's sending is waited for once the answer is
  // out, its bytes read and dropped: closing with bytes unread would reset
  // the connection and could cut off the answer on its way.
  std::chrono::milliseconds lingerTime{2'000};
  // How long answers under way may take to finish when the service stops.
  std::chrono::milliseconds stopTime{3'000};

  // The loops that watch and answer the connections, and the workers that
  // run the searches: one of each a processor.
  size_t loopCount = CountProcessors();
  size_t searchWorkerCount = CountProcessors();
  // Searches that may wait for a worker. A heavy search of a city takes a
  // tenth of a second or so: once this many wait, a new one would wait ten
  // seconds and more, and is refused at once instead. The queue is long on
  // purpose: a client refused tends to ask again at once, and refusals as
  // fast as the service can send them would take the processors from the
  // searches and the pages alike.
  size_t searchQueueCapacity = 128 * CountProcessors();
  // How long a search may wait in the queue. One that waited longer is
  // answered as if the queue had been full: its client has most likely given
  // up or asked again, and running it late would only make the searches
  // behind it later still.
  std::chrono::milliseconds searchQueueWait{3'000};
};

}  // namespace trasomat
