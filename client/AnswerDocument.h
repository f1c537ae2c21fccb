#pragma once
// Reading a downloaded answer with the DOM parser.

#include <QDomDocument>
#include <QString>

namespace dotaznik {

// Parses the file as XML. The server writes Windows-1250 without declaring it,
// so the bytes are read as Windows-1250. A missing file or one that is no
// well-formed XML gives a document without a root element. Text nodes holding
// only white space are left out.
QDomDocument LoadAnswerDocument(const QString& fileName);

// The text of a node: for an element, all text inside it; for any other node,
// its own value.
QString TextContent(const QDomNode& node);

}  // namespace dotaznik
