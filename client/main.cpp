// Dotaznik: the desktop test client of a timetable server.

#include <curl/curl.h>

#include <QApplication>

#include "Message.h"
#include "ProgramIcon.h"
#include "TForm1.h"

int main(int argc, char* argv[]) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kProgramName));
  QApplication::setWindowIcon(ProgramIcon());  // the message boxes' too
  TForm1 form;
  form.show();
  const int result = QApplication::exec();
  curl_global_cleanup();
  return result;
}
