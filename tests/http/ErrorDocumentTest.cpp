/*
 * Checks that MakeErrorDocument wraps its text in a Chyba element and escapes <, > and & (even
 * inside an existing entity), leaving quotes, non-ASCII letters and percent signs as they are.
 */
#include "http/ErrorDocument.h"

#include <gtest/gtest.h>

namespace trasomat {

namespace {

TEST(ErrorDocumentTest, WrapsTheTextAndEscapesMarkupOnly) {
  EXPECT_EQ(MakeErrorDocument("Nepodporovane url /x!"), "<Chyba>Nepodporovane url /x!</Chyba>");
  EXPECT_EQ(MakeErrorDocument("url /<b>&amp;\"'</b>"), "<Chyba>url /&lt;b&gt;&amp;amp;\"'&lt;/b&gt;</Chyba>");
  EXPECT_EQ(MakeErrorDocument("Příliš %C3 +"), "<Chyba>Příliš %C3 +</Chyba>");
  EXPECT_EQ(MakeErrorDocument(""), "<Chyba></Chyba>");
}

}  // namespace

}  // namespace trasomat
