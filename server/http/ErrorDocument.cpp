/*
 * Joins the tags at compile time, then copies the text byte by byte between them. Quotes pass
 * through unchanged, because the text only sits in element content.
 */
#include "http/ErrorDocument.h"

#include "common/Protocol.h"
#include "common/text/JoinedText.h"

namespace trasomat {

namespace {

constexpr auto kErrorStart = JoinText("<", DocumentElement::kError, ">");
constexpr auto kErrorEnd = JoinText("</", DocumentElement::kError, ">");

}  // namespace

std::string MakeErrorDocument(const std::string& errorText) {
  std::string document(kErrorStart.View());
  for (char c : errorText) {
    switch (c) {
      // Each byte is escaped once, so a text that already holds "&lt;" comes out as "&amp;lt;".
      case '&':
        document += "&amp;";
        break;
      case '<':
        document += "&lt;";
        break;
      case '>':
        document += "&gt;";
        break;
      default:
        document += c;
    }
  }
  document += kErrorEnd.View();
  return document;
}

}  // namespace trasomat
