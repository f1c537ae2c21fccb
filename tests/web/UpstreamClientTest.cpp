/*
 * Tests UpstreamClient: how SearchTarget builds a query, and what outcome and body each kind of
 * upstream gives. The upstreams are a scripted FakeServer, a real server on the sample timetable,
 * no server, a silent one, a slow one, a proxy's answers, and answers at and beyond
 * kLargestAnswer. A failure to connect or to finish in time is kUnreachable, a non-200 status is
 * kHttpError, and too large a body is kTooLarge.
 */
#include "UpstreamClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "FakeServer.h"
#include "LoopbackClient.h"
#include "TrasomatServer.h"

namespace trasomat::web {

namespace {

constexpr std::chrono::seconds kTimeout{5};

// The fields in order are from, to, via, departure, changes and count. They are written as odkud,
// kam, odjezd, prestupy, spojeni, then pres. Empty fields are left out and every pair ends with
// "&". Only spaces become "+"; Windows-1250 bytes and "%" pass as they are.
TEST(UpstreamClientTest, BuildsTheSearchAsTheDesktopClientDoes) {
  const struct {
    UpstreamSearch search;
    const char* target;
  } kCases[] = {
      {{"Plzen hl.n.", "Praha hl.n.", "", "", "4", "5"},
       "/NajdiSpojeni?odkud=Plzen+hl.n.&kam=Praha+hl.n.&prestupy=4&spojeni=5&"},
      {{"Ho\xF8ovice", "Kr\xE1l\xF9v Dv\xF9r", "Zdice", "7:05", "0", "1"},
       "/NajdiSpojeni?odkud=Ho\xF8ovice&kam=Kr\xE1l\xF9v+Dv\xF9r&odjezd=7:05&prestupy=0&spojeni=1&pres=Zdice&"},
      {{"A%41", "B", "", "", "", ""}, "/NajdiSpojeni?odkud=A%41&kam=B&"},
      {{}, "/NajdiSpojeni?"},
  };
  for (const auto& c : kCases) EXPECT_EQ(SearchTarget(c.search), c.target);
}

TEST(UpstreamClientTest, SendsTheBytesUnencoded) {
  FakeServer fake(AnswerWith("HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n<Spojeni>\r\n</Spojeni>\r\n"));
  const UpstreamClient client("127.0.0.1", fake.GetPort(), kTimeout);
  // The request line goes out as HTTP/1.1 even though the fake answers with HTTP/1.0.
  const UpstreamReply reply = client.FindJourneys({"Ho\xF8ovice", "Praha hl.n.", "", "6:00", "4", "5"});
  EXPECT_EQ(reply.outcome, UpstreamReply::Outcome::kDocument);
  EXPECT_EQ(reply.body, "<Spojeni>\r\n</Spojeni>\r\n");
  ASSERT_EQ(fake.GetRequestHeads().size(), 1u);
  const std::string head = fake.GetRequestHeads()[0];
  EXPECT_EQ(head.substr(0, head.find("\r\n")),
            "GET /NajdiSpojeni?odkud=Ho\xF8ovice&kam=Praha+hl.n.&odjezd=6:00&prestupy=4&spojeni=5& HTTP/1.1");
}

TEST(UpstreamClientTest, FetchesFromARealServer) {
  TrasomatServer server(SampleTimetable());
  const UpstreamClient client("127.0.0.1", server.GetPort(), kTimeout);

  const UpstreamReply stations = client.FetchStationList();
  EXPECT_EQ(stations.outcome, UpstreamReply::Outcome::kDocument);
  // rfind(..., 0) returning 0 means the body begins with that text.
  EXPECT_EQ(stations.body.rfind("<SeznamStanic>\r\n  <Stanice>Beroun</Stanice>\r\n", 0), 0u);
  EXPECT_NE(stations.body.find("<Stanice>Ho\xF8ovice</Stanice>"), std::string::npos);

  const UpstreamReply journeys = client.FindJourneys({"Ho\xF8ovice", "Praha hl.n.", "", "7:00", "0", "1"});
  EXPECT_EQ(journeys.outcome, UpstreamReply::Outcome::kDocument);
  EXPECT_NE(journeys.body.find("<Stanice prijezd=\"07:32\" odjezd=\"07:33\">Ho\xF8ovice</Stanice>"), std::string::npos)
      << journeys.body;

  // A refused search still comes back as a body carrying the server's error element.
  const UpstreamReply refused = client.FindJourneys({"Nikde", "Praha hl.n.", "", "", "", ""});
  EXPECT_EQ(refused.body, "<Chyba>Parametr odkud \"Nikde\" neodpovida zadne stanici!</Chyba>\r\n");
}

TEST(UpstreamClientTest, NoServerIsUnreachable) {
  // Nothing listens on that port, so the connection is refused.
  const UpstreamClient client("127.0.0.1", UnusedLoopbackPort(), kTimeout);
  EXPECT_EQ(client.FetchStationList().outcome, UpstreamReply::Outcome::kUnreachable);
}

TEST(UpstreamClientTest, ASilentServerIsUnreachableAfterTheTimeout) {
  FakeServer silent(Silence());
  const UpstreamClient client("127.0.0.1", silent.GetPort(), std::chrono::seconds(1));
  EXPECT_EQ(client.FetchStationList().outcome, UpstreamReply::Outcome::kUnreachable);
}

// A server that answers a byte at a time, 100 ms apart: each wait for the
// next byte is short, the whole answer would take 6 s.
class TricklingServer {
 public:
  // 60 bytes sent 100 ms apart take 6 s in all, well over the client's 1 s timeout.
  static constexpr int kBytes = 60;

  // Listens on a system-chosen loopback port and serves a single connection on its own thread.
  TricklingServer() : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address = LoopbackAddress(0);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Trickle(); });
  }
  // Joins before closing the listener, which the thread still polls and accepts on.
  ~TricklingServer() {
    thread_.join();
    close(listener_);
  }
  int GetPort() const { return port_; }
  // How many bytes went out before the client closed the connection.
  int GetBytesSent() const { return sent_; }

 private:
  void Trickle() {
    pollfd waiting{listener_, POLLIN, 0};
    // Gives up after 5 s without a client, so the destructor's join cannot hang.
    if (poll(&waiting, 1, 5000) != 1) return;
    const int connection = accept(listener_, nullptr, nullptr);
    const std::string answer = "HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n" + std::string(kBytes, ' ');
    // sent_ is atomic because the test reads it while this thread may still run. MSG_NOSIGNAL
    // keeps sending on a connection the client has closed from raising SIGPIPE; the failed send
    // ends the loop instead.
    for (sent_ = 0; sent_ < kBytes; ++sent_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (send(connection, &answer[sent_], 1, MSG_NOSIGNAL) != 1) break;
    }
    close(connection);
  }

  int listener_;
  int port_ = 0;
  std::atomic<int> sent_{0};
  std::thread thread_;
};

// With a 1 s bound the client stops after about 10 bytes. A count under 60 shows the timeout
// covers the whole exchange, not only each wait for a read.
TEST(UpstreamClientTest, TheTimeoutBoundsTheWholeExchange) {
  TricklingServer trickling;
  const UpstreamClient client("127.0.0.1", trickling.GetPort(), std::chrono::seconds(1));
  EXPECT_EQ(client.FetchStationList().outcome, UpstreamReply::Outcome::kUnreachable);
  EXPECT_LT(trickling.GetBytesSent(), TricklingServer::kBytes) << "the client waited for the whole answer";
}

// A proxy's 502 is kHttpError. The chunked body is put back together from chunks of 8, 5 and 0x0a
// bytes, 23 in all, with the chunk sizes removed.
TEST(UpstreamClientTest, AProxyInFrontIsUnderstood) {
  // nginx answers a failed upstream with its own status, and passes a
  // document on in chunks.
  FakeServer failing(AnswerWith("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 5\r\nConnection: close\r\n\r\nerror"));
  EXPECT_EQ(UpstreamClient("127.0.0.1", failing.GetPort(), kTimeout).FetchStationList().outcome,
            UpstreamReply::Outcome::kHttpError);

  FakeServer chunked(
      AnswerWith("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                 "8\r\n<Spojeni\r\n5\r\n>\r\n</\r\na\r\nSpojeni>\r\n\r\n0\r\n\r\n"));
  const UpstreamReply reply = UpstreamClient("127.0.0.1", chunked.GetPort(), kTimeout).FetchStationList();
  EXPECT_EQ(reply.outcome, UpstreamReply::Outcome::kDocument);
  EXPECT_EQ(reply.body, "<Spojeni>\r\n</Spojeni>\r\n");
}

// The limit counts the body, not the head: exactly kLargestAnswer bytes pass. Going over by the
// document's 23 bytes gives kTooLarge and an empty body.
TEST(UpstreamClientTest, StopsReadingAtTheLimit) {
  const std::string head = "HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n";
  const std::string document = "<Spojeni>\r\n</Spojeni>\r\n";
  FakeServer upstream(AnswerWith(head + document + std::string(kLargestAnswer - document.size(), ' ')));
  const UpstreamClient client("127.0.0.1", upstream.GetPort(), kTimeout);
  const UpstreamReply atTheLimit = client.FetchStationList();
  EXPECT_EQ(atTheLimit.outcome, UpstreamReply::Outcome::kDocument);
  EXPECT_EQ(atTheLimit.body.size(), kLargestAnswer);

  // The same client asks again and gets the fake's new answer.
  upstream.SetAnswer(AnswerWith(head + document + std::string(kLargestAnswer, ' ')));
  const UpstreamReply beyond = client.FetchStationList();
  EXPECT_EQ(beyond.outcome, UpstreamReply::Outcome::kTooLarge);
  EXPECT_TRUE(beyond.body.empty());
}

}  // namespace

}  // namespace trasomat::web
