#pragma once
// Basic definitions of the framework: declaration decorations (empty here:
// every symbol of a shared library is visible), and the diagnostics ASSERT,
// VERIFY, ASSERT_VALID and TRACE.
//
// ASSERT and ASSERT_VALID check only in builds without NDEBUG; in other
// builds their argument is not evaluated. VERIFY always evaluates its
// argument. TRACE writes to standard error in builds without NDEBUG.
#include "win32/WinTypes.h"

#define AFX_EXT_CLASS
#define AFX_EXT_API
#define AFX_EXT_DATA
#define AFX_CLASS_EXPORT
#define AFX_CLASS_IMPORT
#define AFX_API_EXPORT
#define AFX_API_IMPORT
#define AFX_DATA_EXPORT
#define AFX_DATA_IMPORT
#define AFX_CORE_DATA
#define AFX_DATA
#define AFX_API
#define AFXAPI
#define AFX_CDECL
#define AFX_STATIC static
#define AFX_STATIC_DATA static
#define AFX_INLINE inline
#define AFX_COMDAT
#define AFX_NOVTABLE
#define afx_msg
#define DEBUG_NEW new

namespace tv {

// Writes "file(line): assertion failed" to standard error and aborts.
[[noreturn]] void AssertFailed(const char* file, int line);
// Writes formatted text (C numeric locale) to standard error.
void TraceV(const char* format, ...);

}  // namespace tv

// Arguments of the framework's printf-style calls (CString::Format, TRACE)
// pass through AfxFormatArg, so that a CString given for "%s" arrives as its
// characters; String.h adds that overload, found by argument lookup.
template <typename T>
inline const T& AfxFormatArg(const T& value) {
  return value;
}

namespace tv {

template <typename... Args>
inline void Trace(const char* format, const Args&... args) {
  TraceV(format, AfxFormatArg(args)...);
}

template <typename T>
inline void AssertValidObject(const T* object, const char* file, int line) {
  if (!object) AssertFailed(file, line);
  object->AssertValid();
}

}  // namespace tv

#if !defined(NDEBUG)
#define TV_DIAGNOSTICS 1
#define ASSERT(f) ((f) ? (void)0 : ::tv::AssertFailed(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(p) ::tv::AssertValidObject((p), __FILE__, __LINE__)
#define TRACE(...) ::tv::Trace(__VA_ARGS__)
#else
#define TV_DIAGNOSTICS 0
#define ASSERT(f) ((void)sizeof(!(f)))
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)sizeof(p))
#define TRACE(...) (false ? ::tv::Trace(__VA_ARGS__) : (void)0)
#endif

#define TRACE0(sz) TRACE("%s", sz)
#define TRACE1(sz, p1) TRACE(sz, p1)
#define TRACE2(sz, p1, p2) TRACE(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(sz, p1, p2, p3)
#define ASSERT_POINTER(p, type) ASSERT((p) != nullptr)
#define ASSERT_NULL_OR_POINTER(p, type) ((void)sizeof(p))

inline BOOL AfxIsValidAddress(const void* p, UINT_PTR /*nBytes*/, BOOL /*bReadWrite*/ = TRUE) {
  return p != nullptr;
}
inline BOOL AfxIsValidString(LPCSTR psz, int /*nLength*/ = -1) { return psz != nullptr; }
