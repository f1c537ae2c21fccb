/*
 * Builds the icon once from the 16- and 32-pixel resource images; later calls return it.
 */
#include "ProgramIcon.h"

#include <QString>

namespace dotaznik {

QIcon ProgramIcon() {
  static const QIcon icon = [] {
    QIcon drawn;
    for (const int size : {16, 32}) drawn.addFile(QStringLiteral(":/icons/dotaznik-%1.xpm").arg(size));
    return drawn;
  }();
  return icon;
}

}  // namespace dotaznik
