#include "http/ServerThread.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "http/ClientWorker.h"
#include "http/ListenerLoops.h"
#include "http/Stopwatch.h"
#include "http/TcpSocket.h"
#include "search/IndexedTimetable.h"

namespace {

constexpr const char* kErrorCaption = "CHYBA";

// One loop a processor: a loop that takes the queued connections itself
// needs no more threads than can run at once.
std::size_t CountLoops() {
  return std::max(1u, std::thread::hardware_concurrency());
}

// Loads the timetable and logs how long it took. Returns nullptr after showing
// the error box and ending the window.
std::unique_ptr<IndexedTimetable> LoadTimetable(const ServerStartInfo& info) {
  ServerWindowLink& window = *info.window;
  Stopwatch stopwatch;
  window.Log("Probíhá inicializace serveru.");
  window.Log(("Načítám jízdní řády " + info.timetablePath + ".").c_str());
  Result<IndexedTimetable> loaded = IndexedTimetable::Load(info.timetablePath);
  if (!loaded) {
    window.ShowError(("Nelze načíst jízdní řády: " + loaded.GetError()).c_str(), kErrorCaption);
    window.End(1);
    return nullptr;
  }
  auto timetable = std::make_unique<IndexedTimetable>(std::move(loaded).GetValue());
  window.Log(("Načítání jízdních řádů dokončeno [" + std::to_string(stopwatch.ElapsedMilliseconds()) +
              " ms].")
                 .c_str());
  window.TimetableLoaded(timetable->timetable, info.timetablePath);
  return timetable;
}

}  // namespace

void ServerThread(const ServerStartInfo* info) {
  // Gives the main window time to open before the first log line.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ServerWindowLink& window = *info->window;

  std::unique_ptr<IndexedTimetable> loaded = LoadTimetable(*info);
  if (!loaded) {
    return;
  }

  auto listener = std::make_unique<TcpSocket>();
  if (!listener->Listen(info->port)) {
    window.ShowError("Nemohu vytvořit síťový socket na zadaném portu!", kErrorCaption);
    window.End(1);
    return;
  }
  listener->DeferAcceptUntilData();
  // Port 0 asks the system for a free port: the log names the one it gave.
  window.Log(("Server spuštěn na portu " + std::to_string(listener->GetLocalPort()) + ".").c_str());
  window.Hide();

  // Detached threads use the timetable, its station list and the listener for
  // as long as the process lives. This thread is the first of them.
  const IndexedTimetable* timetable = loaded.release();
  const StationList* stationList = new StationList(timetable->timetable);
  ServerWindowLink* link = &window;
  auto serve = [timetable, stationList, link](SocketHandle connection, SharedThread& thread) {
    ClientWorker(new ClientJob{connection, timetable, stationList, link, {}, {}, &thread});
  };
  auto& loops = *new ListenerLoops(*listener.release(), CountLoops(), serve);
  loops.Run();
}

void StartServerThread(const ServerStartInfo* info) {
  std::thread(ServerThread, info).detach();
}
