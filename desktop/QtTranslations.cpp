/*
 * Sets Czech as Qt's default locale and installs Qt's qtbase catalogue for it from Qt's
 * translations directory. The application owns the translator, which is deleted at once if loading
 * fails.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace trasomat {

bool InstallQtTranslations(QCoreApplication& application) {
  const QLocale czech(QLocale::Czech, QLocale::Czechia);
  QLocale::setDefault(czech);
  auto* translator = new QTranslator(&application);
  if (!translator->load(czech, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace trasomat
