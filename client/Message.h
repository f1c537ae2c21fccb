#pragma once
// How the window tells the user about a failure. The window takes the function
// as a value, so tests can collect the texts instead of opening boxes.

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace dotaznik {

using MessageFunction = std::function<void(const QString& text)>;

// The program's name, the title of every message box.
inline constexpr char kProgramName[] = "Dotaznik";

// The box that ShowMessageBox shows: over the owner, the text as plain text
// with an OK button.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const QString& text);

// A modal message box over the owner with the text and an OK button.
void ShowMessageBox(QWidget* owner, const QString& text);

}  // namespace dotaznik
