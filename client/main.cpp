// Dotaznik: the desktop test client of a timetable server.

#include <curl/curl.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "DisplayProbe.h"
#include "Message.h"
#include "ProgramIcon.h"
#include "QtTranslations.h"
#include "TForm1.h"

namespace dotaznik {

namespace {

// Qt ends the process with an abort and a note about its plugins when it
// cannot open its display; the user is told plainly instead. A platform chosen
// in QT_QPA_PLATFORM (the offscreen one, say) is Qt's to open.
bool DisplayAnswers() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0') return true;
  const trasomat::DisplayProbe display = trasomat::ProbeDisplay();
  if (display.state == trasomat::DisplayProbe::Reachable) return true;
  if (display.state == trasomat::DisplayProbe::NotNamed) {
    std::fprintf(stderr, "%s potřebuje grafické prostředí, ale není nastaven DISPLAY ani WAYLAND_DISPLAY.\n",
                 kProgramName);
  } else {
    std::fprintf(stderr, "%s potřebuje grafické prostředí, ale displej %s není dostupný.\n", kProgramName,
                 display.name.c_str());
  }
  return false;
}

}  // namespace

}  // namespace dotaznik

int main(int argc, char* argv[]) {
  using namespace dotaznik;
  if (!DisplayAnswers()) return 1;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  QApplication application(argc, argv);
  trasomat::InstallQtTranslations(application);
  QApplication::setApplicationName(QString::fromLatin1(kProgramName));
  QApplication::setWindowIcon(ProgramIcon());  // the message boxes' too
  TForm1 form;
  form.show();
  const int result = QApplication::exec();
  curl_global_cleanup();
  return result;
}
