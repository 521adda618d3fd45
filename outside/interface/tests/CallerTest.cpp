// tovrencaller's exit code and message for each way a planner can end,
// with stand-in planners (shell scripts) that end as a planner may.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>

#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"
#include "tovreninterface/TovrenInterface.h"

namespace {

struct CallerEnd {
  std::string said;  // standard output and standard error
  int code = -1;
};

// The caller on a stand-in planner whose body is `script`; `input` is the
// order handed over (the caller's sample when empty).
CallerEnd RunCaller(const std::string& script, const std::string& input = "") {
  const std::string folder = tvtest::Folder("exchange");
  const std::string planner = tvtest::Folder("planner") + "/planner.sh";
  std::ofstream(planner) << "#!/bin/sh\n" << script << "\n";
  chmod(planner.c_str(), 0755);
  std::string command = "TOVREN_DISPLAY=headless '" + tvtest::BinaryDir() + "/bin/tovrencaller' --folder '" + folder +
                        "' --planner '" + planner + "' --timeout 20";
  if (!input.empty()) command += " --input '" + input + "'";
  CallerEnd end;
  end.said = tvtest::CommandOutput(command + " 2>&1; echo \"caller=$?\"");
  const size_t at = end.said.rfind("caller=");
  if (at != std::string::npos) end.code = std::stoi(end.said.substr(at + 7));
  return end;
}

struct Ending {
  const char* script;
  int code;         // the caller's
  const char* says;  // on standard error, "" for nothing
};

// A planner that handed the cabinet back (0) or kept it (1) is a run that
// worked; a refusal (2), a crash or a sanitiser's report is a failed one.
TEST(CallerTest, TheCallerEndsNonZeroAndSaysWhyWhenThePlannerFails) {
  const Ending endings[] = {
      {"exit 0", 0, ""},
      {"exit 1", 0, ""},
      {"exit 2", 1, "tovrencaller: the planner refused the order (code 2); its log says why"},
      {"kill -SEGV $$", 1, "the planner failed: it ended with code 139 without telling the caller"},
      {"exit 23", 1, "the planner failed: it ended with code 23"},
  };
  for (const Ending& ending : endings) {
    const auto start = std::chrono::steady_clock::now();
    const CallerEnd end = RunCaller(ending.script);
    EXPECT_EQ(end.code, ending.code) << ending.script << "\n" << end.said;
    if (*ending.says) EXPECT_NE(end.said.find(ending.says), std::string::npos) << ending.script << "\n" << end.said;
    else EXPECT_EQ(end.said.find("tovrencaller:"), std::string::npos) << ending.script << "\n" << end.said;
    EXPECT_EQ(end.said.find("timeout"), std::string::npos) << ending.script << "\n" << end.said;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << ending.script;
  }
}

// An order that asks for the project handed back before: the code 2 may
// also be that project, unreadable.
TEST(CallerTest, ARefusalOfAReturnOrderNamesTheHandedBackProjectToo) {
  CTovrenInterface::CTovrenInputData order;
  order.m_strNomProjet = "Skap";
  order.m_nFamilyId = 1;
  order.m_nRetourTovren = 1;
  const std::string input = tvtest::Folder("orders") + "/return.txt";
  ASSERT_TRUE(TovrenExchange::WriteInput(input.c_str(), order));
  const CallerEnd end = RunCaller("exit 2", input);
  EXPECT_EQ(end.code, 1) << end.said;
  EXPECT_NE(end.said.find("the planner refused the order or could not read the project handed back to it (code 2)"),
            std::string::npos)
      << end.said;
}

// A planner that never ends is ended at the timeout, and the caller says so.
TEST(CallerTest, APlannerEndedAtTheTimeoutIsReported) {
  const std::string folder = tvtest::Folder("exchange");
  const std::string planner = tvtest::Folder("planner") + "/slow.sh";
  std::ofstream(planner) << "#!/bin/sh\nexec sleep 30\n";
  chmod(planner.c_str(), 0755);
  const std::string said = tvtest::CommandOutput("TOVREN_DISPLAY=headless '" + tvtest::BinaryDir() +
                                                 "/bin/tovrencaller' --folder '" + folder + "' --planner '" +
                                                 planner + "' --timeout 1 2>&1; echo \"caller=$?\"");
  EXPECT_NE(said.find("caller=124"), std::string::npos) << said;
  EXPECT_NE(said.find("tovrencaller: the planner had not ended within 1 s; it was ended"), std::string::npos)
      << said;
}

}  // namespace
