/*
 * Builds the exception's texts, replacing null pointers.
 */
#include "XException.h"

namespace {
// A std::string must not be built from null. For the message null becomes "Default Exception",
// while an empty message stays empty.
std::string Own(const char* text) { return text ? text : ""; }
}  // namespace

XException::XException(const char* pszClass, const char* pszMessage, const char* pszFile, int nLine,
                       const char* pszTimeStamp)
    : m_class(Own(pszClass)),
      m_message(pszMessage ? pszMessage : "Default Exception"),
      m_file(Own(pszFile)),
      m_line(nLine),
      m_timeStamp(Own(pszTimeStamp)) {}

XException::~XException() = default;
