/*
 * Converts between the server's Windows-1250 byte strings and Qt strings, going through UTF-8 both
 * ways.
 */
#include "shell/desktop/ScreenText.h"

#include "common/text/Cp1250.h"

namespace trasomat {

QString ToScreenText(std::string_view cp1250) { return QString::fromStdString(Cp1250ToUtf8(cp1250)); }

std::string FromScreenText(const QString& text) {
  return Utf8ToCp1250(text.toStdString(), MissingCharacter::kQuestionMark);
}

}  // namespace trasomat
