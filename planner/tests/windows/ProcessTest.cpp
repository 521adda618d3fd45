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
#include "ProcessSupport.h"
#include "tovreninterface/TovrenInterface.h"

namespace {

using namespace plannertest;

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
// command (Exit unless told; none for 0), and the questions are answered
// from the answers file.
CallerRun RunCaller(const std::vector<std::string>& options,
                    const std::function<void(const std::string& main)>& prepare = {},
                    const char* answerLines = kNoToTheHandBack, UINT command = ID_APP_EXIT) {
  const std::string main = MakeInstallation();
  if (prepare) prepare(main);
  const std::string exchange = tvtest::Folder("exchange");
  const std::string answers = tvtest::Folder("answers") + "/answers.txt";
  WriteFile(answers, answerLines);
  std::vector<std::string> arguments = {Program("tovrencaller"), "--folder", exchange, "--planner",
                                        Program("tovren"), "--timeout", std::to_string(kPlannerSeconds)};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), {"--", "/noimage"});
  const std::string out = exchange + "/../caller.txt";
  const pid_t caller = Spawn(arguments, out, {{"TOVREN_ANSWERS", answers}});
  HWND window = AwaitPlanner(main + "/Log/tovren.log");
  EXPECT_NE(window, nullptr);
  if (window && command) PostMessage(window, WM_COMMAND, command, 0);
  const int code = Wait(caller, kCallerSeconds);
  return {tvtest::Slurp(out), code, LogOf(main)};
}

TEST(ProcessTest, ServiceModeNoToTheExitQuestionHandsTheCallerCodeOne) {
  const CallerRun run = RunCaller({}, SampleProjectInstallation);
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
  EXPECT_NE(output.find("tree none\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("OLD"), std::string::npos) << output;
}

// A tree file that the layout tree library cannot read is no tree.
TEST(ProcessTest, TheCallerTakesADamagedTreeFileForNone) {
  const std::string exchange = tvtest::Folder("exchange");
  const std::string planner = exchange + "/../planner.sh";
  WriteFile(planner, std::string("#!/bin/sh\nprintf 'not a tree' > ") + CTovrenInterface::OUTPUT_TREE_FILENAME + "\n");
  chmod(planner.c_str(), 0755);
  const std::string out = exchange + "/../caller.txt";
  EXPECT_EQ(Wait(Spawn({Program("tovrencaller"), "--folder", exchange, "--planner", planner}, out, {})), 0);
  EXPECT_NE(tvtest::Slurp(out).find("tree none\n"), std::string::npos) << tvtest::Slurp(out);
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
  // A command id is a 16-bit number.
  for (const char* id : {"abc", "0", "65536", "57602x"}) {
    const pid_t caller = Spawn({Program("tovrencaller"), "--folder", exchange, "--planner", "/bin/false",
                                "--post", id}, out, {});
    EXPECT_EQ(Wait(caller), 2) << id;
  }
  const std::string slow = exchange + "/../slow.sh";
  WriteFile(slow, "#!/bin/sh\nexec sleep 20\n");
  chmod(slow.c_str(), 0755);
  const pid_t caller =
      Spawn({Program("tovrencaller"), "--folder", exchange, "--planner", slow, "--timeout", "1"}, out, {});
  EXPECT_EQ(Wait(caller), 124);
  EXPECT_NE(tvtest::Slurp(out).find("timeout\n"), std::string::npos);
}

// A planner that runs already would take the commands of a second one's
// caller: the caller starts nothing.
TEST(ProcessTest, TheCallerStartsNoPlannerWhileOneRuns) {
  WNDCLASS wc = {};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = GetModuleHandle(nullptr);
  wc.lpszClassName = "ClassTovrenQuenor";
  RegisterClass(&wc);
  HWND running = CreateWindow("ClassTovrenQuenor", "Tovrenplaner", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                              wc.hInstance, nullptr);
  ASSERT_NE(running, nullptr);
  const std::string exchange = tvtest::Folder("exchange");
  const std::string started = exchange + "/../started";
  const std::string planner = exchange + "/../planner.sh";
  WriteFile(planner, "#!/bin/sh\ntouch '" + started + "'\n");
  chmod(planner.c_str(), 0755);
  const pid_t caller = Spawn({Program("tovrencaller"), "--folder", exchange, "--planner", planner, "--post", "57602"},
                             exchange + "/../caller.txt", {});
  EXPECT_EQ(Wait(caller), 2);
  EXPECT_FALSE(std::filesystem::exists(started));
  DestroyWindow(running);
}

TEST(ProcessTest, ServiceModeWithClientWindowZeroPostsNothing) {
  const CallerRun run = RunCaller({"--clienthwnd", "0"}, SampleProjectInstallation);
  EXPECT_NE(run.output.find("quit none\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("exit code=1\n"), std::string::npos) << run.output;
}

// The caller's own commands, in their order, once the planner runs: the
// bill of materials (its dialog ends unattended) reaches the project the
// start-up made, then Exit; No to the hand-back gives 1.
TEST(ProcessTest, TheCallerGivesItsCommandsInOrderOnceThePlannerRuns) {
  const CallerRun run = RunCaller({"--send", "32785", "--post", "57665"}, SampleProjectInstallation,
                                  "box:Vil du overta skapet=NO\n", 0);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("sent 32785\nposted 57665\nquit wparam=1\n"), std::string::npos) << run.output;
  const size_t made = run.log.find("New document: FamilyID=1");
  const size_t bill = run.log.find("Accessing part list");
  const size_t billEnded = run.log.find("Exiting part list");
  ASSERT_NE(made, std::string::npos) << run.log;
  ASSERT_NE(bill, std::string::npos) << run.log;
  EXPECT_LT(made, bill);
  EXPECT_LT(bill, billEnded);
  EXPECT_LT(billEnded, run.log.find("TOVREN Stop"));
}

// Service mode's project from the caller's input: the sample kit-list
// input builds its cabinet, the return-flag input reopens the project the
// exchange folder holds.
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
