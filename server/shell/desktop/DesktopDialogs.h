#pragma once

#include <QMessageBox>
#include <QString>
#include <optional>

class QWidget;

namespace trasomat {

// The modal boxes of the desktop shell: message boxes with an OK button and
// the standard file-open dialog. Tests put a recorder in their place.
class DesktopDialogs {
 public:
  virtual ~DesktopDialogs() = default;

  virtual void ShowMessage(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text);

  // The file-open dialog with `proposedFile` filled in; a name typed without an
  // extension gets `defaultSuffix`. The chosen file's full path, or nothing
  // when the dialog was cancelled.
  virtual std::optional<QString> ChooseFileToOpen(QWidget* owner, const QString& proposedFile,
                                                  const QString& defaultSuffix);
};

}  // namespace trasomat
