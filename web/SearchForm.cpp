/*
 * Parses a request's query into decoded name and value pairs, picks the search fields out of them,
 * and checks those fields into a SearchForm. ParseQuery cuts at '?' and '#', splits at '&' and
 * '=', and form-decodes both sides. ReadSearchFields takes one value per field and flags any value
 * that is not UTF-8. CheckSearchFields trims, checks presence, length and number ranges in a fixed
 * order, and returns the first Failure it meets.
 */
#include "SearchForm.h"

#include <algorithm>
#include <utility>

#include "Clock.h"
#include "PlannerKeys.h"
#include "common/text/DecimalNumber.h"
#include "common/text/Utf8.h"

namespace trasomat::web {

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Characters, not bytes: the text is UTF-8.
std::size_t CharacterCount(const std::string& utf8) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "Hořovice" has 9 bytes and
  // 8 characters.
  return std::count_if(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0xC0) != 0x80; });
}

std::string Field(const QueryParameters& parameters, const char* name, bool& badEncoding) {
  const auto found = parameters.find(name);
  if (found == parameters.end()) return {};
  // badEncoding is only ever set, never cleared, so one bad field marks the whole set.
  if (!IsUtf8(found->second)) {
    badEncoding = true;
    return {};
  }
  return found->second;
}

std::optional<int> HexDigit(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'A' && character <= 'F') return character - 'A' + 10;
  if (character >= 'a' && character <= 'f') return character - 'a' + 10;
  return std::nullopt;
}

// The byte of the percent escape at `at` ("%C3"), if there is one.
std::optional<char> EscapedByte(std::string_view text, std::size_t at) {
  // Two characters must follow the '%': for "%C" (size 2) at 0, 2 >= 2 gives nothing.
  if (text[at] != '%' || at + 2 >= text.size()) return std::nullopt;
  std::optional<int> high = HexDigit(text[at + 1]), low = HexDigit(text[at + 2]);
  if (!high || !low) return std::nullopt;
  // "%C3" gives 12 * 16 + 3 = 195.
  return static_cast<char>(*high * 16 + *low);
}

// A percent escape that is not one stays as it came.
std::string FormDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // '+' is turned into a blank before escapes are decoded, so "%2B" stays a plus sign.
    if (text[at] == '+') {
      decoded += ' ';
    } else if (std::optional<char> escaped = EscapedByte(text, at)) {
      decoded += *escaped;
      // Skips the two hex digits; the loop's own step passes over the '%'.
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
    // The last pair has no '&' after it, so the step is capped at what is left.
    query.remove_prefix(std::min(query.size(), pair.size() + 1));
    // Empty pairs, as in "a=1&&b=2" or a trailing '&', are skipped.
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    // A name without '=' gets an empty value.
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    // A multimap keeps a repeated name as several entries.
    parameters.emplace(FormDecoded(name), FormDecoded(value));
  }
  return parameters;
}

SearchFields ReadSearchFields(const QueryParameters& parameters) {
  SearchFields fields;
  fields.from = Field(parameters, FormKey::kFrom, fields.badEncoding);
  fields.to = Field(parameters, FormKey::kTo, fields.badEncoding);
  fields.via = Field(parameters, FormKey::kVia, fields.badEncoding);
  fields.time = Field(parameters, FormKey::kTime, fields.badEncoding);
  fields.changes = Field(parameters, FormKey::kChanges, fields.badEncoding);
  fields.count = Field(parameters, FormKey::kCount, fields.badEncoding);
  fields.earlier = Field(parameters, FormKey::kEarlier, fields.badEncoding);
  return fields;
}

Result<SearchForm, Failure> CheckSearchFields(const SearchFields& fields) {
  // Checked first: a field that was not UTF-8 is left empty and would otherwise be reported as
  // missing.
  if (fields.badEncoding) return Fail(BadRequest("Požadavek není v kódování UTF-8."));
  SearchForm form;
  form.from = Trimmed(fields.from);
  form.to = Trimmed(fields.to);
  form.via = Trimmed(fields.via);
  if (form.from.empty()) return Fail(BadField(FormKey::kFrom, "Zadejte stanici, odkud chcete jet."));
  if (form.to.empty()) return Fail(BadField(FormKey::kTo, "Zadejte stanici, kam chcete jet."));
  for (const auto& [field, name] :
       {std::pair{FormKey::kFrom, &form.from}, {FormKey::kTo, &form.to}, {FormKey::kVia, &form.via}}) {
    // Length is counted in characters, not bytes, against kLongestName.
    if (CharacterCount(*name) > static_cast<std::size_t>(kLongestName)) {
      return Fail(BadField(field, "Název stanice může mít nejvýše " + std::to_string(kLongestName) + " znaků."));
    }
  }

  const std::string time = Trimmed(fields.time);
  if (!time.empty()) {
    form.departure = TypedTime(time);
    if (!form.departure) return Fail(BadField(FormKey::kTime, "Čas odjezdu zadejte například jako 7:05 nebo 705."));
  }
  // Only exactly "1" asks for earlier journeys; any other value does not.
  form.earlier = fields.earlier == "1";
  const std::string changes = Trimmed(fields.changes);
  // Empty means the default of 4; otherwise it must be a whole number from 0 to kMaxChanges.
  const std::optional<int> changesNumber = changes.empty() ? kDefaultChanges : ParseWhole<int>(changes, 0, kMaxChanges);
  if (!changesNumber) {
    return Fail(
        BadField(FormKey::kChanges, "Počet přestupů musí být celé číslo od 0 do " + std::to_string(kMaxChanges) + "."));
  }
  form.changes = *changesNumber;
  const std::string count = Trimmed(fields.count);
  // Same as changes, but from 1, since a search for 0 journeys would show nothing.
  const std::optional<int> countNumber = count.empty() ? kDefaultCount : ParseWhole<int>(count, 1, kMaxCount);
  if (!countNumber) {
    return Fail(
        BadField(FormKey::kCount, "Počet spojení musí být celé číslo od 1 do " + std::to_string(kMaxCount) + "."));
  }
  form.count = *countNumber;
  return form;
}

void CopyStationNames(const SearchForm& form, SearchFields& fields) {
  fields.from = form.from;
  fields.to = form.to;
  fields.via = form.via;
}

const std::string& StationFieldValue(const SearchFields& fields, std::string_view name) {
  if (name == FormKey::kFrom) return fields.from;
  if (name == FormKey::kTo) return fields.to;
  // Any name other than from and to gives via.
  return fields.via;
}

std::string& StationFieldValue(SearchFields& fields, std::string_view name) {
  // The const_cast is sound because `fields` is not const here; the const overload only returns a
  // reference into it.
  return const_cast<std::string&>(StationFieldValue(std::as_const(fields), name));
}

const char* StationFieldLabel(std::string_view name) {
  for (const StationField& field : kStationFields) {
    if (name == field.name) return field.label;
  }
  // An unknown name gets the last label, that of via.
  return kStationFields.back().label;
}

}  // namespace trasomat::web
