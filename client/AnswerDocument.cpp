#include "AnswerDocument.h"

#include <QFile>

#include "Cp1250.h"

namespace dotaznik {

QDomDocument LoadAnswerDocument(const QString& fileName) {
  QDomDocument document;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    return document;
  }
  // Parsing the decoded text, not the bytes, keeps the parser from guessing
  // UTF-8. A failed parse may leave pieces behind, so it is replaced whole.
  if (!document.setContent(FromCp1250(file.readAll()))) {
    return QDomDocument();
  }
  return document;
}

QString TextContent(const QDomNode& node) { return node.isElement() ? node.toElement().text() : node.nodeValue(); }

}  // namespace dotaznik
