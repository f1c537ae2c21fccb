#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace trasomat {

class DesktopDialogs;

// The modal dialog in which the person confirms or edits the two settings at
// every start. It holds its own copy of them: filled before it runs, read after
// it was confirmed.
class SettingsDialog final : public QDialog {
 public:
  enum class Direction { FromControls, ToControls };

  explicit SettingsDialog(DesktopDialogs& dialogs, QWidget* parent = nullptr);

  // Shows the values and runs the dialog: true when it was confirmed ("OK"
  // or Enter), with the edited values in the members; false when cancelled
  // ("Storno", the close box or Escape).
  bool Run(int initialPort, const std::string& initialPath);

  // Takes the values into the members and the edits, without running.
  void Load(int initialPort, const std::string& initialPath);

  // Moves both values between the members and the edits. Reading fails when
  // the port text is not an integer: the person is told, the port keeps its
  // value and the port edit gets the focus with its text selected.
  bool Exchange(Direction direction);

  // "Procházet": the file-open dialog, proposing the path of the edit.
  void Browse();

  // "OK": ends the dialog as confirmed only when the edits can be read.
  void accept() override;

  int port = 0;
  std::string timetablePath;  // Windows-1250

 private:
  void BuildControls();

  DesktopDialogs& dialogs_;
  QLineEdit* pathEdit_ = nullptr;
  QLineEdit* portEdit_ = nullptr;
};

}  // namespace trasomat
