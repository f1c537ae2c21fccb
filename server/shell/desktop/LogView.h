#pragma once

#include <QPlainTextEdit>

namespace trasomat {

// The read-only view of the log, newest line on top. It keeps the newest
// `lineCap` lines: older ones drop off the bottom, so a server that runs for
// months stays responsive. Adding a line costs the same however long the log.
class LogView final : public QPlainTextEdit {
 public:
  static constexpr int kDefaultLineCap = 10000;

  explicit LogView(QWidget* parent, int lineCap = kDefaultLineCap);

  // Puts `line` above all others and shows the top. A line with line ends of
  // its own takes several lines of the view. An error line is red, and as the
  // view does not wrap, its whole text is its tooltip.
  void AddNewestLine(const QString& line, bool error = false);

  // The whole text of the error line at `position` of the viewport; empty
  // for any other line.
  QString ErrorTextAt(const QPoint& position) const;

 protected:
  bool viewportEvent(QEvent* event) override;

 private:
  void DropOldestLines();

  int lineCap_;
  bool empty_ = true;
};

}  // namespace trasomat
