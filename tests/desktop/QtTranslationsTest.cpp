#include "QtTranslations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace trasomat {

namespace {

QStringList Texts(const QFileDialog& dialog) {
  QStringList texts{dialog.windowTitle()};
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts.append(label->text());
  for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
    for (const QAbstractButton* button : box->buttons()) texts.append(button->text());
  }
  return texts;
}

// Qt's file dialog, as "Procházet" opens it, speaks Czech; the message boxes'
// button stays "OK".
TEST(QtTranslationsTest, QtsOwnDialogsSpeakCzech) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "desktop-test";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  ASSERT_TRUE(InstallQtTranslations(application));

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QStringList texts = Texts(dialog);
  for (const char* czech : {"Otevřít", "Název &souboru:", "Zrušit"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(czech))) << czech << " in " << texts.join(" | ").toStdString();
  }

  // Qt's formatting, the names of file types among it, follows the Czech locale.
  EXPECT_EQ(QLocale().language(), QLocale::Czech);
  EXPECT_EQ(QLocale().toString(1.5, 'f', 1), QStringLiteral("1,5"));

  const QMessageBox box(QMessageBox::Warning, QStringLiteral("Trasomat"), QStringLiteral("text"), QMessageBox::Ok);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
}

}  // namespace

}  // namespace trasomat
