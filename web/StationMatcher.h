#pragma once
// Finding stations by what people type: without regard to case and
// diacritics ("plzen" finds "Plzeň hl.n." and "Plzen hl.n."), word by word
// ("praha smi" finds "Praha-Smíchov").

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trasomat::web {

// What a typed name stands for: one station, or the stations it could mean
// (none when nothing matches).
struct StationResolution {
  std::optional<std::string> station;
  std::vector<std::string> candidates;
};

class StationMatcher {
 public:
  // The names in UTF-8, in the server's order.
  explicit StationMatcher(std::vector<std::string> names);

  const std::vector<std::string>& GetNames() const { return names_; }

  // The stations every typed word begins a word of, best first: the whole
  // name typed, then names that begin with what was typed, then names whose
  // first word begins with the first typed word, then the rest; alphabetical
  // within each group, numbers by their value ("3 Av" before "10 Av"). At
  // most `limit` names.
  std::vector<std::string> Suggest(std::string_view typed, std::size_t limit) const;

  // The station meant by a name typed into a form without suggestions: the
  // name itself, else the only station whose name differs from it just in
  // case, diacritics and punctuation, else the only suggestion.
  StationResolution Resolve(std::string_view typed) const;

 private:
  struct Entry {
    std::string name;
    std::string key;                 // the folded words joined by blanks
    std::vector<std::string> words;  // folded
  };
  std::vector<const Entry*> Ranked(std::string_view typed) const;

  std::vector<std::string> names_;
  std::vector<Entry> entries_;
};

// The words of a text, lower case, without diacritics: "Praha-Smíchov" gives
// "praha" and "smichov". Letters outside the Latin alphabets stay as they are.
// Letters composed or not, and format marks, make no difference.
std::vector<std::string> FoldedWords(std::string_view typed);

}  // namespace trasomat::web
