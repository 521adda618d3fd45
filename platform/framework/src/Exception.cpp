/*
 * Builds the exceptions that the framework throws by pointer, maps system and C error numbers to
 * causes, and words them for the user. ExceptionLink objects form a stack for each thread; a link
 * that holds an exception deletes it when the link is destroyed. Delete() first takes the
 * exception out of that stack, so that it is not released twice. For the text, ReportError asks
 * GetErrorMessage, and the versions here all end in CopyMessage, which fills the caller's buffer.
 */
#include "framework/ArchiveException.h"
#include "framework/AfxMessageBox.h"
#include "framework/Exception.h"
#include "framework/FileException.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

// The second name must be the direct C++ base, since run-time type checks climb from class to
// class along it.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// The innermost TRY block of this thread; handlers that delete their
// exception themselves take it out of every enclosing block.
thread_local tv::ExceptionLink* t_topLink = nullptr;

// Common end of the GetErrorMessage versions. A null text means there is no message: the result is
// FALSE and the buffer, if given, becomes an empty string. The help context is set to 0 in either
// case.
BOOL CopyMessage(LPCSTR text, LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  // Without a buffer the call only tells whether there is a message.
  if (!lpszError || nMaxError == 0) return text != nullptr;
  lpszError[0] = '\0';
  if (!text) return FALSE;
  // One byte stays free for the closing zero, so a long text is cut: with nMaxError 8, "Out of
  // memory." becomes "Out of ".
  const size_t n = std::min<size_t>(std::strlen(text), nMaxError - 1);
  std::memcpy(lpszError, text, n);
  lpszError[n] = '\0';
  return TRUE;
}

// Puts the file name in for "%1", or "an unnamed file" when there is none.
BOOL CopyFileMessage(LPCSTR pattern, const CString& fileName, LPSTR lpszError, UINT nMaxError,
                     PUINT pnHelpContext) {
  CString text(pattern);
  // With an empty name, "Access to %1 was denied." reads "Access to an unnamed file was denied."
  text.Replace("%1", fileName.IsEmpty() ? "an unnamed file" : fileName.GetString());
  return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}

}  // namespace

// Pushes the link on this thread's stack. Links must be destroyed in the reverse order, as locals
// are, because the destructor makes its predecessor the top again.
tv::ExceptionLink::ExceptionLink() : m_pPrevLink(t_topLink) { t_topLink = this; }

tv::ExceptionLink::~ExceptionLink() {
  // The link leaves the stack before Delete() walks it, so the walk covers only the enclosing
  // blocks.
  t_topLink = m_pPrevLink;
  if (m_pException) m_pException->Delete();
}

CException::~CException() = default;

void CException::Delete() {
  // Each link that still holds this exception lets go of it; otherwise its destructor would call
  // Delete() on a freed object.
  for (tv::ExceptionLink* link = t_topLink; link; link = link->m_pPrevLink) {
    if (link->m_pException == this) link->m_pException = nullptr;
  }
  // Only a positive m_bAutoDelete frees the object. After this line no member may be touched.
  if (m_bAutoDelete > 0) delete this;
}

// The base class has no text of its own, so this empties the buffer and returns FALSE, which sends
// ReportError to its fallbacks.
BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  return CopyMessage(nullptr, lpszError, nMaxError, pnHelpContext);
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
  // The cast selects the const overload; without it this function would call itself without end.
  return static_cast<const CException*>(this)->GetErrorMessage(lpszError, nMaxError,
                                                               pnHelpContext);
}

int CException::ReportError(UINT nType, UINT nMessageID) {
  char message[512];
  CString text;
  // The exception's own text comes first, then string nMessageID, then a fixed sentence. The
  // buffer limits the own text to 511 characters.
  if (GetErrorMessage(message, sizeof message) && message[0]) {
    text = message;
  } else if (nMessageID == 0 || !text.LoadString(nMessageID)) {
    text = "No error message is available.";
  }
  return AfxMessageBox(text, nType, nMessageID);
}

BOOL CSimpleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                                       PUINT pnHelpContext) const {
  // DefaultMessage() supplies the text, so a simple exception class has only that function to
  // provide.
  return CopyMessage(DefaultMessage(), lpszError, nMaxError, pnHelpContext);
}

LPCSTR CMemoryException::DefaultMessage() const { return "Out of memory."; }
LPCSTR CNotSupportedException::DefaultMessage() const {
  return "An unsupported operation was attempted.";
}
LPCSTR CInvalidArgException::DefaultMessage() const {
  return "Encountered an improper argument.";
}

// Thrown as a pointer to a heap object: whoever ends up with it releases it through Delete(), so
// that the links are cleared too.
void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowUserException() { throw new CUserException; }

CFileException::CFileException(int cause, LONG lOsError, LPCSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

int CFileException::OsErrorToException(LONG lOsError) {
  struct Entry {
    LONG error;
    int cause;
  };
  // Pairs of system error and cause, searched from the top. Several errors share a cause: 2, 6, 18
  // and 107 all give fileNotFound. A number without an entry, such as 1, ends as genericException.
  static const Entry table[] = {
      {0, none},                    {2, fileNotFound},          {3, badPath},
      {4, tooManyOpenFiles},        {5, accessDenied},          {6, fileNotFound},
      {11, invalidFile},            {12, accessDenied},         {15, badPath},
      {16, removeCurrentDir},       {17, badPath},              {18, fileNotFound},
      {19, accessDenied},           {20, hardIO},               {21, hardIO},
      {22, hardIO},                 {23, hardIO},               {24, badSeek},
      {25, badSeek},                {26, invalidFile},          {27, badSeek},
      {29, accessDenied},           {30, badSeek},              {32, sharingViolation},
      {33, lockViolation},          {34, badPath},              {36, tooManyOpenFiles},
      {38, endOfFile},              {39, diskFull},             {52, badPath},
      {53, badPath},                {54, accessDenied},         {55, badPath},
      {57, hardIO},                 {58, accessDenied},         {59, hardIO},
      {60, invalidFile},            {62, directoryFull},        {64, accessDenied},
      {65, accessDenied},           {66, invalidFile},          {67, badPath},
      {68, tooManyOpenFiles},       {70, badPath},              {71, accessDenied},
      {80, accessDenied},           {82, accessDenied},         {85, badPath},
      {86, accessDenied},           {88, hardIO},               {107, fileNotFound},
      {108, lockViolation},         {111, badPath},             {112, diskFull},
      {113, tooManyOpenFiles},      {114, invalidFile},         {117, hardIO},
      {123, badPath},               {124, badPath},             {125, badPath},
      {131, badSeek},               {132, badSeek},             {144, badPath},
      {145, removeCurrentDir},      {154, badPath},             {161, badPath},
      {167, lockViolation},         {170, accessDenied},        {182, invalidFile},
      {183, accessDenied},          {191, invalidFile},         {193, invalidFile},
      {206, badPath},               {208, badPath},             {267, badPath},
      {995, hardIO},                {996, hardIO},              {997, hardIO},
      {999, accessDenied},
  };
  for (const Entry& e : table) {
    if (e.error == lOsError) return e.cause;
  }
  return genericException;
}

// C error numbers need their own mapping, since they are numbered differently from system errors:
// EACCES is 13 in the C runtime, and the table above would make that genericException instead of
// accessDenied.
int CFileException::ErrnoToException(int nErrno) {
  switch (nErrno) {
    case EPERM:
    case ENOENT:
    case ENFILE:
      return fileNotFound;
    case EACCES:
    case EROFS:
      return accessDenied;
    case EMFILE:
      return tooManyOpenFiles;
    case ENOSPC:
      return diskFull;
    case EINVAL:
    case EIO:
      return hardIO;
    case EBADF:
      return invalidFile;
    case EDEADLK:
      return sharingViolation;
    case ENOTDIR:
    case ENAMETOOLONG:
      return badPath;
    default:
      return genericException;
  }
}

void CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName) {
  throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCSTR lpszFileName) {
  // m_lOsError holds the errno value here, not a system error, so code that reads it must know
  // which of the two functions threw.
  throw new CFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                                     PUINT pnHelpContext) const {
  // Indexed by cause, so the order must follow the values of the cause constants, with endOfFile
  // as the last.
  static const char* const messages[] = {
      "No error occurred.",
      "An unexpected error occurred while accessing %1.",
      "%1 was not found.",
      "%1 contains an incorrect path.",
      "%1 could not be opened because there are too many open files.",
      "Access to %1 was denied.",
      "An incorrect file handle was associated with %1.",
      "%1 could not be removed because it is the current directory.",
      "%1 could not be created because the directory is full.",
      "Seek failed on %1.",
      "A hardware I/O error was reported while accessing %1.",
      "A sharing violation occurred while accessing %1.",
      "A locking violation occurred while accessing %1.",
      "Disk full while accessing %1.",
      "An attempt was made to access %1 past its end.",
  };
  // m_cause can be set to any number by the code that creates the exception; one outside the array
  // gets the general message instead of a read past its end.
  const int cause = (m_cause >= 0 && m_cause <= endOfFile) ? m_cause : genericException;
  return CopyFileMessage(messages[cause], m_strFileName, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}

CArchiveException::CArchiveException(int cause, LPCSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

BOOL CArchiveException::GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                                        PUINT pnHelpContext) const {
  // Indexed by cause like the file messages; a new cause after badSchema needs both a text here
  // and a new upper limit below.
  static const char* const messages[] = {
      "No error occurred.",
      "An unexpected error occurred while reading or writing %1.",
      "Tried to write to %1 while it was opened for reading.",
      "An attempt was made to read %1 past its end.",
      "Tried to read from %1 while it was opened for writing.",
      "%1 has a bad format.",
      "%1 contained an unexpected object.",
      "%1 contains an incorrect schema.",
  };
  const int cause = (m_cause >= 0 && m_cause <= badSchema) ? m_cause : genericException;
  return CopyFileMessage(messages[cause], m_strFileName, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName) {
  throw new CArchiveException(cause, lpszArchiveName);
}
