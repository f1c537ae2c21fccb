/*
 * Checks TakeToken against a table of cases: each call should return the text before the first
 * separator and leave in the string what follows that separator.
 */
#include "http/TakeToken.h"

#include <gtest/gtest.h>

namespace trasomat {

namespace {

struct TokenCase {
  std::string text;
  char separator;
  std::string token;
  std::string rest;
};

TEST(TakeTokenTest, CutsBeforeTheFirstSeparatorAndDropsIt) {
  // Only the given separator cuts. A second one stays in the rest, a leading one gives an empty
  // token, and a tab never cuts at ' '.
  const TokenCase cases[] = {
      {"GET / HTTP/1.0", ' ', "GET", "/ HTTP/1.0"},
      {"GET  /", ' ', "GET", " /"},
      {" GET", ' ', "", "GET"},
      {"GET ", ' ', "GET", ""},
      {"GET", ' ', "GET", ""},
      {"", ' ', "", ""},
      {"odjezd=7=30&kam=B", '=', "odjezd", "7=30&kam=B"},
      {"GET\t/", ' ', "GET\t/", ""},
  };
  for (const TokenCase& tokenCase : cases) {
    SCOPED_TRACE(tokenCase.text);
    std::string text = tokenCase.text;
    EXPECT_EQ(TakeToken(text, tokenCase.separator), tokenCase.token);
    EXPECT_EQ(text, tokenCase.rest);
  }
}

}  // namespace

}  // namespace trasomat
