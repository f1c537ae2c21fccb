#include "http/ServerThread.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "http/AcceptingThreads.h"
#include "http/ClientWorker.h"
#include "http/Stopwatch.h"
#include "http/TcpSocket.h"
#include "timetable/Timetable.h"

namespace {

constexpr const char* kErrorCaption = "CHYBA";

// How long a thread that has served a connection waits for the next one.
constexpr std::chrono::seconds kThreadIdleTime{10};

// Loads the timetable and logs how long it took. Returns nullptr after showing
// the error box and ending the window.
std::unique_ptr<Timetable> LoadTimetable(const ServerStartInfo& info) {
  ServerWindowLink& window = *info.window;
  Stopwatch stopwatch;
  window.Log("Probíhá inicializace serveru.");
  window.Log(("Načítám jízdní řády " + info.timetablePath + ".").c_str());
  auto timetable = std::make_unique<Timetable>();
  std::string error = timetable->Load(info.timetablePath);
  if (!error.empty()) {
    window.ShowError(("Nelze načíst jízdní řády: " + error).c_str(), kErrorCaption);
    window.End(1);
    return nullptr;
  }
  window.Log(("Načítání jízdních řádů dokončeno [" + std::to_string(stopwatch.ElapsedMilliseconds()) +
              " ms].")
                 .c_str());
  window.TimetableLoaded(*timetable, info.timetablePath);
  return timetable;
}

}  // namespace

void ServerThread(const ServerStartInfo* info) {
  // Gives the main window time to open before the first log line.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ServerWindowLink& window = *info->window;

  std::unique_ptr<Timetable> loaded = LoadTimetable(*info);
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

  // Detached threads use the timetable and the listener for as long as the
  // process lives. This thread is the first of them.
  const Timetable* timetable = loaded.release();
  ServerWindowLink* link = &window;
  auto& threads = *new AcceptingThreads(
      *listener.release(), kThreadIdleTime,
      [timetable, link](SocketHandle connection) {
        ClientWorker(new ClientJob{connection, timetable, link, ReceiveLimits{}});
      },
      [timetable, link](SocketHandle connection) {
        TurnAwayClient(new ClientJob{connection, timetable, link, ReceiveLimits{}});
      });
  threads.AcceptAndServe();
}

void StartServerThread(const ServerStartInfo* info) {
  std::thread(ServerThread, info).detach();
}
