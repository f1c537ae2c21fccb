/*
 * Tests LoadAnswerDocument by writing raw bytes to temp.xml in the test's own working directory,
 * then checking the parsed document. It covers Windows-1250 decoding, blanks between elements not
 * becoming children, text gathered from nested elements, and a null root element for malformed or
 * missing files.
 */
#include "AnswerDocument.h"

#include <gtest/gtest.h>

#include <QFile>

#include "ClientTestSupport.h"

namespace dotaznik {

namespace {

class AnswerDocumentTest : public testing::Test {
 protected:
  // Writes the bytes unconverted, so the loader sees exactly what a server sent; EXPECT rather
  // than ASSERT because gtest's ASSERT needs a void function.
  QDomDocument Load(const QByteArray& bytes) {
    QFile file(QStringLiteral("temp.xml"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    return LoadAnswerDocument(QStringLiteral("temp.xml"));
  }

  // Gives each test a directory of its own for temp.xml.
  trasomat::TemporaryWorkingDirectory directory_;
};

TEST_F(AnswerDocumentTest, ReadsTheServersBytesAsWindows1250) {
  const QDomDocument document =
      Load("<SeznamStanic>\r\n  <Stanice>Kr\xE1l\xF9v Dv\xF9r</Stanice>\r\n</SeznamStanic>\r\n");
  const QDomElement root = document.documentElement();
  EXPECT_EQ(root.nodeName(), QStringLiteral("SeznamStanic"));
  // The blanks and line ends between the elements are no children.
  ASSERT_EQ(root.childNodes().size(), 1);
  EXPECT_EQ(TextContent(root.firstChild()), QStringLiteral("Králův Dvůr"));
}

TEST_F(AnswerDocumentTest, TextContentOfAnElementGathersAllTextInside) {
  const QDomElement root = Load("<Chyba>Chybi <b>parametr</b> odkud</Chyba>").documentElement();
  EXPECT_EQ(TextContent(root), QStringLiteral("Chybi parametr odkud"));
  // The first child is only the text node before <b>.
  EXPECT_EQ(TextContent(root.firstChild()), QStringLiteral("Chybi "));
}

TEST_F(AnswerDocumentTest, NoRootElementWhenTheFileIsNoWellFormedXml) {
  for (const QByteArray& bytes : {QByteArray("<html><body>Not found</html>"), QByteArray(""), QByteArray("plain text"),
                                  QByteArray("<Stanice>A & B</Stanice>")}) {
    // The last case fails for its bare &.
    EXPECT_TRUE(Load(bytes).documentElement().isNull()) << bytes.constData();
  }
}

TEST_F(AnswerDocumentTest, NoRootElementWithoutAFile) {
  EXPECT_TRUE(LoadAnswerDocument(QStringLiteral("missing.xml")).documentElement().isNull());
}

}  // namespace

}  // namespace dotaznik
