/*
 * Converts dialog units to pixels, rounding to the nearest pixel, from font metrics measured once
 * in the constructor.
 */
#include "shell/desktop/DialogUnits.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace trasomat {

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The average over the letters of the alphabet, rounded, as dialog templates measure it.
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The advance over all 52 letters divided by 26 is twice the average, so adding one and halving
  // rounds it: 364 pixels give 14, then 7.
  averageCharWidth_ = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
  charHeight_ = metrics.height();
}

// With an average width of 7, four units give (28 + 2) / 4 = 7 pixels.
int DialogUnits::PixelsX(int units) const { return (units * averageCharWidth_ + 2) / 4; }

int DialogUnits::PixelsY(int units) const { return (units * charHeight_ + 4) / 8; }

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
  return {PixelsX(x), PixelsY(y), PixelsX(width), PixelsY(height)};
}

QSize DialogUnits::ToPixels(int width, int height) const { return {PixelsX(width), PixelsY(height)}; }

}  // namespace trasomat
