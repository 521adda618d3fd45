/*
 * Exercises dzip and dunzip on real files and checks the results with other tools, the unzip
 * program and Python's zipfile, as well as by round trips. Helpers build source folders and
 * prefilled command structures; each test then changes the few fields it is about. The structures
 * hold bare pointers, so the strings behind them must live until the call. Refusal tests check
 * what is left behind as well as the return code: the old archive, the destination folder, the
 * counts and the memory after the unpacked bytes.
 */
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
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next step reads it.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns only what the command prints to standard output. The exit status is dropped and a failed
// start gives an empty string, so the tests judge by the text.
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
  // The command stores only pointers, so the strings are kept in statics to outlive this call. The
  // next call overwrites them, and an earlier command would then no longer have its own paths; use
  // one command before making another.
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

// The pointers are stored as given, so callers pass strings that outlive the command, not
// temporaries. The defaults drop folder names and include sub-folders; tests that need the tree
// set noDirectoryNames back to 0.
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
  // The explicit length is needed because the data start with a zero byte; taken as a C string
  // they would be empty.
  WriteFile(root / "data.bin", std::string("\0\1\2\3\xff", 5));
  WriteFile(root / "sub" / "c.txt", "in a sub-folder");
  return root;
}

}  // namespace

TEST(DZip, PacksAnArchiveThatUnzipLists) {
  const fs::path src = MakeSources();
  const std::string archive = tvtest::Folder("out") + "/pack.zip";
  // The backslash checks that Windows separators are accepted, and the lower-case pattern must
  // also find "B.TXT".
  ZIPCMDSTRUCT cmd = ZipCommand(archive, src.string() + "\\*.txt");
  cmd.recurse = 1;
  ASSERT_EQ(dzip(&cmd), ZE_OK);

  const std::string listing = Output("unzip -l '" + archive + "'");
  // The space before the name ties the match to the start of the listed name, so " sub/c.txt"
  // proves that names are relative to the searched folder and use "/".
  EXPECT_NE(listing.find(" a.txt"), std::string::npos) << listing;
  EXPECT_NE(listing.find(" B.TXT"), std::string::npos) << listing;
  EXPECT_NE(listing.find(" sub/c.txt"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("data.bin"), std::string::npos) << listing;
  EXPECT_NE(listing.find("3 files"), std::string::npos) << listing;
  // Position 0 means that the output begins with the success message.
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
  // The exact text also fixes the order: capitals sort before small letters, and a folder's own
  // files come before those of its sub-folders, which is why "c.txt" is last.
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
  // With folder names dropped, "c.txt" would land beside the others and the comparison of
  // "sub/c.txt" would fail.
  unzip.noDirectoryNames = 0;
  ASSERT_EQ(dunzip(&unzip), ZE_OK);
  EXPECT_EQ(unzip.filesUnpacked, 4);
  for (const char* name : {"a.txt", "B.TXT", "data.bin", "sub/c.txt"})
    EXPECT_EQ(ReadFile(fs::path(dest) / name), ReadFile(src / name)) << name;
}

TEST(DZip, StoredArchiveWithCompressionZero) {
  const fs::path src = MakeSources();
  const std::string archive = tvtest::Folder("out") + "/stored.zip";
  // A full path without wildcards packs just that file.
  ZIPCMDSTRUCT cmd = ZipCommand(archive, src.string() + "\\B.TXT");
  cmd.compFactor = 0;
  ASSERT_EQ(dzip(&cmd), ZE_OK);
  // Stored data keep their full 100000 bytes and the headers come on top. Deflate would shrink a
  // run of one letter to far less, so the size shows that nothing was compressed.
  EXPECT_GT(fs::file_size(archive), 100000u);
  EXPECT_NE(Output("unzip -v '" + archive + "'").find("Stored"), std::string::npos);
}

TEST(DZip, RefusesBadCommandsAndKeepsTheOldArchive) {
  const fs::path src = MakeSources();
  const std::string archive = tvtest::Folder("out") + "/keep.zip";
  WriteFile(archive, "old archive");
  // Each row spoils one thing in an otherwise valid command. A missing folder gives the same code
  // as a pattern without matches, since a folder that cannot be listed simply yields no files.
  struct Case {
    const char* what;
    int structSize;
    int function;
    std::string list;
    int expected;
  } cases[] = {
      {"wrong size", 187, ZIP_PACK_FILES, src.string() + "/*.txt", ZE_BAD_COMMAND},
      {"unknown function", ZIPCMDSTRUCT_SIZE, 4, src.string() + "/*.txt", ZE_BAD_COMMAND},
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
  // Checked once after all the cases: every one of them must fail before the archive is replaced.
  EXPECT_EQ(ReadFile(archive), "old archive");
}

TEST(DZip, SameNameFromTwoFoldersIsRefusedWhenNamesAreLeftOut) {
  const fs::path root = tvtest::Folder("twins");
  WriteFile(root / "x" / "same.txt", "1");
  WriteFile(root / "y" / "same.txt", "2");
  // Both files match and both would be called "same.txt" once the folders are dropped, so the
  // command is refused.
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
  // The pattern differs in case from "a.txt" and "c.txt" but matches them too. Three entries
  // match, and the existing "a.txt" is left alone, which gives the count of 2.
  unzip.listFile = "*.TXT";
  ASSERT_EQ(dunzip(&unzip), ZE_OK);
  EXPECT_EQ(unzip.filesUnpacked, 2);  // B.TXT and sub/c.txt flattened; a.txt kept
  EXPECT_EQ(ReadFile(fs::path(dest) / "a.txt"), "mine");
  EXPECT_TRUE(fs::exists(fs::path(dest) / "c.txt"));
  EXPECT_FALSE(fs::exists(fs::path(dest) / "data.bin"));

  unzip.overwrite = 1;
  // Now "sub/c.txt" is left out but "a.txt" may be replaced, so the count is again 2, made up of
  // "a.txt" and "B.TXT".
  unzip.recurse = 0;  // top-level entries only
  ASSERT_EQ(dunzip(&unzip), ZE_OK);
  EXPECT_EQ(unzip.filesUnpacked, 2);
  EXPECT_EQ(ReadFile(fs::path(dest) / "a.txt"), "first file\n");

  unzip.listFile = "*.doc";
  EXPECT_EQ(dunzip(&unzip), ZE_NO_FILES);
  // The structure still held 2 from the call before, so this shows that the count is reset when
  // nothing matches.
  EXPECT_EQ(unzip.filesUnpacked, 0);
}

TEST(DUnzip, NeverWritesOutsideTheDestination) {
  const std::string archive = tvtest::Folder("out") + "/evil.zip";
  // The archive comes from Python because dzip takes its entry names from files found below a
  // folder and would not produce these two.
  const std::string script =
      "import zipfile,sys\n"
      "z=zipfile.ZipFile(sys.argv[1],'w')\n"
      "z.writestr('../escaped.txt','x')\n"
      "z.writestr('/abs.txt','x')\n"
      "z.writestr('ok/fine.txt','fine')\n"
      "z.close()\n";
  WriteFile(tvtest::Folder("out") + "/make.py", script);
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + tvtest::Folder("out") + "/make.py' '" + archive + "'").c_str()), 0);

  // The extra folder level gives "../escaped.txt" a place to land, "inner", where the test can
  // look for it.
  const std::string dest = tvtest::Folder("inner/dest");
  UNZIPCMDSTRUCT unzip = UnzipCommand(archive.c_str(), dest.c_str());
  unzip.noDirectoryNames = 0;
  // Refused names do not stop the run: the good entry after them is still unpacked and counted,
  // while the return code reports the bad ones.
  EXPECT_EQ(dunzip(&unzip), ZE_UNSAFE_NAME);
  EXPECT_EQ(unzip.filesUnpacked, 1);
  EXPECT_EQ(ReadFile(fs::path(dest) / "ok" / "fine.txt"), "fine");
  EXPECT_FALSE(fs::exists(tvtest::Folder("inner") + "/escaped.txt"));
  EXPECT_FALSE(fs::exists("/abs.txt"));
}

TEST(DUnzip, RefusesADamagedArchiveCleanly) {
  const std::string dest = tvtest::Folder("dmg");
  const std::string notZip = tvtest::Folder("out") + "/not.zip";
  // The file starts with the letters "PK" but has no zip structure, so it can be opened and yet is
  // no archive. That must give ZE_BAD_ARCHIVE, whereas a file that does not exist gives ZE_READ.
  WriteFile(notZip, "PK this is no archive at all");
  UNZIPCMDSTRUCT unzip = UnzipCommand(notZip.c_str(), dest.c_str());
  EXPECT_EQ(dunzip(&unzip), ZE_BAD_ARCHIVE);
  const std::string missing = tvtest::Folder("out") + "/missing.zip";
  unzip.zipFile = missing.c_str();
  EXPECT_EQ(dunzip(&unzip), ZE_READ);
  // The archive path is put back to an existing file, so the missing one cannot be what fails;
  // only the empty destination is wrong now.
  unzip.zipFile = notZip.c_str();
  unzip.destination = "";
  EXPECT_EQ(dunzip(&unzip), ZE_BAD_COMMAND);
  EXPECT_TRUE(fs::is_empty(dest));
}

TEST(DUnzip, DamagedEntryLeavesNoPartialFile) {
  const fs::path src = tvtest::Folder("big");
  std::string bytes;
  unsigned seed = 12345;  // noise, so that the middle of the archive is compressed data
  // Takes the top byte of each generator step, because the low bits repeat after short periods.
  // The fixed seed gives the same bytes in every run, and deflate can hardly shrink them.
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  WriteFile(src / "big.bin", bytes);
  const std::string archive = tvtest::Folder("out") + "/big.zip";
  ZIPCMDSTRUCT zip = ZipCommand(archive, (src / "big.bin").string());
  ASSERT_EQ(dzip(&zip), ZE_OK);
  // Flip bytes in the middle of the compressed data.
  std::string raw = ReadFile(archive);
  // XOR with a value other than zero changes each of the 16 bytes for certain. The archive is
  // about 200000 bytes long with small headers at its ends, so the middle is entry data.
  for (size_t i = raw.size() / 2; i < raw.size() / 2 + 16; ++i) raw[i] = static_cast<char>(raw[i] ^ 0x5A);
  WriteFile(archive, raw);

  const std::string dest = tvtest::Folder("dmg2");
  UNZIPCMDSTRUCT unzip = UnzipCommand(archive.c_str(), dest.c_str());
  EXPECT_EQ(dunzip(&unzip), ZE_BAD_ARCHIVE);
  EXPECT_EQ(unzip.filesUnpacked, 0);
  // Some of the output may have been written before the damage shows, so the folder must be empty
  // again after the failure.
  EXPECT_TRUE(fs::is_empty(dest));
}

namespace {

// What the window tools fill in for a memory block zipped as one item.
ZIPCMDSTRUCT MemoryCommand(const std::string& archive, const char* item, const std::string& bytes) {
  // Only the archive path is copied here. The block and the item name stay the caller's and must
  // live until dzip has run.
  static std::string keptArchive;
  keptArchive = archive;
  ZIPCMDSTRUCT cmd{};
  cmd.structSize = ZIPCMDSTRUCT_SIZE;
  cmd.compFactor = 5;
  cmd.function = ZIP_MEMORY_ITEM;
  cmd.zipFile = keptArchive.c_str();
  cmd.itemName = item;
  cmd.memorySource = bytes.data();
  cmd.memorySize = static_cast<std::uint32_t>(bytes.size());
  return cmd;
}

UNZIPCMDSTRUCT ItemCommand(const std::string& archive, int function) {
  // The path is kept as in ZipCommand: a later call with another archive changes what earlier
  // commands point to.
  static std::string keptArchive;
  keptArchive = archive;
  UNZIPCMDSTRUCT cmd{};
  cmd.structSize = UNZIPCMDSTRUCT_SIZE;
  cmd.entryIndex = -1;
  cmd.quiet = cmd.noDirectoryNames = cmd.recurse = 1;
  cmd.function = function;
  cmd.zipFile = keptArchive.c_str();
  return cmd;
}

// Repeatable bytes that deflate can hardly shrink, so tests can compare them exactly from run to
// run.
std::string Noise(std::size_t size) {
  std::string bytes;
  unsigned seed = 99;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  return bytes;
}

}  // namespace

TEST(DZip, MemoryBlockBecomesOneItemThatOtherToolsRead) {
  // Joins 5000 bytes that do not compress with a run of 20000 that does, so the item is 25000
  // bytes long and covers both kinds of data.
  const std::string bytes = Noise(5000) + std::string(20000, 'z');
  const std::string archive = tvtest::Folder("out") + "/mem.zip";
  WriteFile(archive, "");  // the caller's empty temporary file is replaced
  ZIPCMDSTRUCT cmd = MemoryCommand(archive, "Stream", bytes);
  ASSERT_EQ(dzip(&cmd), ZE_OK);
  EXPECT_EQ(Output("unzip -Z1 '" + archive + "'"), "Stream\n");
  EXPECT_NE(Output("unzip -l '" + archive + "'").find("25000"), std::string::npos);
  EXPECT_EQ(Output("unzip -p '" + archive + "' Stream"), bytes);
  EXPECT_NE(Output("unzip -v '" + archive + "'").find("Defl"), std::string::npos);
  // The temporary archive must be gone, renamed to the final name.
  EXPECT_FALSE(fs::exists(archive + ".tvzip-new"));
}

TEST(DZip, MemoryItemNamesAndEmptyBlocks) {
  const std::string archive = tvtest::Folder("out") + "/names.zip";
  // An empty block is a valid item, unlike an empty name.
  ZIPCMDSTRUCT cmd = MemoryCommand(archive, "Bl\xE5", "");  // "Blå" in the code page
  ASSERT_EQ(dzip(&cmd), ZE_OK);
  const std::string listing = tvtest::RunPython(
      "import zipfile,sys\n"
      "i=zipfile.ZipFile(sys.argv[1]).infolist()[0]\n"
      "print(i.filename, i.file_size, i.flag_bits & 0x800)\n",
      archive);
  // The single byte E5 becomes the two bytes C3 A5. 0x800 is bit 11, printed as 2048, which tells
  // readers that the name is UTF-8.
  EXPECT_EQ(listing, "Bl\xC3\xA5 0 2048\n");  // UTF-8 name, flagged
}

TEST(DZip, RefusesAMemoryCommandWithoutNameOrData) {
  const std::string archive = tvtest::Folder("out") + "/refused.zip";
  WriteFile(archive, "old");
  const std::string bytes = "data";
  ZIPCMDSTRUCT noName = MemoryCommand(archive, nullptr, bytes);
  ZIPCMDSTRUCT emptyName = MemoryCommand(archive, "", bytes);
  ZIPCMDSTRUCT noData = MemoryCommand(archive, "Stream", bytes);
  // The size stays 4 while the pointer is null, so the command promises data it does not have.
  noData.memorySource = nullptr;
  ZIPCMDSTRUCT badSize = MemoryCommand(archive, "Stream", bytes);
  badSize.structSize = 187;
  for (ZIPCMDSTRUCT* cmd : {&noName, &emptyName, &noData, &badSize}) EXPECT_EQ(dzip(cmd), ZE_BAD_COMMAND);
  // Made only after the loop, because it overwrites the kept archive path that the four commands
  // above share.
  ZIPCMDSTRUCT nowhere = MemoryCommand(tvtest::Folder("out") + "/none/x.zip", "Stream", bytes);
  // The command itself is valid, but its folder does not exist and the temporary archive cannot be
  // created, hence ZE_WRITE instead of ZE_BAD_COMMAND.
  EXPECT_EQ(dzip(&nowhere), ZE_WRITE);
  EXPECT_EQ(ReadFile(archive), "old");
}

TEST(DUnzip, CountsItemsAndDescribesTheFirst) {
  const fs::path src = MakeSources();
  const std::string archive = tvtest::Folder("out") + "/four.zip";
  ZIPCMDSTRUCT zip = ZipCommand(archive, src.string());
  zip.recurse = 1;
  ASSERT_EQ(dzip(&zip), ZE_OK);

  UNZIPCMDSTRUCT count = ItemCommand(archive, UNZIP_COUNT_ITEMS);
  ASSERT_EQ(dunzip(&count), ZE_OK);
  // Only the four files are items; the folder "sub" gets no entry of its own.
  EXPECT_EQ(count.itemCount, 4);

  UNZIPITEMINFO info{};
  UNZIPCMDSTRUCT first = ItemCommand(archive, UNZIP_FIRST_ITEM_INFO);
  first.itemInfo = &info;
  ASSERT_EQ(dunzip(&first), ZE_OK);
  EXPECT_STREQ(info.name, "B.TXT");  // files in name order, capitals first
  EXPECT_EQ(info.uncompressedSize, 100000u);

  // The command is otherwise the one that just succeeded, so the null result pointer alone causes
  // the refusal.
  first.itemInfo = nullptr;
  EXPECT_EQ(dunzip(&first), ZE_BAD_COMMAND);
}

TEST(DUnzip, AnArchiveWithoutItemsIsRefused) {
  const std::string archive = tvtest::Folder("out") + "/empty.zip";
  tvtest::RunPython("import zipfile,sys\nzipfile.ZipFile(sys.argv[1],'w').close()\n", archive);
  ASSERT_EQ(fs::file_size(archive), 22u);  // the end record alone
  UNZIPCMDSTRUCT count = ItemCommand(archive, UNZIP_COUNT_ITEMS);
  // A value that cannot be right beforehand shows that the count is cleared even when the call
  // fails.
  count.itemCount = 7;
  EXPECT_EQ(dunzip(&count), ZE_BAD_ARCHIVE);
  EXPECT_EQ(count.itemCount, 0);
}

TEST(DUnzip, UnpacksANamedItemIntoMemoryOnlyWhenItFits) {
  const std::string bytes = Noise(3000);
  const std::string archive = tvtest::Folder("out") + "/item.zip";
  ZIPCMDSTRUCT zip = MemoryCommand(archive, "Stream", bytes);
  ASSERT_EQ(dzip(&zip), ZE_OK);

  // The item is 3000 bytes long, so the capacities test both sides of that limit: 3000 fits and
  // 2999 unpacks nothing at all. Item names must match exactly, so "stream" is not found, unlike
  // the file patterns, which ignore case.
  struct Case {
    const char* what;
    const char* name;
    std::uint32_t capacity;
    std::uint32_t offset;
    int expected;
    std::uint32_t unpacked;
  } cases[] = {
      {"exact size", "Stream", 3000, 0, ZE_OK, 3000},
      {"room to spare", "Stream", 4000, 0, ZE_OK, 3000},
      {"one byte short", "Stream", 2999, 0, ZE_TOO_SMALL, 0},
      {"no room", "Stream", 0, 0, ZE_TOO_SMALL, 0},
      {"other case", "stream", 3000, 0, ZE_NOT_FOUND, 0},
      {"missing", "Other", 3000, 0, ZE_NOT_FOUND, 0},
      {"no name", "", 3000, 0, ZE_BAD_COMMAND, 0},
      {"offset", "Stream", 3000, 1, ZE_BAD_COMMAND, 0},
  };
  for (const Case& c : cases) {
    // The filler makes writes beyond the item visible: after a success the last 1000 of the 4000
    // bytes must still be 0x55.
    std::string target(4000, '\x55');
    UNZIPCMDSTRUCT cmd = ItemCommand(archive, UNZIP_ITEM_TO_MEMORY);
    cmd.listFile = c.name;
    cmd.memoryTarget = target.data();
    cmd.memoryTargetSize = c.capacity;
    cmd.itemOffset = c.offset;
    // An arbitrary start value proves that the result is set in every case, to 0 on failure.
    cmd.bytesUnpacked = 12345;
    EXPECT_EQ(dunzip(&cmd), c.expected) << c.what;
    EXPECT_EQ(cmd.bytesUnpacked, c.unpacked) << c.what;
    if (c.expected == ZE_OK) {
      EXPECT_EQ(target.substr(0, 3000), bytes) << c.what;
      EXPECT_EQ(target.substr(3000), std::string(1000, '\x55')) << c.what;
    }
  }
}

// Archives whose 1024-byte item declares a smaller or a larger size: the
// shortened data fail their CRC, the missing ones the declared size.
TEST(DUnzip, AnItemThatLiesAboutItsSizeFails) {
  // The script takes the path and the declared size from one argument, split at the comma. The
  // size is stored twice in a zip, in the local header at offset 22 and in the central directory
  // record at offset 24, and both are changed so that they agree with each other.
  const std::string script =
      "import zipfile,sys,struct\n"
      "path,declared=sys.argv[1].split(',')\n"
      "z=zipfile.ZipFile(path,'w',zipfile.ZIP_DEFLATED)\n"
      "z.writestr('Stream',bytes(range(256))*4)\n"
      "z.close()\n"
      "b=bytearray(open(path,'rb').read())\n"
      "struct.pack_into('<I',b,22,int(declared))\n"
      "c=b.find(b'PK\\x01\\x02')\n"
      "struct.pack_into('<I',b,c+24,int(declared))\n"
      "open(path,'wb').write(b)\n";
  for (const std::uint32_t declared : {100u, 2000u}) {
    const std::string archive = tvtest::Folder("out") + "/lie" + std::to_string(declared) + ".zip";
    ASSERT_EQ(tvtest::RunPython(script, archive + "," + std::to_string(declared)), "");
    std::string target(4096, '\0');
    UNZIPCMDSTRUCT cmd = ItemCommand(archive, UNZIP_ITEM_TO_MEMORY);
    cmd.listFile = "Stream";
    cmd.memoryTarget = target.data();
    // The room of 4096 bytes exceeds both declared sizes and the real 1024, so a lack of space
    // cannot be the cause of the failure.
    cmd.memoryTargetSize = static_cast<std::uint32_t>(target.size());
    EXPECT_EQ(dunzip(&cmd), ZE_BAD_ARCHIVE) << declared;
    EXPECT_EQ(cmd.bytesUnpacked, 0u);
  }
}

TEST(DUnzip, ItemFunctionsRefuseMissingAndDamagedArchives) {
  const std::string notZip = tvtest::Folder("out") + "/not.zip";
  WriteFile(notZip, "PK no archive");
  for (const int function : {UNZIP_COUNT_ITEMS, UNZIP_FIRST_ITEM_INFO, UNZIP_ITEM_TO_MEMORY}) {
    UNZIPITEMINFO info{};
    char target[16];
    UNZIPCMDSTRUCT cmd = ItemCommand(notZip, function);
    // All result pointers are filled in whichever function is tried, so only the archive can be at
    // fault in the first two calls.
    cmd.itemInfo = &info;
    cmd.listFile = "Stream";
    cmd.memoryTarget = target;
    cmd.memoryTargetSize = sizeof target;
    EXPECT_EQ(dunzip(&cmd), ZE_BAD_ARCHIVE) << function;
    cmd.zipFile = "/nowhere/none.zip";
    EXPECT_EQ(dunzip(&cmd), ZE_READ) << function;
    // The path still names a missing file, yet the answer is ZE_BAD_COMMAND and not ZE_READ: the
    // function number is judged before the archive is opened.
    cmd.function = 3;
    EXPECT_EQ(dunzip(&cmd), ZE_BAD_COMMAND);
  }
}
