#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace trasomat {

// One QApplication for all tests of a widget test program, on the offscreen
// platform unless the runner chose another.
class QtTestApplication final : public ::testing::Environment {
 public:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    application_ = std::make_unique<QApplication>(argc_, argv_);
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "Trasomat";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

inline ::testing::Environment* const kQtTestApplication = ::testing::AddGlobalTestEnvironment(new QtTestApplication);

}  // namespace trasomat
