// The Dotaznik program itself, started where no display answers.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <optional>
#include <string>

#include "UnusedXDisplay.h"

namespace dotaznik {

namespace {

// Runs the built program at DOTAZNIK_PROGRAM twice with every display variable removed: once with
// DISPLAY naming an X display nobody serves, and once with no display set at all.
TEST(ProgramStartTest, WithoutADisplaySaysSoAndEndsWithStatusOne) {
  const std::string deadX = trasomat::UnusedXDisplay();
  const struct {
    std::optional<std::string> display;
    std::string message;
  } cases[] = {
      // Left over from an ended session, after ssh or in tmux.
      {deadX, "Dotaznik potřebuje grafické prostředí, ale displej " + deadX + " není dostupný.\n"},
      {std::nullopt, "Dotaznik potřebuje grafické prostředí, ale není nastaven DISPLAY ani WAYLAND_DISPLAY.\n"},
  };
  for (const auto& c : cases) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is removed as well, so a platform chosen for the test run cannot change how
    // the program starts.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    if (c.display) environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(*c.display));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(DOTAZNIK_PROGRAM), {});
    // The program gets 10 seconds to end. A hang fails the test here instead of blocking the run.
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    // The whole standard-error text is compared exactly, including the display name and the final
    // newline. Nothing may go to standard output.
    EXPECT_EQ(program.readAllStandardError().toStdString(), c.message);
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
  }
}

}  // namespace

}  // namespace dotaznik
