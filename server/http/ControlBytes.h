#pragma once

#include <string>
#include <string_view>

#include "common/text/CharacterClass.h"

namespace trasomat {

// A peer's bytes never reach the log or a document as they are: each
// control byte becomes a question mark.
std::string WithoutControlBytes(std::string_view text);

}  // namespace trasomat
