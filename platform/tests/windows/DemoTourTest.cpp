// The demonstration program's tour, run headless as its own process: it
// ends by itself, names every file it wrote, one screen-sized PNG per
// step and a PDF that a PDF reader opens.
#include <gtest/gtest.h>

#include "testsupport/TestEnv.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// The code stays -1 when the command could not be started or did not exit normally, so a check
// against 0 fails in both cases.
struct Outcome {
  int code = -1;
  std::string out;
};

// Runs the command through the shell and reads its output to the end before pclose waits for it,
// so a full pipe cannot block the child. Only standard output is caught; callers add 2>&1 for the
// errors.
Outcome Capture(const std::string& command) {
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Empty lines are skipped, and text after the last newline is dropped: "a\n\nb\nc" gives "a" and
// "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    if (end > start) lines.push_back(text.substr(start, end - start));
  return lines;
}

// A PNG's size from its header: the signature, then IHDR's width and height.
bool PngSize(const std::string& path, unsigned& width, unsigned& height) {
  std::ifstream in(path, std::ios::binary);
  // 8 bytes of signature, 4 of chunk length, 4 of chunk type, then width at 16 and height at 20, 4
  // bytes each.
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(kSignature, kSignature + 8, head) || std::string(head + 12, head + 16) != "IHDR") return false;
  // PNG numbers are stored high byte first: 00 00 05 00 is 5 * 256 = 1280.
  auto big = [&](int at) {
    return (unsigned(head[at]) << 24) | (unsigned(head[at + 1]) << 16) | (unsigned(head[at + 2]) << 8) | head[at + 3];
  };
  width = big(16);
  height = big(20);
  return true;
}

}  // namespace

TEST(DemoTourTest, TheTourWritesAPicturePerStepAndThePrintedPdf) {
  const std::string folder = tvtest::Folder("tour");
  const std::string program = tvtest::BinaryDir() + "/bin/tvdemo";
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  const Outcome run = Capture("'" + program + "' --tour '" + folder + "' 2>&1");
  ASSERT_EQ(run.code, 0) << run.out;

  std::vector<std::string> pngs;
  std::string pdf;
  for (const std::string& line : Lines(run.out)) {
    // A name counts only if it ends its line. Of several PDF lines the last is kept.
    if (line.size() > 4 && line.compare(line.size() - 4, 4, ".png") == 0) pngs.push_back(line);
    else if (line.size() > 4 && line.compare(line.size() - 4, 4, ".pdf") == 0) pdf = line;
  }
  // Every step's picture and the dialogs' own: as many as the folder holds.
  EXPECT_GE(pngs.size(), 20u) << run.out;
  std::set<std::string> inFolder;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".png") inFolder.insert(entry.path().string());
  // Comparing sets catches both a picture written but not named and one named but not written.
  // Paths are compared as text, so the program must print them under the folder as it was given.
  EXPECT_EQ(inFolder, std::set<std::string>(pngs.begin(), pngs.end()));
  for (const std::string& png : pngs) {
    unsigned width = 0, height = 0;
    ASSERT_TRUE(PngSize(png, width, height)) << png;
    EXPECT_EQ(width, 1280u) << png;  // the headless screen
    EXPECT_EQ(height, 1024u) << png;
    EXPECT_GT(std::filesystem::file_size(png), 10000u) << png << ": an empty screen";
  }

  ASSERT_EQ(pdf, folder + "/tvdemo-print.pdf") << run.out;
  const Outcome info = Capture("pdfinfo '" + pdf + "' 2>&1");
  EXPECT_EQ(info.code, 0) << info.out;
  const size_t pages = info.out.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info.out;
  // The number starts after the 6 characters of "Pages:"; stoi skips the blanks before it and
  // stops at the line's end.
  EXPECT_EQ(std::stoi(info.out.substr(pages + 6)), 1) << info.out;
}
