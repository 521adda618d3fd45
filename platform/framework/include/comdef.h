#pragma once
// _com_error: an HRESULT as an exception object, with the system's text
// for it. Rich error information (IErrorInfo) is not kept: no object of
// ours supplies it, so ErrorInfo() is always null.
#include <windows.h>

#include <cstdio>
#include <cstring>

struct IErrorInfo;

class _com_error {
 public:
  explicit _com_error(HRESULT hr, IErrorInfo* perrinfo = nullptr, bool fAddRef = false) noexcept : m_hresult(hr) {
    (void)perrinfo;
    (void)fAddRef;
  }
  _com_error(const _com_error& that) noexcept : m_hresult(that.m_hresult) {}
  _com_error& operator=(const _com_error& that) noexcept {
    if (this != &that) {
      Release();
      m_hresult = that.m_hresult;
    }
    return *this;
  }
  virtual ~_com_error() { Release(); }

  HRESULT Error() const noexcept { return m_hresult; }
  WORD WCode() const noexcept { return HRESULTToWCode(m_hresult); }
  IErrorInfo* ErrorInfo() const noexcept { return nullptr; }

  // The system's text without its line break; for an unknown code
  // "IDispatch error #n" (codes of the dispatch range) or "Unknown error
  // 0xHHHHHHHH", as the original words them. Valid while the object lives.
  const char* ErrorMessage() const noexcept {
    if (!m_pszMsg) {
      LPSTR text = nullptr;
      FormatMessage(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                    (DWORD)m_hresult, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0,
                    nullptr);
      if (text) {
        size_t n = std::strlen(text);
        while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r')) text[--n] = 0;
      } else {
        text = static_cast<LPSTR>(LocalAlloc(LMEM_FIXED, 32));
        if (!text) return "";
        if (const WORD wCode = WCode())
          std::snprintf(text, 32, "IDispatch error #%d", (int)wCode);
        else
          std::snprintf(text, 32, "Unknown error 0x%0lX", (unsigned long)(DWORD)m_hresult);
      }
      m_pszMsg = text;
    }
    return m_pszMsg;
  }

  static HRESULT WCodeToHRESULT(WORD wCode) noexcept {
    return wCode >= 0xFE00 ? (HRESULT)WCODE_HRESULT_LAST : (HRESULT)(WCODE_HRESULT_FIRST + wCode);
  }
  static WORD HRESULTToWCode(HRESULT hr) noexcept {
    return ((DWORD)hr >= WCODE_HRESULT_FIRST && (DWORD)hr <= WCODE_HRESULT_LAST)
               ? (WORD)((DWORD)hr - WCODE_HRESULT_FIRST)
               : 0;
  }

 private:
  // The dispatch error codes: MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x200) on.
  static constexpr DWORD WCODE_HRESULT_FIRST = 0x80040200;
  static constexpr DWORD WCODE_HRESULT_LAST = 0x8004FFFF;

  void Release() noexcept {
    if (m_pszMsg) LocalFree(m_pszMsg);
    m_pszMsg = nullptr;
  }

  HRESULT m_hresult;
  mutable LPSTR m_pszMsg = nullptr;
};

[[noreturn]] inline void _com_issue_error(HRESULT hr) { throw _com_error(hr); }
