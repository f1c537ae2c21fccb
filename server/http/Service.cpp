#include "http/Service.h"

#include <sys/resource.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "http/ServedTimetable.h"
#include "http/Stopwatch.h"
#include "timetable/TimetableWarnings.h"

namespace trasomat {

namespace {

// Of a reload's thread: the weight of a thread of niceness 10 is a tenth of a
// serving thread's.
constexpr int kLoadNiceness = 10;

std::string LoadedText(const Stopwatch& stopwatch) {
  return "Načítání jízdních řádů dokončeno [" + std::to_string(stopwatch.ElapsedMilliseconds()) + " ms].";
}

LoadedTimetableReport ReportOn(const ServedTimetable& served, const std::string& path) {
  const Timetable& timetable = served.indexed.timetable;
  return {path, timetable.GetStationCount(), timetable.GetLineCount(), TimetableWarnings(timetable, path)};
}

}  // namespace

Service::Service(ServerStartInfo start, ServiceEvents& events, const ServiceLimits& limits, SearchRunner runSearch,
                 TimetableSource loadTimetable)
    : start_(std::move(start)),
      events_(events),
      limits_(limits),
      loadTimetable_(std::move(loadTimetable)),
      searches_(limits.searchQueueCapacity, std::move(runSearch)),
      startThread_(&Service::StartUp, this) {}

void Service::StartUp() {
  if (WaitForStartDelay()) Start();
  EndStart();
}

void Service::Start() {
  const Stopwatch stopwatch;
  events_.Log("Probíhá inicializace serveru.");
  events_.Log("Načítám jízdní řády " + start_.timetablePath + ".");
  Result<std::shared_ptr<const ServedTimetable>> loaded =
      loadTimetable_(start_.timetablePath, {.stop = stopLoads_.get_token()});
  if (stopLoads_.stop_requested()) return;  // a stop is no failed start
  if (!loaded) {
    events_.FailedToStart("Nelze načíst jízdní řády: " + loaded.GetError());
    return;
  }
  events_.Log(LoadedText(stopwatch));
  events_.TimetableLoaded(ReportOn(**loaded, start_.timetablePath));
  timetable_.Replace(std::move(*loaded));

  if (Result<void> listening = listener_.Listen(start_.port); !listening) {
    listener_.Close();
    events_.Log("CHYBA: Nelze naslouchat na portu " + std::to_string(start_.port) + ": " + listening.GetError() + ".");
    events_.FailedToStart("Nemohu vytvořit síťový socket na zadaném portu!");
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;  // Stop closes the listener
    listening_ = true;
    EndStartLoad();
  }
  // Port 0 asks the system for a free port: the log names the one it gave.
  events_.Log("Server spuštěn na portu " + std::to_string(listener_.GetPort()) + ".");
  events_.Listening(listener_.GetPort());
  if (!StartServing()) events_.FailedToStart("Nelze spustit vlákna serveru!");
}

// A start that has failed drops a reload asked for during it: nothing is
// served. (One that listens has ended its load already: EndStartLoad.)
void Service::EndStart() {
  const std::lock_guard lock(mutex_);
  if (listening_) return;
  loading_ = false;
  pendingReload_ = nullptr;
}

// With the mutex held, once the service listens: a reload asked for during
// the start's load runs now.
void Service::EndStartLoad() {
  loading_ = false;
  if (pendingReload_ && !stopping_) BeginReload(std::exchange(pendingReload_, nullptr));
}

// The main window opens meanwhile. False when the service is stopped first.
bool Service::WaitForStartDelay() {
  std::unique_lock lock(mutex_);
  return !stopRequested_.wait_for(lock, limits_.startDelay, [this] { return stopping_; });
}

// At least one loop, and the workers asked for (or at least one of them).
bool Service::StartServing() {
  for (size_t i = 0; i < limits_.loopCount; ++i) {
    auto loop = std::make_unique<ConnectionLoop>(listener_, parts_);
    if (!loop->Start()) break;
    loops_.push_back(std::move(loop));
  }
  const size_t workers = searches_.Start(limits_.searchWorkerCount);
  return !loops_.empty() && (workers > 0 || limits_.searchWorkerCount == 0);
}

void Service::Reload(TimetablePath timetablePath) {
  const std::lock_guard lock(mutex_);
  if (stopping_) return;
  if (loading_) {
    if (!pendingReload_) events_.Log("Jízdní řády se již načítají: znovu se načtou, až načítání skončí.");
    pendingReload_ = std::move(timetablePath);
    return;
  }
  if (!listening_) return;  // the start has failed: nothing is served
  BeginReload(std::move(timetablePath));
}

// With the mutex held, while no load runs.
void Service::BeginReload(TimetablePath timetablePath) {
  // A load that has ended has nothing left to do but to return.
  if (reloadThread_.joinable()) reloadThread_.join();
  try {
    reloadThread_ = std::thread(&Service::RunReloads, this, std::move(timetablePath));
    loading_ = true;
  } catch (const std::system_error&) {
    events_.Log("CHYBA: Nelze načíst jízdní řády: nelze spustit vlákno.");
    events_.ReloadFailed("nelze spustit vlákno.");
  }
}

// The reload asked for, then each one asked for while the one before ran.
void Service::RunReloads(TimetablePath timetablePath) {
  // The answers go first: the load takes what the processors have left.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLoadNiceness);
  for (;;) {
    LoadInstead(timetablePath());
    const std::lock_guard lock(mutex_);
    if (!pendingReload_ || stopping_) {
      loading_ = false;
      return;
    }
    timetablePath = std::exchange(pendingReload_, nullptr);
  }
}

void Service::LoadInstead(const std::string& timetablePath) {
  const Stopwatch stopwatch;
  events_.Log("Načítám jízdní řády " + timetablePath + ".");
  // A file that serves nothing or was cut off never replaces the timetable in use.
  Result<std::shared_ptr<const ServedTimetable>> loaded =
      loadTimetable_(timetablePath, {.wholeFile = true, .stop = stopLoads_.get_token()});
  if (stopLoads_.stop_requested()) return;  // abandoned: the service stops
  if (loaded) {
    const std::shared_ptr<const ServedTimetable> timetable = std::move(*loaded);
    timetable_.Replace(timetable);
    events_.Log(LoadedText(stopwatch));
    events_.TimetableLoaded(ReportOn(*timetable, timetablePath));
  } else {
    events_.Log("CHYBA: Nelze načíst jízdní řády: " + loaded.GetError() + " Zůstávají jízdní řády načtené dříve.");
    events_.ReloadFailed(loaded.GetError());
  }
}

void Service::Stop() {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    // No peer is taken from now on, whatever is still to be waited for.
    if (listening_) listener_.StopListening();
  }
  stopRequested_.notify_all();
  stopLoads_.request_stop();
  startThread_.join();
  if (reloadThread_.joinable()) reloadThread_.join();

  const auto cutAt = std::chrono::steady_clock::now() + limits_.stopTime;
  for (const auto& loop : loops_) loop->Stop(cutAt);
  listener_.StopListening();  // a start that got as far as listening while the stop began
  for (const auto& loop : loops_) loop->Join();
  // The loops have abandoned every search output: searches under way end at their next journey.
  searches_.Stop();
  loops_.clear();
  listener_.Close();
  timetable_.Replace(nullptr);
  events_.Stopped();
}

}  // namespace trasomat
