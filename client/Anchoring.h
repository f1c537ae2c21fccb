#pragma once
// Keeps controls placed in pixels at fixed distances from the edges of their
// parent when the parent is resized, as the window's design asks: a control
// anchored left and right stretches with the width, one anchored only right
// moves with the right edge; the same for top and bottom.

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace dotaznik {

class Anchoring : public QObject {
 public:
  enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

  // designSize is the parent's size for which the controls' places are given.
  Anchoring(QWidget* parent, QSize designSize);

  // Places the child at its design place and keeps it anchored to the edges.
  void Place(QWidget* child, QRect designPlace, int edges = Left | Top);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct AnchoredChild {
    QWidget* widget;
    QRect designPlace;
    int edges;
  };

  QRect PlaceFor(const AnchoredChild& child) const;

  QWidget* parent_;
  QSize designSize_;
  std::vector<AnchoredChild> children_;
};

}  // namespace dotaznik
