/*
 * Runs scripts/install-deps.sh as a child process whose PATH holds only a bin directory. That
 * directory has links to the real bash and grep plus small scripts for id, dpkg-query, apt-get and
 * optionally sudo. The scripts report user 1000 and no installed package, and apt-get and sudo
 * only append their arguments to a calls file. RunAsPlainUser collects the exit status, standard
 * error and those calls. The tests expect the script to fail and print what to run as root when
 * there is no sudo, and to call apt-get through sudo when there is.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "ProgramProcess.h"
#include "TemporaryWorkingDirectory.h"

// scripts/install-deps.sh run by a plain user on a Debian where every package
// is missing, with and without sudo. Its PATH holds stand-ins that record what
// they were asked and install nothing.

namespace trasomat {

namespace {

const std::string kInstallDeps = TRASOMAT_SOURCE_DIR "/scripts/install-deps.sh";

// The 0755 mode makes the script executable, so the script under test can run it by name through
// PATH.
void WriteProgram(const std::filesystem::path& path, const std::string& script) {
  std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
  chmod(path.c_str(), 0755);
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct ScriptRun {
  int status = -1;
  std::string errors;  // standard error
  std::string calls;   // what apt-get, and sudo when there is one, were asked, a line each
};

ScriptRun RunAsPlainUser(bool withSudo) {
  const TemporaryWorkingDirectory directory;
  const std::filesystem::path bin = directory.Path() / "bin";
  std::filesystem::create_directory(bin);
  // Apart from these links, any external program the script calls must be one written below, or it
  // is not found.
  for (const char* tool : {"bash", "grep"})
    std::filesystem::create_symlink("/usr/bin/" + std::string(tool), bin / tool);
  const std::string calls = (directory.Path() / "calls").string();
  WriteProgram(bin / "id", "echo 1000");
  WriteProgram(bin / "dpkg-query", "exit 1");  // no package is installed
  // Appending with >> keeps every call, one line each, and the single quotes keep the path literal
  // for the shell.
  WriteProgram(bin / "apt-get", "echo \"apt-get $*\" >>'" + calls + "'");
  // This sudo only records its arguments and never runs them, so with sudo the calls file holds
  // only sudo lines.
  if (withSudo) WriteProgram(bin / "sudo", "echo \"sudo $*\" >>'" + calls + "'");

  ProgramProcess script(kInstallDeps, directory.Path().string(), {{"PATH", bin.string()}});
  ScriptRun run;
  // Reading stops after 20 lines or after 5 seconds without one, so a script that keeps writing or
  // hangs cannot stall the test.
  constexpr int kMostLines = 20;
  for (int i = 0; i < kMostLines; ++i) {
    const std::optional<std::string> line = script.ReadErrorLine(std::chrono::seconds(5));
    if (!line) break;
    run.errors += *line + "\n";
  }
  const std::optional<int> status = script.WaitForEnd();
  if (status && WIFEXITED(*status)) run.status = WEXITSTATUS(*status);
  // If nothing was called, the file was never created and ReadWhole yields an empty string, which
  // the no-sudo test expects.
  run.calls = ReadWhole(calls);
  return run;
}

TEST(InstallDeps, WithoutRootOrSudoSaysWhatToInstallAsRootAndFails) {
  const ScriptRun run = RunAsPlainUser(false);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.calls, "");
  EXPECT_NE(run.errors.find("there is no sudo"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("\n  cmake g++ make pkg-config libgtest-dev "), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("\n  apt-get update && apt-get install -y --no-install-recommends cmake g++ make "),
            std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find(" libzip-dev libcsv-dev libicu-dev dpkg-dev curl\n"), std::string::npos) << run.errors;
}

TEST(InstallDeps, WithSudoInstallsThroughIt) {
  const ScriptRun run = RunAsPlainUser(true);
  EXPECT_EQ(run.status, 0) << run.errors;
  // rfind from position 0 checks that the calls begin with this text: update first, then install,
  // both through sudo.
  EXPECT_EQ(run.calls.rfind("sudo apt-get update\nsudo apt-get install -y --no-install-recommends cmake g++ ", 0), 0u)
      << run.calls;
}

}  // namespace

}  // namespace trasomat
