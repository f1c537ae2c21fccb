#include <gtest/gtest.h>

#include "timetable/LinePatterns.h"

namespace trasomat {

namespace {

std::string Show(const std::optional<std::string_view>& capture) {
  return capture ? "[" + std::string(*capture) + "]" : "none";
}

std::string Show(const std::optional<StopLine>& stop) {
  if (!stop) return "none";
  return std::to_string(stop->arrival) + " " + std::to_string(stop->departure) + " " + Show(stop->name);
}

struct Case {
  const char* line;
  const char* expected;
};

TEST(LinePatterns, LineHeader) {
  const Case cases[] = {
      {"<Linka cislo=\"R 751\">", "[R 751]"},
      {"  \t<Linka cislo=\"1\" dopravce=\"CD\">", "[1]"},
      {"<Linkacislo=\"7\">", "[7]"},              // the blank in the pattern matches none too
      {"<Linka   cislo=\"12", "[12]"},            // the number runs to the end of the line
      {"<Linka cislo=\"\">", "none"},             // an empty number is no header
      {"<Linka typ=\"x\" cislo=\"1\">", "none"},  // cislo must come first
      {"<linka cislo=\"1\">", "none"},            // names are case-sensitive
      {"<Linka", "none"},
      {"x <Linka cislo=\"1\">", "none"},  // only the start of a line counts
  };
  for (const Case& c : cases) EXPECT_EQ(Show(MatchLineHeader(c.line)), c.expected) << c.line;
}

TEST(LinePatterns, StopNameOfFirstPass) {
  const Case cases[] = {
      {"<Stanice odjezd=\"7:05\">Plzen hl.n.</Stanice>", "[Plzen hl.n.]"},
      {"<Stanice >B </Stanice>", "[B ]"},               // a trailing blank belongs to the name
      {"<Stanice x>Praha", "[Praha]"},                  // no closing tag: the rest of the line
      {"<Stanice>A</Stanice>", "none"},                 // nothing between <Stanice and >
      {"<Stanice odjezd=\"7:05\"></Stanice>", "none"},  // no name
      {"<Stanice odjezd=\"7:05\">A &amp; B<", "[A &amp; B]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(MatchStopName(c.line)), c.expected) << c.line;
}

TEST(LinePatterns, StopLineOfSecondPass) {
  const Case cases[] = {
      {"  <Stanice prijezd=\"7:12\" odjezd=\"7:13\">B</Stanice>", "432 433 [B]"},
      {"<Stanice odjezd=\"07:05\">A</Stanice>", "-1 425 [A]"},
      {"<Stanice prijezd=\"7:20\">C</Stanice>", "440 -1 [C]"},
      {"<Stanice prijezd=\"7:20\"   >C", "440 -1 [C]"},                  // blanks after the arrival
      {"<Stanice prijezd=\"7:75\" odjezd=\"24:30\">D", "495 1470 [D]"},  // no range checks
      {"<Stanice prijezd=\" 7: 5\">E", "425 -1 [E]"},                    // %d skips white space
      {"<Stanice>F</Stanice>", "-1 -1 [F]"},
      {"<Stanice odjezd=\"7:13\" prijezd=\"7:12\">B", "-1 433 none"},  // wrong order
      {"<Stanice odjezd=\"7:13\" >B", "-1 433 none"},                  // no blank allowed before >
      {"<Stanice prijezd=\"7:x\">B", "-1 -1 none"},
      {"<Stanice odjezd=\"7:13\">", "-1 433 none"},  // empty name
      {"<Stanicex>G", "-1 -1 none"},
      {"<Poznamka>x", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(MatchStopLine(c.line)), c.expected) << c.line;
}

TEST(LinePatterns, Note) {
  const Case cases[] = {
      {"<Poznamka>Jede denně.</Poznamka>", "[Jede denně.]"},
      {"   <Poznamka> lůžkové vozy", "[ lůžkové vozy]"},
      {"<Poznamka></Poznamka>", "none"},
      {"<Poznamka>", "none"},
      {"<Poznamka >x", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(MatchNote(c.line)), c.expected) << c.line;
}

}  // namespace

}  // namespace trasomat
