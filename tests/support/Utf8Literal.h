#pragma once

#include <string>

namespace trasomat {

// The bytes of a u8 literal as a string: how tests write a UTF-8 text, also
// where plain literals are compiled into Windows-1250.
inline std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

}  // namespace trasomat
