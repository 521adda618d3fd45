// Dialog data exchange: numbers and texts between controls and members,
// the list and button forms, and the range checks.
#include "framework/DataExchange.h"

#include <locale.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "framework/AfxDefs.h"
#include "framework/AfxMessageBox.h"
#include "framework/AfxModule.h"
#include "framework/Exception.h"
#include "framework/Wnd.h"

namespace {

// The C numeric locale, whatever the process's is.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Swaps the calling thread's locale for the one snprintf call and then restores it, so other
// threads keep theirs. 12.5 is thus written with a point under a comma locale too, the form
// ParseReal reads back.
template <typename... Args>
std::string FormatInC(const char* format, Args... args) {
  const locale_t old = uselocale(CLocale());
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, args...);
  uselocale(old);
  return buffer;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

// The original's integer rule: blanks around one number, nothing else; a
// first character that is no digit and gives 0 is no number. A value out of
// the member's range is refused too.
template <typename T>
bool ParseInteger(const std::string& text, T& value) {
  const char* p = SkipBlanks(text.c_str());
  // strtoll returns 0 for "", "abc" and "0" alike; only the first character tells them apart.
  const char first = *p;
  char* end = nullptr;
  // The conversion sets errno on overflow but does not clear it, so an ERANGE left from an earlier
  // call would refuse a good number.
  errno = 0;
  if constexpr (std::numeric_limits<T>::is_signed) {
    const long long n = std::strtoll(p, &end, 10);
    // For a short, 40000 fits long long but exceeds 32767 and is refused by the limits. For a
    // 64-bit T these comparisons cannot fail, and ERANGE alone catches the overflow.
    if (errno == ERANGE || n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) return false;
    if (n == 0 && first != '0') return false;
    value = static_cast<T>(n);
  } else {
    // strtoull accepts a minus sign and wraps the value: "-1" would come back as
    // 18446744073709551615.
    if (first == '-') return false;
    const unsigned long long n = std::strtoull(p, &end, 10);
    if (errno == ERANGE || n > std::numeric_limits<T>::max()) return false;
    if (n == 0 && first != '0') return false;
    value = static_cast<T>(n);
  }
  // value may already be written when this fails: "12abc" stores 12 and returns false. Callers
  // must pass a local, as ExchangeInteger does.
  return *SkipBlanks(end) == '\0';
}

// The original's real rule, in the C locale: "12,5" is no number.
bool ParseReal(const std::string& text, double& value) {
  const char* p = SkipBlanks(text.c_str());
  const char first = *p;
  char* end = nullptr;
  const double d = strtod_l(p, &end, CLocale());
  if (d == 0.0 && first != '0') return false;
  if (*SkipBlanks(end) != '\0') return false;
  value = d;
  return true;
}

std::string WindowText(HWND hWnd) {
  const int length = ::GetWindowTextLength(hWnd);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  ::GetWindowText(hWnd, text.data(), length + 1);
  // GetWindowTextLength may report more than the text has. Without the cut at the first null,
  // AfxSetWindowText would take trailing nulls for a difference.
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

// The message box takes the focus, so it comes first; Fail then gives the focus back to the
// control and throws. Callers rely on this not returning, as their next line stores the value.
[[noreturn]] void FailWith(CDataExchange* pDX, UINT nIDPrompt) {
  AfxMessageBox(nIDPrompt);
  pDX->Fail();
}

// Parses into a local, so a refused text leaves the member as it was. format must match T after
// the promotion of variadic arguments.
template <typename T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, const char* format, UINT nIDPrompt) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    T parsed{};
    if (!ParseInteger(WindowText(hWndCtrl), parsed)) FailWith(pDX, nIDPrompt);
    value = parsed;
  } else {
    AfxSetWindowText(hWndCtrl, FormatInC(format, value).c_str());
  }
}

// digits counts significant digits, not decimals. With 6 a float 0.1 shows as 0.1; with 15 it
// would show as 0.100000001490116.
template <typename T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double parsed = 0;
    if (!ParseReal(WindowText(hWndCtrl), parsed)) FailWith(pDX, AFX_IDP_PARSE_REAL);
    // 1e40 is a fine double but exceeds the float limit of about 3.4e38, so it is refused before
    // the cast.
    if (std::isfinite(parsed) && std::fabs(parsed) > std::numeric_limits<T>::max()) FailWith(pDX, AFX_IDP_PARSE_REAL);
    value = static_cast<T>(parsed);
  } else {
    AfxSetWindowText(hWndCtrl, FormatInC("%.*g", digits, static_cast<double>(value)).c_str());
  }
}

// nIDPrompt's text with %1 and %2 replaced.
std::string Prompt(UINT nIDPrompt, const std::string& first, const std::string& second = {}) {
  CString text;
  AfxFormatString2(text, nIDPrompt, first.c_str(), second.c_str());
  return text.GetString();
}

[[noreturn]] void FailRange(CDataExchange* pDX, UINT nIDPrompt, const std::string& minText, const std::string& maxText) {
  AfxMessageBox(Prompt(nIDPrompt, minText, maxText).c_str(), MB_ICONEXCLAMATION, nIDPrompt);
  pDX->Fail();
}

// The bounds are inclusive: with 1 to 10, both 1 and 10 pass. An exchange made before the check
// has already stored the value, so a refused number stays in the member.
template <typename T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* format) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, FormatInC(format, minVal), FormatInC(format, maxVal));
}

void CheckRealRange(CDataExchange* pDX, double value, double minVal, double maxVal, int digits) {
  // A NaN makes both comparisons false and so is refused.
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  FailRange(pDX, AFX_IDP_PARSE_REAL_RANGE, FormatInC("%.*g", digits, minVal), FormatInC("%.*g", digits, maxVal));
}

}  // namespace

// ---- CDataExchange ----

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// Records the control as the last one, which is how Fail and DDV_MaxChars find theirs. A check
// must therefore follow the exchange of its own control, before another is prepared. A missing id
// throws in both directions.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWndCtrl = ::GetDlgItem(tv::SafeHwnd(m_pDlgWnd), nIDC);
  if (!hWndCtrl) {
    TRACE("no data exchange control with id %d\n", nIDC);
    AfxThrowNotSupportedException();
  }
  m_hWndLastControl = hWndCtrl;
  m_bEditLastControl = FALSE;
  return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWndCtrl = PrepareCtrl(nIDC);
  // Set after PrepareCtrl, which clears it.
  m_bEditLastControl = TRUE;
  return hWndCtrl;
}

// Focus and selection change only on saving, when the user has an entry to correct; 0 and -1
// select the whole text for typing over. The throw comes in both directions and skips the
// exchanges that would follow.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

// A control that already shows the text is left alone, which spares a redraw and a change
// notification. Null counts as empty text.
void AfxSetWindowText(HWND hWndCtrl, LPCSTR lpszNew) {
  const std::string text = lpszNew ? lpszNew : "";
  if (WindowText(hWndCtrl) != text) ::SetWindowText(hWndCtrl, text.c_str());
}

// ---- Texts ----

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
  ExchangeInteger(pDX, nIDC, value, "%u", AFX_IDP_PARSE_BYTE);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
  ExchangeInteger(pDX, nIDC, value, "%hd", AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeInteger(pDX, nIDC, value, "%d", AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  ExchangeInteger(pDX, nIDC, value, "%u", AFX_IDP_PARSE_UINT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  ExchangeInteger(pDX, nIDC, value, "%ld", AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value) {
  ExchangeInteger(pDX, nIDC, value, "%lld", AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value) {
  ExchangeInteger(pDX, nIDC, value, "%llu", AFX_IDP_PARSE_UINT);
}
// Six digits are shown for a float, so 1234567 appears as 1.23457e+06.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, FLT_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, DBL_DIG); }

// The text is taken as it stands, blanks included; its length is left to DDV_MaxChars.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = WindowText(hWndCtrl).c_str();
  else AfxSetWindowText(hWndCtrl, value);
}

// ---- Buttons ----

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = (int)::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0);
  } else {
    // value is a reference, so an out-of-range 7 becomes 0 in the member as well as on the button.
    if (value < 0 || value > 2) value = 0;
    ::SendMessage(hWndCtrl, BM_SETCHECK, (WPARAM)value, 0);
  }
}

// nIDC names the first button of the group. value counts radio buttons only, so a label between
// the second and third leaves the third at index 2. -1 means none is checked, and loading it
// clears them all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  int iButton = 0;
  do {
    if (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      if (pDX->m_bSaveAndValidate) {
        if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != 0 && value == -1) value = iButton;
      } else {
        ::SendMessage(hWndCtrl, BM_SETCHECK, iButton == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++iButton;
    }
    // Goes through the siblings until one with WS_GROUP starts the next group. The test follows
    // the body, so that style on the first button does not end the walk.
    hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
  } while (hWndCtrl && !(::GetWindowLong(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

// ---- Lists ----

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  // With no selection CB_GETCURSEL gives CB_ERR, which is -1; sent back as an index, -1 clears the
  // selection again.
  if (pDX->m_bSaveAndValidate) index = (int)::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0);
  else ::SendMessage(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) index = (int)::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0);
  else ::SendMessage(hWndCtrl, LB_SETCURSEL, (WPARAM)index, 0);
}

// CB_SELECTSTRING matches the start of an entry, ignoring case: "Re" selects "Red". The exact form
// below compares whole entries.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = WindowText(hWndCtrl).c_str();  // the edit's text, or a drop list's selection
  } else if (::SendMessage(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value) == CB_ERR) {
    AfxSetWindowText(hWndCtrl, value);  // no such entry: the edit takes the text
  }
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = WindowText(hWndCtrl).c_str();
    return;
  }
  // Finding does not select, so the index goes on to CB_SETCURSEL.
  const LRESULT i = ::SendMessage(hWndCtrl, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)value);
  if (i < 0) AfxSetWindowText(hWndCtrl, value);
  else ::SendMessage(hWndCtrl, CB_SETCURSEL, (WPARAM)i, 0);
}

namespace {
CString SelectedListText(HWND hWndCtrl) {
  const LRESULT index = ::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0);
  // LB_ERR is negative: no selection gives an empty text, which the callers store.
  if (index < 0) return CString();
  const LRESULT length = ::SendMessage(hWndCtrl, LB_GETTEXTLEN, (WPARAM)index, 0);
  if (length < 0) return CString();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  ::SendMessage(hWndCtrl, LB_GETTEXT, (WPARAM)index, (LPARAM)text.data());
  return CString(text.c_str());
}
}  // namespace

// Selects by the start of an entry. Without a match the selection stays, as a list box has no edit
// to take the text.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = SelectedListText(hWndCtrl);
  else ::SendMessage(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value);
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = SelectedListText(hWndCtrl);
    return;
  }
  const LRESULT i = ::SendMessage(hWndCtrl, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)value);
  if (i >= 0) ::SendMessage(hWndCtrl, LB_SETCURSEL, (WPARAM)i, 0);
}

// Binding happens once, on the first exchange in either direction. Later passes return before
// PrepareCtrl and leave the last control as it was.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd) return;  // bound already
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWndCtrl)) AfxThrowNotSupportedException();
}

// ---- Validation ----

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  // Saving checks the length; loading limits typing, if the last control is an edit. EM_LIMITTEXT
  // does not bind text set by the program, so the check is needed even with the limit in place.
  if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
    AfxMessageBox(Prompt(AFX_IDP_PARSE_STRING_SIZE, std::to_string(nChars)).c_str(), MB_ICONEXCLAMATION,
                  AFX_IDP_PARSE_STRING_SIZE);
    pDX->Fail();
  } else if (!pDX->m_bSaveAndValidate && pDX->m_hWndLastControl && pDX->m_bEditLastControl) {
    ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
  }
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
  // Widened to unsigned so that the type agrees with %u.
  CheckRange<unsigned>(pDX, value, minVal, maxVal, "%u");
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
  CheckRange<int>(pDX, value, minVal, maxVal, "%d");
}
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { CheckRange(pDX, value, minVal, maxVal, "%d"); }
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "%ld");
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "%u");
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "%u");
}
void DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "%lld");
}
void DDV_MinMaxULongLong(CDataExchange* pDX, ULONGLONG value, ULONGLONG minVal, ULONGLONG maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "%llu");
}
// Widening to double changes no float, so the comparison is as between floats; FLT_DIG keeps a
// bound of 0.1 readable in the message.
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
  CheckRealRange(pDX, value, minVal, maxVal, FLT_DIG);
}
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
  CheckRealRange(pDX, value, minVal, maxVal, DBL_DIG);
}
