/*
 * Formats a log line with local time and appends it, opening and closing the file for each line. A
 * file found over its size cap is deleted and started again with a notice, followed by the line
 * that was being written.
 */
#include "LogWriter.h"

#include <ctime>

namespace pelmic {
namespace {

const char* const kClearedLine = "Log file cleared (> 500 Ko) !";

CString TimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[128] = {};
  if (!localtime_r(&now, &local) || std::strftime(text, sizeof text, "%d/%m/%Y (%H:%M:%S)", &local) == 0)
    return CString();
  return CString(text);
}

enum class Appended { Written, NotOpened, OverCap };

// One open, append and close; with checkCap, a file over the cap is deleted
// instead. File exceptions after the open reach the caller.
Appended AppendLine(const CString& path, const CString& line, long cap, bool checkCap) {
  CStdioFile file;
  CFileException error;
  // Together, modeCreate and modeNoTruncate create a missing file but keep the content of an
  // existing one.
  if (!file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::typeText,
                 &error))
    return Appended::NotOpened;
  // Tested before the append and strictly: with a cap of 500000, a file of exactly that size still
  // gets the line.
  if (checkCap && static_cast<LONGLONG>(file.GetLength()) > static_cast<LONGLONG>(cap)) {
    // Windows normally refuses to delete a file that is still open, so it is closed first.
    file.Close();
    CFile::Remove(path);
    return Appended::OverCap;
  }
  file.SeekToEnd();
  file.WriteString(line);
  file.Close();
  return Appended::Written;
}

}  // namespace

CString FormatLogLine(const CString& label, DWORD duration) {
  CString line;
  // 0xFFFFFFFF stands for no duration and leaves that part out; 0xFFFFFFFE would print as -2.
  if (duration == kNoDuration)
    line.Format("%s %s.\n", TimeText().GetString(), label.GetString());
  else  // "%ld" of the 32-bit long the duration was stored in
    line.Format("%s %s (duration=%ld ms).\n", TimeText().GetString(), label.GetString(),
                static_cast<long>(static_cast<std::int32_t>(duration)));
  return line;
}

void ShowLogFileFailure() { AfxMessageBox("Couldn't open or write into Log File !"); }

void WriteLogLine(const CString& path, long cap, const CString& label, DWORD duration) {
  try {
    // Both a written line and a file that could not be opened end here; only a deleted file goes
    // on.
    if (AppendLine(path, FormatLogLine(label, duration), cap, true) != Appended::OverCap) return;
    if (AppendLine(path, FormatLogLine(kClearedLine, kNoDuration), cap, false) != Appended::Written) return;
    AppendLine(path, FormatLogLine(label, duration), cap, false);
  } catch (CFileException* e) {
    // MFC exceptions caught by pointer are freed by their handler.
    e->Delete();
    ShowLogFileFailure();
  }
}

}  // namespace pelmic
