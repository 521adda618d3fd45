#pragma once
// The exported selection functions of the Select library: the product
// selection (modal or modeless), the sheet's catalogue list, article look-ups,
// the list of additional groups and the context help of the selection pages.
#include <afxwin.h>

#include "framework/String.h"
#include "framework/StringArray.h"
#include "framework/Time.h"
#include <afxtempl.h>

class CBusBar;
class CFunctGrp;
class CPropertyPage;
class CStringList;

// The page that made the last selection (the sheet's outcome).
enum SelectPropertyPage : int {
  SELECT_NONE = -1,
  SELECT_HIERARCHICAL = 0,
  SELECT_DIRECT = 1,
  SELECT_ACCESS = 2,
  SELECT_USER = 3,
  SELECT_MACRO = 4,
  SELECT_CALLER = 5,
};

// Page bits of Select's first argument and of "dwProfilePages".
enum : unsigned long {
  SELECT_PAGE_TREE = 0x01,
  SELECT_PAGE_DIRECT = 0x02,
  SELECT_PAGE_ACCESS = 0x04,
  SELECT_PAGE_USER = 0x08,
  SELECT_PAGE_MACRO = 0x10,
  SELECT_PAGE_CALLER = 0x40,
  SELECT_PAGE_TERMINAL = 0x80,
  SELECT_PAGE_PROFILE = 0x8000,
  SELECT_REMEMBERED_TAB = 0x80000000,
};

// Result codes of Select.
enum : unsigned long {
  SELECT_OK = 0,
  SELECT_CLOSED = 0x20000000,
  SELECT_USER_PAGE = 0x20000001,
  SELECT_MACRO_PAGE = 0x20000002,
  SELECT_CALLER_PAGE = 0x20000003,
  SELECT_ERROR = 0xE0000000,
};

// The selection notification: wParam 0 and the validated group, or a
// result code and 0.
inline constexpr UINT WM_SELECTION_NOTIFY = WM_USER + 12;

extern "C" {
unsigned long Select(unsigned long pages, int modeless, CPropertyPage* callerPage, CFunctGrp*& group, CWnd* owner,
                     int countAlwaysEditable, const char* caption, const char* okText, const char* cancelText,
                     int catalogueChoice, int singleValidation, int typeConfig);
int GetCatalogs(CStringArray& providers, CStringArray& names, CStringArray& labels, CArray<CTime, CTime>* dates);
void EnableProviders(CStringArray& providers);
void EnableAllProviders();
SelectPropertyPage GetSelectionOccuredPage();
int GetFunctGrpCount();
CFunctGrp* GetFunctGrpAt(int index);
void FreeMemory();
void FreeAdditionalFGMemory();
int GetRefPrimaryInfos(int fromAdmin, CString name, CString reference, short& id, CString& label,
                       CString& referenceOut);
int gGetBehavLabel(const CString& behaviour, CString& label);
// The busbar-set dialog on the caller's busbar: 0 after OK, 1 otherwise.
unsigned long SelectJDB(CBusBar* busBar, CStringList* list);
// A busbar system for given dimensions; 0 found (the outputs hold it),
// 0x20000000 closed by the user, 0x20000001 none matches, 0xE0000000 error.
long FindBusBar(int showSheet, int interactive, CFunctGrp*& group, short barLength, short& height, short& width,
                short& systemType, short& poles, short& centreDistanceFrom, short& centreDistanceTo,
                int& busBarMounting, int& barMounting, int& busBarValue, short& barsPerPoleFrom, short& barsPerPoleTo,
                int& intensity, CString& panel, short&, short&, short&, short&, short&, CWnd* owner);
}

// Opens the library's help file at a context number; 0 without a help path.
int ShowSelectHelp(int topic, int command);

// The message rule: the text of a string id in a message box with the icon
// when "dwAfficherMessage" is non-zero, else a level-1 log line.
void SelectMessage(UINT stringId, UINT icon);
void SelectMessageText(const CString& text, UINT icon);

// The notification to the receiver of every page (CSelectPropertyPage's
// m_pStaticWnd), else to the window given, else to the main window. The
// receiver's answer: non-zero when it takes the group over (0 without one).
LRESULT SendSelectionNotify(WPARAM code, LPARAM group, CWnd* fallback = nullptr);

// The start tab that the show-first bits of `pages` ask for, among
// pageCount tabs: the number of pages present before the lowest asked one;
// 0 without a show-first bit or when that tab does not exist.
int SelectStartTab(unsigned long pages, int pageCount);

// The library's additional groups (tests fill it: no operation adds to it).
CPtrArray& AdditionalFunctGrps();
// Forgets the sheet, the start tab and the help path (tests).
void ResetSelectModule();
