// The mail stand-in: which texts are bills, the draft as a mail reader
// reads it, and the program handing the file to a composer by argument
// vector or keeping a draft without one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BillMail.h"
#include "testsupport/TestEnv.h"

namespace {

const std::string kBill =
    "Version5.0\r\n"
    "2\t0\tQ60C16-1\t4102\tEL 1301016\tAutomatsikring C16\tQuenor\t98.50\r\n"
    "1\t2\tQL-5\t-1\t-\tSlettet artikkel\tQuenor\t0.00\r\n";

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) files.push_back(entry.path().string());
  return files;
}

// The built program with these arguments; its exit code.
int RunMailvek(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {tvtest::BinaryDir() + "/bin/Mailvek"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return mailvek::RunAndWait(all);
}

// A PATH of one folder; with a composer there that writes each argument
// on a line of `record` and answers `exitCode`.
std::string UseComposer(bool present, const std::string& record = "", int exitCode = 0) {
  const std::string folder = tvtest::Folder("path");
  if (present) {
    const std::string script = folder + "/xdg-email";
    Write(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + "'\nexit " +
                      std::to_string(exitCode) + "\n");
    chmod(script.c_str(), 0755);
  }
  setenv("PATH", folder.c_str(), 1);
  return folder;
}

}  // namespace

TEST(MailvekBillText, OnlyTheBillsOwnFormIsTaken) {
  struct Case {
    std::string text;
    bool bill;
  };
  const Case cases[] = {
      {kBill, true},
      {"Version5.0\r\n", true},
      {"Version5.0\n1\t0\tX\t-1\t-\t-\tQuenor\t1.00\n", true},
      {"", false},
      {"Version4.0\r\n", false},
      {"version5.0\r\n", false},
      {"Version5.0\r\n1\t0\tX\t-1\t-\t-\tQuenor\r\n", false},             // seven fields
      {"Version5.0\r\n1\t0\tX\t-1\t-\t-\tQuenor\t1.00\t9\r\n", false},   // nine
      {"Version5.0\r\nto\t0\tX\t-1\t-\t-\tQuenor\t1.00\r\n", false},     // packages not a number
      {std::string("\x89PNG\r\n\x1a\n", 8), false},
  };
  for (const Case& c : cases) EXPECT_EQ(mailvek::IsBillText(c.text), c.bill) << c.text;
}

// Python's mail parser reads the draft: unsent, its subject, and the bill
// attached byte for byte.
TEST(MailvekDraft, AMailReaderFindsTheBillAttached) {
  const std::string folder = tvtest::Folder("drafts");
  const std::string bill = kBill + "1\t1\tQD40-60\t9101\t-\tKabelkanal m\xE5ler\tQuenor\t112.00\r\n";
  const std::string path = mailvek::SaveDraft(folder, bill, "NomenclatureEmail.txt");
  ASSERT_FALSE(path.empty());
  Write(tvtest::Folder("expected") + "/bill.txt", bill);
  const std::string script =
      "import email,sys\n"
      "m=email.message_from_binary_file(open(sys.argv[1],'rb'))\n"
      "parts=[p for p in m.walk() if p.get_filename()]\n"
      "same=parts[0].get_payload(decode=True)==open('" + tvtest::Root() + "/expected/bill.txt','rb').read()\n"
      "print(m['X-Unsent'], m['Subject'], len(parts), parts[0].get_filename(), same)\n";
  EXPECT_EQ(tvtest::RunPython(script, path), "1 Stykkliste 1 NomenclatureEmail.txt True\n");
}

TEST(MailvekProgram, WithoutAComposerTheMailWaitsAsADraft) {
  const std::string drafts = tvtest::Folder("drafts");
  setenv("MAILVEK_DRAFTS", drafts.c_str(), 1);
  UseComposer(false);
  const std::string file = tvtest::Folder("work") + "/NomenclatureEmail.txt";
  Write(file, kBill);
  EXPECT_EQ(RunMailvek({file}), 0);
  const auto files = FilesIn(drafts);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].substr(files[0].size() - 4), ".eml");
  EXPECT_NE(Slurp(files[0]).find("filename=\"NomenclatureEmail.txt\""), std::string::npos);
}

// The planner's own form of the path ("\" between the folders) and a folder
// with a blank and a quote reach the composer as one argument.
TEST(MailvekProgram, TheComposerGetsTheFileAsOneArgument) {
  setenv("MAILVEK_DRAFTS", tvtest::Folder("drafts").c_str(), 1);
  const std::string record = tvtest::Root() + "/composer.txt";
  UseComposer(true, record);
  const std::string folder = tvtest::Folder("mine \"prosjekter\"; ls");
  Write(folder + "/NomenclatureEmail.txt", kBill);
  std::string systemForm = folder + "\\NomenclatureEmail.txt";
  EXPECT_EQ(RunMailvek({systemForm}), 0);
  EXPECT_EQ(Slurp(record), "--subject\nStykkliste\n--attach\n" + folder + "/NomenclatureEmail.txt\n");
  EXPECT_TRUE(FilesIn(tvtest::Folder("drafts")).empty());
}

TEST(MailvekProgram, ARefusingComposerLeavesADraft) {
  const std::string drafts = tvtest::Folder("drafts");
  setenv("MAILVEK_DRAFTS", drafts.c_str(), 1);
  UseComposer(true, tvtest::Root() + "/composer.txt", 3);
  const std::string file = tvtest::Folder("work") + "/NomenclatureEmail.txt";
  Write(file, kBill);
  EXPECT_EQ(RunMailvek({file}), 0);
  EXPECT_EQ(FilesIn(drafts).size(), 1u);
}

TEST(MailvekProgram, RefusesWhatIsNoBillAndWrongArguments) {
  const std::string drafts = tvtest::Folder("drafts");
  setenv("MAILVEK_DRAFTS", drafts.c_str(), 1);
  const std::string record = tvtest::Root() + "/composer.txt";
  UseComposer(true, record);
  const std::string other = tvtest::Folder("work") + "/other.txt";
  Write(other, "Hei\r\n");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
  };
  const Case cases[] = {
      {{other}, mailvek::kNotABill},
      {{tvtest::Root() + "/missing.txt"}, mailvek::kNotABill},
      {{}, mailvek::kUsage},
      {{other, other}, mailvek::kUsage},
  };
  for (const Case& c : cases) EXPECT_EQ(RunMailvek(c.arguments), c.exitCode) << c.arguments.size();
  EXPECT_FALSE(std::filesystem::exists(record));
  EXPECT_TRUE(FilesIn(drafts).empty());
}
