#pragma once
// A splitter whose bar is drawn as a raised bevel, like the bar that separates
// the pages from the buttons.

#include <QSplitter>

namespace dotaznik {

class BevelSplitter : public QSplitter {
 public:
  using QSplitter::QSplitter;

 protected:
  QSplitterHandle* createHandle() override;
};

}  // namespace dotaznik
