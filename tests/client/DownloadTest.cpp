/*
 * Tests DownloadToFile against a fake loopback server. A body must replace the file whole, the
 * URL's bytes must reach the request line unchanged, and a download with no server or with a URL
 * that is no HTTP URL must return false.
 */
#include "Download.h"

#include <gtest/gtest.h>

#include <QFile>

#include "ClientTestSupport.h"
#include "FakeServer.h"
#include "LoopbackClient.h"

namespace dotaznik {

namespace {

QByteArray FileBytes(const QString& name) {
  QFile file(name);
  // A marker instead of bytes, so a missing file shows in a failed comparison rather than looking
  // empty.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void WriteFile(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class DownloadTest : public testing::Test {
 protected:
  // Only concatenates bytes; nothing here escapes the target.
  QByteArray Url(int port, const QByteArray& target) { return "http://127.0.0.1:" + QByteArray::number(port) + target; }

  trasomat::TemporaryWorkingDirectory directory_;
  const QString file_ = QStringLiteral("temp.xml");
};

TEST_F(DownloadTest, StoresTheBodyReplacingTheFile) {
  trasomat::FakeServer server(trasomat::AnswerByPath({{"/SeznamStanic", "<SeznamStanic>\r\n</SeznamStanic>"}}));
  // Longer than the new body, so any leftover tail would show in the comparison.
  WriteFile(file_, "an older and much longer answer that must not survive");
  ASSERT_TRUE(DownloadToFile(Url(server.GetPort(), "/SeznamStanic"), file_));
  EXPECT_EQ(FileBytes(file_), QByteArray("<SeznamStanic>\r\n</SeznamStanic>\r\n"));
}

TEST_F(DownloadTest, SendsTheUrlsBytesUnchanged) {
  trasomat::FakeServer server(trasomat::AnswerByPath({{"/NajdiSpojeni", "<Spojeni>\r\n</Spojeni>"}}));
  // Mixes Windows-1250 bytes, an existing percent escape and characters often escaped in URLs; all
  // must appear verbatim on the request line.
  const QByteArray target =
      "/NajdiSpojeni?odkud=P\xF8\xED"
      "bram+hl.n.&kam=%41&pres=a\"<>|^`{}&";
  ASSERT_TRUE(DownloadToFile(Url(server.GetPort(), target), file_));
  ASSERT_EQ(server.GetRequestLines().size(), 1U);
  EXPECT_EQ(server.GetRequestLines()[0], ("GET " + target + " HTTP/1.1").toStdString());
}

TEST_F(DownloadTest, FailsWithoutAServerAndLeavesTheFileAlone) {
  WriteFile(file_, "previous answer");
  // Checks that the file keeps its previous bytes when no server answers.
  EXPECT_FALSE(DownloadToFile(Url(trasomat::UnusedLoopbackPort(), "/SeznamStanic"), file_));
  EXPECT_EQ(FileBytes(file_), QByteArray("previous answer"));
}

TEST_F(DownloadTest, FailsOnAUrlThatIsNoHttpUrl) {
  // A blank in the host, an empty host and a non-HTTP scheme must each be refused.
  for (const QByteArray& url : {QByteArray("http://local host:80/SeznamStanic"), QByteArray("http://:80/SeznamStanic"),
                                QByteArray("file:///etc/passwd")}) {
    EXPECT_FALSE(DownloadToFile(url, file_)) << url.constData();
  }
}

}  // namespace

}  // namespace dotaznik
