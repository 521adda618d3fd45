// Service mode under the calling program: tovrencaller starts the real
// planner on a sample input of the installation, gives it its commands once
// it runs, and reads back what the planner handed over; the products are
// read by the outside tools a client would use.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DrawnInside.h"
#include "PlannerApp.h"
#include "PrintedPdf.h"
#include "ProcessSupport.h"
#include "arbolin/Arbolin.h"
#include "arbolin/ArbolinDescription.h"
#include "tovreninterface/TovrenInterface.h"

namespace {

using namespace plannertest;
namespace fs = std::filesystem;

using Environment = std::vector<std::pair<std::string, std::string>>;

struct ServiceRun {
  std::string output;      // what the caller printed
  int code = 0;            // the caller's exit code
  std::string log;         // the planner's log
  std::string exchange;    // the caller's folder: input, output list, tree file
  std::string handedBack;  // the planner's exchange folder ("BrovanePictDir" + "Temp")
};

// What the mounting and the dialogs of a run read beyond the library and
// the catalogue: the tablets, the Tessik heights and the family pictures.
void ServiceInstallation(const std::string& main) {
  const std::string data = tvtest::BinaryDir() + "/data";
  fs::create_directories(main + "/Data/tablets");
  fs::copy(data + "/tablets/Tablet", main + "/Data/tablets/Tablet", fs::copy_options::recursive);
  fs::copy_file(data + "/tablets/tablets.ini", main + "/Data/tablets/tablets.ini");
  fs::copy_file(data + "/install/HTessik.ini", main + "/Data/HTessik.ini");
  const std::string tovren = std::string(kMachineKey) + "\\Tovren";
  SetString(HKEY_LOCAL_MACHINE, tovren, "TabletFile", "tablets\\tablets.ini");
  SetString(HKEY_LOCAL_MACHINE, tovren, "HTessikFile", "HTessik.ini");
  const std::string brovane = tvtest::Folder("brovane");
  for (const auto& picture : fs::directory_iterator(tvtest::BinaryDir() + "/run/Brovane"))
    if (picture.is_regular_file()) fs::copy_file(picture.path(), brovane + "/" + picture.path().filename().string());
}

// The caller on the installation's input `input` with the commands, the
// answers file named by TOVREN_ANSWERS and the environment.
// An input given by its full path is the test's own; `prepare` runs on
// the installation before the caller starts.
ServiceRun RunService(const std::string& input, const std::vector<std::string>& commands, const std::string& answers,
                      Environment environment = {}, const std::function<void(const ServiceRun&)>& prepare = {}) {
  ServiceRun run;
  const std::string main = MakeInstallation();
  SampleProjectInstallation(main);
  ServiceInstallation(main);
  run.exchange = tvtest::Folder("exchange");
  run.handedBack = tvtest::Folder("brovane/Temp");
  if (prepare) prepare(run);
  const std::string inputPath = input.front() == '/' ? input : tvtest::BinaryDir() + "/data/install/" + input;
  std::vector<std::string> arguments = {Program("tovrencaller"), "--folder", run.exchange, "--planner",
                                        Program("tovren"), "--timeout", std::to_string(kPlannerSeconds), "--input", inputPath};
  arguments.insert(arguments.end(), commands.begin(), commands.end());
  arguments.insert(arguments.end(), {"--", "/noimage"});
  environment.emplace_back("TOVREN_ANSWERS", answers);
  const std::string out = run.exchange + "/../caller.txt";
  run.code = Wait(Spawn(arguments, out, environment), kCallerSeconds);
  run.output = tvtest::Slurp(out);
  run.log = LogOf(main);
  return run;
}

std::string AnswersFile(const std::string& lines) {
  const std::string path = tvtest::Folder("answers") + "/answers.txt";
  WriteFile(path, lines);
  return path;
}

// The tree file read by the layout tree library: the cabinet's dimensions.
std::string TreeDimensions(const std::string& path) {
  std::string name = path;
  CArbolin tree(name.data(), true, T_Female_Zones_Rules{0, 0, 0, 0}, T_Rectangular_Zones_Rules{0, 2},
                T_Axial_Zones_Rules{2, 0});
  return static_cast<const char*>(tree.Description()->second_text());
}

// The bill's ".txt" read by Python's csv module: its article lines.
std::string BillTextLines(const std::string& path) {
  return tvtest::RunPython(
      "import csv, sys\n"
      "with open(sys.argv[1], newline='', encoding='cp1252') as text:\n"
      "    rows = list(csv.reader(text, delimiter='\\t'))\n"
      "assert rows[0] == ['Version5.0'], rows[0]\n"
      "print(' '.join(row[2] for row in rows[1:]))\n",
      path);
}

// The envelope dialog of the mounting takes OK; the Zelvor kit-list order
// is one board ZELVORN-2 with its two kits beside it.
constexpr const char* kEnvelopeOk = "dialog:Utvalg av skapegenskaper:end 1\n";

// Close hands the cabinet back: code 0, the kits (not placed) in the list,
// the layout tree written for the caller, the project in the exchange
// folder with its companions.
TEST(ServiceRunTest, CloseHandsTheKitListCabinetBack) {
  const ServiceRun run = RunService("ServiceZelvor.txt", {"--post", "57602"}, AnswersFile(kEnvelopeOk));
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("posted 57602\nquit wparam=0\nexit code=0\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("mount ZN-SETT2;S1;201;"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("mount ZN-SETT2;S2;202;"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("tree nodes="), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("tree nodes=0\n"), std::string::npos) << run.output;
  EXPECT_EQ(TreeDimensions(run.exchange + "/" + CTovrenInterface::OUTPUT_TREE_FILENAME).rfind("Høyde ", 0), 0u);
  const std::string project = run.handedBack + "/Zelvor fra kaller";
  for (const char* extension : {".qtv", ".dat", ".txt", ".vis"})
    EXPECT_TRUE(fs::exists(project + extension)) << extension;
  const std::string lines = BillTextLines(project + ".txt");
  EXPECT_NE(lines.find("ZN-SETT2"), std::string::npos) << lines;
}

// Exit with No to the hand-back question gives 1 and hands nothing over.
TEST(ServiceRunTest, NoToTheHandBackKeepsTheKitListCabinet) {
  const ServiceRun run =
      RunService("ServiceZelvor.txt", {"--post", "57665"}, AnswersFile("box:Vil du overta skapet=NO\n"));
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("quit wparam=1\nexit code=1\noutput records=0\n"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(run.exchange + "/" + CTovrenInterface::OUTPUT_TREE_FILENAME));
}

// One run makes every product of the exchange, as the sample answers file
// of the range drives it: the bill of materials (its sheet printed and
// exported), the worksheet's print, Close. The order brings back the
// sample installation's Tessik IP5 cabinet. The .xlsx is read by openpyxl,
// both prints by pdfinfo, the worksheet's drawing through poppler's SVG:
// every device inside the enclosure.
TEST(ServiceRunTest, OneRunWithTheSampleAnswersMakesEveryProduct) {
  const std::string out = tvtest::Folder("products");
  const std::string xlsx = out + "/Stykkliste.xlsx";
  const auto bringBack = [](const ServiceRun& r) {
    for (const char* extension : {".qtv", ".dat", ".txt"})
      fs::copy_file(tvtest::BinaryDir() + "/run/Tovren/Project/Tessik IP5 fra kaller" + extension,
                    r.handedBack + "/Tessik IP5 fra kaller" + extension);
  };
  const ServiceRun run = RunService("ServiceTessikIP5.txt", {"--send", "32785", "--send", "57607", "--post", "57602"},
                                    tvtest::BinaryDir() + "/data/install/ServiceTessikIP5.answers",
                                    {{"TOVREN_SERVICE_XLSX", xlsx}, {"TMPDIR", out}}, bringBack);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("sent 32785\nsent 57607\nposted 57602\nquit wparam=0\nexit code=0\n"), std::string::npos)
      << run.output;
  // The devices on the board reach the caller through the layout tree.
  EXPECT_EQ(run.output.find("mount Q60C10-1;"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(run.exchange + "/" + CTovrenInterface::OUTPUT_TREE_FILENAME));
  for (const char* extension : {".qtv", ".dat", ".txt", ".vis"})
    EXPECT_TRUE(fs::exists(run.handedBack + "/Tessik IP5 fra kaller" + extension)) << extension;

  const std::string sheet = tvtest::RunPython(
      "import sys, openpyxl\n"
      "rows = list(openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True))\n"
      "print(rows[0][3], len(rows) - 1, ' '.join(str(row[3]) for row in rows[1:]))\n",
      xlsx);
  EXPECT_EQ(sheet.rfind("Ref.nr. ", 0), 0u) << sheet;
  EXPECT_NE(sheet.find("Q60C10-1"), std::string::npos) << sheet;

  std::vector<std::string> prints;
  for (const auto& file : fs::directory_iterator(out))
    if (file.path().extension() == ".pdf") prints.push_back(file.path().string());
  ASSERT_EQ(prints.size(), 2u);  // the sheet and the worksheet
  int worksheets = 0;
  for (const std::string& pdf : prints) {
    EXPECT_GE(printedpdf::ReadPdf(pdf).pages, 1) << pdf;
    const drawninside::SPrintedDevices printed = drawninside::PrintedDevices(pdf);
    if (printed.enclosures < 1) continue;  // the bill's sheet
    ++worksheets;
    EXPECT_GE(printed.devices, 5) << printed.report;
    EXPECT_EQ(printed.outside, 0) << "printed devices outside the enclosure: " << printed.report;
  }
  EXPECT_EQ(worksheets, 1);
}

// An order the planner refuses ends its run at once: the reason in the
// log, the quit message and the exit code 2, nothing handed over, and the
// caller never waits for its timeout and fails (its code 1).
TEST(ServiceRunTest, ARefusedOrderEndsTheRunWithCodeTwo) {
  const std::string input = tvtest::Folder("orders") + "/unknown-family.txt";
  WriteFile(input, "project=Skap\nfamily=99\n");
  const auto start = std::chrono::steady_clock::now();
  const ServiceRun run = RunService(input, {"--post", "57602"}, AnswersFile(""));
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  EXPECT_EQ(run.code, 1) << run.output;  // the caller's failure
  EXPECT_NE(run.output.find("quit wparam=2\nexit code=2\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("timeout"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("tree none\n"), std::string::npos) << run.output;
  EXPECT_NE(run.log.find("Service mode: the order is refused: the family 99 is not in the catalogue tables"),
            std::string::npos)
      << run.log;
  EXPECT_LT(seconds.count(), kPlannerSeconds);  // well before the caller gave up
}

// A handed-back project the planner cannot read (cut short) stays in the
// exchange folder as it was; the caller is told by the code 2 and fails.
TEST(ServiceRunTest, AnUnreadableHandedBackProjectIsKeptAndTheCallerTold) {
  std::string project = tvtest::Slurp(tvtest::TestData("planner") + "/project-v6.qtv");
  project.resize(project.size() - 9);
  const ServiceRun run =
      RunService("ServiceReturn.txt", {"--post", "57602"}, AnswersFile(""), {},
                 [&](const ServiceRun& r) { WriteFile(r.handedBack + "/Skap fra kaller.qtv", project); });
  EXPECT_EQ(run.code, 1) << run.output;  // the caller's failure
  EXPECT_NE(run.output.find("quit wparam=2\nexit code=2\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("timeout"), std::string::npos) << run.output;
  EXPECT_EQ(tvtest::Slurp(run.handedBack + "/Skap fra kaller.qtv"), project);
  EXPECT_NE(run.log.find("cannot be read; it is kept"), std::string::npos) << run.log;
}

}  // namespace
