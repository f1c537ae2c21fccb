#include "Cp1250.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace {

constexpr const char* kCodePage = "WINDOWS-1250";
constexpr const char* kUnicode = "UTF-8";

// Bytes that Windows-1250 leaves without a character; iconv refuses them.
constexpr std::array<unsigned char, 5> kUnusedBytes = {0x81, 0x83, 0x88, 0x90, 0x98};

bool IsUnusedByte(unsigned char byte) {
  for (unsigned char unused : kUnusedBytes) {
    if (byte == unused) return true;
  }
  return false;
}

// One iconv conversion descriptor for the length of one call.
class Converter {
 public:
  Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
  ~Converter() {
    if (Ready()) iconv_close(descriptor_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Ready() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  // Converts from `input` onwards until the end or the first byte sequence
  // iconv cannot convert; `input` is left at that sequence. False when the
  // conversion stopped before the end.
  bool Convert(std::string_view& input, std::string& output) {
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    bool complete = true;
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(descriptor_, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
        complete = false;
        break;
      }
    }
    input.remove_prefix(input.size() - inLeft);
    return complete;
  }

 private:
  iconv_t descriptor_;
};

// The control character U+0080 to U+009F as two UTF-8 bytes.
std::string ControlCharacter(unsigned char byte) {
  return {static_cast<char>(0xC2), static_cast<char>(byte)};
}

}  // namespace

std::string Cp1250ToUtf8(std::string_view cp1250) {
  Converter converter(kUnicode, kCodePage);
  std::string utf8;
  if (!converter.Ready()) return utf8;
  while (!converter.Convert(cp1250, utf8)) {
    const auto byte = static_cast<unsigned char>(cp1250.front());
    if (IsUnusedByte(byte)) utf8 += ControlCharacter(byte);
    cp1250.remove_prefix(1);
  }
  return utf8;
}

std::optional<std::string> Utf8ToCp1250(std::string_view utf8) {
  Converter converter(kCodePage, kUnicode);
  std::string cp1250;
  if (!converter.Ready()) return std::nullopt;
  while (!converter.Convert(utf8, cp1250)) {
    // Only the control characters that stand for the unused bytes go back.
    if (utf8.size() < 2 || static_cast<unsigned char>(utf8[0]) != 0xC2 ||
        !IsUnusedByte(static_cast<unsigned char>(utf8[1]))) {
      return std::nullopt;
    }
    cp1250 += utf8[1];
    utf8.remove_prefix(2);
  }
  return cp1250;
}
