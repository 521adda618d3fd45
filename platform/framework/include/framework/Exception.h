#pragma once
// The framework's exceptions. They are thrown as pointers made with new
// (`throw new CMemoryException`, or the AfxThrow... functions), caught as
// `CException*` (or a derived class) and freed with Delete().
//
// The TRY/CATCH macros are C++ try and catch; as in the original, the
// exception caught by CATCH / CATCH_ALL is deleted at END_CATCH unless the
// handler rethrows it with THROW_LAST(). A handler that calls e->Delete()
// itself is harmless: the macro then leaves it alone.
#include "framework/Object.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  CException() = default;
  explicit CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}
  ~CException() override;

  // Frees an exception made with new; one made with bAutoDelete FALSE stays.
  void Delete();

  // The message of the exception into the caller's buffer (always
  // terminated); FALSE, with an empty text, when there is none.
  virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                               PUINT pnHelpContext = nullptr) const;
  virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr);
  // Shows the message in a message box (nMessageID's string, or a general
  // text, when the exception has none) and returns the box's answer.
  virtual int ReportError(UINT nType = 0, UINT nMessageID = 0);

 protected:
  BOOL m_bAutoDelete = TRUE;
};

// An exception with a fixed message.
class CSimpleException : public CException {
  DECLARE_DYNAMIC(CSimpleException)
 public:
  CSimpleException() = default;
  explicit CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete) {}
  using CException::GetErrorMessage;
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                       PUINT pnHelpContext = nullptr) const override;

 protected:
  virtual LPCSTR DefaultMessage() const { return nullptr; }
};

class CMemoryException : public CSimpleException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  CMemoryException() = default;
  explicit CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

 protected:
  LPCSTR DefaultMessage() const override;
};

class CNotSupportedException : public CSimpleException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  CNotSupportedException() = default;
  explicit CNotSupportedException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

 protected:
  LPCSTR DefaultMessage() const override;
};

class CInvalidArgException : public CSimpleException {
  DECLARE_DYNAMIC(CInvalidArgException)
 public:
  CInvalidArgException() = default;
  explicit CInvalidArgException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

 protected:
  LPCSTR DefaultMessage() const override;
};

// Thrown after the user has been told already; carries no message.
class CUserException : public CSimpleException {
  DECLARE_DYNAMIC(CUserException)
 public:
  CUserException() = default;
  explicit CUserException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowUserException();

namespace tv {
// The exception a TRY block's handler holds, deleted when the block ends.
struct ExceptionLink {
  ExceptionLink();
  ~ExceptionLink();
  ExceptionLink(const ExceptionLink&) = delete;
  ExceptionLink& operator=(const ExceptionLink&) = delete;
  CException* m_pException = nullptr;
  ExceptionLink* m_pPrevLink = nullptr;
};
}  // namespace tv

#define TRY                                 \
  {                                         \
    ::tv::ExceptionLink _afxExceptionLink;  \
    try {
#define CATCH(class_name, e)               \
  }                                        \
  catch (class_name * e) {                 \
    _afxExceptionLink.m_pException = e;
#define AND_CATCH(class_name, e) CATCH(class_name, e)
#define END_CATCH \
  }               \
  }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) CATCH(CException, e)
#define END_CATCH_ALL END_CATCH
#define THROW(e) throw e
#define THROW_LAST()                          \
  do {                                        \
    _afxExceptionLink.m_pException = nullptr; \
    throw;                                    \
  } while (false)
