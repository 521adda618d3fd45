/*
 * Writes diagnostics to stderr: a failed assertion then aborts the process, while a trace message
 * is printed and the program goes on.
 */
#include "framework/AfxDefs.h"
#include "win32/WinText.h"

#include <cstdio>
#include <cstdlib>

void tv::AssertFailed(const char* file, int line) {
  std::fprintf(stderr, "%s(%d): assertion failed\n", file ? file : "?", line);
  std::fflush(stderr);
  std::abort();
}

void tv::TraceV(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatTextV(format, args);
  va_end(args);
  std::fputs(text.c_str(), stderr);
}
