#include "http/ErrorDocument.h"

std::string MakeErrorDocument(const std::string& errorText) {
  std::string document = "<Chyba>";
  for (char c : errorText) {
    switch (c) {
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
  document += "</Chyba>";
  return document;
}
