// The program as a process: the log lines of a start, a second start that
// brings the first forward, Exit, and service mode through tovrencaller.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../SymbolTestSupport.h"
#include "PlannerApp.h"
#include "tovreninterface/TovrenInterface.h"

namespace {

using namespace plannertest;

std::string Program(const char* name) { return tvtest::BinaryDir() + "/bin/" + name; }

// Starts the program with the arguments; standard output goes to `out`.
pid_t Spawn(const std::vector<std::string>& arguments, const std::string& out,
            const std::vector<std::pair<std::string, std::string>>& environment = {}) {
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) dup2(fd, 1);
    setenv("TOVREN_DISPLAY", "headless", 1);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

int Wait(pid_t child) {
  int status = 0;
  for (int i = 0; i < 3000; ++i) {  // 30 s at the most
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -2;
}

// The planner's main window once it is up and its log holds `logged`. The
// window comes before the start lines are written, so a test that reads the
// log waits for the line it reads.
HWND AwaitPlanner(const std::string& log, const char* logged = "TOVREN Start") {
  for (int i = 0; i < 3000; ++i) {
    HWND hwnd = FindWindow("ClassTovrenQuenor", nullptr);
    if (hwnd && (log.empty() || tvtest::Slurp(log).find(logged) != std::string::npos)) return hwnd;
    usleep(10000);
  }
  return nullptr;
}

TEST(ProcessTest, StartLogsSecondStartEndsWithZeroAndExitStops) {
  const std::string main = MakeInstallation();
  const std::string log = main + "/Log/tovren.log";
  const std::string out = tvtest::Folder("out");
  const pid_t first = Spawn({Program("tovren"), "/noimage"}, out + "/first.txt");
  HWND window = AwaitPlanner(log, "/noimage");  // the command line follows the start line
  ASSERT_NE(window, nullptr);
  const pid_t second = Spawn({Program("tovren"), "/noimage", "/second"}, out + "/second.txt");
  EXPECT_EQ(Wait(second), 0);
  EXPECT_EQ(tvtest::Slurp(log).find("/second"), std::string::npos);  // it created nothing
  int status = 0;
  EXPECT_EQ(waitpid(first, &status, WNOHANG), 0);  // the first runs on
  PostMessage(window, WM_COMMAND, ID_APP_EXIT, 0);
  EXPECT_EQ(Wait(first), 0);
  EXPECT_NE(tvtest::Slurp(log).find("------------ TOVREN Stop -----------"), std::string::npos);
}

struct CallerRun {
  std::string output;
  int code;
  std::string log;
};

// No to the hand-back, then No to saving the project the input made.
constexpr const char* kNoToTheHandBack = "box:Vil du overta skapet=NO\nbox:Vil du lagre=NO\n";

// tovrencaller starts the planner in service mode 1; the test gives it the
// command (Exit unless told), and the questions are answered from the
// answers file.
CallerRun RunCaller(const std::vector<std::string>& options,
                    const std::function<void(const std::string& main)>& prepare = {},
                    const char* answerLines = kNoToTheHandBack, UINT command = ID_APP_EXIT) {
  const std::string main = MakeInstallation();
  if (prepare) prepare(main);
  const std::string exchange = tvtest::Folder("exchange");
  const std::string answers = tvtest::Folder("answers") + "/answers.txt";
  WriteFile(answers, answerLines);
  std::vector<std::string> arguments = {Program("tovrencaller"), "--folder", exchange, "--planner",
                                        Program("tovren"), "--timeout", "30"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), {"--", "/noimage"});
  const std::string out = exchange + "/../caller.txt";
  const pid_t caller = Spawn(arguments, out, {{"TOVREN_ANSWERS", answers}});
  HWND window = AwaitPlanner(main + "/Log/tovren.log");
  EXPECT_NE(window, nullptr);
  if (window) PostMessage(window, WM_COMMAND, command, 0);
  const int code = Wait(caller);
  return {tvtest::Slurp(out), code, LogOf(main)};
}

TEST(ProcessTest, ServiceModeNoToTheExitQuestionHandsTheCallerCodeOne) {
  const CallerRun run = RunCaller({});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.output.find("quit wparam=1\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("exit code=1\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("output records=0\n"), std::string::npos) << run.output;
}

TEST(ProcessTest, TheCallerNeverReportsTheOutputOfARunBefore) {
  const std::string exchange = tvtest::Folder("exchange");
  CTovrenMountInfoList old;
  CTovrenMountInfo info;
  info.m_strReference = "OLD";
  old.AddTail(info);
  ASSERT_TRUE(TovrenExchange::WriteOutputList((exchange + "/" + CTovrenInterface::OUTPUT_LIST_FILENAME).c_str(), old));
  WriteFile(exchange + "/" + CTovrenInterface::OUTPUT_TREE_FILENAME, "old");
  const std::string out = exchange + "/../caller.txt";
  const pid_t caller =
      Spawn({Program("tovrencaller"), "--folder", exchange, "--planner", "/bin/false", "--timeout", "5"}, out, {});
  Wait(caller);
  const std::string output = tvtest::Slurp(out);
  EXPECT_NE(output.find("output none\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("OLD"), std::string::npos) << output;
}

// The caller's own exit code: 2 for a timeout that is no whole number of
// seconds (it would end the planner at once), 124 when it had to end one.
TEST(ProcessTest, TheCallerRefusesABadTimeoutAndSaysWhenItEndedThePlanner) {
  const std::string exchange = tvtest::Folder("exchange");
  const std::string out = exchange + "/../caller.txt";
  for (const char* timeout : {"abc", "0", "5s"}) {
    const pid_t caller = Spawn({Program("tovrencaller"), "--folder", exchange, "--planner", "/bin/false",
                                "--timeout", timeout}, out, {});
    EXPECT_EQ(Wait(caller), 2) << timeout;
  }
  const std::string slow = exchange + "/../slow.sh";
  WriteFile(slow, "#!/bin/sh\nexec sleep 20\n");
  chmod(slow.c_str(), 0755);
  const pid_t caller =
      Spawn({Program("tovrencaller"), "--folder", exchange, "--planner", slow, "--timeout", "1"}, out, {});
  EXPECT_EQ(Wait(caller), 124);
  EXPECT_NE(tvtest::Slurp(out).find("timeout\n"), std::string::npos);
}

TEST(ProcessTest, ServiceModeWithClientWindowZeroPostsNothing) {
  const CallerRun run = RunCaller({"--clienthwnd", "0"});
  EXPECT_NE(run.output.find("quit none\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("exit code=1\n"), std::string::npos) << run.output;
}

// Service mode's project from the caller's input: the sample kit-list
// input builds its cabinet, the return-flag input reopens the project the
// exchange folder holds ("BrovanePictDir" + "Temp\\").
// The library is the test's own copy: the planner and its layout engine
// open it for writing, which a library of another test running at the same
// time would refuse.
void SampleProjectInstallation(const std::string& main) {
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibDBPath", CopyBuilt("symbols.bdb", "bib"));
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogDBPath", CopyBuilt("catalogue.db", "catalogue"));
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogUser", "zozazi");
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogPassword", "zozazi");
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BrovanePictDir", tvtest::Folder("brovane"));
  tvtest::Folder("brovane/Temp");
  std::filesystem::copy_file(tvtest::BinaryDir() + "/data/install/TovrenCatalog.ini", main + "/Data/TovrenCatalog.ini",
                             std::filesystem::copy_options::overwrite_existing);
}

TEST(ProcessTest, ServiceModeBuildsTheCabinetOfTheKitList) {
  const CallerRun run = RunCaller({"--input", tvtest::BinaryDir() + "/data/install/ServiceKits.txt"},
                                  SampleProjectInstallation);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.log.find("New document: FamilyID=1, ProjectName=Skap med sett"), std::string::npos) << run.log;
}

TEST(ProcessTest, ServiceModeWithTheReturnFlagReopensTheHandedBackProject) {
  const CallerRun run = RunCaller({"--input", tvtest::BinaryDir() + "/data/install/ServiceReturn.txt"},
                                  [](const std::string& main) {
                                    SampleProjectInstallation(main);
                                    std::filesystem::copy_file(tvtest::TestData("planner") + "/project-v6.qtv",
                                                               tvtest::Folder("brovane/Temp") + "/Skap fra kaller.qtv");
                                  });
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.log.find("New document: FamilyID=1, ProjectName=Skap fra kaller"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Opening document: Path="), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Skap fra kaller.qtv, ProjectName=Skap fra kaller"), std::string::npos) << run.log;
}

// The cabinet handed back: the project reopened from the exchange folder
// goes back there with its ".vis", its device straight on the sheet is the
// output list's one record, the layout tree is written for the caller, and
// the code is 0.
void ExpectHandedBack(const char* answers, UINT command) {
  const std::string exchange = tvtest::Folder("exchange");
  const std::string handedBack = tvtest::Folder("brovane/Temp") + "/Skap fra kaller";
  const CallerRun run = RunCaller(
      {"--input", tvtest::BinaryDir() + "/data/install/ServiceReturn.txt"},
      [&](const std::string& main) {
        SampleProjectInstallation(main);
        std::filesystem::copy_file(tvtest::TestData("planner") + "/project-v6.qtv", handedBack + ".qtv");
      },
      answers, command);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("quit wparam=0\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("exit code=0\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("mount ;Q1;-1;1;1;0;Quenor\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("output records=1\n"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(exchange + "/" + CTovrenInterface::OUTPUT_TREE_FILENAME));
  EXPECT_TRUE(std::filesystem::exists(handedBack + ".vis"));
  EXPECT_NE(run.log.find("Begin mounting"), std::string::npos) << run.log;
}

TEST(ProcessTest, ServiceModeYesToTheExitQuestionHandsTheCabinetBack) {
  ExpectHandedBack("box:Vil du overta skapet=YES\n", ID_APP_EXIT);
}

TEST(ProcessTest, ServiceModeCloseHandsTheCabinetBack) { ExpectHandedBack("", ID_FILE_CLOSE); }

}  // namespace
