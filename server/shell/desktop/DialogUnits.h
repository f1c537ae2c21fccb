#pragma once

#include <QRect>

class QFont;

namespace trasomat {

// Places controls in dialog units, which follow the dialog's font: a
// horizontal unit is a quarter of its average character width, a vertical unit
// an eighth of its height. So a layout keeps its proportions with any font.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  QRect ToPixels(int x, int y, int width, int height) const;
  QRect ToPixels(const QRect& place) const { return ToPixels(place.x(), place.y(), place.width(), place.height()); }
  QSize ToPixels(int width, int height) const;

 private:
  int PixelsX(int units) const;
  int PixelsY(int units) const;

  int averageCharWidth_;
  int charHeight_;
};

}  // namespace trasomat
