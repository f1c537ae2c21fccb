#include "common/ServerErrors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trasomat {

namespace {

// A text as the server sends it (the end-to-end tests hold the same bytes)
// and the value it carries, none for a text that carries nothing.
struct ErrorCase {
  const ServerErrorFormat* format;
  std::string text;
  std::optional<std::string> value;
};

const std::vector<ErrorCase>& ServerTexts() {
  static const std::vector<ErrorCase> cases = {
      {&ServerErrors::kRequestLineTooLong, "Radek pozadavku je prilis dlouhy!", std::nullopt},
      {&ServerErrors::kRequestTooLate, "Pozadavek nebyl prijat vcas!", std::nullopt},
      {&ServerErrors::kMethodNotGet, "Ocekavane slovo GET nebylo nalezeno!", std::nullopt},
      {&ServerErrors::kUnsupportedProtocol, "Protokol HTTP/X neni podporovan!", "HTTP/X"},
      {&ServerErrors::kUnsupportedPath, "Nepodporovane url /Stanice!", "/Stanice"},
      {&ServerErrors::kUnknownParameter, "Neznamy parametr \"odkd\" v /NajdiSpojeni!", "odkd"},
      {&ServerErrors::kBadDepartureForm, "Odjezd \"25:99\" je ve spatnem formatu!", "25:99"},
      {&ServerErrors::kMissingFrom, "Chybi parametr odkud v /NajdiSpojeni!", std::nullopt},
      {&ServerErrors::kUnknownFrom, "Parametr odkud \"Plzen\" neodpovida zadne stanici!", "Plzen"},
      {&ServerErrors::kMissingTo, "Chybi parametr kam v /NajdiSpojeni!", std::nullopt},
      {&ServerErrors::kUnknownTo, "Parametr kam \"Brno hl.n.\" neodpovida zadne stanici!", "Brno hl.n."},
      {&ServerErrors::kUnknownVia, "Parametr pres \"Beroun\" neodpovida zadne stanici!", "Beroun"},
      {&ServerErrors::kDepartureOutOfRange, "Parametr odjezd je mimo rozsah!", std::nullopt},
      {&ServerErrors::kCountOutOfRange, "Parametr spojeni \"-1\" je mimo rozsah!", "-1"},
      {&ServerErrors::kCountAboveLimit, "Parametr spojeni \"1000000\" je vetsi nez 100!", "1000000"},
      {&ServerErrors::kTransfersOutOfRange, "Parametr prestupy \"-2\" je mimo rozsah!", "-2"},
      {&ServerErrors::kOverloaded, "Server je pretizen, zkuste to prosim pozdeji!", std::nullopt},
      // A name may hold quotation marks and even the text after it: the
      // value runs to the text's own end.
      {&ServerErrors::kUnknownTo, "Parametr kam \"A\" neodpovida zadne stanici! \"B\" neodpovida zadne stanici!",
       "A\" neodpovida zadne stanici! \"B"},
      {&ServerErrors::kUnknownFrom, "Parametr odkud \"\" neodpovida zadne stanici!", ""},
  };
  return cases;
}

TEST(ServerErrorsTest, EachFormatWritesTheServersTextAndReadsItsValueBack) {
  for (const ErrorCase& error : ServerTexts()) {
    SCOPED_TRACE(error.text);
    EXPECT_EQ(error.value ? error.format->Write(*error.value) : error.format->Write(), error.text);
    const std::optional<std::string_view> value = error.format->Match(error.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, error.value.value_or(""));
  }
}

TEST(ServerErrorsTest, TheTextOfOneErrorMatchesNoOtherFormat) {
  for (const ErrorCase& error : ServerTexts()) {
    for (const ErrorCase& other : ServerTexts()) {
      if (other.format == error.format) continue;
      EXPECT_FALSE(other.format->Match(error.text).has_value()) << error.text;
    }
  }
}

// A text with more before or after it, or cut short, is another text.
TEST(ServerErrorsTest, NoFormatMatchesATextLengthenedOrCut) {
  for (const ErrorCase& error : ServerTexts()) {
    for (const std::string& changed :
         {"x" + error.text, error.text + "x", error.text.substr(0, error.text.size() - 1), error.text.substr(1)}) {
      EXPECT_FALSE(error.format->Match(changed).has_value()) << changed;
    }
  }
}

// The refusal names the limit the server holds to.
TEST(ServerErrorsTest, CountAboveLimitNamesTheLimit) {
  EXPECT_TRUE(ServerErrors::kCountAboveLimit.Write("x").ends_with(
      " je vetsi nez " + std::to_string(ServerErrors::kMostJourneysPerSearch) + "!"));
}

}  // namespace

}  // namespace trasomat
