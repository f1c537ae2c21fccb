/*
 * Folds names and typed text into lower-case words without diacritics and ranks station names by
 * those words. The constructor folds each name once into an entry with its words and their joined
 * key. Ranked folds the typed text the same way, keeps the entries in which every typed word
 * begins some word, and sorts them into four groups. Suggest cuts that order at a limit. Resolve
 * prefers the exact name, then the names with the same key, then all ranked names.
 */
#include "StationMatcher.h"

#include <algorithm>
#include <array>

#include "TypedText.h"
#include "common/text/Utf8.h"

namespace trasomat::web {

namespace {

// Base letters of U+00C0 to U+017F (Latin-1 letters and Latin Extended-A),
// lower case; a blank marks a character that is no letter (× and ÷). The
// few letters that stand for two are in kDoubleLetters.
constexpr std::string_view kBaseLetters =
    "aaaaaaaceeeeiiii"
    "dnooooo ouuuuyts"  // U+00C0
    "aaaaaaaceeeeiiii"
    "dnooooo ouuuuyty"  // U+00E0
    "aaaaaaccccccccdd"
    "ddeeeeeeeeeegggg"  // U+0100
    "gggghhhhiiiiiiii"
    "iijjjjkkklllllll"  // U+0120
    "lllnnnnnnnnnoooo"
    "oooorrrrrrssssss"  // U+0140
    "ssttttttuuuuuuuu"
    "uuuuwwyyyzzzzzzs";  // U+0160

struct DoubleLetter {
  char32_t character;
  std::string_view letters;
};
constexpr std::array<DoubleLetter, 7> kDoubleLetters = {{
    {U'Æ', "ae"},
    {U'æ', "ae"},
    {U'ß', "ss"},
    {U'Œ', "oe"},
    {U'œ', "oe"},
    {U'Ĳ', "ij"},
    {U'ĳ', "ij"},
}};

// What a character adds to a word: its folded letters, or nothing when it
// separates words.
std::string_view FoldedCharacter(char32_t character, std::string_view original, char& ascii) {
  // Upper case is lowered, and the returned view points at the caller's `ascii`, so it is valid
  // only while that variable lives. ASCII other than letters and digits separates words.
  if (character < 0x80) {
    if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
    const bool letterOrDigit = (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9');
    ascii = static_cast<char>(character);
    return letterOrDigit ? std::string_view(&ascii, 1) : std::string_view();
  }
  // These characters are checked before kBaseLetters, so they fold to their two letters rather
  // than one.
  for (const DoubleLetter& letter : kDoubleLetters) {
    if (letter.character == character) return letter.letters;
  }
  // Characters from U+00C0 to the end of the table are looked up by their distance from U+00C0. A
  // blank there makes the character a separator.
  if (character >= 0xC0 && character < 0xC0 + kBaseLetters.size()) {
    const std::size_t index = character - 0xC0;
    return kBaseLetters[index] == ' ' ? std::string_view() : kBaseLetters.substr(index, 1);
  }
  // Spaces and punctuation of the Latin-1 block separate words; anything
  // else beyond it belongs to the word as it is.
  return character < 0xC0 ? std::string_view() : original;
}

std::string JoinWords(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

bool IsDigitByte(char byte) { return byte >= '0' && byte <= '9'; }

std::size_t DigitRunLength(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsDigitByte(text[end])) ++end;
  return end;
}

// A run of digits without its leading zeros.
std::string_view Significant(std::string_view digits) {
  // For an all-zero run, find_first_not_of gives npos, min clamps it to the size, and the result
  // is empty, so "00" and "0" compare equal.
  return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

// Numbers in names by their value, as people count: "3 av" before "10 av".
bool NaturallyBefore(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    if (IsDigitByte(a.front()) && IsDigitByte(b.front())) {
      const std::size_t lengthA = DigitRunLength(a), lengthB = DigitRunLength(b);
      const std::string_view numberA = Significant(a.substr(0, lengthA)), numberB = Significant(b.substr(0, lengthB));
      // The number with fewer significant digits is the smaller one, so "9" comes before "10".
      // Runs of equal length compare digit by digit.
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (numberA != numberB) return numberA < numberB;
      // Equal values are skipped by each run's own length, so "07a" and "7b" go on to compare "a"
      // with "b".
      a.remove_prefix(lengthA);
      b.remove_prefix(lengthB);
      continue;
    }
    if (a.front() != b.front()) return static_cast<unsigned char>(a.front()) < static_cast<unsigned char>(b.front());
    a.remove_prefix(1);
    b.remove_prefix(1);
  }
  return a.size() < b.size();
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool BeginsSomeWord(const std::vector<std::string>& words, std::string_view prefix) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) { return StartsWith(word, prefix); });
}

}  // namespace

std::vector<std::string> FoldedWords(std::string_view typed) {
  const std::string normal = Normalized(typed, NormalForm::kCompatible);
  const std::string_view utf8 = normal;
  std::vector<std::string> words;
  std::string word;
  for (std::size_t at = 0, length = 0; at < utf8.size(); at += length) {
    // A byte that starts no well-formed character separates words.
    const Utf8Character character = DecodeUtf8(utf8, at).value_or(Utf8Character{' ', 1});
    length = character.length;
    char ascii = 0;
    // The original bytes are passed so that a character beyond the table stays in the word as its
    // own UTF-8.
    const std::string_view folded = FoldedCharacter(character.code, utf8.substr(at, length), ascii);
    if (!folded.empty()) {
      word += folded;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

StationMatcher::StationMatcher(std::vector<std::string> names) : names_(std::move(names)) {
  entries_.reserve(names_.size());
  for (const std::string& name : names_) {
    std::vector<std::string> words = FoldedWords(name);
    std::string key = JoinWords(words);
    entries_.push_back({name, std::move(key), std::move(words)});
  }
}

std::vector<const StationMatcher::Entry*> StationMatcher::Ranked(std::string_view typed) const {
  const std::vector<std::string> typedWords = FoldedWords(typed);
  // Text without letters or digits matches nothing. This check also keeps typedWords.front() valid
  // below.
  if (typedWords.empty()) return {};
  const std::string typedKey = JoinWords(typedWords);
  const auto group = [&](const Entry& entry) {
    if (entry.key == typedKey) return 0;
    if (StartsWith(entry.key, typedKey)) return 1;
    // An entry without words never gets here: it fails the all_of test because it has no word for
    // a typed word to begin.
    if (StartsWith(entry.words.front(), typedWords.front())) return 2;
    return 3;
  };
  std::vector<std::pair<int, const Entry*>> found;
  for (const Entry& entry : entries_) {
    const bool matches = std::all_of(typedWords.begin(), typedWords.end(),
                                     [&](const std::string& word) { return BeginsSomeWord(entry.words, word); });
    if (matches) found.emplace_back(group(entry), &entry);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    // Names with equal keys, for example ones that differ only in diacritics, fall back to byte
    // order.
    if (a.second->key != b.second->key) return NaturallyBefore(a.second->key, b.second->key);
    return a.second->name < b.second->name;
  });
  std::vector<const Entry*> ranked;
  ranked.reserve(found.size());
  for (const auto& [ignored, entry] : found) ranked.push_back(entry);
  return ranked;
}

std::vector<std::string> StationMatcher::Suggest(std::string_view typed, std::size_t limit) const {
  std::vector<std::string> names;
  for (const Entry* entry : Ranked(typed)) {
    // The limit is checked before each push, so a limit of zero gives no names.
    if (names.size() == limit) break;
    names.push_back(entry->name);
  }
  return names;
}

StationResolution StationMatcher::Resolve(std::string_view typed) const {
  // The name itself, even when typed with its letters decomposed.
  std::string composed = Normalized(typed, NormalForm::kComposed);
  // The exact name is checked before any folding, so it resolves even when other names share its
  // key.
  if (std::find(names_.begin(), names_.end(), composed) != names_.end()) return {std::move(composed), {}};
  const std::vector<const Entry*> ranked = Ranked(typed);
  const std::string typedKey = JoinWords(FoldedWords(typed));
  std::vector<std::string> sameKey;
  std::vector<std::string> all;
  for (const Entry* entry : ranked) {
    if (entry->key == typedKey) sameKey.push_back(entry->name);
    all.push_back(entry->name);
  }
  // For example, when typed "plzen" has the key of two names, both become candidates and neither
  // is chosen. When exactly one name has that key, it is the station, even if other names only
  // begin with it.
  const std::vector<std::string>& candidates = sameKey.empty() ? all : sameKey;
  if (candidates.size() == 1) return {candidates.front(), {}};
  return {std::nullopt, candidates};
}

}  // namespace trasomat::web
