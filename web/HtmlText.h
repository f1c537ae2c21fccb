#pragma once
// Text put into the page's HTML: escaped for the markup, or encoded for a
// link's query.

#include <string>
#include <string_view>

namespace trasomat::web {

// The five characters that HTML would read as markup, as references.
std::string Escaped(std::string_view text);

// Percent-encoding of a query value, as a browser sends a form: blanks as
// "+", letters, digits and "-._~" as they are.
std::string QueryValue(std::string_view text);

}  // namespace trasomat::web
