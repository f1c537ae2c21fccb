#pragma once
// The page's script, style and icon, built into the program from web/assets/.

#include <string>
#include <string_view>

namespace trasomat::web {

extern const std::string_view kPageScript;
extern const std::string_view kPageStyle;
extern const std::string_view kPageIcon;

// A mark of the assets' content for their addresses ("static/page.css?v=..."):
// a page asks for the assets of its own build, so browsers may keep them for
// good and still never use those of another build.
const std::string& AssetsVersion();

}  // namespace trasomat::web
