/*
 * Repositions registered child widgets whenever their parent is resized. The constructor installs
 * the object as the parent's event filter. Place records a child and sets its geometry at once.
 * Each Resize event then recomputes every recorded child from its design rectangle and how far the
 * parent has grown past its design size.
 */
#include "Anchoring.h"

#include <QEvent>
#include <QWidget>

namespace dotaznik {

Anchoring::Anchoring(QWidget* parent, QSize designSize) : QObject(parent), parent_(parent), designSize_(designSize) {
  parent->installEventFilter(this);
}

void Anchoring::Place(QWidget* child, QRect designPlace, int edges) {
  children_.push_back({child, designPlace, edges});
  child->setGeometry(PlaceFor(children_.back()));
}

bool Anchoring::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent_ && event->type() == QEvent::Resize) {
    for (const AnchoredChild& child : children_) {
      child.widget->setGeometry(PlaceFor(child));
    }
  }
  // The base result is returned, so the resize still reaches the parent.
  return QObject::eventFilter(watched, event);
}

QRect Anchoring::PlaceFor(const AnchoredChild& child) const {
  // Before the parent is laid out for the first time it has its design size.
  const QSize size = parent_->testAttribute(Qt::WA_Resized) ? parent_->size() : designSize_;
  // Growth is negative when the parent is smaller than its design. For example, with design width
  // 400 and parent width 500, growX is 100: a Right-only child at x 300 moves to 400, and a
  // Left|Right child widens by 100.
  const int growX = size.width() - designSize_.width();
  const int growY = size.height() - designSize_.height();
  QRect place = child.designPlace;
  // A child without the Right bit keeps its design place horizontally.
  if (child.edges & Right) {
    if (child.edges & Left) {
      place.setWidth(place.width() + growX);
    } else {
      place.translate(growX, 0);
    }
  }
  if (child.edges & Bottom) {
    if (child.edges & Top) {
      place.setHeight(place.height() + growY);
    } else {
      place.translate(0, growY);
    }
  }
  return place;
}

}  // namespace dotaznik
