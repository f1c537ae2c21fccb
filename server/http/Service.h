#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "http/Answer.h"
#include "http/ConnectionLoop.h"
#include "http/Listener.h"
#include "http/SearchPool.h"
#include "http/ServedConnection.h"
#include "http/ServedTimetable.h"
#include "http/ServiceEvents.h"
#include "http/ServiceLimits.h"
#include "http/TimetableInUse.h"

namespace trasomat {

// What the program hands to the service: the confirmed settings.
struct ServerStartInfo {
  int32_t port;
  std::string timetablePath;
};

// The timetable path a reload loads, read when its load begins: a reload that
// waits behind another takes the settings as they are then.
using TimetablePath = std::function<std::string()>;

// How the service loads a timetable file (LoadServedTimetable; tests stand in
// for it to hold a load under way).
using TimetableSource =
    std::function<Result<std::shared_ptr<const ServedTimetable>>(const std::string& path, const LoadDemands& demands)>;

// The running service, and the one owner of everything it uses: the
// timetable in use, the listener, the loops, the search pool and every thread.
//
// It starts when made, on a thread of its own: after limits.startDelay it
// loads the timetable, listens on the port and starts the loops and the
// search workers, logging each step and reporting it to its events. A
// timetable that does not load, or a port it cannot listen on, ends the start
// (FailedToStart): nothing is served. Stop, or destroying it, takes no more
// connections from that moment, abandons a load under way (at the start or a
// reload), lets answers under way finish within limits.stopTime, cuts off the
// rest and ends every thread; nothing of it is left (Stopped).
class Service {
 public:
  Service(ServerStartInfo start, ServiceEvents& events, const ServiceLimits& limits = {},
          SearchRunner runSearch = AnswerSearch, TimetableSource loadTimetable = LoadServedTimetable);
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;
  ~Service() { Stop(); }

  // Loads the timetable file on a thread of its own while the answers go on
  // from the timetable in use; once loaded, it answers every request that
  // starts from then on. A file that does not load leaves the timetable in
  // use as it is. Never two loads at once: asked while one runs (the first
  // load too), it runs once that load has ended, and however often it was
  // asked meanwhile, it runs once. Nothing loads after a failed start.
  void Reload(TimetablePath timetablePath);

  // Returns once every thread of the service has ended.
  void Stop();

 private:
  void StartUp();
  void Start();
  void EndStart();
  void EndStartLoad();
  bool WaitForStartDelay();
  bool StartServing();
  void BeginReload(TimetablePath timetablePath);
  void RunReloads(TimetablePath timetablePath);
  void LoadInstead(const std::string& timetablePath);

  const ServerStartInfo start_;
  ServiceEvents& events_;
  const ServiceLimits limits_;
  const TimetableSource loadTimetable_;
  TimetableInUse timetable_;
  Listener listener_;
  SearchPool searches_;
  const ServiceParts parts_{events_, timetable_, searches_, limits_};
  std::vector<std::unique_ptr<ConnectionLoop>> loops_;  // made by the start-up thread

  std::stop_source stopLoads_;
  std::mutex mutex_;
  std::condition_variable stopRequested_;
  bool stopping_ = false;
  bool loading_ = true;          // the start-up loads first
  bool listening_ = false;       // the start has gone as far as listening
  TimetablePath pendingReload_;  // asked for while a load runs; empty: none
  std::thread reloadThread_;
  std::thread startThread_;  // last: starts once everything above is ready
};

}  // namespace trasomat
