/*
 * Drives a SettingsDialog through its widgets, which it finds by object name, and checks what the
 * dialog shows, where its controls stand in dialog units, and how OK, Enter, Escape, Storno and
 * Browse read or refuse the path and port. The fixture builds the dialog over a RecordingDialogs,
 * which records the message boxes and file requests the dialog raises in messages and
 * fileRequests, and whose chosenFile sets what a file request yields. Each test calls Open before
 * touching the widgets. RunReturnsWhetherConfirmed instead hands the values to Run and acts on the
 * dialog from zero-time timers while Run waits.
 */
#include "shell/desktop/SettingsDialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "QtTestApplication.h"
#include "RecordingDialogs.h"
#include "shell/desktop/DialogUnits.h"

namespace trasomat {

namespace {

class SettingsDialogTest : public ::testing::Test {
 protected:
  // The accessors dereference what findChild returns, so the dialog must have a child of exactly
  // that object name and type.
  QLineEdit& PathEdit() { return *dialog_.findChild<QLineEdit*>(QStringLiteral("timetablePathEdit")); }
  QLineEdit& PortEdit() { return *dialog_.findChild<QLineEdit*>(QStringLiteral("portEdit")); }
  QPushButton& Button(const char* name) { return *dialog_.findChild<QPushButton*>(QString::fromLatin1(name)); }

  // Open may be called again on the one dialog, and each call reloads both fields, which lets the
  // loops below reuse dialog_ round after round.
  void Open(int port = 80, const std::string& path = "Trasomat.xml") {
    dialog_.Load(port, path);
    dialog_.show();
  }

  RecordingDialogs dialogs_;
  // The dialog is given dialogs_ on construction, and members initialise in declaration order, so
  // dialogs_ must stay declared first.
  SettingsDialog dialog_{dialogs_};
};

TEST_F(SettingsDialogTest, ShowsCaptionLabelsButtonsAndValues) {
  Open(8080, "C:/Jízdní řády/Trasomat.xml");
  EXPECT_EQ(dialog_.windowTitle(), u"Nastavení Trasomatu");
  EXPECT_FALSE(dialog_.windowIcon().isNull());
  EXPECT_EQ(PathEdit().text(), u"C:/Jízdní řády/Trasomat.xml");
  EXPECT_EQ(PortEdit().text(), u"8080");
  EXPECT_EQ(Button("browseButton").text(), u"Procházet");
  EXPECT_EQ(Button("okButton").text(), u"OK");
  EXPECT_TRUE(Button("okButton").isDefault());
  EXPECT_EQ(Button("cancelButton").text(), u"Storno");

  QStringList labels;
  // The texts are sorted before comparing, so the order in which findChildren returns the labels
  // does not matter; each label must be right aligned and centred vertically.
  for (const QLabel* label : dialog_.findChildren<QLabel*>()) {
    labels << label->text();
    EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  }
  labels.sort();
  EXPECT_EQ(labels, (QStringList{u"Jízdní řády:"_qs, u"Port serveru:"_qs}));
  // The title bar must offer neither a minimise nor a maximise button.
  EXPECT_FALSE(dialog_.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(SettingsDialogTest, ControlsStandWhereTheDialogUnitsPutThemAndTextsFit) {
  Open();
  // DialogUnits takes the dialog's own font, so the expected pixel geometry follows whatever font
  // is in use rather than fixed pixel numbers.
  const DialogUnits units(dialog_.font());
  EXPECT_EQ(dialog_.size(), units.ToPixels(337, 101));
  EXPECT_EQ(PathEdit().geometry(), units.ToPixels(100, 25, 149, 14));
  EXPECT_EQ(PortEdit().geometry(), units.ToPixels(100, 45, 149, 14));
  EXPECT_EQ(Button("browseButton").geometry(), units.ToPixels(261, 25, 50, 14));
  EXPECT_EQ(Button("okButton").geometry(), units.ToPixels(74, 80, 50, 14));
  EXPECT_EQ(Button("cancelButton").geometry(), units.ToPixels(213, 80, 50, 14));

  // Every child widget must lie wholly inside the dialog, and a failure names the widget by its
  // object name.
  for (const QWidget* control : dialog_.findChildren<QWidget*>()) {
    EXPECT_TRUE(dialog_.rect().contains(control->geometry())) << control->objectName().toStdString();
  }
  for (const QLabel* label : dialog_.findChildren<QLabel*>()) {
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    EXPECT_LE(label->fontMetrics().height(), label->height());
  }
  for (const QPushButton* button : dialog_.findChildren<QPushButton*>()) {
    // Button text must leave more than 8 pixels to spare; for example, a 60 pixel wide button
    // passes only with text narrower than 52 pixels.
    EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8);
  }
}

TEST_F(SettingsDialogTest, OkReadsPathWholeAndPortByTheFieldRules) {
  const struct {
    QString port;
    int expected;
  } accepted[] = {{u"8080"_qs, 8080}, {u"  8080  "_qs, 8080}, {u"-5"_qs, -5}, {u"0"_qs, 0}, {u"70000"_qs, 70000}};
  for (const auto& c : accepted) {
    Open(80, "old.xml");
    PathEdit().setText(u"  Nové řády.xml "_qs);
    PortEdit().setText(c.port);
    Button("okButton").click();
    EXPECT_EQ(dialog_.result(), QDialog::Accepted) << c.port.toStdString();
    EXPECT_EQ(dialog_.port, c.expected);
    EXPECT_EQ(dialog_.timetablePath, "  Nové řády.xml ");
  }
  // Not one of the accepted port texts may raise a message.
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(SettingsDialogTest, RefusedPortKeepsDialogOpenWithFocusOnSelectedPort) {
  // The refused texts are an empty one, digits followed by a letter, a lone blank and a lone sign;
  // none of them reads as an integer.
  for (const QString& text : {QString(), u"80a"_qs, u" "_qs, u"-"_qs}) {
    dialogs_.messages.clear();
    Open(81, "old.xml");
    // The result is set to Rejected first, so the check below reflects only this click.
    dialog_.setResult(QDialog::Rejected);
    PathEdit().setText(u"new.xml"_qs);
    PortEdit().setText(text);
    Button("okButton").click();

    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_NE(dialog_.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text, u"Please enter an integer.");
    EXPECT_EQ(dialogs_.messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs_.messages[0].owner, &dialog_);
    // The port keeps the loaded 81, but the path already holds new.xml, so the path is stored even
    // though the port is refused.
    EXPECT_EQ(dialog_.port, 81);
    EXPECT_EQ(dialog_.timetablePath, "new.xml");
    EXPECT_EQ(dialog_.focusWidget(), &PortEdit());
    // The whole refused text is selected; for the empty text the selection is empty as well.
    EXPECT_EQ(PortEdit().selectedText(), text);
  }
}

TEST_F(SettingsDialogTest, EnterConfirmsAndEscapeCancelsWithoutReading) {
  Open(80, "a.xml");
  PortEdit().setText(u"90"_qs);
  QTest::keyClick(&PortEdit(), Qt::Key_Return);
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_EQ(dialog_.port, 90);

  Open(80, "a.xml");
  PathEdit().setText(u"b.xml"_qs);
  PortEdit().setText(u"x"_qs);
  // The port text "x" would be refused, yet no message comes, because Escape rejects without
  // reading either field, leaving both at their loaded values.
  QTest::keyClick(&PortEdit(), Qt::Key_Escape);
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.port, 80);
  EXPECT_EQ(dialog_.timetablePath, "a.xml");
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(SettingsDialogTest, EnterPressesTheButtonThatHasTheFocus) {
  Open(80, "a.xml");
  // Enter on the focused Browse button runs Browse rather than the default OK button, so the
  // dialog stays open and unconfirmed.
  QTest::keyClick(&Button("browseButton"), Qt::Key_Return);
  EXPECT_EQ(dialogs_.fileRequests.size(), 1u);
  EXPECT_NE(dialog_.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog_.isVisible());

  PathEdit().setText(u"b.xml"_qs);
  QTest::keyClick(&Button("cancelButton"), Qt::Key_Return);
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.timetablePath, "a.xml");
}

TEST_F(SettingsDialogTest, StornoCancels) {
  Open();
  Button("cancelButton").click();
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
}

TEST_F(SettingsDialogTest, RunReturnsWhetherConfirmed) {
  // A zero-time timer fires only once Run's event loop is running, so the click lands while Run is
  // waiting.
  QTimer::singleShot(0, &dialog_, [this] { Button("okButton").click(); });
  EXPECT_TRUE(dialog_.Run(8080, "Jízdní řády.xml"));
  EXPECT_EQ(dialog_.port, 8080);
  EXPECT_EQ(dialog_.timetablePath, "Jízdní řády.xml");

  // Closing the window counts as not confirmed.
  QTimer::singleShot(0, &dialog_, [this] { dialog_.close(); });
  EXPECT_FALSE(dialog_.Run(8080, "a.xml"));
}

TEST_F(SettingsDialogTest, PortFieldTakesOnlyDigitsFromKeyboardButPastedTextAsItIs) {
  Open();
  PortEdit().clear();
  // Of "8a0- 8" only 8, 0 and 8 are kept, because the field refuses letters, the minus sign and
  // blanks as they are typed.
  QTest::keyClicks(&PortEdit(), QStringLiteral("8a0- 8"));
  EXPECT_EQ(PortEdit().text(), u"808");
  PortEdit().clear();
  // Text inserted in one piece is kept as it stands, which is why OK checks the port by its own
  // rules, as the tests above do.
  PortEdit().insert(QStringLiteral("-5"));  // as a paste does
  EXPECT_EQ(PortEdit().text(), u"-5");
}

TEST_F(SettingsDialogTest, BrowseCancelledKeepsTypedPath) {
  Open(81, "old.xml");
  PathEdit().setText(u"psáno.xml"_qs);
  PortEdit().setText(u"82"_qs);
  // With chosenFile unset, the recorded file request yields no file, so both fields keep what was
  // typed; the request carries the typed path and the xml suffix.
  Button("browseButton").click();

  ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs_.fileRequests[0].proposedFile, u"psáno.xml");
  EXPECT_EQ(dialogs_.fileRequests[0].defaultSuffix, u"xml");
  EXPECT_EQ(PathEdit().text(), u"psáno.xml");
  EXPECT_EQ(PortEdit().text(), u"82");
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(SettingsDialogTest, BrowseChosenFilePutsItsFullPathIntoTheField) {
  Open(81, "old.xml");
  dialogs_.chosenFile = u"/home/řidič/Jízdní řády.xml"_qs;
  Button("browseButton").click();
  EXPECT_EQ(PathEdit().text(), u"/home/řidič/Jízdní řády.xml");
  Button("okButton").click();
  EXPECT_EQ(dialog_.timetablePath, "/home/řidič/Jízdní řády.xml");
}

TEST_F(SettingsDialogTest, BrowseWithRefusedPortReportsItAndRestoresLastPort) {
  Open(81, "old.xml");
  PortEdit().setText(u"8x"_qs);
  // Browse checks the port as well: it reports the refused "8x", still makes the file request, and
  // puts back the last accepted port, 81.
  Button("browseButton").click();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, u"Please enter an integer.");
  EXPECT_EQ(dialogs_.fileRequests.size(), 1u);
  EXPECT_EQ(PortEdit().text(), u"81");
}

}  // namespace

}  // namespace trasomat
