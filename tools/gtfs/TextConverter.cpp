#include "gtfs/TextConverter.h"

namespace trasomat::gtfs {

namespace {

constexpr char kSingleGuillemetLeft = '\x8B';   // ‹ in Windows-1250, stands for <
constexpr char kSingleGuillemetRight = '\x9B';  // › in Windows-1250, stands for >

// Blanks as one, none at either end.
std::string CollapseBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string TextConverter::Convert(std::string_view utf8, TextUse use) {
  std::string out = CollapseBlanks(Utf8ToCp1250(utf8, transliterator_));
  ReplaceMisreadBytes(out, use);
  if (out.size() > kMaxLength) {
    out = CollapseBlanks(out.substr(0, kMaxLength));
    ++cut_;
  }
  return out;
}

TextChanges TextConverter::GetChanges() const { return {transliterator_.GetCounts(), replaced_, cut_}; }

// The loader ends a station name or a note at '<' and a line number at '"';
// documents carry all three unescaped, so '&' and '>' would break them for
// XML readers; a request turns '+' into a blank and splits at '&', so a
// station name holding either could not be asked for.
void TextConverter::ReplaceMisreadBytes(std::string& text, TextUse use) {
  for (char& c : text) {
    char replacement = c;
    if (c == '<') replacement = kSingleGuillemetLeft;
    if (c == '>') replacement = kSingleGuillemetRight;
    if (c == '&') replacement = '/';
    if (c == '"' && use == TextUse::kLineNumber) replacement = '\'';
    if (c == '+' && use == TextUse::kStationName) replacement = '/';
    if (replacement != c) {
      c = replacement;
      ++replaced_;
    }
  }
}

}  // namespace trasomat::gtfs
