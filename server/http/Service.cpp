#include "http/Service.h"

#include <sys/resource.h>
#include <unistd.h>

#include <system_error>

#include "http/ServedTimetable.h"
#include "http/Stopwatch.h"
#include "timetable/TimetableWarnings.h"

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

Service::Service(ServerStartInfo start, ServiceEvents& events, const ServiceLimits& limits, SearchRunner runSearch)
    : start_(std::move(start)),
      events_(events),
      limits_(limits),
      searches_(limits.searchQueueCapacity, std::move(runSearch)),
      startThread_(&Service::StartUp, this) {}

void Service::StartUp() {
  if (!WaitForStartDelay()) return;
  const Stopwatch stopwatch;
  events_.Log("Probíhá inicializace serveru.");
  events_.Log("Načítám jízdní řády " + start_.timetablePath + ".");
  Result<std::shared_ptr<const ServedTimetable>> loaded = LoadServedTimetable(start_.timetablePath);
  EndLoad();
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
    listening_ = true;
  }
  // Port 0 asks the system for a free port: the log names the one it gave.
  events_.Log("Server spuštěn na portu " + std::to_string(listener_.GetPort()) + ".");
  events_.Listening(listener_.GetPort());
  if (!StartServing()) events_.FailedToStart("Nelze spustit vlákna serveru!");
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

void Service::Reload(const std::string& timetablePath) {
  const std::lock_guard lock(mutex_);
  if (stopping_) return;
  if (loading_) {
    events_.Log("Jízdní řády se již načítají.");
    return;
  }
  if (!listening_) return;  // the start has failed: nothing is served
  // A load that has ended has nothing left to do but to return.
  if (reloadThread_.joinable()) reloadThread_.join();
  try {
    reloadThread_ = std::thread(&Service::LoadInstead, this, timetablePath);
    loading_ = true;
  } catch (const std::system_error&) {
    events_.Log("CHYBA: Nelze načíst jízdní řády " + timetablePath + ": nelze spustit vlákno.");
    events_.ReloadFailed("nelze spustit vlákno.");
  }
}

void Service::LoadInstead(const std::string& timetablePath) {
  // The answers go first: the load takes what the processors have left.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLoadNiceness);
  const Stopwatch stopwatch;
  events_.Log("Načítám jízdní řády " + timetablePath + ".");
  // A file that serves nothing or was cut off never replaces the timetable in use.
  Result<std::shared_ptr<const ServedTimetable>> loaded = LoadServedTimetable(timetablePath, {.wholeFile = true});
  if (loaded) {
    const std::shared_ptr<const ServedTimetable> timetable = std::move(*loaded);
    timetable_.Replace(timetable);
    events_.Log(LoadedText(stopwatch));
    events_.TimetableLoaded(ReportOn(*timetable, timetablePath));
  } else {
    events_.Log("CHYBA: Nelze načíst jízdní řády: " + loaded.GetError() + " Zůstávají jízdní řády načtené dříve.");
    events_.ReloadFailed(loaded.GetError());
  }
  EndLoad();
}

void Service::EndLoad() {
  const std::lock_guard lock(mutex_);
  loading_ = false;
}

void Service::Stop() {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  stopRequested_.notify_all();
  // A load under way cannot be interrupted: it is waited for.
  startThread_.join();
  if (reloadThread_.joinable()) reloadThread_.join();

  const auto cutAt = std::chrono::steady_clock::now() + limits_.stopTime;
  for (const auto& loop : loops_) loop->Stop(cutAt);
  listener_.StopListening();
  for (const auto& loop : loops_) loop->Join();
  // The loops have abandoned every search output: searches under way end at their next journey.
  searches_.Stop();
  loops_.clear();
  listener_.Close();
  timetable_.Replace(nullptr);
  events_.Stopped();
}
