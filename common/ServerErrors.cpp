/*
 * Writes error texts by putting a value between a format's fixed parts, and recognises them by
 * stripping those parts off again.
 */
#include "common/ServerErrors.h"

namespace trasomat {

std::string ServerErrorFormat::Write() const { return std::string(before_); }

std::string ServerErrorFormat::Write(std::string_view value) const {
  std::string text(before_);
  text += value;
  text += after_;
  return text;
}

std::optional<std::string_view> ServerErrorFormat::Match(std::string_view text) const {
  if (!carriesValue_) return text == before_ ? std::optional<std::string_view>(std::string_view()) : std::nullopt;
  // The size check stops a text shorter than both parts from matching, such as "!" against "!" and
  // "!".
  if (text.size() < before_.size() + after_.size() || !text.starts_with(before_) || !text.ends_with(after_)) {
    return std::nullopt;
  }
  return text.substr(before_.size(), text.size() - before_.size() - after_.size());
}

}  // namespace trasomat
