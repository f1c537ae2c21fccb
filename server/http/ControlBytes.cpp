/*
 * Copies the text and puts '?' in place of each byte that IsControlByte accepts, so the length
 * stays the same.
 */
#include "http/ControlBytes.h"

#include <algorithm>

namespace trasomat {

std::string WithoutControlBytes(std::string_view text) {
  std::string printable(text);
  std::replace_if(printable.begin(), printable.end(), IsControlByte, '?');
  return printable;
}

}  // namespace trasomat
