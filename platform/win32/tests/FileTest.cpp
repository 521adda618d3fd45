/*
 * Exercises the Win32 file functions as they work on a Linux file system. A test takes a folder
 * from tvtest::Folder, usually fills it through plain Linux calls, and hands the same place to the
 * Win32 function as a path made by Win. What comes back is checked as a return value together with
 * GetLastError, and often once more from the Linux side with ReadAll or Exists. Many Win32 paths
 * are spelled in another case than the file on disk, so the lookup without regard to case is
 * tested along the way.
 */
#include <windows.h>

#include <testsupport/TestEnv.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace {

// The stream is a temporary, so the file is flushed and closed before Write returns and a Win32
// call right after it sees the full text.
void Write(const std::string& linuxPath, const std::string& text) { std::ofstream(linuxPath, std::ios::binary) << text; }

// A file that cannot be opened reads as an empty string, so comparing with a text that is not
// empty also shows that the file is there.
std::string ReadAll(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The name goes to stat as it is spelled, which lets a test tell A.TXT from a.txt. Folders count
// as existing too.
bool Exists(const std::string& linuxPath) {
  struct stat info;
  return ::stat(linuxPath.c_str(), &info) == 0;
}

std::string Win(const std::string& linuxPath) { return tv::WindowsPath(linuxPath); }

// Opens and, when it worked, closes again; gives the last error of the open.
DWORD OpenError(const std::string& path, DWORD access, DWORD disposition, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  // A marker no case expects: a successful open must itself set ERROR_SUCCESS, or 0xDEAD comes
  // back and the comparison fails.
  SetLastError(0xDEAD);
  const HANDLE file = CreateFile(path.c_str(), access, 0, nullptr, disposition, flags, nullptr);
  // Taken before CloseHandle, which may set a last error of its own.
  const DWORD error = GetLastError();
  // The open shares nothing, so a handle left open here would turn the next open of the same file
  // into a sharing violation.
  if (file != INVALID_HANDLE_VALUE) {
    EXPECT_TRUE(CloseHandle(file));
  }
  return error;
}

}  // namespace

TEST(WinFile, CreateFileReportsTheOriginalsCodes) {
  const std::string root = tvtest::Folder("codes");
  Write(root + "/there.txt", "abc");
  Write(root + "/locked.txt", "abc");
  ::chmod((root + "/locked.txt").c_str(), 0444);
  const std::string r = Win(root);
  // The error is the last error and not a verdict on the open: OPEN_ALWAYS on a file that is there
  // opens it and still reports ERROR_ALREADY_EXISTS, while CREATE_NEW on the same file fails with
  // ERROR_FILE_EXISTS. A missing last name gives ERROR_FILE_NOT_FOUND, a missing folder before it
  // ERROR_PATH_NOT_FOUND.
  struct Case {
    std::string path;
    DWORD access;
    DWORD disposition;
    DWORD error;
  } cases[] = {
      {r + "\\missing.txt", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {r + "\\missing.txt", GENERIC_WRITE, TRUNCATE_EXISTING, ERROR_FILE_NOT_FOUND},
      {r + "\\nofolder\\x.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {r + "\\nofolder\\x.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {r + "\\THERE.TXT", GENERIC_WRITE, CREATE_NEW, ERROR_FILE_EXISTS},
      {r + "\\There.txt", GENERIC_WRITE, OPEN_ALWAYS, ERROR_ALREADY_EXISTS},
      {r + "\\new.txt", GENERIC_WRITE, OPEN_ALWAYS, ERROR_SUCCESS},
      {r, GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {r + "\\locked.txt", GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {r + "\\locked.txt", GENERIC_READ, OPEN_EXISTING, ERROR_SUCCESS},
      {r + "\\wild*.txt", GENERIC_READ, OPEN_EXISTING, ERROR_INVALID_NAME},
      {"", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
  };
  // The rows run in order on one folder, so what a row creates stays for the rows after it and for
  // the checks below.
  for (const auto& c : cases) EXPECT_EQ(OpenError(c.path, c.access, c.disposition), c.error) << c.path;
  EXPECT_TRUE(Exists(root + "/new.txt"));
  EXPECT_EQ(ReadAll(root + "/there.txt"), "abc");  // OPEN_ALWAYS does not truncate
}

TEST(WinFile, ReadWriteSeekAndTruncate) {
  const std::string path = Win(tvtest::Folder("io")) + "\\data.bin";
  const HANDLE file = CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // CREATE_ALWAYS made a new file here; had it replaced one, Windows would report
  // ERROR_ALREADY_EXISTS on success.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(file, "0123456789", 10, &done, nullptr));
  EXPECT_EQ(done, 10u);
  EXPECT_EQ(GetFileSize(file, nullptr), 10u);
  // Four back from the end of ten bytes is offset 6, and the next read starts there.
  EXPECT_EQ(SetFilePointer(file, -4, nullptr, FILE_END), 6u);
  char buffer[16] = {};
  // Asks for 16 bytes with 4 left: a short read is a success, and only done tells how much of the
  // buffer counts.
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "6789");
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));  // at the end: TRUE, nothing read
  EXPECT_EQ(done, 0u);
  // A target before the start of the file is refused. The last error is checked as well, because
  // INVALID_SET_FILE_POINTER can also be the low half of a valid large offset.
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(SetFilePointer(file, 3, nullptr, FILE_BEGIN), 3u);
  // The file is cut at the current pointer, so the seek to 3 has to come first; the size goes from
  // 10 to 3.
  ASSERT_TRUE(SetEndOfFile(file));
  // Starts at a value other than zero so that the check shows GetFileSize really writes the high
  // half.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(file, &high), 3u);
  EXPECT_EQ(high, 0u);
  EXPECT_TRUE(CloseHandle(file));
  // No handle is opened between the close and this read, so the old value must be recognised as
  // stale.
  EXPECT_FALSE(ReadFile(file, buffer, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(WinFile, AHandleOpenedForReadingCannotWrite) {
  const std::string root = tvtest::Folder("ro");
  Write(root + "/a.txt", "abc");
  const HANDLE file = CreateFile((Win(root) + "\\a.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  // The file itself may be written to; the refusal comes from the access asked for when the handle
  // was opened.
  EXPECT_FALSE(WriteFile(file, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(file);
}

TEST(WinFile, SharingModesHoldBetweenHandles) {
  const std::string root = tvtest::Folder("share");
  const std::string path = Win(root) + "\\shared.txt";
  const HANDLE reader = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  // A second reader that shares reading is fine; a writer is not.
  const HANDLE second = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  // Both open handles share reading only, so a request to write conflicts with them whatever the
  // new handle offers to share.
  EXPECT_EQ(CreateFile(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  // Deleting needs the open handles to share deletion, which FILE_SHARE_READ does not include.
  EXPECT_FALSE(DeleteFile(path.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(second);
  CloseHandle(reader);
  // Sharing nothing succeeds only when no other handle is open, so this shows that closing both
  // readers released their claims.
  const HANDLE writer = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE);
  // Must come before the delete, since this handle shares nothing.
  CloseHandle(writer);
  EXPECT_TRUE(DeleteFile(path.c_str()));
}

TEST(WinFile, DeleteOnCloseRemovesTheFile) {
  const std::string root = tvtest::Folder("doc");
  const HANDLE file = CreateFile((Win(root) + "\\gone.tmp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The name has to stay visible until the handle is closed; removing it straight after the open
  // would be too early.
  EXPECT_TRUE(Exists(root + "/gone.tmp"));
  CloseHandle(file);
  EXPECT_FALSE(Exists(root + "/gone.tmp"));
}

TEST(WinFile, FunctionsByNameReportTheOriginalsCodes) {
  const std::string root = tvtest::Folder("names");
  const std::string r = Win(root);
  Write(root + "/a.txt", "A");
  Write(root + "/b.txt", "B");
  Write(root + "/ro.txt", "R");
  ::chmod((root + "/ro.txt").c_str(), 0444);
  ::mkdir((root + "/full").c_str(), 0777);
  // One empty file is enough to make the folder count as full for RemoveDirectory.
  Write(root + "/full/x", "");

  struct Case {
    const char* what;
    BOOL result;
    DWORD error;
  };
  // The argument, and with it the file call, is evaluated before the body, so GetLastError belongs
  // to that call. It is read only after a failure; a success is recorded as ERROR_SUCCESS.
  auto run = [](BOOL ok) { return Case{"", ok, ok ? DWORD(ERROR_SUCCESS) : GetLastError()}; };
  // Paired by position with the calls in got, so a new row goes at the same place in both. A
  // target that exists gives MoveFile ERROR_ALREADY_EXISTS but CopyFile ERROR_FILE_EXISTS.
  const Case cases[] = {
      {"delete missing", FALSE, ERROR_FILE_NOT_FOUND},
      {"delete in missing folder", FALSE, ERROR_PATH_NOT_FOUND},
      {"delete read-only", FALSE, ERROR_ACCESS_DENIED},
      {"delete folder", FALSE, ERROR_ACCESS_DENIED},
      {"move onto existing", FALSE, ERROR_ALREADY_EXISTS},
      {"copy onto existing, fail if exists", FALSE, ERROR_FILE_EXISTS},
      {"make existing folder", FALSE, ERROR_ALREADY_EXISTS},
      {"make folder in missing folder", FALSE, ERROR_PATH_NOT_FOUND},
      {"remove full folder", FALSE, ERROR_DIR_NOT_EMPTY},
      {"remove missing folder", FALSE, ERROR_FILE_NOT_FOUND},
      {"remove a file as folder", FALSE, ERROR_DIRECTORY},
  };
  // The calls in the braces run from top to bottom. As each of them is expected to fail, none
  // changes the folder for the next.
  const Case got[] = {
      run(DeleteFile((r + "\\missing.txt").c_str())),
      run(DeleteFile((r + "\\nofolder\\missing.txt").c_str())),
      run(DeleteFile((r + "\\RO.TXT").c_str())),
      run(DeleteFile((r + "\\full").c_str())),
      run(MoveFile((r + "\\a.txt").c_str(), (r + "\\B.TXT").c_str())),
      run(CopyFile((r + "\\a.txt").c_str(), (r + "\\b.txt").c_str(), TRUE)),
      run(CreateDirectory((r + "\\FULL").c_str(), nullptr)),
      run(CreateDirectory((r + "\\no\\new").c_str(), nullptr)),
      run(RemoveDirectory((r + "\\Full").c_str())),
      run(RemoveDirectory((r + "\\gone").c_str())),
      run(RemoveDirectory((r + "\\a.txt").c_str())),
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(got[i].result, cases[i].result) << cases[i].what;
    EXPECT_EQ(got[i].error, cases[i].error) << cases[i].what;
  }
  // The source holds "A", so a refused move or copy that had still written to its target would
  // show here.
  EXPECT_EQ(ReadAll(root + "/b.txt"), "B");
}

TEST(WinFile, MoveCopyAndDeleteDoTheirWork) {
  const std::string root = tvtest::Folder("work");
  const std::string r = Win(root);
  Write(root + "/a.txt", "A");
  Write(root + "/b.txt", "B");
  ASSERT_TRUE(CopyFile((r + "\\A.TXT").c_str(), (r + "\\c.txt").c_str(), TRUE));
  EXPECT_EQ(ReadAll(root + "/c.txt"), "A");
  // With the replace flag the move succeeds where the plain MoveFile of the test above is refused;
  // b.txt changes from "B" to "A".
  ASSERT_TRUE(MoveFileEx((r + "\\c.txt").c_str(), (r + "\\b.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadAll(root + "/b.txt"), "A");
  EXPECT_FALSE(Exists(root + "/c.txt"));
  // A change of case only renames to the new spelling.
  ASSERT_TRUE(MoveFile((r + "\\a.txt").c_str(), (r + "\\A.TXT").c_str()));
  // Without regard to case the target names the source itself, so it must not be refused as an
  // existing file. Both spellings are checked because the Linux names differ.
  EXPECT_TRUE(Exists(root + "/A.TXT"));
  EXPECT_FALSE(Exists(root + "/a.txt"));
  ASSERT_TRUE(CreateDirectory((r + "\\sub").c_str(), nullptr));
  // The folder on disk is "sub"; the move has to find it under "SUB" and not make a second one,
  // which the exact Linux path below confirms.
  ASSERT_TRUE(MoveFile((r + "\\b.txt").c_str(), (r + "\\SUB\\b.txt").c_str()));
  EXPECT_EQ(ReadAll(root + "/sub/b.txt"), "A");
  ASSERT_TRUE(DeleteFile((r + "\\Sub\\B.txt").c_str()));
  // Works only because b.txt was deleted just before: a folder with content gives
  // ERROR_DIR_NOT_EMPTY.
  ASSERT_TRUE(RemoveDirectory((r + "\\SUB").c_str()));
  EXPECT_FALSE(Exists(root + "/sub"));
}

TEST(WinFile, AttributesFollowTheFile) {
  const std::string root = tvtest::Folder("attr");
  const std::string r = Win(root);
  Write(root + "/f.txt", "12345");
  EXPECT_EQ(GetFileAttributes((r + "\\F.TXT").c_str()), DWORD(FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(GetFileAttributes(r.c_str()), DWORD(FILE_ATTRIBUTE_DIRECTORY));
  // The two failures differ in what is missing: the last name alone, or a folder on the way to it.
  EXPECT_EQ(GetFileAttributes((r + "\\none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributes((r + "\\none\\x").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  ASSERT_TRUE(SetFileAttributes((r + "\\f.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  // Only READONLY was set, yet ARCHIVE is still reported for a file beside it.
  EXPECT_EQ(GetFileAttributes((r + "\\f.txt").c_str()), DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(OpenError(r + "\\f.txt", GENERIC_WRITE, OPEN_EXISTING), DWORD(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(SetFileAttributes((r + "\\f.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
  // Setting NORMAL has to lift the write protection again, not just change the reported
  // attributes. OPEN_EXISTING leaves the five bytes alone for the size check below.
  EXPECT_EQ(OpenError(r + "\\f.txt", GENERIC_WRITE, OPEN_EXISTING), DWORD(ERROR_SUCCESS));

  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesEx((r + "\\f.txt").c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, 5u);
  // The write time is a FILETIME of today: after 2020 and before 2100.
  const ULONGLONG ticks = (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  // A FILETIME counts steps of 100 ns from 1601. Less the 116444736000000000 steps up to 1970 and
  // divided by 10000000, this bound is Unix time 1577836800, the start of 2020 in UTC.
  EXPECT_GT(ticks, 132223104000000000ULL);
  EXPECT_LT(ticks, 157766400000000000ULL);
}

TEST(WinFile, FileTimesConvertBothWays) {
  const std::timespec unixEpoch{0, 0};
  const FILETIME at = tv::UnixTimeToFileTime(unixEpoch);
  // From 1601 to 1970 are 134774 days, or 11644473600 seconds, at 10000000 steps each.
  EXPECT_EQ((ULONGLONG(at.dwHighDateTime) << 32) | at.dwLowDateTime, 116444736000000000ULL);
  // The nanoseconds are a multiple of 100, so they fit into 1234567 whole steps and survive the
  // round trip exactly.
  const std::timespec back = tv::FileTimeToUnixTime(tv::UnixTimeToFileTime({1700000000, 123456700}));
  EXPECT_EQ(back.tv_sec, 1700000000);
  EXPECT_EQ(back.tv_nsec, 123456700);
}

TEST(WinFile, TempPathIsTmpdirWithBackslashes) {
  char buffer[MAX_PATH];
  const DWORD length = GetTempPath(MAX_PATH, buffer);
  // TMPDIR must be set to a path for this test, as the string is built straight from what getenv
  // returns.
  std::string expected = Win(std::getenv("TMPDIR"));
  if (expected.back() != '\\') expected += '\\';
  EXPECT_EQ(std::string(buffer), expected);
  EXPECT_EQ(length, expected.size());
  char tiny[2];
  // On success the length leaves out the closing zero; when the buffer is too small the result
  // includes it. A path of 5 characters thus returns 5 or 6.
  EXPECT_EQ(GetTempPath(sizeof tiny, tiny), expected.size() + 1);  // the size it needs
}

TEST(WinFile, TempFileNamesAreUniqueAndTheFilesExist) {
  char folder[MAX_PATH];
  GetTempPath(MAX_PATH, folder);
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    char name[MAX_PATH];
    // A number of 0 asks the function to pick one and create the file. Only the first three
    // letters of the prefix are used, so "DZPX" becomes "DZP".
    const UINT number = GetTempFileName(folder, "DZPX", 0, name);
    ASSERT_NE(number, 0u);
    const std::string text = name;
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix. The folder already ends in a backslash.
    EXPECT_EQ(text.rfind(std::string(folder) + "DZP", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 4), ".TMP");
    // The file stays, so the next round has to find another number.
    EXPECT_TRUE(Exists(tv::LinuxPath(text))) << text;
    names.insert(text);
  }
  EXPECT_EQ(names.size(), 3u);
  // With a number of its own the name is made, not the file.
  char name[MAX_PATH];
  // 0x1F is returned unchanged and appears in the name as the hexadecimal digits 1F.
  EXPECT_EQ(GetTempFileName(folder, "ab", 0x1F, name), 0x1Fu);
  EXPECT_EQ(std::string(name), std::string(folder) + "ab1F.TMP");
  EXPECT_FALSE(Exists(tv::LinuxPath(name)));
  EXPECT_EQ(GetTempFileName((std::string(folder) + "nofolder").c_str(), "x", 0, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
}

TEST(WinFile, FindFirstFileListsMatchesByNameWithoutCase) {
  const std::string root = tvtest::Folder("find");
  const std::string r = Win(root);
  for (const char* name : {"b.QTV", "a.qtv", "c.txt", "C.qtv.bak"}) Write(root + "/" + name, "1234");
  ::mkdir((root + "/Type").c_str(), 0777);

  WIN32_FIND_DATA data;
  const HANDLE find = FindFirstFile((r + "\\*.qtv").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  // FindFirstFile has already delivered the first match, so the list starts with it and the loop
  // adds only the later ones.
  std::vector<std::string> names{data.cFileName};
  EXPECT_EQ(data.nFileSizeLow, 4u);
  EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  while (FindNextFile(find, &data)) names.push_back(data.cFileName);
  // FindNextFile returns FALSE at the end and on an error alike; this code marks the normal end.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(find));
  // The pattern must cover the whole name, so C.qtv.bak is left out.
  EXPECT_EQ(names, (std::vector<std::string>{"a.qtv", "b.QTV"}));

  // "*" lists the folder's own "." and ".." first, as the original does.
  const HANDLE all = FindFirstFile((r + "\\*").c_str(), &data);
  ASSERT_NE(all, INVALID_HANDLE_VALUE);
  names = {data.cFileName};
  while (FindNextFile(all, &data)) names.push_back(data.cFileName);
  FindClose(all);
  // The order ignores case: a comparison of bytes would put "C.qtv.bak" and "Type" before "a.qtv".
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.qtv", "b.QTV", "C.qtv.bak", "c.txt", "Type"}));

  ASSERT_NE(FindFirstFile((r + "\\TYPE").c_str(), &data), INVALID_HANDLE_VALUE);
  // A name without wildcards finds that one entry and returns it as spelled on disk, not as asked
  // for.
  EXPECT_STREQ(data.cFileName, "Type");
  EXPECT_NE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);

  EXPECT_EQ(FindFirstFile((r + "\\*.doc").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstFile((r + "\\nofolder\\*.qtv").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(WinFile, CurrentFolderAndFullPaths) {
  const std::string root = tvtest::Folder("cwd");
  ::mkdir((root + "/Sub").c_str(), 0777);
  ASSERT_TRUE(SetCurrentDirectory((Win(root) + "\\SUB").c_str()));
  char buffer[MAX_PATH];
  // The length leaves out the closing zero, and the folder comes back in its spelling on disk
  // although it was set as "SUB".
  EXPECT_EQ(GetCurrentDirectory(MAX_PATH, buffer), (Win(root) + "\\Sub").size());
  EXPECT_EQ(std::string(buffer), Win(root) + "\\Sub");

  LPSTR filePart = nullptr;
  // Starting from the folder Sub, ".." drops Sub, "x" is added and "." vanishes. No folder x is
  // ever made, so the path is worked out as text alone.
  const DWORD length = GetFullPathName("..\\x\\.\\plan.qtv", MAX_PATH, buffer, &filePart);
  EXPECT_EQ(std::string(buffer), Win(root) + "\\x\\plan.qtv");
  EXPECT_EQ(length, std::string(buffer).size());
  ASSERT_NE(filePart, nullptr);
  // Points at the last part inside buffer, so it has to be checked before the next call overwrites
  // that buffer.
  EXPECT_STREQ(filePart, "plan.qtv");
  GetFullPathName("C:\\a\\b\\..\\c", MAX_PATH, buffer, nullptr);
  // The drive is dropped and "b" is cancelled by the ".." after it. A null pointer for the file
  // part is accepted.
  EXPECT_STREQ(buffer, "\\a\\c");

  EXPECT_FALSE(SetCurrentDirectory((Win(root) + "\\none").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}
