/*
 * Two converters for text put into pages: Escaped for text inside HTML markup and attributes,
 * QueryValue for a value inside a link's query.
 */
#include "HtmlText.h"

namespace trasomat::web {

std::string Escaped(std::string_view text) {
  std::string escaped;
  // The reserve fits text without special characters exactly; each reference makes the string grow
  // past it.
  escaped.reserve(text.size());
  for (char character : text) {
    switch (character) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += character;
    }
  }
  return escaped;
}

std::string QueryValue(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char character : text) {
    // The unsigned copy gives each byte a value from 0 to 255, so its high and low four bits index
    // kHex: the byte 0xC3 becomes "%C3".
    const auto byte = static_cast<unsigned char>(character);
    // The tests cover ASCII ranges only, so a byte of a multibyte character is never unreserved
    // and always gets percent-encoded.
    const bool unreserved = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                            (character >= '0' && character <= '9') ||
                            std::string_view("-._~").find(character) != std::string_view::npos;
    if (unreserved) {
      encoded += character;
    } else if (character == ' ') {
      encoded += '+';
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

}  // namespace trasomat::web
