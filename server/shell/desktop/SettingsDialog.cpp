/*
 * Builds the settings dialog's two labelled edits and its three buttons in dialog units. Run loads
 * the values and runs the modal loop, and Exchange moves the values between the members and the
 * edits in either direction. accept closes the dialog only after Exchange has read the edits, and
 * Browse reads the edits, asks for a file and writes both values back.
 */
#include "shell/desktop/SettingsDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "shell/PortNumbers.h"
#include "shell/ShellTexts.h"
#include "shell/desktop/DesktopDialogs.h"
#include "shell/desktop/DialogFrame.h"
#include "shell/desktop/DialogUnits.h"
#include "shell/desktop/DigitsOnlyLineEdit.h"
#include "shell/desktop/ProgramIcons.h"
#include "shell/desktop/ScreenText.h"

namespace trasomat {

namespace {

// A label stands right-aligned before its edit, centred on the edit's line
// so that both texts sit on one line whatever the font.
QLabel* AddLabel(QWidget* dialog, const DialogUnits& units, const char* text, const QRect& edit) {
  auto* label = new QLabel(ToScreenText(text), dialog);
  // x 22 and width 77 end the label at unit 99, just before an edit at x 100, and it takes the
  // edit's y and height.
  label->setGeometry(units.ToPixels(22, edit.y(), 77, edit.height()));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QPushButton* AddButton(QWidget* dialog, const DialogUnits& units, const char* text, const char* name, QRect place) {
  auto* button = new QPushButton(ToScreenText(text), dialog);
  // The object name lets findChild look up the button.
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(units.ToPixels(place));
  return button;
}

}  // namespace

SettingsDialog::SettingsDialog(DesktopDialogs& dialogs, QWidget* parent)
    : QDialog(parent, kDialogFrame), dialogs_(dialogs) {
  setWindowTitle(ToScreenText(ShellTexts::kSettingsCaption));
  setWindowIcon(WaitingIcon());
  BuildControls();
}

void SettingsDialog::BuildControls() {
  const DialogUnits units(font());
  // The whole dialog is 337 by 101 dialog units, so it keeps its proportions with any font.
  setFixedSize(units.ToPixels(337, 101));

  const QRect pathPlace(100, 25, 149, 14);
  AddLabel(this, units, ShellTexts::kTimetableLabel, pathPlace);
  pathEdit_ = new QLineEdit(this);
  pathEdit_->setObjectName(QStringLiteral("timetablePathEdit"));
  pathEdit_->setGeometry(units.ToPixels(pathPlace));
  QPushButton* browse = AddButton(this, units, ShellTexts::kBrowse, "browseButton", {261, 25, 50, 14});
  connect(browse, &QPushButton::clicked, this, [this] { Browse(); });

  const QRect portPlace(100, 45, 149, 14);
  AddLabel(this, units, ShellTexts::kPortLabel, portPlace);
  // Keys other than digits are refused here, but pasted text only gets checked when Exchange reads
  // it.
  portEdit_ = new DigitsOnlyLineEdit(this);
  portEdit_->setObjectName(QStringLiteral("portEdit"));
  portEdit_->setGeometry(units.ToPixels(portPlace));

  QPushButton* ok = AddButton(this, units, ShellTexts::kConfirm, "okButton", {74, 80, 50, 14});
  ok->setDefault(true);  // Enter presses "OK", or the button that has the focus
  connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  QPushButton* cancel = AddButton(this, units, ShellTexts::kCancel, "cancelButton", {213, 80, 50, 14});
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

bool SettingsDialog::Run(int initialPort, const std::string& initialPath) {
  Load(initialPort, initialPath);
  // exec yields Accepted only through the overridden accept, after the edits were read.
  return exec() == QDialog::Accepted;
}

void SettingsDialog::Load(int initialPort, const std::string& initialPath) {
  // The members are set first, because writing to the controls shows the members.
  port = initialPort;
  timetablePath = initialPath;
  Exchange(Direction::ToControls);
}

bool SettingsDialog::Exchange(Direction direction) {
  if (direction == Direction::ToControls) {
    pathEdit_->setText(ToScreenText(timetablePath));
    portEdit_->setText(QString::number(port));
    return true;
  }
  // The path is read before the port is checked, so it is kept even when the port text is refused.
  timetablePath = FromScreenText(pathEdit_->text());
  // When ParsePortText yields no value, port keeps its last value and the dialog warns.
  if (const std::optional<int> typed = ParsePortText(FromScreenText(portEdit_->text()))) {
    port = *typed;
    return true;
  }
  // The warning box is titled with the application name rather than a dialog caption.
  dialogs_.ShowMessage(this, QMessageBox::Warning, QCoreApplication::applicationName(),
                       ToScreenText(ShellTexts::kNotAnInteger));
  portEdit_->setFocus();
  portEdit_->selectAll();
  return false;
}

void SettingsDialog::Browse() {
  Exchange(Direction::FromControls);  // a refused port has been reported; the path is taken anyway
  // The file dialog proposes the current path. When the person cancels it, no value comes back and
  // the path stays as it is.
  if (const std::optional<QString> chosen =
          dialogs_.ChooseFileToOpen(this, ToScreenText(timetablePath), QStringLiteral("xml"))) {
    timetablePath = FromScreenText(*chosen);
  }
  // Both edits are rewritten, so a refused port text gets replaced by the last port that was read.
  Exchange(Direction::ToControls);
}

void SettingsDialog::accept() {
  // On a failed read the dialog stays open, with the port edit focused and its text selected.
  if (Exchange(Direction::FromControls)) QDialog::accept();
}

}  // namespace trasomat
