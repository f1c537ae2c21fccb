/*
 * Tests Result, which holds either a value or an error passed through Fail. The cases cover an int
 * value, a std::string that is a value unless wrapped by Fail, a custom error type, a move-only
 * value, and a void form that reports only success.
 */
#include "common/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace trasomat {

namespace {

// Odd numbers fail and even ones are halved: Half(7) carries the error, and Half(8) converts the
// plain return of 4 into a successful Result.
Result<int> Half(int number) {
  if (number % 2 != 0) return Fail("liché číslo");
  return number / 2;
}

struct Status {
  int code;
  std::string message;
};

TEST(Result, HoldsTheValueOrWhyItFailed) {
  Result<int> half = Half(8);
  ASSERT_TRUE(half.IsOk());
  EXPECT_EQ(*half, 4);

  Result<int> odd = Half(7);
  ASSERT_FALSE(odd);
  EXPECT_EQ(odd.GetError(), "liché číslo");
}

TEST(Result, AValueOfTheErrorsTypeIsAValue) {
  Result<std::string> text = std::string("text");
  EXPECT_TRUE(text.IsOk());
  // The same std::string is a value when returned directly and becomes an error only when wrapped
  // by Fail.
  Result<std::string> failed = Fail(std::string("text"));
  EXPECT_FALSE(failed.IsOk());
  EXPECT_EQ(failed.GetError(), "text");
}

TEST(Result, CarriesAnErrorOfItsOwnTypeAndValuesThatOnlyMove) {
  Result<std::unique_ptr<int>, Status> moved = std::make_unique<int>(3);
  // GetValue is called on an rvalue, so the unique_ptr can move out of the Result.
  std::unique_ptr<int> taken = std::move(moved).GetValue();
  EXPECT_EQ(*taken, 3);

  Result<std::unique_ptr<int>, Status> refused = Fail(Status{400, "špatně"});
  EXPECT_EQ(refused.GetError().code, 400);
}

TEST(Result, WithoutAValueTellsOnlySuccess) {
  // A default-constructed Result<void> counts as success.
  Result<void> done;
  EXPECT_TRUE(done.IsOk());
  Result<void> failed = Fail("nelze");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.GetError(), "nelze");
}

}  // namespace

}  // namespace trasomat
