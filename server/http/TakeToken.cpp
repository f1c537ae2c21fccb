/*
 * Splits the leading field off a text at the first separator, and drops that separator from the
 * remainder.
 */
#include "http/TakeToken.h"

namespace trasomat {

std::string TakeToken(std::string& text, char separator) {
  size_t at = text.find(separator);
  if (at == std::string::npos) {
    std::string token;
    token.swap(text);
    return token;
  }
  std::string token = text.substr(0, at);
  // The + 1 also removes the separator: "ab,c" with ',' finds it at 2, returns "ab" and leaves
  // "c".
  text.erase(0, at + 1);
  return token;
}

}  // namespace trasomat
