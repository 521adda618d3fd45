/*
 * Runs the file classes against test folders and memory buffers. WriteBytes and ReadBytes reach
 * the disk through standard streams, so the content is prepared and checked without the classes
 * under test, which get the same places as Windows paths from Win. CauseOf turns a thrown file
 * exception into a number to compare. Where a test reads a file back, the writing object is closed
 * first, by Close or by the end of its block.
 */
#include "framework/File.h"
#include "framework/FileFind.h"
#include "framework/MemFile.h"
#include "framework/StdioFile.h"

#include <testsupport/TestEnv.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace {

// The stream is a temporary that closes at the end of the statement, so the bytes are written out
// when the function returns. Binary mode keeps line ends as given.
void WriteBytes(const std::string& linuxPath, const std::string& bytes) {
  std::ofstream(linuxPath, std::ios::binary) << bytes;
}

// A file that can't be opened gives an empty string, just as an empty file does.
std::string ReadBytes(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Win(const std::string& linuxPath) { return tv::WindowsPath(linuxPath); }

// The cause of the file exception that `action` throws, or -1.
template <typename Action>
int CauseOf(Action action) {
  // The cause is copied out before Delete frees the exception. Other exception types pass through
  // to the caller.
  try {
    action();
  } catch (CFileException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

}  // namespace

TEST(CFile, OpenFailuresCarryTheCauseTheCodeAndTheName) {
  const std::string r = Win(tvtest::Folder("open"));
  // The last case opens the folder itself as a file, which is refused as access denied and not as
  // a missing file.
  struct Case {
    std::string path;
    UINT flags;
    int cause;
    LONG osError;
  } cases[] = {
      {r + "\\missing.dat", CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
      {r + "\\no\\x.dat", CFile::modeCreate | CFile::modeWrite, CFileException::badPath, ERROR_PATH_NOT_FOUND},
      {r, CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    CFile file;
    CFileException error;
    // Given an exception object, Open fills it in and returns FALSE instead of throwing. The
    // constructor has no such way to report and throws, as the check after the loop shows.
    EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error)) << c.path;
    EXPECT_EQ(error.m_cause, c.cause) << c.path;
    EXPECT_EQ(error.m_lOsError, c.osError) << c.path;
    EXPECT_STREQ(error.m_strFileName, c.path.c_str());
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
  }
  EXPECT_EQ(CauseOf([&] { CFile file((r + "\\missing.dat").c_str(), CFile::modeRead); }),
            CFileException::fileNotFound);
}

TEST(CFile, ReadWriteSeekAndLength) {
  const std::string root = tvtest::Folder("rw");
  const std::string path = Win(root) + "\\Plan.Dat";
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
  file.Write("0123456789", 10);
  EXPECT_EQ(file.GetLength(), 10u);
  EXPECT_EQ(file.GetPosition(), 10u);
  file.SeekToBegin();
  char buffer[4] = {};
  EXPECT_EQ(file.Read(buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  // Two bytes before the end of ten is position 8. Reading four from there gives only the two that
  // are left: a short count marks the end, not an exception.
  EXPECT_EQ(file.Seek(-2, CFile::end), 8u);
  EXPECT_EQ(file.Read(buffer, 4), 2u);
  EXPECT_EQ(file.SeekToEnd(), 10u);
  file.SetLength(5);
  EXPECT_EQ(file.GetLength(), 5u);
  // A position before the start is refused with an exception.
  EXPECT_EQ(CauseOf([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
  EXPECT_STREQ(file.GetFileName(), "Plan.Dat");
  // The title is the name without its extension; both keep the capitals of the path that was
  // opened.
  EXPECT_STREQ(file.GetFileTitle(), "Plan");
  EXPECT_STREQ(file.GetFilePath(), path.c_str());
  file.Close();
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);
  EXPECT_EQ(ReadBytes(root + "/Plan.Dat"), "01234");
}

TEST(CFile, CreateWithoutTruncateKeepsTheContent) {
  const std::string root = tvtest::Folder("keep");
  WriteBytes(root + "/log.txt", "old");
  {
    // The name differs from the file on disk only in case and must still open that file. Were a
    // second one created, log.txt would read "old" below.
    CFile file((Win(root) + "\\LOG.TXT").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    file.SeekToEnd();
    file.Write("+new", 4);
  }
  EXPECT_EQ(ReadBytes(root + "/log.txt"), "old+new");
  {
    // Without modeNoTruncate, opening is enough to empty the file; nothing is written here.
    CFile file((Win(root) + "\\log.txt").c_str(), CFile::modeCreate | CFile::modeWrite);
  }
  EXPECT_EQ(ReadBytes(root + "/log.txt"), "");
}

TEST(CFile, ExclusiveOpeningRefusesASecondOne) {
  const std::string path = Win(tvtest::Folder("excl")) + "\\x.dat";
  CFile first(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
  // The second opening allows all sharing, yet fails, since the first one's terms count as well.
  EXPECT_EQ(CauseOf([&] { CFile second(path.c_str(), CFile::modeRead | CFile::shareDenyNone); }),
            CFileException::sharingViolation);
  first.Close();
  // Works only after first is closed. Denying writers does not shut out fourth, which only reads.
  CFile third(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  CFile fourth(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);  // readers share
}

TEST(CFile, StaticOperationsThrowWithTheCause) {
  const std::string root = tvtest::Folder("static");
  const std::string r = Win(root);
  WriteBytes(root + "/a.txt", "12345");
  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus((r + "\\A.txt").c_str(), status));
  EXPECT_EQ(status.m_size, 5u);
  EXPECT_EQ(status.m_attribute & CFile::directory, 0);
  // The lookup ignores case, and the full name repeats the spelling asked for, not the "a.txt" on
  // disk.
  EXPECT_STREQ(status.m_szFullName, (r + "\\A.txt").c_str());
  EXPECT_GT(status.m_mtime.GetTime(), 1600000000);
  // A missing file is an ordinary FALSE here, whereas Rename and Remove throw for it.
  EXPECT_FALSE(CFile::GetStatus((r + "\\none.txt").c_str(), status));

  // A read-only file refuses removal and so is still there for the rename below; the attribute is
  // set back to normal first.
  status.m_attribute = CFile::readOnly;
  CFile::SetStatus((r + "\\a.txt").c_str(), status);
  EXPECT_EQ(CauseOf([&] { CFile::Remove((r + "\\a.txt").c_str()); }), CFileException::accessDenied);
  status.m_attribute = CFile::normal;
  CFile::SetStatus((r + "\\a.txt").c_str(), status);

  CFile::Rename((r + "\\a.txt").c_str(), (r + "\\b.txt").c_str());
  EXPECT_EQ(ReadBytes(root + "/b.txt"), "12345");
  EXPECT_EQ(CauseOf([&] { CFile::Rename((r + "\\a.txt").c_str(), (r + "\\c.txt").c_str()); }),
            CFileException::fileNotFound);
  CFile::Remove((r + "\\B.TXT").c_str());
  EXPECT_EQ(CauseOf([&] { CFile::Remove((r + "\\b.txt").c_str()); }), CFileException::fileNotFound);
  // A missing folder on the way is badPath, a missing file in an existing folder fileNotFound.
  EXPECT_EQ(CauseOf([&] { CFile::Remove((r + "\\no\\b.txt").c_str()); }), CFileException::badPath);
}

TEST(CStdioFile, TextModeWritesCrLfAndReadsBothLineEnds) {
  const std::string root = tvtest::Folder("text");
  const std::string path = Win(root) + "\\t.txt";
  {
    CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    // Each line feed gets a carriage return before it, so four characters become six bytes.
    file.WriteString("a\nb\n");
    EXPECT_EQ(file.GetPosition(), 6u);  // positions count the bytes on disk
  }
  EXPECT_EQ(ReadBytes(root + "/t.txt"), "a\r\nb\r\n");

  // Both CR LF and a bare LF end a line, while a CR alone stays inside it. The blank line comes
  // back as an empty string, and the last line counts although nothing ends it.
  WriteBytes(root + "/mixed.txt", "x\r\ny\nlone\rcr\r\n\nlast");
  CStdioFile file((Win(root) + "\\mixed.txt").c_str(), CFile::modeRead);
  std::vector<std::string> lines;
  CString line;
  while (file.ReadString(line)) lines.emplace_back(line.GetString());
  EXPECT_EQ(lines, (std::vector<std::string>{"x", "y", "lone\rcr", "", "last"}));
  EXPECT_FALSE(file.ReadString(line));
}

TEST(CStdioFile, BufferFormKeepsTheLineFeedAndStopsAtTheSize) {
  const std::string root = tvtest::Folder("buf");
  WriteBytes(root + "/b.txt", "abcd\r\nef");
  CStdioFile file((Win(root) + "\\b.txt").c_str(), CFile::modeRead | CFile::typeText);
  // Room for three characters and the terminator. "abcd" is therefore split into "abc" and "d",
  // and its CR LF arrives as a single line feed, which this form keeps.
  char buffer[4];
  std::vector<std::string> pieces;
  while (file.ReadString(buffer, sizeof buffer)) pieces.emplace_back(buffer);
  EXPECT_EQ(pieces, (std::vector<std::string>{"abc", "d\n", "ef"}));
}

TEST(CStdioFile, BinaryModeWritesBytesAsTheyAre) {
  const std::string root = tvtest::Folder("bin");
  {
    CStdioFile file((Win(root) + "\\b.dat").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.WriteString("a\nb\n");
  }
  EXPECT_EQ(ReadBytes(root + "/b.dat"), "a\nb\n");
}

TEST(CStdioFile, AppendingAfterReadingWritesAtTheCallersPosition) {
  const std::string root = tvtest::Folder("append");
  WriteBytes(root + "/log.txt", "one\r\ntwo\r\n");
  {
    CStdioFile file((Win(root) + "\\log.txt").c_str(),
                    CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    // "one" and its CR LF are five bytes. The position must be the caller's, however far the file
    // has been read ahead.
    EXPECT_EQ(file.GetPosition(), 5u);
    EXPECT_EQ(file.GetLength(), 10u);
    // Moves from reading to writing: the new line has to land at byte 10, after "two", and not
    // where the read stopped.
    file.SeekToEnd();
    file.WriteString("three\n");
  }
  EXPECT_EQ(ReadBytes(root + "/log.txt"), "one\r\ntwo\r\nthree\r\n");
}

TEST(CMemFile, GrowsInStepsAndReadsBack) {
  // The 16 is the growth step. The length counts the bytes written, 40 here, and not the memory
  // set aside.
  CMemFile file(16);
  const std::string text(40, 'x');
  file.Write(text.data(), 40);
  EXPECT_EQ(file.GetLength(), 40u);
  // Starts ten bytes past the end, so bytes 40 to 49 form the gap and the "y" at 50 makes the
  // length 51.
  file.Seek(50, CFile::begin);
  file.Write("y", 1);  // the gap reads as zeros
  EXPECT_EQ(file.GetLength(), 51u);
  file.SeekToBegin();
  std::vector<char> back(60);
  EXPECT_EQ(file.Read(back.data(), 60), 51u);
  EXPECT_EQ(back[45], 0);
  EXPECT_EQ(back[50], 'y');
  EXPECT_EQ(CauseOf([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
  // Shortening the file also pulls the position back, as it may not stay beyond the new end.
  file.SetLength(3);
  EXPECT_EQ(file.GetLength(), 3u);
  EXPECT_EQ(file.GetPosition(), 3u);
  // Detach hands the buffer to the caller, who must release it with free; the file is empty
  // afterwards.
  BYTE* buffer = file.Detach();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer[0], 'x');
  std::free(buffer);
  EXPECT_EQ(file.GetLength(), 0u);
}

TEST(CMemFile, AFixedBufferDoesNotGrow) {
  BYTE bytes[4] = {1, 2, 3, 4};
  // A buffer passed in without a growth step fixes the size at its four bytes.
  CMemFile file(bytes, sizeof bytes);
  EXPECT_EQ(file.GetLength(), 4u);
  BYTE b = 0;
  file.Seek(2, CFile::begin);
  file.Read(&b, 1);
  EXPECT_EQ(b, 3);
  file.SeekToBegin();
  file.Write("ab", 2);
  EXPECT_EQ(bytes[1], 'b');
  bool threw = false;
  try {
    // The position is 2 after "ab", so six more bytes would need eight.
    file.Write("abcdef", 6);
  } catch (CMemoryException* e) {
    threw = true;
    e->Delete();
  }
  EXPECT_TRUE(threw);
  // What comes back is the array on the stack, so it must not be freed.
  EXPECT_EQ(file.Detach(), bytes);
}

TEST(CFileFind, FindsMatchesAndKeepsTheLastOneCurrent) {
  const std::string root = tvtest::Folder("ff");
  const std::string r = Win(root);
  for (const char* name : {"one.qtv", "Two.QTV", "three.txt"}) WriteBytes(root + "/" + name, "abc");
  ::mkdir((root + "/Type").c_str(), 0777);

  CFileFind finder;
  std::vector<std::string> names, paths;
  BOOL more = finder.FindFile((r + "\\*.qtv").c_str());
  ASSERT_TRUE(more);
  while (more) {
    // FindNextFile moves to an entry and tells whether another follows. The entry is valid even
    // when the answer is FALSE, so the body uses it before the loop tests more.
    more = finder.FindNextFile();
    names.emplace_back(finder.GetFileName().GetString());
    paths.emplace_back(finder.GetFilePath().GetString());
    EXPECT_EQ(finder.GetLength(), 3u);
    EXPECT_FALSE(finder.IsDirectory());
  }
  // The pattern ignores case. The order is not that of byte values, which would put "Two" first.
  EXPECT_EQ(names, (std::vector<std::string>{"one.qtv", "Two.QTV"}));
  EXPECT_EQ(paths.front(), r + "\\one.qtv");
  EXPECT_STREQ(finder.GetFileTitle(), "Two");
  EXPECT_STREQ(finder.GetRoot(), (r + "\\").c_str());

  int dots = 0, folders = 0;
  // The pattern also matches names without a dot, such as the folder "Type".
  more = finder.FindFile((r + "\\*.*").c_str());
  while (more) {
    more = finder.FindNextFile();
    // Asked first because "." and ".." are directories too and would otherwise raise folders to 3.
    if (finder.IsDots()) ++dots;
    else if (finder.IsDirectory()) ++folders;
  }
  EXPECT_EQ(dots, 2);
  EXPECT_EQ(folders, 1);
  EXPECT_FALSE(finder.FindFile((r + "\\*.doc").c_str()));
}
