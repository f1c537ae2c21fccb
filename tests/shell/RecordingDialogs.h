#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "shell/desktop/DesktopDialogs.h"

namespace trasomat {

// Stands in for the modal boxes: records the messages, and answers the file
// dialog as told.
class RecordingDialogs final : public DesktopDialogs {
 public:
  struct Message {
    QWidget* owner;
    QMessageBox::Icon icon;
    QString title;
    QString text;
  };
  struct FileRequest {
    QString proposedFile;
    QString defaultSuffix;
  };

  std::vector<Message> messages;
  std::vector<FileRequest> fileRequests;
  std::optional<QString> chosenFile;  // nothing: the file dialog is cancelled

  void ShowMessage(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text) override {
    messages.push_back({owner, icon, title, text});
  }
  std::optional<QString> ChooseFileToOpen(QWidget* /*owner*/, const QString& proposedFile,
                                          const QString& defaultSuffix) override {
    fileRequests.push_back({proposedFile, defaultSuffix});
    return chosenFile;
  }
};

}  // namespace trasomat
