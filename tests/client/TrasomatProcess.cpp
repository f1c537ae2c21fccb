/*
 * Runs the server program as a child process for a test. The constructor writes a one-line
 * settings file with a loopback port and the timetable path into a temporary directory, then
 * starts the program in that directory. WaitUntilListening polls the port until a connection
 * succeeds, and the destructor stops the process. Output returns what the process printed to
 * standard output and error.
 */
#include "TrasomatProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QThread>

#include "ClientTestSupport.h"

namespace {

constexpr int kConnectAttempts = 300;  // 15 s for loading the timetable and listening
constexpr int kAttemptPauseMs = 50;
constexpr int kEndWaitMs = 5000;

// True only when a loopback TCP connection succeeds; the socket is closed at once, so no
// connection is left open after a probe.
bool Accepts(int port) {
  const int handle = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool connected = connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(handle);
  return connected;
}

}  // namespace

TrasomatProcess::TrasomatProcess(const QString& program, const QString& timetablePath)
    : port_(UnusedLoopbackPort()) {
  // One line "port path" without a line end.
  QFile settings(directory_.filePath(QStringLiteral("Trasomat.ini")));
  if (settings.open(QIODevice::WriteOnly)) {
    // With port 8080 and the path t.xml, the file holds "8080 t.xml".
    settings.write(QByteArray::number(port_) + ' ' + timetablePath.toLocal8Bit());
  }
  settings.close();

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  process_.setProcessEnvironment(environment);
  process_.setWorkingDirectory(directory_.path());
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.start(program, {});
}

TrasomatProcess::~TrasomatProcess() {
  if (process_.state() == QProcess::NotRunning) {
    return;
  }
  // The process gets SIGTERM first, and SIGKILL only if it has not ended within kEndWaitMs.
  process_.terminate();
  if (!process_.waitForFinished(kEndWaitMs)) {
    process_.kill();
    process_.waitForFinished(kEndWaitMs);
  }
}

bool TrasomatProcess::WaitUntilListening() {
  if (!process_.waitForStarted(kEndWaitMs)) {
    return false;
  }
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    if (Accepts(port_)) {
      return true;
    }
    // A server that has already exited ends the wait here instead of after all attempts.
    if (process_.state() == QProcess::NotRunning) {
      return false;
    }
    QThread::msleep(kAttemptPauseMs);
  }
  return false;
}

QString TrasomatProcess::Output() {
  // A zero timeout pulls any pending output into the buffer without blocking; readAll then empties
  // that buffer, so a later call returns only newer output.
  process_.waitForReadyRead(0);
  return QString::fromLocal8Bit(process_.readAll());
}
