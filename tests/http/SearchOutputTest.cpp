#include "http/SearchOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace trasomat {

namespace {

using namespace std::chrono_literals;

const std::string kPiece(SearchOutput::kPieceBytes, 'x');
constexpr int kPiecesAtTheLimit = SearchOutput::kMostWaitingBytes / SearchOutput::kPieceBytes;

// A worker that writes `pieces` pieces, counting those written, then finishes.
struct Writer {
  Writer(SearchOutput& output, int pieces)
      : thread([this, &output, pieces] {
          for (int i = 0; i < pieces; ++i) {
            if (!output.SendPiece(kPiece)) {
              refused = true;
              return;
            }
            ++written;
          }
          output.Finish();
        }) {}
  ~Writer() { thread.join(); }

  bool WaitUntilWritten(int count) const {
    for (int i = 0; i < 1000 && written < count; ++i) std::this_thread::sleep_for(10ms);
    return written == count;
  }

  std::atomic<int> written{0};
  std::atomic<bool> refused{false};
  std::thread thread;
};

// A peer that does not read holds its worker at the limit, not its whole answer.
TEST(SearchOutputTest, WorkerWaitsAtTheLimitUntilTheLoopTakesTheBytes) {
  SearchOutput output([] {});
  std::string taken;
  {
    Writer writer(output, 2 * kPiecesAtTheLimit);
    ASSERT_TRUE(writer.WaitUntilWritten(kPiecesAtTheLimit));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(writer.written, kPiecesAtTheLimit);

    std::string bytes;
    EXPECT_FALSE(output.TakeWaiting(bytes));
    EXPECT_EQ(bytes.size(), SearchOutput::kMostWaitingBytes);
    taken += bytes;
    ASSERT_TRUE(writer.WaitUntilWritten(2 * kPiecesAtTheLimit));
  }
  std::string rest;
  EXPECT_TRUE(output.TakeWaiting(rest));
  taken += rest;
  EXPECT_EQ(taken.size(), 2 * SearchOutput::kMostWaitingBytes);
}

// The loop abandons an answer whose peer took too long: the waiting worker
// goes on at once, and its search ends.
TEST(SearchOutputTest, AbandoningEndsTheWaitOfTheWorker) {
  SearchOutput output([] {});
  Writer writer(output, 2 * kPiecesAtTheLimit);
  ASSERT_TRUE(writer.WaitUntilWritten(kPiecesAtTheLimit));
  output.Abandon();
  writer.thread.join();
  writer.thread = std::thread([] {});
  EXPECT_TRUE(writer.refused);
  EXPECT_TRUE(output.IsAbandoned());
}

}  // namespace

}  // namespace trasomat
