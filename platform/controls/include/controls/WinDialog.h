#pragma once
// Dialog boxes: templates, the dialog class "#32770" and its default
// procedure, modeless and modal dialogs, keyboard navigation and the item
// helpers. Values are the original API's (the 64-bit window-word offsets).
//
// Templates are read from their bytes field by field, in both forms
// (DLGTEMPLATE and the extended DLGTEMPLATEEX); a template whose sizes or
// counts run past its end refuses the call (a null window, or -1 from
// DialogBox*). An item's text given as an ordinal reaches CreateWindowEx as
// the byte 0xFF followed by the ordinal's two bytes (low first), as the
// original's narrow API hands it on.
#include "controls/WinStdControls.h"
#include "win32/WinTypes.h"
#include "win32/WinUserTypes.h"
#include "win32/WinWindow.h"

// --- Template records (for reference; templates are read as bytes) ----------
#pragma pack(push, 2)
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
} DLGTEMPLATE, *LPDLGTEMPLATEA, *LPDLGTEMPLATE;
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;

typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
} DLGITEMTEMPLATE, *PDLGITEMTEMPLATEA, *PDLGITEMTEMPLATE, *LPDLGITEMTEMPLATE;
#pragma pack(pop)

// --- Dialog styles -------------------------------------------------------------
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
#define DS_NOFAILCREATE 0x10L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// --- Dialog messages -----------------------------------------------------------
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

// --- Window words of a dialog (64-bit offsets) ------------------------------
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 30

// --- Creation ------------------------------------------------------------------
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
// The template's size is not passed: it is bounded by the global block or the
// resource it lies in when it is one, else read no further than 64 KB.
HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define CreateDialog(hInstance, lpName, hWndParent, lpDialogFunc) \
  CreateDialogParam(hInstance, lpName, hWndParent, lpDialogFunc, 0L)
#define CreateDialogIndirect(hInstance, lpTemplate, hWndParent, lpDialogFunc) \
  CreateDialogIndirectParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0L)

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define DialogBox(hInstance, lpTemplate, hWndParent, lpDialogFunc) \
  DialogBoxParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0L)
#define DialogBoxIndirect(hInstance, lpTemplate, hWndParent, lpDialogFunc) \
  DialogBoxIndirectParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0L)
BOOL EndDialog(HWND hDlg, INT_PTR nResult);

// --- The dialog manager ----------------------------------------------------------
LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
// The system font's units: LOWORD the width, HIWORD the height.
LONG GetDialogBaseUnits();
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

// --- Items ---------------------------------------------------------------------
UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

#define CreateDialogParamA CreateDialogParam
#define CreateDialogIndirectParamA CreateDialogIndirectParam
#define DialogBoxParamA DialogBoxParam
#define DialogBoxIndirectParamA DialogBoxIndirectParam
#define DefDlgProcA DefDlgProc
#define IsDialogMessageA IsDialogMessage
#define GetDlgItemTextA GetDlgItemText
#define SetDlgItemTextA SetDlgItemText
#define SendDlgItemMessageA SendDlgItemMessage

#include <cstddef>
#include <optional>

namespace tv::dlg {

// The fixed header of a dialog template in either binary form, as far as
// the framework reads it before the dialog is made.
struct DialogTemplateHeader {
  bool extended = false;   // DLGTEMPLATEEX
  DWORD style = 0;
  size_t styleOffset = 0;  // where the style is, for a copy with another one
  short x = 0, y = 0;
};

// Nothing when the bytes are too few for the whole fixed header.
std::optional<DialogTemplateHeader> ReadDialogTemplateHeader(const void* pTemplate, size_t cb);

}  // namespace tv::dlg
