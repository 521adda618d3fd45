#pragma once
// The line writer that CLogFile and CAssertLog share.
#include <afx.h>

namespace pelmic {

inline constexpr const char* kProgramKey = "Software\\Quenor\\TovrenPlan";
inline constexpr long kDefaultLogCap = 500000;
inline constexpr DWORD kNoDuration = 0xFFFFFFFF;

// The line with its time stamp and the trailing line feed.
CString FormatLogLine(const CString& label, DWORD duration);

// Appends the line to the file. When the file is longer than the cap, it is
// deleted and the new file gets the clearing line and then this line, both
// without a further size test, so that a cap smaller than the two lines
// cannot make the clearing repeat. A file that cannot be opened drops the
// line silently; a file exception after the open shows the log's failure box.
void WriteLogLine(const CString& path, long cap, const CString& label, DWORD duration);

// "Couldn't open or write into Log File !".
void ShowLogFileFailure();

}  // namespace pelmic
