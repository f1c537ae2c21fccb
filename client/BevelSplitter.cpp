#include "BevelSplitter.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QSplitterHandle>

namespace dotaznik {

namespace {

class BevelHandle : public QSplitterHandle {
 public:
  using QSplitterHandle::QSplitterHandle;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The handle reaches into its neighbours to be easier to grab; the bar
    // itself is its contents rectangle.
    qDrawShadePanel(&painter, contentsRect(), palette(), false, 1);
  }
};

}  // namespace

QSplitterHandle* BevelSplitter::createHandle() { return new BevelHandle(orientation(), this); }

}  // namespace dotaznik
