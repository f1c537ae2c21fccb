#pragma once
// Text as people type it, made comparable with the station names: the same
// letter may come composed ("ř") or as a base letter and a combining mark
// ("r" + U+030C), and pasted text may carry invisible direction and format
// marks (U+200E, U+200F, U+00AD).

#include <string>
#include <string_view>

namespace trasomat::web {

enum class NormalForm {
  kComposed,    // NFC: what looks the same is the same
  kCompatible,  // NFKC: also no-break spaces, ligatures and full-width digits as their plain kin
};

// The UTF-8 text without format characters (Unicode category Cf) and in the
// normal form asked. Bytes that are no UTF-8 come back as they are.
std::string Normalized(std::string_view utf8, NormalForm form);

}  // namespace trasomat::web
