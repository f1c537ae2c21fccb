/*
 * The Qt versions of the shell's modal boxes; each runs its own event loop with exec and returns
 * only when the box closes.
 */
#include "shell/desktop/DesktopDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace trasomat {

void DesktopDialogs::ShowMessage(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
  box.exec();
}

std::optional<QString> DesktopDialogs::ChooseFileToOpen(QWidget* owner, const QString& proposedFile,
                                                        const QString& defaultSuffix) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // AnyFile lets a name that does not exist yet be typed, not only an existing file.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(defaultSuffix);
  const QFileInfo proposed(proposedFile);
  // Opens in the proposed file's folder, resolved against the working directory when relative, and
  // preselects its name.
  dialog.setDirectory(proposed.absolutePath());
  dialog.selectFile(proposed.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The first selection is returned as an absolute path, whatever form was typed.
  return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

}  // namespace trasomat
