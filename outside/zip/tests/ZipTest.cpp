#include "zip/dunzip.h"
#include "zip/dzip.h"

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 4096> buffer{};
  size_t got;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), got);
  pclose(pipe);
  return output;
}

ZIPCMDSTRUCT ZipCommand(const std::string& archive, const std::string& list) {
  static std::string keptArchive, keptList;
  keptArchive = archive;
  keptList = list;
  ZIPCMDSTRUCT cmd{};
  cmd.structSize = ZIPCMDSTRUCT_SIZE;
  cmd.function = ZIP_PACK_FILES;
  cmd.zipFile = keptArchive.c_str();
  cmd.listFile = keptList.c_str();
  cmd.compFactor = 5;
  return cmd;
}

UNZIPCMDSTRUCT UnzipCommand(const char* archive, const char* destination) {
  UNZIPCMDSTRUCT cmd{};
  cmd.structSize = UNZIPCMDSTRUCT_SIZE;
  cmd.function = UNZIP_EXTRACT;
  cmd.zipFile = archive;
  cmd.destination = destination;
  cmd.entryIndex = -1;
  cmd.noDirectoryNames = 1;
  cmd.recurse = 1;
  return cmd;
}

// A folder with two text files, a binary file and a sub-folder.
fs::path MakeSources() {
  const fs::path root = tvtest::Folder("src");
  WriteFile(root / "a.txt", "first file\n");
  WriteFile(root / "B.TXT", std::string(100000, 'b'));
  WriteFile(root / "data.bin", std::string("\0\1\2\3\xff", 5));
  WriteFile(root / "sub" / "c.txt", "in a sub-folder");
  return root;
}

}  // namespace

TEST(DZip, PacksAnArchiveThatUnzipLists) {
  const fs::path src = MakeSources();
  const std::string archive = tvtest::Folder("out") + "/pack.zip";
  ZIPCMDSTRUCT cmd = ZipCommand(archive, src.string() + "\\*.txt");
  cmd.recurse = 1;
  ASSERT_EQ(dzip(&cmd), ZE_OK);

  const std::string listing = Output("unzip -l '" + archive + "'");
  EXPECT_NE(listing.find(" a.txt"), std::string::npos) << listing;
  EXPECT_NE(listing.find(" B.TXT"), std::string::npos) << listing;
  EXPECT_NE(listing.find(" sub/c.txt"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("data.bin"), std::string::npos) << listing;
  EXPECT_NE(listing.find("3 files"), std::string::npos) << listing;
  EXPECT_EQ(Output("unzip -tq '" + archive + "'").find("No errors detected"), 0u);
}

TEST(DZip, LeavesFolderNamesOutWhenAsked) {
  const fs::path src = MakeSources();
  const std::string archive = tvtest::Folder("out") + "/flat.zip";
  ZIPCMDSTRUCT cmd = ZipCommand(archive, src.string() + "/*.txt");
  cmd.recurse = 1;
  cmd.noDirectoryNames = 1;
  ASSERT_EQ(dzip(&cmd), ZE_OK);
  const std::string listing = Output("unzip -Z1 '" + archive + "'");
  EXPECT_EQ(listing, "B.TXT\na.txt\nc.txt\n");
}

TEST(DZip, RoundTripKeepsEveryByteAndCountsTheFiles) {
  const fs::path src = MakeSources();
  const std::string archive = tvtest::Folder("out") + "/all.zip";
  ZIPCMDSTRUCT zip = ZipCommand(archive, src.string());  // a folder: all its files
  zip.recurse = 1;
  ASSERT_EQ(dzip(&zip), ZE_OK);

  const std::string dest = tvtest::Folder("unpacked");
  UNZIPCMDSTRUCT unzip = UnzipCommand(archive.c_str(), dest.c_str());
  unzip.noDirectoryNames = 0;
  ASSERT_EQ(dunzip(&unzip), ZE_OK);
  EXPECT_EQ(unzip.filesUnpacked, 4);
  for (const char* name : {"a.txt", "B.TXT", "data.bin", "sub/c.txt"})
    EXPECT_EQ(ReadFile(fs::path(dest) / name), ReadFile(src / name)) << name;
}

TEST(DZip, StoredArchiveWithCompressionZero) {
  const fs::path src = MakeSources();
  const std::string archive = tvtest::Folder("out") + "/stored.zip";
  ZIPCMDSTRUCT cmd = ZipCommand(archive, src.string() + "\\B.TXT");
  cmd.compFactor = 0;
  ASSERT_EQ(dzip(&cmd), ZE_OK);
  EXPECT_GT(fs::file_size(archive), 100000u);
  EXPECT_NE(Output("unzip -v '" + archive + "'").find("Stored"), std::string::npos);
}

TEST(DZip, RefusesBadCommandsAndKeepsTheOldArchive) {
  const fs::path src = MakeSources();
  const std::string archive = tvtest::Folder("out") + "/keep.zip";
  WriteFile(archive, "old archive");
  struct Case {
    const char* what;
    int structSize;
    int function;
    std::string list;
    int expected;
  } cases[] = {
      {"wrong size", 187, ZIP_PACK_FILES, src.string() + "/*.txt", ZE_BAD_COMMAND},
      {"unknown function", ZIPCMDSTRUCT_SIZE, 5, src.string() + "/*.txt", ZE_BAD_COMMAND},
      {"empty list", ZIPCMDSTRUCT_SIZE, ZIP_PACK_FILES, "", ZE_BAD_COMMAND},
      {"nothing matches", ZIPCMDSTRUCT_SIZE, ZIP_PACK_FILES, src.string() + "/*.doc", ZE_NO_FILES},
      {"missing folder", ZIPCMDSTRUCT_SIZE, ZIP_PACK_FILES, src.string() + "/none/*", ZE_NO_FILES},
  };
  for (const Case& c : cases) {
    ZIPCMDSTRUCT cmd = ZipCommand(archive, c.list);
    cmd.structSize = c.structSize;
    cmd.function = c.function;
    EXPECT_EQ(dzip(&cmd), c.expected) << c.what;
  }
  EXPECT_EQ(ReadFile(archive), "old archive");
}

TEST(DZip, SameNameFromTwoFoldersIsRefusedWhenNamesAreLeftOut) {
  const fs::path root = tvtest::Folder("twins");
  WriteFile(root / "x" / "same.txt", "1");
  WriteFile(root / "y" / "same.txt", "2");
  ZIPCMDSTRUCT cmd = ZipCommand(tvtest::Folder("out") + "/twins.zip", root.string() + "/*.txt");
  cmd.recurse = 1;
  cmd.noDirectoryNames = 1;
  EXPECT_EQ(dzip(&cmd), ZE_DUPLICATE_NAME);
}

TEST(DUnzip, SelectsByPatternAndSkipsExistingFilesWithoutOverwrite) {
  const fs::path src = MakeSources();
  const std::string archive = tvtest::Folder("out") + "/sel.zip";
  ZIPCMDSTRUCT zip = ZipCommand(archive, src.string());
  zip.recurse = 1;
  ASSERT_EQ(dzip(&zip), ZE_OK);

  const std::string dest = tvtest::Folder("sel");
  WriteFile(fs::path(dest) / "a.txt", "mine");
  UNZIPCMDSTRUCT unzip = UnzipCommand(archive.c_str(), dest.c_str());
  unzip.listFile = "*.TXT";
  ASSERT_EQ(dunzip(&unzip), ZE_OK);
  EXPECT_EQ(unzip.filesUnpacked, 2);  // B.TXT and sub/c.txt flattened; a.txt kept
  EXPECT_EQ(ReadFile(fs::path(dest) / "a.txt"), "mine");
  EXPECT_TRUE(fs::exists(fs::path(dest) / "c.txt"));
  EXPECT_FALSE(fs::exists(fs::path(dest) / "data.bin"));

  unzip.overwrite = 1;
  unzip.recurse = 0;  // top-level entries only
  ASSERT_EQ(dunzip(&unzip), ZE_OK);
  EXPECT_EQ(unzip.filesUnpacked, 2);
  EXPECT_EQ(ReadFile(fs::path(dest) / "a.txt"), "first file\n");

  unzip.listFile = "*.doc";
  EXPECT_EQ(dunzip(&unzip), ZE_NO_FILES);
  EXPECT_EQ(unzip.filesUnpacked, 0);
}

TEST(DUnzip, NeverWritesOutsideTheDestination) {
  const std::string archive = tvtest::Folder("out") + "/evil.zip";
  const std::string script =
      "import zipfile,sys\n"
      "z=zipfile.ZipFile(sys.argv[1],'w')\n"
      "z.writestr('../escaped.txt','x')\n"
      "z.writestr('/abs.txt','x')\n"
      "z.writestr('ok/fine.txt','fine')\n"
      "z.close()\n";
  WriteFile(tvtest::Folder("out") + "/make.py", script);
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + tvtest::Folder("out") + "/make.py' '" + archive + "'").c_str()), 0);

  const std::string dest = tvtest::Folder("inner/dest");
  UNZIPCMDSTRUCT unzip = UnzipCommand(archive.c_str(), dest.c_str());
  unzip.noDirectoryNames = 0;
  EXPECT_EQ(dunzip(&unzip), ZE_UNSAFE_NAME);
  EXPECT_EQ(unzip.filesUnpacked, 1);
  EXPECT_EQ(ReadFile(fs::path(dest) / "ok" / "fine.txt"), "fine");
  EXPECT_FALSE(fs::exists(tvtest::Folder("inner") + "/escaped.txt"));
  EXPECT_FALSE(fs::exists("/abs.txt"));
}

TEST(DUnzip, RefusesADamagedArchiveCleanly) {
  const std::string dest = tvtest::Folder("dmg");
  const std::string notZip = tvtest::Folder("out") + "/not.zip";
  WriteFile(notZip, "PK this is no archive at all");
  UNZIPCMDSTRUCT unzip = UnzipCommand(notZip.c_str(), dest.c_str());
  EXPECT_EQ(dunzip(&unzip), ZE_BAD_ARCHIVE);
  const std::string missing = tvtest::Folder("out") + "/missing.zip";
  unzip.zipFile = missing.c_str();
  EXPECT_EQ(dunzip(&unzip), ZE_READ);
  unzip.zipFile = notZip.c_str();
  unzip.destination = "";
  EXPECT_EQ(dunzip(&unzip), ZE_BAD_COMMAND);
  EXPECT_TRUE(fs::is_empty(dest));
}

TEST(DUnzip, DamagedEntryLeavesNoPartialFile) {
  const fs::path src = tvtest::Folder("big");
  std::string bytes;
  unsigned seed = 12345;  // noise, so that the middle of the archive is compressed data
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  WriteFile(src / "big.bin", bytes);
  const std::string archive = tvtest::Folder("out") + "/big.zip";
  ZIPCMDSTRUCT zip = ZipCommand(archive, (src / "big.bin").string());
  ASSERT_EQ(dzip(&zip), ZE_OK);
  // Flip bytes in the middle of the compressed data.
  std::string raw = ReadFile(archive);
  for (size_t i = raw.size() / 2; i < raw.size() / 2 + 16; ++i) raw[i] = static_cast<char>(raw[i] ^ 0x5A);
  WriteFile(archive, raw);

  const std::string dest = tvtest::Folder("dmg2");
  UNZIPCMDSTRUCT unzip = UnzipCommand(archive.c_str(), dest.c_str());
  EXPECT_EQ(dunzip(&unzip), ZE_BAD_ARCHIVE);
  EXPECT_EQ(unzip.filesUnpacked, 0);
  EXPECT_TRUE(fs::is_empty(dest));
}
