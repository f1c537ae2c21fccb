/*
 * Tests the console settings dialog by feeding it text from a string stream and checking the
 * settings and output it leaves behind. RunConsoleSettings gives Run its own copy of the settings
 * and returns that copy with the confirmation and the written text. Without a terminal the values
 * are only shown and count as confirmed. At a terminal the path is asked before the port, an empty
 * answer keeps a field, and end of input cancels.
 */
#include "shell/console/ConsoleSettings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Utf8Literal.h"

namespace trasomat {

namespace {

struct Outcome {
  bool confirmed;
  ServerSettings settings;
  std::string output;
};

// The settings are taken by value, so each call lets Run edit its own copy, which is then returned
// as edited.
Outcome RunConsoleSettings(const std::string& input, bool interactive, ServerSettings settings = {80, "Trasomat.xml"}) {
  std::istringstream in(input);
  std::ostringstream out;
  const bool confirmed = ConsoleSettings(in, out, interactive).Run(settings);
  return {confirmed, settings, out.str()};
}

TEST(ConsoleSettingsTest, WithoutTerminalShowsValuesAndTakesThemAsConfirmed) {
  // 9999 would answer the port prompt, but without a terminal it is not taken, so 8080 stays.
  const Outcome outcome = RunConsoleSettings("9999\n", false, {8080, "Jízdní řády.xml"});
  EXPECT_TRUE(outcome.confirmed);
  EXPECT_EQ(outcome.settings.port, 8080);
  EXPECT_EQ(outcome.settings.timetablePath, "Jízdní řády.xml");
  EXPECT_EQ(outcome.output, Utf8(u8"Nastavení Trasomatu\n"
                                 u8" Jízdní řády: Jízdní řády.xml\n"
                                 u8"Port serveru: 8080\n"));
}

TEST(ConsoleSettingsTest, AtTerminalAnswersEditOrKeepTheFields) {
  const struct {
    const char* name;
    std::string input;
    int port;
    std::string path;
  } cases[] = {
      {"both kept", "\n\n", 80, "Trasomat.xml"},
      {"both typed", Utf8(u8"Řády 2.xml\n 8080 \n"), 8080, "Řády 2.xml"},
      {"path kept, negative port", "\n-5\n", -5, "Trasomat.xml"},
      {"port typed after a refused one", "\n80a\n\t81\n", 81, "Trasomat.xml"},
      {"refused port, then kept", "\nx\n\n", 80, "Trasomat.xml"},
      {"blanks kept in the path", "  a b  \n\n", 80, "  a b  "},
  };
  // Each input answers the path prompt first, then the port; a refused port such as 80a or x is
  // asked again, blanks around a port are skipped, and blanks in a path are kept.
  for (const auto& c : cases) {
    const Outcome outcome = RunConsoleSettings(c.input, true);
    EXPECT_TRUE(outcome.confirmed) << c.name;
    EXPECT_EQ(outcome.settings.port, c.port) << c.name;
    EXPECT_EQ(outcome.settings.timetablePath, c.path) << c.name;
  }
}

TEST(ConsoleSettingsTest, RefusedPortShowsMessageAndAsksAgainWithOldValue) {
  // The empty line keeps the path, 80a is refused, and 90 answers the repeated prompt.
  const Outcome outcome = RunConsoleSettings("\n80a\n90\n", true);
  EXPECT_EQ(outcome.settings.port, 90);
  const std::string message = "Please enter an integer.\n";
  const std::size_t at = outcome.output.find(message);
  ASSERT_NE(at, std::string::npos) << outcome.output;
  // The prompt repeated after the message still offers 80, because the refused answer changed
  // nothing.
  EXPECT_NE(outcome.output.find(Utf8(u8"Port serveru: [80] "), at), std::string::npos) << outcome.output;
}

TEST(ConsoleSettingsTest, ShowsCurrentValuesInPrompts) {
  const Outcome outcome = RunConsoleSettings("\n\n", true, {8080, "ř.xml"});
  EXPECT_NE(outcome.output.find(Utf8(u8" Jízdní řády: [ř.xml] ")), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find(Utf8(u8"Port serveru: [8080] ")), std::string::npos) << outcome.output;
}

TEST(ConsoleSettingsTest, EndOfInputCancels) {
  // Input that ends before the port is answered cancels, even after a path was typed or a port
  // refused.
  for (const std::string input : {"", "new.xml\n", "new.xml\n80a\n"}) {
    const Outcome outcome = RunConsoleSettings(input, true);
    EXPECT_FALSE(outcome.confirmed) << '"' << input << '"';
  }
}

}  // namespace

}  // namespace trasomat
