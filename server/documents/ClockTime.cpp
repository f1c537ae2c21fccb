#include "documents/ClockTime.h"

#include <charconv>
#include <cstddef>

namespace trasomat {

namespace {

// As "%02d": at least two digits, so 0 to 9 get a leading zero; any other
// number, negative ones with their sign, is written whole.
char* WriteTwoDigits(char* out, int32_t number) {
  if (number >= 0 && number < 100) {
    out[0] = static_cast<char>('0' + number / 10);
    out[1] = static_cast<char>('0' + number % 10);
    return out + 2;
  }
  return std::to_chars(out, out + 11, number).ptr;
}

}  // namespace

void AppendClockTime(ResponseBuffer& buffer, MinuteOfDay time) {
  char text[24];
  char* end = WriteTwoDigits(text, time / 60);
  *end++ = ':';
  end = WriteTwoDigits(end, time % 60);
  buffer.AppendText({text, static_cast<std::size_t>(end - text)});
}

}  // namespace trasomat
