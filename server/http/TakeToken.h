#pragma once

#include <string>

namespace trasomat {

// Cuts the text before the first separator out of `text` and returns it; `text`
// keeps what follows the separator. Without a separator the whole text is the
// token and `text` becomes empty.
std::string TakeToken(std::string& text, char separator);

}  // namespace trasomat
