#include "LocaleText.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "common/text/Cp1250.h"
#include "common/text/Utf8.h"

namespace trasomat {

namespace {

// The bytes that Windows-1250 leaves unused stand for control characters,
// which a terminal would act on: they become "?".
std::string PrintableUtf8(std::string_view cp1250) {
  std::string printable(cp1250);
  std::replace_if(printable.begin(), printable.end(), IsUnusedCp1250Byte, '?');
  return Cp1250ToUtf8(printable);
}

// Into a character set other than UTF-8 (ASCII in the C locale), through the
// C library, which knows the sets and how to approximate in each ("ř" to "r",
// "„" to ",,").
std::string ToCharacterSet(const std::string& utf8, const char* characterSet) {
  const iconv_t converter = iconv_open((std::string(characterSet) + "//TRANSLIT").c_str(), "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return utf8;
  std::string out;
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  while (inLeft > 0) {
    char buffer[256];
    char* next = buffer;
    size_t room = sizeof buffer;
    const size_t result = iconv(converter, &in, &inLeft, &next, &room);
    out.append(buffer, static_cast<size_t>(next - buffer));
    if (result == static_cast<size_t>(-1) && errno != E2BIG) {
      // A character without even an approximation.
      const size_t length = DecodeUtf8({in, inLeft}, 0).value_or(Utf8Character{0, 1}).length;
      out += '?';
      in += length;
      inLeft -= length;
    }
  }
  iconv_close(converter);
  return out;
}

}  // namespace

std::string Cp1250ToLocale(std::string_view cp1250) {
  const char* characterSet = nl_langinfo(CODESET);
  const std::string utf8 = PrintableUtf8(cp1250);
  return std::strcmp(characterSet, "UTF-8") == 0 ? utf8 : ToCharacterSet(utf8, characterSet);
}

}  // namespace trasomat
