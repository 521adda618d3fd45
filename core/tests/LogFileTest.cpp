/*
 * Tests the two log writers, CLogFile and CAssertLog, by comparing the bytes on disk with expected
 * lines. Their state is static, so the tests first reset it, mostly through UseLog, and then write
 * lines and match the whole file against patterns built by Line. Covered are the line format, the
 * level filter from the registry, clearing at the size cap, the file and folder probes, and what
 * happens when the log cannot be written.
 */
#include "pelmic/AssertLog.h"
#include "pelmic/LogFile.h"

#include "CoreTestSupport.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sys/stat.h>

namespace fs = std::filesystem;
using coretest::ReadFile;

namespace {

const char* const kKey = "Software\\Quenor\\TovrenPlan";
const std::string kStamp = R"(\d\d/\d\d/\d{4} \(\d\d:\d\d:\d\d\))";
// The text names 500 Ko as a fixed part; it does not follow the cap in force.
const std::string kCleared = kStamp + R"( Log file cleared \(> 500 Ko\) !\.\r\n)";

std::string LogPath() { return tvtest::Folder("log") + "/tovren.log"; }

// The reset comes first, as it would otherwise drop the file name just set. Setting the name also
// reads the log level again, so registry values must be in place before this call.
void UseLog(const std::string& path = LogPath()) {
  CLogFile::ResetState();
  CLogFile::SetFileName(CString(path.c_str()));
}

// The file must be exactly these lines, each a time stamp and the text.
void ExpectLines(const std::string& path, const std::string& linesRegex) {
  const std::string content = ReadFile(path);
  EXPECT_TRUE(std::regex_match(content, std::regex(linesRegex))) << content;
}

std::string Escaped(const std::string& text) {
  // Puts a backslash before each character that is special in a pattern; in the replacement, "$&"
  // stands for the matched character.
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// The text must include the closing full stop, which the logger adds itself but this helper does
// not.
std::string Line(const std::string& text) { return kStamp + " " + Escaped(text) + R"(\r\n)"; }

// Bytes on disk of a line: the 21-character time stamp, a blank, the text, CR LF.
size_t LineSize(const std::string& text) { return 21 + 1 + text.size() + 2; }

}  // namespace

// A duration of -1 means none and leaves the bracket out, while 0 is a real duration and is
// written. The percent sign shows that the text is not taken as a format. The stored label is the
// bare text, without duration or full stop.
TEST(LogFile, LineBytesWithAndWithoutDuration) {
  UseLog();
  CLogFile::LogLine("x", static_cast<DWORD>(-1));
  CLogFile::LogLine("Open", 120);
  CLogFile::LogLine("100% done", 0);
  ExpectLines(LogPath(), Line("x.") + Line("Open (duration=120 ms).") + Line("100% done (duration=0 ms)."));
  EXPECT_EQ(CLogFile::m_csLogLabel, "100% done");
}

TEST(LogFile, TimeStampIsTheLocalTimeOfTheLine) {
  UseLog();
  // The second may change while the line is written, so the clock is read on both sides and either
  // stamp is accepted.
  const CTime before = CTime::GetCurrentTime();
  CLogFile::LogLine("now", static_cast<DWORD>(-1));
  const CTime after = CTime::GetCurrentTime();
  const std::string content = ReadFile(LogPath());
  const std::string expected1 = before.Format("%d/%m/%Y (%H:%M:%S) now.\r\n").str();
  const std::string expected2 = after.Format("%d/%m/%Y (%H:%M:%S) now.\r\n").str();
  EXPECT_TRUE(content == expected1 || content == expected2) << content;
}

// Level 0 lines are written in every row. A value of 1 adds level 1 and a value of 2 adds both; an
// absent or out-of-range value, such as 7 or -2, falls back to LogAlways.
TEST(LogFile, LevelFilterFollowsUserLogLevel) {
  struct Case {
    int registryValue;  // -1: no value
    LogLevel expectedLevel;
    bool level1Written, level2Written;
  } cases[] = {
      {-1, LogAlways, false, false}, {0, LogAlways, false, false}, {1, LogTrace, true, false},
      {2, LogVerbose, true, true},   {7, LogAlways, false, false}, {-2, LogAlways, false, false},
  };
  for (const Case& c : cases) {
    HKEY key = coretest::CreateKey(HKEY_LOCAL_MACHINE, kKey);
    // Clears what the previous row stored, so that the row marked -1 really runs without a value.
    RegDeleteValue(key, "UserLogLevel");
    RegCloseKey(key);
    if (c.registryValue != -1)
      coretest::SetDWordValue(HKEY_LOCAL_MACHINE, kKey, "UserLogLevel", static_cast<DWORD>(c.registryValue));
    const std::string path = tvtest::Folder("levels") + "/level" + std::to_string(c.registryValue) + ".log";
    UseLog(path);
    EXPECT_EQ(CLogFile::GetUserLogLevel(), c.expectedLevel) << c.registryValue;
    CLogFile::LevelLogLine("zero", LogAlways, static_cast<DWORD>(-1));
    CLogFile::LevelLogLine("one", 1, static_cast<DWORD>(-1));
    CLogFile::LevelLogLine("two", LogVerbose, static_cast<DWORD>(-1));
    std::string expected = Line("zero.");
    if (c.level1Written) expected += Line("one.");
    if (c.level2Written) expected += Line("two.");
    ExpectLines(path, expected);
  }
}

// A line dropped by the filter must leave label and duration as the last written line set them.
TEST(LogFile, SkippedLevelLineLeavesTheStoredLabel) {
  UseLog();
  CLogFile::LogLine("kept", 5);
  CLogFile::LevelLogLine("skipped", LogVerbose, 9);
  EXPECT_EQ(CLogFile::m_csLogLabel, "kept");
  EXPECT_EQ(CLogFile::m_dwActionDuration, 5u);
}

TEST(LogFile, LevelIsReadAgainOnConstructionAndSetFileName) {
  UseLog();
  EXPECT_EQ(CLogFile::GetUserLogLevel(), LogAlways);
  coretest::SetDWordValue(HKEY_LOCAL_MACHINE, kKey, "UserLogLevel", 2);
  // The level is held in memory: a new registry value changes nothing until an object is
  // constructed or the file name is set.
  EXPECT_EQ(CLogFile::GetUserLogLevel(), LogAlways);
  CLogFile reader;
  EXPECT_EQ(CLogFile::GetUserLogLevel(), LogVerbose);
}

// The size is checked before the line is added, and clearing needs more than 500000 bytes. At
// exactly 500000 the line is appended and the file ends above the cap, at 500048 bytes.
TEST(LogFile, CapBoundary) {
  struct Case {
    size_t existingBytes;
    bool cleared;
  } cases[] = {{500000, false}, {500001, true}};
  for (const Case& c : cases) {
    const std::string path = tvtest::Folder("cap") + "/cap" + std::to_string(c.existingBytes) + ".log";
    coretest::WriteFile(path, std::string(c.existingBytes, 'a'));
    UseLog(path);
    CLogFile::LogLine("pending", 7);
    if (c.cleared) {
      ExpectLines(path, kCleared + Line("pending (duration=7 ms)."));
    } else {
      const std::string content = ReadFile(path);
      EXPECT_EQ(content.size(), c.existingBytes + LineSize("pending (duration=7 ms).")) << "appended";
      // Only the tail is matched; the size check above accounts for the rest of the large file.
      EXPECT_TRUE(std::regex_match(content.substr(c.existingBytes), std::regex(Line("pending (duration=7 ms)."))));
    }
    // Clearing writes a line of its own, which must not replace the label and duration of the line
    // that was waiting.
    EXPECT_EQ(CLogFile::m_csLogLabel, "pending");
    EXPECT_EQ(CLogFile::m_dwActionDuration, 7u);
  }
}

TEST(LogFile, ClearingTextStaysWhateverTheCap) {
  UseLog();
  CLogFile::SetTailleFichier(1000);
  coretest::WriteFile(LogPath(), std::string(1001, 'a'));
  CLogFile::LogLine("after", static_cast<DWORD>(-1));
  ExpectLines(LogPath(), kCleared + Line("after."));
}

// The clearing line alone is longer than a cap of 10, so the cap must not be tested again between
// it and the waiting line, or that line could never follow it. A negative cap behaves the same
// way.
TEST(LogFile, CapSmallerThanTwoLinesStillWritesBoth) {
  UseLog();
  CLogFile::SetTailleFichier(10);
  CLogFile::LogLine("first", static_cast<DWORD>(-1));   // empty file: appended
  CLogFile::LogLine("second", static_cast<DWORD>(-1));  // over the cap: cleared once
  ExpectLines(LogPath(), kCleared + Line("second."));
  CLogFile::SetTailleFichier(-5);
  CLogFile::LogLine("third", static_cast<DWORD>(-1));
  ExpectLines(LogPath(), kCleared + Line("third."));
}

// Neither a missing folder nor a missing file name may create anything or show a message box; the
// line is simply lost.
TEST(LogFile, UnusableFileLosesTheLineSilently) {
  const std::string path = tvtest::Folder("log") + "/missing/folder/tovren.log";
  UseLog(path);
  CLogFile::LogLine("lost", static_cast<DWORD>(-1));
  EXPECT_FALSE(fs::exists(path));
  CLogFile::ResetState();
  CLogFile::LogLine("no name", static_cast<DWORD>(-1));
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

TEST(LogFile, FileExceptionCauseTexts) {
  UseLog();
  // LogFileException takes no duration; it writes the stored one, which is set directly here.
  CLogFile::m_dwActionDuration = 3;
  CLogFile::LogFileException("a.txt", CFileException::badPath);
  CLogFile::LogFileException("b.txt", CFileException::accessDenied);
  CLogFile::LogFileException("c.txt", CFileException::sharingViolation);
  // Bad path and access denied have texts of their own; another cause is written as its number,
  // here 11 for a sharing violation.
  ExpectLines(LogPath(), Line("Bad path : The file a.txt couldn't be opened ! (duration=3 ms).") +
                             Line("The file b.txt couldn't be acceeded : access deny (verify if the file is read "
                                  "only)! (duration=3 ms).") +
                             Line("Exception on file c.txt : 11 (duration=3 ms)."));
}

TEST(LogFile, TryFileLogsTheOutcome) {
  UseLog();
  const std::string there = tvtest::Folder("files") + "/there.txt";
  coretest::WriteFile(there, "x");
  const std::string missing = tvtest::Folder("files") + "/missing.txt";
  const std::string badPath = tvtest::Folder("files") + "/no/such/folder/f.txt";
  CLogFile::TryFile(there.c_str(), CFile::modeRead);
  CLogFile::TryFile(missing.c_str(), CFile::modeRead);
  CLogFile::TryFile(badPath.c_str(), CFile::modeRead);
  // The time taken cannot be known in advance, so any number matches. The pattern also holds the
  // full stop, which the texts below therefore leave out.
  const std::string d = R"( \(duration=\d+ ms\)\.\r\n)";
  ExpectLines(LogPath(), kStamp + " " + Escaped("Test of file " + there + " : Success") + d + kStamp + " " +
                             Escaped("Exception on file " + missing + " : 2") + d + kStamp + " " +
                             Escaped("Bad path : The file " + badPath + " couldn't be opened !") + d);
}

// Covers a writable, a refused and a missing folder, which give three different texts. The test is
// made with a probe file, and that must be gone afterwards.
TEST(LogFile, TryDirectoryLogsAndRemovesItsProbe) {
  UseLog();
  const std::string folder = tvtest::Folder("shared");
  const std::string missing = folder + "/missing";
  const char* denied = coretest::UnwritableFolder();
  CLogFile::TryDirectory(folder.c_str());
  CLogFile::TryDirectory(denied);
  CLogFile::TryDirectory(missing.c_str());
  const std::string d = R"( \(duration=\d+ ms\)\.\r\n)";
  ExpectLines(LogPath(), kStamp + " " + Escaped("Test of directory " + folder + " : Success") + d + kStamp + " " +
                             Escaped(std::string("Access deny to the directory : ") + denied + " !") + d +
                             kStamp + " " + Escaped("Bad path : " + missing + " !") + d);
  EXPECT_TRUE(fs::is_empty(folder)) << "the probe file is gone";
}

TEST(LogFile, LogParametersWritesHeaderAndFooterOnly) {
  UseLog();
  CLogFile::LogParameters();
  ExpectLines(LogPath(), Line("---------------  Parameters :  ---------------.") +
                             Line("---------------------------------------------."));
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

// Unlike LogLine, which loses its line silently, LogParameters reports an unusable log in a
// message box.
TEST(LogFile, LogParametersWithoutAFileShowsTheFailure) {
  CLogFile::ResetState();
  CLogFile::LogParameters();
  const auto boxes = tv::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Couldn't open or write into Log File !");
}

TEST(AssertLog, WritesBelowTheInstallationOnceMainPathIsThere) {
  CAssertLog::ResetState();
  // The installation path is not in the registry yet, so this line is lost. No reset follows, so
  // the second call proves that the path is looked up again after a failure.
  CAssertLog::LogLine("too early", static_cast<DWORD>(-1));
  const std::string install = tvtest::Folder("install");
  fs::create_directories(install + "/LOG");
  coretest::SetText(HKEY_LOCAL_MACHINE, kKey, "MainPath", install);
  CAssertLog::LogLine("assert", 12);
  ExpectLines(install + "/LOG/Assert.log", Line("assert (duration=12 ms)."));
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

// The cap of CAssertLog stays at 500000 whatever is set for CLogFile: a file of that size is kept
// and grows by 29 bytes for "kept.", and one byte more gets it cleared.
TEST(AssertLog, HasTheFixedCap) {
  CAssertLog::ResetState();
  const std::string install = tvtest::Folder("install");
  fs::create_directories(install + "/LOG");
  coretest::SetText(HKEY_LOCAL_MACHINE, kKey, "MainPath", install);
  CLogFile::SetTailleFichier(10);  // CLogFile's cap is not CAssertLog's
  coretest::WriteFile(install + "/LOG/Assert.log", std::string(500000, 'a'));
  CAssertLog::LogLine("kept", static_cast<DWORD>(-1));
  EXPECT_EQ(fs::file_size(install + "/LOG/Assert.log"), 500000 + LineSize("kept."));
  coretest::WriteFile(install + "/LOG/Assert.log", std::string(500001, 'a'));
  CAssertLog::LogLine("cleared", static_cast<DWORD>(-1));
  ExpectLines(install + "/LOG/Assert.log", kCleared + Line("cleared."));
}
