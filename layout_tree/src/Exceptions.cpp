/*
 * Builds the library's exception objects and writes each one to the log as it comes into being.
 * Both constructors and the assignment end in Log(), so a copy of an exception is logged again as
 * two more lines. Log() builds its text with arbolin::Format, a printf-style helper returning a
 * std::string. Null strings given to the main constructor are replaced by defaults.
 */
#include "arbolin/Exceptions.h"

#include <pelmic/LogFile.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// The part of a path after its last "\" or "/".
std::string WithoutFolders(const char* path) {
  const std::string p = path ? path : "";
  const std::size_t cut = p.find_last_of("\\/");
  return cut == std::string::npos ? p : p.substr(cut + 1);
}

}  // namespace

namespace arbolin {

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  // An empty result or a formatting error (negative length) both return an empty string.
  if (length > 0) {
    // One extra char holds the terminator, which assign() then leaves out.
    std::vector<char> buffer(std::size_t(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    text.assign(buffer.data(), std::size_t(length));
  }
  va_end(again);
  return text;
}

}  // namespace arbolin

XExceptions::XExceptions(const char* message, const char* className, const char* sourceFile, int line,
                         const char* stamp)
    : m_message(message ? message : "Default Exception"),
      m_className(className ? className : ""),
      m_sourceFile(WithoutFolders(sourceFile)),
      m_line(line),
      m_stamp(stamp ? stamp : "") {
  Log();
}

XExceptions::XExceptions(const XExceptions& other)
    : m_message(other.m_message),
      m_className(other.m_className),
      m_sourceFile(other.m_sourceFile),
      m_line(other.m_line),
      m_stamp(other.m_stamp) {
  Log();
}

XExceptions& XExceptions::operator=(const XExceptions& other) {
  m_message = other.m_message;
  m_className = other.m_className;
  m_sourceFile = other.m_sourceFile;
  m_line = other.m_line;
  m_stamp = other.m_stamp;
  Log();
  return *this;
}

void XExceptions::Log() const {
  const std::string where = arbolin::Format("ARBOLIN - %s (file=%s line=%5i ver=%s )", m_className.c_str(),
                                            m_sourceFile.c_str(), m_line, m_stamp.c_str());
  CLogFile::LogLine(where.c_str(), 0xFFFFFFFF);
  CLogFile::LogLine(arbolin::Format("ARBOLIN - %s", m_message.c_str()).c_str(), 0xFFFFFFFF);
}
