#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "TemporaryWorkingDirectory.h"

// Every program of the project answers --help and --version as programs on
// Debian do, and refuses an option it does not know, before it does anything
// else: no settings file written, no server started, no feed read.

namespace trasomat {

namespace {

struct Program {
  const char* path;
  const char* name;
  const char* usageStart;  // the first line of the usage begins so, in the program's language
};

const Program kPrograms[] = {
    {TRASOMAT_PROGRAM, "Trasomat", "Použití: Trasomat "},
    {TRASOMAT_SERVER, "trasomat-server", "Použití: trasomat-server "},
    {TRASOMAT_QUERY, "trasomat-query", "usage: trasomat-query "},
    {TRASOMAT_GTFS, "trasomat-gtfs", "usage: trasomat-gtfs "},
#ifdef TRASOMAT_WEB
    {TRASOMAT_WEB, "trasomat-web", "usage: trasomat-web "},
#endif
};

struct ProgramRun {
  std::optional<int> exitStatus;  // nothing when the program did not end by itself in time
  std::vector<std::string> output;
  std::vector<std::string> errors;
  bool wroteFiles;  // anything left in its working directory
};

std::vector<std::string> ReadLines(ProgramProcess& program, bool errors) {
  std::vector<std::string> lines;
  constexpr size_t kMostLines = 100;
  while (lines.size() < kMostLines) {
    std::optional<std::string> line = errors ? program.ReadErrorLine(std::chrono::milliseconds(500))
                                             : program.ReadOutputLine(std::chrono::milliseconds(500));
    if (!line) break;
    lines.push_back(std::move(*line));
  }
  return lines;
}

ProgramRun RunProgram(const Program& program, const std::vector<std::string>& arguments) {
  const TemporaryWorkingDirectory directory;
  ProgramProcess process(program.path, directory.Path().string(), {}, arguments);
  ProgramRun run;
  run.exitStatus = process.WaitForEnd();
  run.output = ReadLines(process, false);
  run.errors = ReadLines(process, true);
  run.wroteFiles = !std::filesystem::is_empty(directory.Path());
  return run;
}

int ExitCode(const ProgramRun& run) {
  return run.exitStatus && WIFEXITED(*run.exitStatus) ? WEXITSTATUS(*run.exitStatus) : -1;
}

TEST(ProgramOptions, HelpPrintsTheUsageOnStandardOutputAndDoesNothingElse) {
  for (const Program& program : kPrograms) {
    for (const char* option : {"--help", "-h"}) {
      const ProgramRun run = RunProgram(program, {option});
      EXPECT_EQ(ExitCode(run), 0) << program.name << " " << option;
      ASSERT_FALSE(run.output.empty()) << program.name << " " << option;
      EXPECT_TRUE(run.output[0].starts_with(program.usageStart)) << run.output[0];
      EXPECT_TRUE(run.errors.empty()) << program.name << ": " << run.errors[0];
      EXPECT_FALSE(run.wroteFiles) << program.name << " " << option;
    }
  }
}

TEST(ProgramOptions, VersionPrintsTheNameAndTheVersionOfTheProject) {
  for (const Program& program : kPrograms) {
    // Among other arguments too: it is answered before they are read.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"}, std::vector<std::string>{"--version", "--no-such-option"}}) {
      const ProgramRun run = RunProgram(program, arguments);
      EXPECT_EQ(ExitCode(run), 0) << program.name;
      EXPECT_EQ(run.output, std::vector<std::string>{std::string(program.name) + " " + TRASOMAT_VERSION});
      EXPECT_TRUE(run.errors.empty()) << program.name << ": " << run.errors[0];
      EXPECT_FALSE(run.wroteFiles) << program.name;
    }
  }
}

TEST(ProgramOptions, UnknownOptionIsOneLineOnStandardErrorAndStatus2) {
  for (const Program& program : kPrograms) {
    const ProgramRun run = RunProgram(program, {"--no-such-option"});
    EXPECT_EQ(ExitCode(run), 2) << program.name;
    EXPECT_TRUE(run.output.empty()) << program.name << ": " << run.output[0];
    ASSERT_EQ(run.errors.size(), 1u) << program.name;
    EXPECT_TRUE(run.errors[0].starts_with(std::string(program.name) + ": ")) << run.errors[0];
    EXPECT_NE(run.errors[0].find("--no-such-option"), std::string::npos) << run.errors[0];
    EXPECT_FALSE(run.wroteFiles) << program.name;
  }
}

}  // namespace

}  // namespace trasomat
