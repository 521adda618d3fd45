// The regtool program that the setup step runs: import and export of .reg
// files, seen through the registry functions of this process.
#include <windows.h>

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the regtool program as a child process and checks what it did from outside: its exit code,
// its two output streams, and the registry as this process then sees it. A test writes a .reg file
// with WriteRegFile, passes it to Regtool, and reads the outcome with Get, which returns raw value
// bytes so that terminators and code pages are part of the comparison. Ordinary literals here are
// Windows-1252, so text meant as UTF-8 goes through this helper from a u8 literal. The registry is
// shared between parent and child through files on disk, so the tests also show that changes made
// by one reach the other.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The member order matters, since Regtool fills the struct by position. An exit code of -1 means
// the program did not end by a normal exit, for example because a signal stopped it.
struct Result {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps each byte as written. A file that cannot be opened reads as an empty string.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Result Regtool(std::vector<std::string> args) {
  const std::string program = tvtest::BinaryDir() + "/bin/regtool";
  const std::string outFile = tvtest::Folder("regtool") + "/out", errFile = tvtest::Folder("regtool") + "/err";
  args.insert(args.begin(), program);
  // The pointers refer into the strings of args, so the program name has to be inserted first and
  // args must stay unchanged until execv. The list ends with a null pointer, as execv requires.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // In the child, descriptors 1 and 2 are replaced by the two files before the program starts,
    // which then inherits them. Truncating drops the output of an earlier run.
    dup2(open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    dup2(open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and stream flushing of the copied
    // test process, and 127 differs from the 0 and 1 the tests expect.
    _exit(127);
  }
  int status = 0;
  // Waiting comes before reading the files; otherwise the output could still be incomplete.
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWhole(outFile), ReadWhole(errFile)};
}

std::string WriteRegFile(const std::string& bytes) {
  // Numbers the files so that a table which writes several of them up front does not overwrite one
  // with the next.
  static int count = 0;
  const std::string path = tvtest::Folder("reg") + "/file" + std::to_string(++count) + ".reg";
  // The temporary stream is destroyed at the end of the statement, so the file is flushed and
  // closed before its path is handed out. Zero bytes in the text are written too, which the UTF-16
  // test needs.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The value's bytes, or "<missing>" when the key or the value is missing.
std::string Get(HKEY root, const char* subKey, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "<missing>";
  // A value longer than 256 bytes would not fit and would also read as "<missing>".
  BYTE data[256];
  DWORD size = sizeof data;
  const LONG status = RegQueryValueEx(key, name, nullptr, nullptr, data, &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::string(reinterpret_cast<const char*>(data), size) : "<missing>";
}

// The four bytes as they lie in memory, with the length given so that zero bytes stay: 42 becomes
// 2A 00 00 00 on a little-endian machine.
std::string Dword(DWORD value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

const char kPlan[] = "Software\\Quenor\\TovrenPlan";

TEST(RegistryTool, ImportMergesIntoTheHivesOfThisProcess) {
  // Looking first matters: the import is done by another process, and a result remembered from
  // this lookup must not hide it.
  EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, kPlan, "MainPath"), "<missing>");  // this process has looked already
  const std::string install = WriteRegFile(Utf8(
      u8"REGEDIT4\r\n"
      u8"\r\n"
      u8"[HKEY_LOCAL_MACHINE\\Software\\Quenor\\TovrenPlan]\r\n"
      u8"\"MainPath\"=\"/opt/tovren/Blåbær\"\r\n"
      u8"\"UserLogLevel\"=dword:00000002\r\n"
      u8"\"Blob\"=hex:01,02,\\\r\n"
      u8"  03,04\r\n"
      u8"\r\n"
      u8"[HKEY_LOCAL_MACHINE\\Software\\Quenor\\TovrenPlan\\Tovren]\r\n"
      u8"\"CatalogFile\"=\"katalog.ini\"\r\n"
      u8"\r\n"
      u8"[HKEY_CURRENT_USER\\Software\\Quenor\\Old]\r\n"
      u8"@=\"gone soon\"\r\n"));
  const Result first = Regtool({"import", install});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // The file has å and æ as two UTF-8 bytes each, while the stored value has one Windows-1252 byte
  // for each, followed by the terminator.
  EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, kPlan, "MainPath"), "/opt/tovren/Blåbær" + std::string(1, '\0'));
  EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, kPlan, "UserLogLevel"), Dword(2));
  // The backslash at the end of the line joins the two halves of the hex list. Binary data gets no
  // terminator, so just four bytes come back.
  EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, kPlan, "Blob"), "\x01\x02\x03\x04");
  EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, "SOFTWARE\\QUENOR\\TOVRENPLAN\\TOVREN", "CatalogFile"),
            "katalog.ini" + std::string(1, '\0'));
  EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\Quenor\\Old", ""), "gone soon" + std::string(1, '\0'));

  // A minus before a key removes it with everything below it, and =- removes one value. Removing a
  // value that does not exist is not an error.
  const Result second = Regtool({"import", WriteRegFile("REGEDIT4\n"
                                                        "[-HKEY_CURRENT_USER\\Software\\Quenor]\n"
                                                        "[HKEY_LOCAL_MACHINE\\Software\\Quenor\\TovrenPlan]\n"
                                                        "\"Blob\"=-\n"
                                                        "\"NeverThere\"=-\n")});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, kPlan, "Blob"), "<missing>");
  // Import merges: a value that the second file does not mention keeps its data.
  EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, kPlan, "UserLogLevel"), Dword(2));
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quenor", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  // The delete stops at the key it names, so the parent is still there.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &gone), ERROR_SUCCESS);
  RegCloseKey(gone);
}

// The original's editor saves version 5.00 files as UTF-16LE, with the
// string types' hex lists in UTF-16LE as well; an old REGEDIT4 file holds
// Windows-1252 text.
TEST(RegistryTool, ImportReadsUtf16AndWindows1252Files) {
  const std::string text = Utf8(
      u8"Windows Registry Editor Version 5.00\r\n\r\n"
      u8"[HKEY_LOCAL_MACHINE\\Software\\Quenor\\TovrenPlan]\r\n"
      u8"\"Sti\"=hex(2):25,00,54,00,e5,00,25,00,00,00\r\n"
      u8"\"Navn\"=\"Blåbær\"\r\n");
  // Starts with the byte order mark for UTF-16LE, followed by each character as two bytes, low
  // byte first.
  std::string utf16 = "\xFF\xFE";
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = static_cast<unsigned char>(text[i]);
    // Joins the two UTF-8 bytes into one code point. For å, C3 A5 gives 3 << 6 | 0x25 = 0xE5,
    // written out as E5 00. The extra ++i skips the second byte.
    if (cp >= 0xC0) cp = (cp & 0x1F) << 6 | (static_cast<unsigned char>(text[++i]) & 0x3F);  // two-byte forms only
    utf16 += static_cast<char>(cp & 0xFF);
    utf16 += static_cast<char>(cp >> 8);
  }
  ASSERT_EQ(Regtool({"import", WriteRegFile(utf16)}).exitCode, 0);
  // The ten hex bytes are five UTF-16 units including the terminator, stored as five Windows-1252
  // bytes. The explicit length keeps the final zero in the comparison.
  EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, kPlan, "Sti"), std::string("%Tå%\0", 5));
  EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, kPlan, "Navn"), std::string("Blåbær\0", 7));

  // Literals of this program are Windows-1252 already.
  ASSERT_EQ(Regtool({"import", WriteRegFile("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Quenor]\n\"Ord\"=\"søt\"\n")})
                .exitCode,
            0);
  EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, "Software\\Quenor", "Ord"), std::string("søt\0", 4));
}

TEST(RegistryTool, ExportWritesTheSubtreeAsStored) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quenor\\Tovren\\Søk", 0, nullptr, 0, KEY_ALL_ACCESS,
                           nullptr, &key, nullptr),
            0);
  const DWORD level = 42;
  ASSERT_EQ(RegSetValueEx(key, "Nivå", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&level), 4), 0);
  ASSERT_EQ(RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("a\\b"), 4), 0);
  RegCloseKey(key);

  // The path is given in another case than it was created with, yet the output must show the
  // stored spelling.
  const Result result = Regtool({"export", "hkey_current_user\\SOFTWARE\\quenor"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Keys that exist only because a deeper one was created get a section without values. Values
  // follow in the order they were set, 42 appears as 0000002a, and the text is UTF-8.
  EXPECT_EQ(result.out, Utf8(u8"REGEDIT4\n"
                             u8"\n"
                             u8"[HKEY_CURRENT_USER\\Software\\Quenor]\n"
                             u8"\n"
                             u8"[HKEY_CURRENT_USER\\Software\\Quenor\\Tovren]\n"
                             u8"\n"
                             u8"[HKEY_CURRENT_USER\\Software\\Quenor\\Tovren\\Søk]\n"
                             u8"\"Nivå\"=dword:0000002a\n"
                             u8"@=\"a\\\\b\"\n"));

  // What export writes, import reads back.
  tv::ResetRegistry();
  // Removes the stored hives so that the value read below can only come from the import.
  std::filesystem::remove_all(tv::RegistryFolder());
  ASSERT_EQ(Regtool({"import", WriteRegFile(result.out)}).exitCode, 0);
  EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\Quenor\\Tovren\\Søk", "Nivå"), Dword(42));
}

TEST(RegistryTool, FailuresExitWithOneAndChangeNothing) {
  const struct {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"no arguments", {}},
      {"an unknown command", {"merge", "x.reg"}},
      {"a missing file", {"import", tvtest::Root() + "/missing.reg"}},
      {"no header", {"import", WriteRegFile("[HKEY_LOCAL_MACHINE\\Software\\X]\n\"a\"=\"b\"\n")}},
      {"a bad line after good ones",
       {"import", WriteRegFile("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\X]\n\"a\"=\"b\"\n\"c\"=dword:xyz\n")}},
      {"an unknown hive", {"import", WriteRegFile("REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\n[HKEY_NOWHERE\\X]\n")}},
      {"deleting a hive", {"import", WriteRegFile("REGEDIT4\n[-HKEY_LOCAL_MACHINE]\n")}},
      {"exporting a missing key", {"export", "HKEY_LOCAL_MACHINE\\Software\\X"}},
      {"exporting an unknown hive", {"export", "HKEY_NOWHERE\\Software"}},
  };
  // The files were all written while the table was built. Each failure must exit with 1, explain
  // itself on the error stream and print nothing on the other.
  for (const auto& c : cases) {
    const Result result = Regtool(c.args);
    EXPECT_EQ(result.exitCode, 1) << c.what;
    EXPECT_FALSE(result.err.empty()) << c.what;
    EXPECT_TRUE(result.out.empty()) << c.what;
  }
  // Two of the files have valid lines for this hive before the bad one. No hive file may appear,
  // so an import has to accept the whole file before it stores anything.
  EXPECT_FALSE(std::filesystem::exists(tv::RegistryFolder() + "/HKEY_LOCAL_MACHINE.reg"));
}

}  // namespace
