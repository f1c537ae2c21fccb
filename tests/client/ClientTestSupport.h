#pragma once
// What the client's tests share: a headless application and a working
// directory of their own for "temp.xml". Their loopback helpers are those of
// tests/support, fed with std::string.

#include <QString>
#include <QTemporaryDir>

// Creates the one QApplication of the test process on Qt's offscreen platform.
void EnsureApplication();

// Switches the process into a fresh empty directory and back when destroyed,
// so tests running at the same time never share a "temp.xml".
class TemporaryWorkingDirectory {
 public:
  TemporaryWorkingDirectory();
  ~TemporaryWorkingDirectory();
  TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
  TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

  QString Path() const { return directory_.path(); }

 private:
  QTemporaryDir directory_;
  QString previous_;
};
