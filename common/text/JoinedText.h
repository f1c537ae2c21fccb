#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace trasomat {

// Text joined at compile time from literals and the shared names of the
// protocol and the timetable file, so that a tag built from a name is still
// one constant piece: "<" and "Stanice" give "<Stanice" without a copy at
// run time.
template <std::size_t Size>
struct JoinedText {
  std::array<char, Size> bytes{};

  constexpr std::string_view View() const { return {bytes.data(), Size}; }
  constexpr operator std::string_view() const { return View(); }
};

// The pieces are character arrays that end in their NUL, as literals and the
// shared names do; the NULs are left out.
template <std::size_t... Sizes>
constexpr JoinedText<((Sizes - 1) + ... + 0)> JoinText(const char (&... pieces)[Sizes]) {
  JoinedText<((Sizes - 1) + ... + 0)> joined;
  std::size_t at = 0;
  ((std::copy_n(pieces, Sizes - 1, joined.bytes.begin() + at), at += Sizes - 1), ...);
  return joined;
}

}  // namespace trasomat
