// The station list against a server that stops answering: one fetch at a
// time, the kept list meanwhile, and no new fetch right after a failure.

#include "StationCache.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "FakeServer.h"

namespace trasomat::web {

namespace {

constexpr std::chrono::seconds kTimeout{1};
constexpr std::chrono::hours kLong{1};  // longer than any test runs
constexpr int kAskers = 24;

FakeServer::Answer StationList() {
  return AnswerByPath(
      {{"/SeznamStanic",
        "<SeznamStanic>\r\n  <Stanice>Beroun</Stanice>\r\n  <Stanice>Zdice</Stanice>\r\n</SeznamStanic>"}});
}

// What each of many who ask at once gets.
std::vector<Result<Stations, Failure>> AskAtOnce(StationCache& cache) {
  std::vector<std::future<Result<Stations, Failure>>> asked;
  for (int asker = 0; asker < kAskers; ++asker)
    asked.push_back(std::async(std::launch::async, [&] { return cache.Get(); }));
  std::vector<Result<Stations, Failure>> answers;
  for (auto& answer : asked) answers.push_back(answer.get());
  return answers;
}

TEST(StationCacheTest, ASilentServerIsAskedOnceForAll) {
  FakeServer silent(Silence());
  const UpstreamClient upstream("127.0.0.1", silent.GetPort(), kTimeout);
  StationCache cache(upstream, kLong, kLong);
  for (const Result<Stations, Failure>& answer : AskAtOnce(cache)) {
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.GetError().status, kBadGateway);
  }
  // Right after the failure the failure is the answer, without asking.
  EXPECT_FALSE(cache.Get());
  EXPECT_EQ(silent.GetRequestHeads().size(), 1u);
}

TEST(StationCacheTest, TheKeptListServesWhileTheServerIsSilent) {
  FakeServer upstream(StationList());
  const UpstreamClient client("127.0.0.1", upstream.GetPort(), kTimeout);
  StationCache cache(client, kLong, kLong);
  const Result<Stations, Failure> first = cache.Get();
  ASSERT_TRUE(first);

  upstream.SetAnswer(Silence());
  cache.Forget();
  for (const Result<Stations, Failure>& answer : AskAtOnce(cache)) {
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, *first);
  }
  EXPECT_TRUE(cache.Get());
  EXPECT_EQ(upstream.GetRequestHeads().size(), 2u);
}

TEST(StationCacheTest, AFailureIsForgottenAfterTheRetryInterval) {
  FakeServer upstream(Silence());
  const UpstreamClient client("127.0.0.1", upstream.GetPort(), kTimeout);
  StationCache cache(client, kLong, std::chrono::seconds(0));
  EXPECT_FALSE(cache.Get());
  upstream.SetAnswer(StationList());
  const Result<Stations, Failure> fetched = cache.Get();
  ASSERT_TRUE(fetched);
  EXPECT_EQ((*fetched)->GetNames(), (std::vector<std::string>{"Beroun", "Zdice"}));
}

}  // namespace

}  // namespace trasomat::web
