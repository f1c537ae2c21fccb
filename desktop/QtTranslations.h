#pragma once
// Qt's own texts in Czech: the buttons, labels and titles of the dialogs that
// Qt draws (the file dialog above all, with the names of the file types it
// lists) and the edits' context menus. The programs' own texts are not
// translated; they are Czech as they stand.

class QCoreApplication;

namespace trasomat {

// Makes Czech the locale Qt formats in and installs Qt's Czech catalogue on
// the application, where the system has it (Debian's qt6-translations-l10n);
// without it Qt's texts stay English. Returns whether it was found.
bool InstallQtTranslations(QCoreApplication& application);

}  // namespace trasomat
