#include "LocaleText.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>

namespace {

// Converts as much as the output has room for; false on a byte that is no
// Windows-1250 character, which the caller then skips.
bool Convert(iconv_t converter, const char*& in, size_t& inLeft, std::string& out) {
  char buffer[256];
  char* next = buffer;
  size_t room = sizeof buffer;
  const size_t result = iconv(converter, const_cast<char**>(&in), &inLeft, &next, &room);
  out.append(buffer, static_cast<size_t>(next - buffer));
  return result != static_cast<size_t>(-1) || errno == E2BIG;
}

}  // namespace

std::string Cp1250ToLocale(std::string_view cp1250) {
  const std::string target = std::string(nl_langinfo(CODESET)) + "//TRANSLIT";
  const iconv_t converter = iconv_open(target.c_str(), "CP1250");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(cp1250);
  std::string out;
  const char* in = cp1250.data();
  size_t inLeft = cp1250.size();
  while (inLeft > 0) {
    if (!Convert(converter, in, inLeft, out)) {
      out += '?';  // one of the five byte values that Windows-1250 leaves undefined
      ++in;
      --inLeft;
    }
  }
  iconv_close(converter);
  return out;
}
