/*
 * Loads each of the two icons once, on its first call, from resource files named after the icon
 * and its size.
 */
#include "shell/desktop/ProgramIcons.h"

#include <QString>

namespace trasomat {

namespace {

QIcon LoadIcon(const QString& name) {
  QIcon icon;
  // Both sizes go into one icon, for example busy-16 and busy-32, so Qt picks the size that fits.
  for (const int size : {16, 32}) icon.addFile(QStringLiteral(":/icons/%1-%2.xpm").arg(name).arg(size));
  return icon;
}

}  // namespace

QIcon WaitingIcon() {
  static const QIcon icon = LoadIcon(QStringLiteral("waiting"));
  return icon;
}

QIcon BusyIcon() {
  static const QIcon icon = LoadIcon(QStringLiteral("busy"));
  return icon;
}

}  // namespace trasomat
