#pragma once
// A real Trasomat server for the end-to-end test: started in a directory of its
// own with a settings file naming the timetable and a loopback port, run the
// way a service runs it (no display, standard input not a terminal), and ended
// with SIGTERM when the object goes.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class TrasomatProcess {
 public:
  TrasomatProcess(const QString& program, const QString& timetablePath);
  ~TrasomatProcess();
  TrasomatProcess(const TrasomatProcess&) = delete;
  TrasomatProcess& operator=(const TrasomatProcess&) = delete;

  // Waits, for a bounded time, until the server accepts connections.
  bool WaitUntilListening();
  int Port() const { return port_; }
  // What the server wrote, for the message of a failed test.
  QString Output();

 private:
  QTemporaryDir directory_;
  int port_;
  QProcess process_;
};
