#include "Cp1250.h"

#include "common/text/Cp1250.h"

namespace dotaznik {

QString FromCp1250(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    // Every character of the code page lies in one UTF-16 unit.
    text.append(QChar(static_cast<char16_t>(trasomat::Cp1250Character(byte))));
  }
  return text;
}

QByteArray ToCp1250(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const QChar unit : text) {
    bytes.append(trasomat::Cp1250Byte(unit.unicode()).value_or('?'));
  }
  return bytes;
}

}  // namespace dotaznik
