/*
 * Checks LoadSettingsFile and SaveSettingsFile on a file named kSettingsFileName in a fresh
 * temporary working directory for each test. Loading reads only the first line: the port from its
 * start, and everything after the first blank as the path. A file that cannot be opened gives port
 * 80 and Trasomat.xml. Saving writes a single line with no line end, and loading reads it back
 * unchanged.
 */
#include "shell/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TemporaryWorkingDirectory.h"
#include "TestFiles.h"

namespace trasomat {

namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  // Each test gets its own working directory, and the relative kSettingsFileName resolves inside
  // it.
  TemporaryWorkingDirectory directory_;
};

struct FileCase {
  const char* name;
  std::string content;
  int port;
  std::string path;
};

TEST_F(SettingsFileTest, ReadsPortAndPathFromFirstLine) {
  // Worked cases: "8080" has no blank, so the whole line is also the path; " 81x b.xml" splits at
  // its leading blank, so the path is "81x b.xml" while the port still reads 81; a CR is dropped
  // only when it directly precedes an LF; "99999999999" saturates at 2147483647; an empty first
  // line gives 0 and an empty path even though line two holds settings.
  const FileCase cases[] = {
      {"plain", "8080 Trasomat.xml", 8080, "Trasomat.xml"},
      {"path with blanks, CR LF", "8080 C:/Jízdní řády/můj soubor.xml\r\n", 8080, "C:/Jízdní řády/můj soubor.xml"},
      {"LF only", "81 a.xml\n", 81, "a.xml"},
      {"no blank: the whole line is the path", "8080", 8080, "8080"},
      {"leading blank", " 81x b.xml", 81, "81x b.xml"},
      {"further lines ignored", "90 first.xml\r\n91 second.xml\r\n", 90, "first.xml"},
      {"empty file", "", 0, ""},
      {"no digits", "abc d.xml", 0, "d.xml"},
      {"sign", "-5 e.xml", -5, "e.xml"},
      {"leading tab then blank", "\t7 f.xml", 7, "f.xml"},
      {"only the first blank separates", "1  two  blanks ", 1, " two  blanks "},
      {"CR not before LF stays in the path", "2 g.xml\r", 2, "g.xml\r"},
      {"overflow saturates", "99999999999 h.xml", 2147483647, "h.xml"},
      {"empty first line", "\n80 i.xml", 0, ""},
  };
  for (const FileCase& c : cases) {
    WriteFile(kSettingsFileName, c.content);
    const ServerSettings settings = LoadSettingsFile(kSettingsFileName);
    EXPECT_EQ(settings.port, c.port) << c.name;
    EXPECT_EQ(settings.timetablePath, c.path) << c.name;
  }
}

TEST_F(SettingsFileTest, FileThatCannotBeOpenedGivesDefaults) {
  const struct {
    const char* name;
    bool directory;
  } cases[] = {{"no file", false}, {"a directory of that name", true}};
  for (const auto& c : cases) {
    // A directory with the file's name cannot be opened as a file, so it falls back to the
    // defaults just as a missing file does.
    if (c.directory) std::filesystem::create_directory(kSettingsFileName);
    const ServerSettings settings = LoadSettingsFile(kSettingsFileName);
    EXPECT_EQ(settings.port, 80) << c.name;
    EXPECT_EQ(settings.timetablePath, "Trasomat.xml") << c.name;
  }
}

TEST_F(SettingsFileTest, WritesOneLineWithoutLineEnd) {
  // The separating blank is written even for an empty path ("0 "), and ports outside 0 to 65535
  // are written as they stand.
  const struct {
    ServerSettings settings;
    std::string content;
  } cases[] = {
      {{80, "Trasomat.xml"}, "80 Trasomat.xml"},
      {{-5, "a b.xml"}, "-5 a b.xml"},
      {{0, ""}, "0 "},
      {{65536, "Řády.xml"}, "65536 Řády.xml"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SaveSettingsFile(kSettingsFileName, c.settings));
    EXPECT_EQ(ReadFile(kSettingsFileName), c.content);
    const ServerSettings back = LoadSettingsFile(kSettingsFileName);
    EXPECT_EQ(back.port, c.settings.port);
    EXPECT_EQ(back.timetablePath, c.settings.timetablePath);
  }
}

TEST_F(SettingsFileTest, WritingReplacesFurtherLines) {
  WriteFile(kSettingsFileName, "90 first.xml\r\n91 second.xml\r\n");
  // Loading keeps only the first line, so saving what was loaded drops every further line.
  ASSERT_TRUE(SaveSettingsFile(kSettingsFileName, LoadSettingsFile(kSettingsFileName)));
  EXPECT_EQ(ReadFile(kSettingsFileName), "90 first.xml");
}

TEST_F(SettingsFileTest, WritingFailsWhenFileCannotBeOpened) {
  std::filesystem::create_directory(kSettingsFileName);
  EXPECT_FALSE(SaveSettingsFile(kSettingsFileName, {80, "Trasomat.xml"}));
}

}  // namespace

}  // namespace trasomat
