#include "SearchForm.h"

#include <algorithm>

#include "JourneySummary.h"
#include "WholeNumber.h"
#include "common/text/Utf8.h"

namespace {

constexpr int kLastMinute = 24 * 60;  // 24:00 is still today's search

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The time as people write it: "7:05", "07:05" or "7.05", from 0:00 to 24:00.
std::optional<int> Departure(std::string text) {
  if (const std::size_t dot = text.find('.'); dot != std::string::npos) text[dot] = ':';
  const std::optional<int> minute = ClockMinutes(text);
  if (!minute || *minute > kLastMinute) return std::nullopt;
  return minute;
}

std::string Field(const QueryParameters& parameters, const char* name, bool& badEncoding) {
  const auto found = parameters.find(name);
  if (found == parameters.end()) return {};
  if (!IsUtf8(found->second)) {
    badEncoding = true;
    return {};
  }
  return found->second;
}

int HexDigit(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'A' && character <= 'F') return character - 'A' + 10;
  if (character >= 'a' && character <= 'f') return character - 'a' + 10;
  return -1;
}

// A percent escape that is not one stays as it came.
std::string FormDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '+') {
      decoded += ' ';
    } else if (text[at] == '%' && at + 2 < text.size() && HexDigit(text[at + 1]) >= 0 && HexDigit(text[at + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(text[at + 1]) * 16 + HexDigit(text[at + 2]));
      at += 2;
    } else {
      decoded += text[at];
    }
  }
  return decoded;
}

}  // namespace

QueryParameters ParseQuery(std::string_view target) {
  QueryParameters parameters;
  const std::size_t question = target.find('?');
  if (question == std::string_view::npos) return parameters;
  std::string_view query = target.substr(question + 1);
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    const std::string_view pair = query.substr(0, query.find('&'));
    query.remove_prefix(std::min(query.size(), pair.size() + 1));
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    parameters.emplace(FormDecoded(name), FormDecoded(value));
  }
  return parameters;
}

SearchFields ReadSearchFields(const QueryParameters& parameters) {
  SearchFields fields;
  fields.from = Field(parameters, "from", fields.badEncoding);
  fields.to = Field(parameters, "to", fields.badEncoding);
  fields.via = Field(parameters, "via", fields.badEncoding);
  fields.time = Field(parameters, "time", fields.badEncoding);
  fields.changes = Field(parameters, "changes", fields.badEncoding);
  fields.count = Field(parameters, "count", fields.badEncoding);
  return fields;
}

OrFailure<SearchForm> CheckSearchFields(const SearchFields& fields) {
  if (fields.badEncoding) return BadRequest("Požadavek není v kódování UTF-8.");
  SearchForm form;
  form.from = Trimmed(fields.from);
  form.to = Trimmed(fields.to);
  form.via = Trimmed(fields.via);
  if (form.from.empty()) return BadRequest("Zadejte stanici, odkud chcete jet.");
  if (form.to.empty()) return BadRequest("Zadejte stanici, kam chcete jet.");

  const std::string time = Trimmed(fields.time);
  if (!time.empty()) {
    form.departure = Departure(time);
    if (!form.departure) return BadRequest("Čas odjezdu zadejte jako H:MM, například 7:05.");
  }
  const std::string changes = Trimmed(fields.changes);
  const std::optional<int> changesNumber = changes.empty() ? kDefaultChanges : WholeNumber(changes, 0, kMaxChanges);
  if (!changesNumber) return BadRequest("Počet přestupů musí být celé číslo od 0 do " + std::to_string(kMaxChanges) + ".");
  form.changes = *changesNumber;
  const std::string count = Trimmed(fields.count);
  const std::optional<int> countNumber = count.empty() ? kDefaultCount : WholeNumber(count, 1, kMaxCount);
  if (!countNumber) return BadRequest("Počet spojení musí být celé číslo od 1 do " + std::to_string(kMaxCount) + ".");
  form.count = *countNumber;
  return form;
}

std::string FormatClock(int minuteOfDay) {
  const int minutes = minuteOfDay % 60;
  return std::to_string(minuteOfDay / 60) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes);
}
