// The README's service run (scripts/service-run) on this build: a range's
// table line, the exit code and its products as the outside readers see
// them (pdfinfo, ezdxf's audit, openpyxl); ranges that fail, and inputs it
// refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "DrawnInside.h"
#include "PrintedPdf.h"
#include "testsupport/CommandOutput.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

// Its own namespace: the test program compiles its files in batches, and
// these helpers' names are common ones.
namespace runscripttest {

namespace fs = std::filesystem;

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

struct ScriptRun {
  std::string transcript;
  int code = -1;
  std::string out;   // the products, a folder per range
  std::string work;  // the ranges' installations and logs
};

// The script with `arguments` (ranges, options) on a build (this one unless
// told), its work and products in the test's folder; each planner run may
// take 30 s times the time scale.
ScriptRun RunServiceScript(const std::string& arguments, const std::string& build = tvtest::BinaryDir()) {
  ScriptRun run;
  run.out = tvtest::Folder("out");
  run.work = tvtest::Folder("work");
  const std::string command = "bash " + Quoted(tvtest::SourceDir() + "/scripts/service-run") + " --build " +
                              Quoted(build) + " --out " + Quoted(run.out) + " --work " + Quoted(run.work) +
                              " --timeout " + std::to_string(30 * tvtest::TimeScale()) + " " + arguments;
  run.transcript = tvtest::CommandOutput(command + "; echo \"service-run exit=$?\"");
  const size_t at = run.transcript.rfind("service-run exit=");
  if (at != std::string::npos) run.code = std::atoi(run.transcript.c_str() + at + 17);
  return run;
}

struct TableLine {
  bool found = false;
  int files = -1;
  std::string articles, exitCode, result;
};

// The range's line of the closing table: title, files, articles, exit code, result.
TableLine LineOf(const std::string& transcript, const std::string& title) {
  const std::regex line("(^|\n)" + title + R"( +(\d+) +(\S+) +(\S+) +(\S+)\n)");
  std::smatch m;
  TableLine found;
  if (!std::regex_search(transcript, m, line)) return found;
  return {true, std::stoi(m[2]), m[3], m[4], m[5]};
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The reference names (third field) of the bill's text lines after "Version5.0".
std::vector<std::string> BillReferences(const std::string& txt) {
  std::vector<std::string> references;
  const std::vector<std::string> lines = Lines(txt);
  for (size_t i = 1; i < lines.size(); ++i) {
    const size_t a = lines[i].find('\t'), b = lines[i].find('\t', a + 1), c = lines[i].find('\t', b + 1);
    if (c != std::string::npos) references.push_back(lines[i].substr(b + 1, c - b - 1));
  }
  return references;
}

std::string OnlyFileEndingIn(const std::string& folder, const std::string& extension) {
  std::string found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == extension) {
      EXPECT_TRUE(found.empty()) << "two " << extension << " files in " << folder;
      found = entry.path().string();
    }
  return found;
}

size_t FileCount(const std::string& folder) {
  size_t n = 0;
  for (const auto& entry : fs::directory_iterator(folder)) n += entry.is_regular_file();
  return n;
}

constexpr const char* kDxfAudit = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors=%d entities=%d" % (len(auditor.errors), len(doc.modelspace())))
)";

// Every cell text of the workbook's first sheet, one a line.
constexpr const char* kSheetCells = R"(import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows(values_only=True):
    for value in row:
        if value is not None:
            print(value)
)";

TEST(RunScriptTest, TheZelvorRangeWritesEveryProductAndItsTableLine) {
  const ScriptRun run = RunServiceScript("zelvor");
  EXPECT_EQ(run.code, 0) << run.transcript;
  const TableLine line = LineOf(run.transcript, "Zelvor");
  ASSERT_TRUE(line.found) << run.transcript;
  EXPECT_EQ(line.result, "ok");
  EXPECT_EQ(line.exitCode, "0");
  const std::string products = run.out + "/zelvor";
  EXPECT_EQ(line.files, static_cast<int>(FileCount(products)));

  const std::string qtv = OnlyFileEndingIn(products, ".qtv");
  ASSERT_FALSE(qtv.empty()) << run.transcript;
  const std::string project = qtv.substr(0, qtv.size() - 4);
  for (const std::string& companion : {project + ".dat", project + ".txt", project + ".vis",
                                       products + "/TovrenOutput.txt", products + "/TovrenOutput.vis"})
    EXPECT_TRUE(fs::exists(companion)) << companion;
  const std::vector<std::string> references = BillReferences(project + ".txt");
  EXPECT_EQ(Lines(project + ".txt").front(), "Version5.0");
  EXPECT_FALSE(references.empty());
  EXPECT_EQ(line.articles, std::to_string(references.size()));

  EXPECT_GE(plannertest::printedpdf::ReadPdf(project + ".pdf").pages, 1);
  EXPECT_NE(tvtest::RunPython(kDxfAudit, project + ".dxf").find("errors=0 entities="), std::string::npos);
  const std::string xlsx = OnlyFileEndingIn(products, ".xlsx");
  ASSERT_FALSE(xlsx.empty()) << run.transcript;
  const std::string cells = "\n" + tvtest::RunPython(kSheetCells, xlsx);
  for (const std::string& reference : references)
    EXPECT_NE(cells.find("\n" + reference + "\n"), std::string::npos) << reference << " not in the sheet:" << cells;
}

// Every range's sample order, run as the README gives it: the printed
// worksheet shows each device's housing inside its enclosure (poppler's
// drawing of the PDF), and the layout tree's DXF (ezdxf) has every insert
// inside the enclosure's body: its only outermost insert, or, for a Tessik
// IP4 cabinet of two parts, the parts. A Tessik cabinet comes back with
// its devices on its rail.
TEST(RunScriptTest, EachRangesPrintShowsTheDevicesInsideTheEnclosure) {
  struct Range {
    const char* key;
    const char* title;
    int devices;            // at least, on the printed worksheet
    const char* enclosure;  // the body's reference, or nullptr: two parts
    size_t drawn;           // inserts at least
  };
  const Range ranges[] = {{"zelvor", "Zelvor", 0, "ZN-1F400-I0", 3},
                          {"tessik-ip4", "Tessik IP4", 4, nullptr, 8},
                          {"tessik-ip5", "Tessik IP5", 4, "TS5-6032-250", 7},
                          {"tessik-plus", "Tessik Plus", 4, "TSP-6032-600", 7}};
  const ScriptRun run = RunServiceScript("zelvor tessik-ip4 tessik-ip5 tessik-plus");
  EXPECT_EQ(run.code, 0) << run.transcript;
  for (const Range& range : ranges) {
    SCOPED_TRACE(range.title);
    EXPECT_EQ(LineOf(run.transcript, range.title).result, "ok") << run.transcript;
    const std::string products = run.out + "/" + range.key;
    const std::string qtv = OnlyFileEndingIn(products, ".qtv");
    ASSERT_FALSE(qtv.empty()) << run.transcript;
    const std::string project = qtv.substr(0, qtv.size() - 4);
    const std::string picture = tvtest::Folder("png") + "/service-" + range.key + ".png";
    plannertest::printedpdf::RenderPdf(project + ".pdf", picture);
    tvtest::KeepForReview(picture);

    const plannertest::drawninside::SPrintedDevices printed = plannertest::drawninside::PrintedDevices(project + ".pdf");
    EXPECT_GE(printed.enclosures, 1) << printed.report;
    EXPECT_GE(printed.devices, range.devices) << printed.report;
    EXPECT_EQ(printed.outside, 0) << "printed devices outside their enclosure: " << printed.report;

    const plannertest::drawninside::SDxfInserts inserts = plannertest::drawninside::DxfInserts(project + ".dxf");
    EXPECT_GE(inserts.drawn, range.drawn) << "the enclosure and what it holds: " << inserts.report;
    if (range.enclosure)
      EXPECT_TRUE(inserts.OutermostAre({range.enclosure})) << "inserts outside the cabinet: " << inserts.report;
    else
      EXPECT_EQ(inserts.outermost, 2u) << "inserts outside the cabinet's two parts: " << inserts.report;
  }
}

// Inputs the run refuses before it starts a planner, each with what it says.
TEST(RunScriptTest, AnInputThatCannotNameTheProductsIsRefusedBeforeThePlannerStarts) {
  struct Case {
    const char* projectLine;  // nullptr: no input at all
    const char* said;
  };
  const Case cases[] = {
      {"project=../../Skap", "the input's project name \"../../Skap\" is no plain file name"},
      {"project=", "the input's project name \"\" is no plain file name"},
      {nullptr, "no sample input "},
  };
  for (const Case& c : cases) {
    const std::string inputs = tvtest::Folder("inputs");
    fs::remove_all(inputs);
    fs::create_directories(inputs);
    if (c.projectLine) {
      std::ofstream(inputs + "/ServiceZelvor.txt") << c.projectLine << "\nfamily=1\n";
      std::ofstream(inputs + "/ServiceZelvor.answers") << "# none\n";
    }
    const ScriptRun run = RunServiceScript("--inputs " + Quoted(inputs) + " zelvor");
    EXPECT_EQ(run.code, 1) << run.transcript;
    EXPECT_NE(run.transcript.find(std::string("Zelvor FAILED: ") + c.said), std::string::npos) << run.transcript;
    EXPECT_EQ(run.transcript.find("the planner in service mode"), std::string::npos) << run.transcript;
    EXPECT_EQ(fs::directory_iterator(run.out + "/zelvor"), fs::directory_iterator()) << "products were written";
  }
}

// This build seen through links, but for its sample installation's
// catalogue tables file: a planner on it fails its start-up with its own
// message ("Feil ved lesing av data: ...") and ends at once.
std::string BuildWithoutCatalogTables() {
  const fs::path real = tvtest::BinaryDir();
  const fs::path build = tvtest::Folder("build");
  fs::create_directory_symlink(real / "bin", build / "bin");
  fs::create_directories(build / "run");
  fs::create_directory_symlink(real / "run/Brovane", build / "run/Brovane");
  fs::create_directories(build / "data/install");
  for (const auto& entry : fs::directory_iterator(real / "data"))
    if (entry.path().filename() != "install") fs::create_symlink(entry.path(), build / "data" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "data/install"))
    if (entry.path().filename() != "TovrenCatalog.ini")
      fs::create_symlink(entry.path(), build / "data/install" / entry.path().filename());
  return build.string();
}

TEST(RunScriptTest, AFailedRangeIsToldWithThePlannersMessageAndLogAndTheNextRuns) {
  const ScriptRun run = RunServiceScript("zelvor tessik-ip4", BuildWithoutCatalogTables());
  EXPECT_EQ(run.code, 1) << run.transcript;
  for (const auto& [title, range] : {std::pair{"Zelvor", "zelvor"}, std::pair{"Tessik IP4", "tessik-ip4"}}) {
    const size_t failed = run.transcript.find(std::string(title) + " FAILED: ");
    ASSERT_NE(failed, std::string::npos) << run.transcript;
    const size_t message = run.transcript.find("Feil ved lesing av data: ", failed);
    const size_t log = run.transcript.find("the planner's log: " + run.work + "/" + range + "/Tovren/Log/tovren.log", failed);
    EXPECT_NE(message, std::string::npos) << title << run.transcript;
    EXPECT_NE(log, std::string::npos) << title << run.transcript;
    EXPECT_LT(message, log);
    EXPECT_EQ(LineOf(run.transcript, title).result, "failed") << run.transcript;
  }
}

}  // namespace runscripttest
