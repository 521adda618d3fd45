// The product selection sheet: its pages from the profile, the catalogue
// list, the extra controls beside the standard buttons, the options of the
// companion windows and the outcome of a selection.
#include "select/FrameSheet.h"
#include "Decimal.h"
#include "StringOf.h"
#include "WideText.h"

#include <commctrl.h>

#include "Settings.h"
#include "select/Connection.h"
#include "select/DisplayFlags.h"
#include "select/AccessPage.h"
#include "select/DirectPage.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "select/HierarchicalPage.h"
#include "select/ImageWnd.h"
#include "select/MacroPage.h"
#include "select/PropertyWnd.h"
#include "select/Reference.h"
#include "select/RegistryAccess.h"
#include "select/SelectPropertyPage.h"
#include "select/TechnicalDocumentView.h"
#include "select/UltraTerminalPage.h"
#include "select/UserPage.h"
#include "sqelta/Scan.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFrameSheet, CPropertySheet)

namespace {

using namespace selectlib;

// Set by EnsureFrameSheet and cleared by DeleteFrameSheet. Closing the window does not clear it,
// so a non-null pointer does not mean that a window exists.
CFrameSheet* g_sheet = nullptr;

// Per-user key for the window position and the option bits. The page profile and the default
// options come from the machine-wide kSelectKey instead.
constexpr const char* kUserSelectKey = "Software\\Quenor\\TovrenPlan\\Select";

// The page classes by profile bit, in the order the sheet makes them. The
// catalogue pages add their classes here; a bit without a class makes no
// page, as if the profile lacked it.
struct PageRow {
  DWORD bit;
  int kind;  // index into the sheet's page objects
  CRuntimeClass* pageClass;
};
// The kind in each row must agree with KindOfBit: the constructor stores a page under the row's
// kind, and GetPageOfBit looks it up through KindOfBit.
const PageRow kPageRows[] = {
    {SELECT_PAGE_TREE, 0, RUNTIME_CLASS(CHierarchicalPage)},
    {SELECT_PAGE_TERMINAL, 5, RUNTIME_CLASS(CUltraTerminalPage)},
    {SELECT_PAGE_DIRECT, 1, RUNTIME_CLASS(CDirectPage)},
    {SELECT_PAGE_ACCESS, 2, RUNTIME_CLASS(CAccessPage)},
    {SELECT_PAGE_USER, 3, RUNTIME_CLASS(CUserPage)},
    {SELECT_PAGE_MACRO, 4, RUNTIME_CLASS(CMacroPage)},
};

// The order pages join the sheet: tree, direct, accessories, user, macros,
// the caller's page, terminal-block selector.
const DWORD kAddOrder[] = {SELECT_PAGE_TREE, SELECT_PAGE_DIRECT, SELECT_PAGE_ACCESS, SELECT_PAGE_USER,
                           SELECT_PAGE_MACRO, SELECT_PAGE_CALLER, SELECT_PAGE_TERMINAL};

// The caller's page has no slot among the sheet's own pages, so its bit gives -1 here and
// RebuildPages handles it separately. Kind 5 is the terminal-block page, although image 5 in the
// tab list belongs to the caller's page.
int KindOfBit(DWORD bit) {
  switch (bit) {
    case SELECT_PAGE_TREE: return 0;
    case SELECT_PAGE_DIRECT: return 1;
    case SELECT_PAGE_ACCESS: return 2;
    case SELECT_PAGE_USER: return 3;
    case SELECT_PAGE_MACRO: return 4;
    case SELECT_PAGE_TERMINAL: return 5;
    default: return -1;
  }
}

// The tab images, at the index of their page kind: tree, direct,
// accessories, user, macros, the caller's page.
const UINT kTabBitmaps[] = {26436, 26431, 26432, 26433, 26434, 26447};

}  // namespace

CFrameSheet* GetFrameSheet() { return g_sheet; }

// Caption and owner count only when the sheet is first made; later calls return the existing
// object and ignore both. Only the object is made here, not its window.
CFrameSheet* EnsureFrameSheet(const char* caption, CWnd* owner) {
  if (!g_sheet) g_sheet = new CFrameSheet(caption ? caption : "", owner, 0);
  return g_sheet;
}

// The global pointer is cleared first because DestroyWindow runs OnDestroy, which sends
// SELECT_CLOSED: code that calls GetFrameSheet during that notice gets null rather than a sheet
// about to be deleted.
void DeleteFrameSheet() {
  CFrameSheet* sheet = g_sheet;
  g_sheet = nullptr;
  if (sheet && sheet->m_hWnd) sheet->DestroyWindow();
  delete sheet;
}

BEGIN_MESSAGE_MAP(CFrameSheet, CPropertySheet)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_HELP, OnHelpMessage)
  ON_COMMAND(IDHELP, OnHelpButton)
  ON_WM_CHAR()
  ON_CONTROL(EN_SETFOCUS, IDC_SELECT_COUNT, OnCountFocus)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CFrameSheet::CFrameSheet(const char* caption, CWnd* parent, UINT startPage)
    : CPropertySheet(caption, parent, startPage) {
  // The Help button takes its place in the sheet's button row.
  m_psh.dwFlags |= PSH_USEHICON | PSH_HASHELP;
  m_psh.hIcon = ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(26022), RT_GROUP_ICON), MAKEINTRESOURCE(26022));
  m_csOkText = StringOf(26243);
  m_csCancelText = StringOf(26383);
  DWORD profile = 0;
  // Without the profile value no page objects are made and the catalogue list is not read.
  if (ReadMachineDWord(kSelectKey, "dwProfilePages", profile) == 0) {
    m_dwProfilePages = profile;
    for (const PageRow& row : kPageRows) {
      if (!(profile & row.bit) || !row.pageClass) continue;
      // The cast is unchecked, so each class in the table must derive from CSelectPropertyPage and
      // support dynamic creation.
      m_pages[row.kind] = static_cast<CSelectPropertyPage*>(row.pageClass->CreateObject());
      if (row.bit == SELECT_PAGE_ACCESS && m_pages[row.kind]) m_nAccessPagePresent = 1;
    }
    LoadCatalogList();
  }
  ReadOptions();
  EnsureCompanions();
  // Only the C++ objects are made here, all six together; their windows follow in
  // CreateExtraControls, once the sheet has a window. Until then their m_hWnd is null, which is
  // why the methods that use them test it.
  if (m_dwProfilePages) {
    m_pPictureButton = new CButton;
    m_pCharactButton = new CButton;
    m_pTechDocButton = new CButton;
    m_pUnitLabel = new CStatic;
    m_pCountField = new CNumericInputEdit;
    m_pCountLabel = new CStatic;
  }
}

CFrameSheet::~CFrameSheet() {
  // The window goes first, while the pages still exist, because OnDestroy reaches into m_pages to
  // cancel drags. The caller's page is not deleted here; it stays with the caller.
  if (m_hWnd) DestroyWindow();
  for (CSelectPropertyPage*& page : m_pages) {
    delete page;
    page = nullptr;
  }
  delete m_pPictureButton;
  delete m_pCharactButton;
  delete m_pTechDocButton;
  delete m_pUnitLabel;
  delete m_pCountField;
  delete m_pCountLabel;
  CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
  // Only the low three bits are stored, the same ones ReadOptions loads; higher bits last no
  // longer than this object. For example, 0x0D is saved as 0x05.
  if (key.OpenKey(TRUE)) key.SetValueData("dwOptions", static_cast<DWORD>(m_wOptions & 0x7));
}

// ---- Catalogue list ----------------------------------------------------------------

void CFrameSheet::PlaceCatalogue(WORD id, const CString& name, const CString& label, const CString& provider,
                                 const CTime& date) {
  // Two names are favoured. The first always goes to the front; the second does so only while the
  // first is not already there, and is otherwise appended like the rest. With A as the first name,
  // B as the second and rows arriving as B, X, A, the list grows as B, then B X, then A B X.
  const bool first = name.CompareNoCase("Quenor") == 0 ||
                     (name.CompareNoCase("Zarnik") == 0 &&
                      (m_catalogNames.GetSize() == 0 || m_catalogNames[0].CompareNoCase("Quenor") != 0));
  const INT_PTR at = first ? 0 : m_catalogNames.GetSize();
  // The six arrays are parallel: one index describes the same catalogue in each of them. Every
  // insertion must therefore use the same position in all six. A new catalogue starts enabled.
  m_catalogIds.InsertAt(at, id);
  m_catalogNames.InsertAt(at, name);
  m_catalogLabels.InsertAt(at, label);
  m_providerNames.InsertAt(at, provider);
  m_catalogDates.InsertAt(at, date);
  m_enabled.InsertAt(at, static_cast<WORD>(1));
}

// The arrays are emptied before the connection is tested, so a failed connection or query leaves
// an empty list rather than an outdated one.
void CFrameSheet::LoadCatalogList() {
  m_catalogIds.RemoveAll();
  m_catalogNames.RemoveAll();
  m_catalogLabels.RemoveAll();
  m_providerNames.RemoveAll();
  m_catalogDates.RemoveAll();
  m_enabled.RemoveAll();
  if (!GetConnect()) return;
  CScan scan(GetConnection(), "Catalog");
  if (!scan.Init("SELECT nIdCat, szCatName, szCatLabel, szProviderName, tsDate FROM Catalog   ORDER BY szCatLabel")) {
    scan.ShowError();
    return;
  }
  for (;;) {
    short id = 0;
    // Each buffer is one byte longer than the text taken from it (10, 22 and 16 characters), and
    // strnlen stops at that limit even if a column fills its width without a terminator.
    char name[11] = {}, label[23] = {}, provider[17] = {};
    tagdatetime stamp{};
    // A result of 1 is a row and 100 the end of the rows. Anything else is shown as an error and
    // ends the loop, but the catalogues already placed stay in the list.
    const long rc = scan.Get(GET_NEXT, &id, name, label, provider, &stamp);
    if (rc == 100) break;
    if (rc != 1) {
      scan.ShowError();
      break;
    }
    CTime date;
    // The month in the record counts from 0 and CTime counts from 1, so 0 becomes January. A year
    // before 1971, including the zero of an unfilled stamp, leaves the default CTime value.
    if (stamp.year >= 1971) date = CTime(stamp.year, stamp.month + 1, stamp.day, stamp.hour, stamp.minute, stamp.second);
    PlaceCatalogue(static_cast<WORD>(id), CString(name, static_cast<int>(strnlen(name, 10))),
                   CString(label, static_cast<int>(strnlen(label, 22))),
                   CString(provider, static_cast<int>(strnlen(provider, 16))), date);
  }
  scan.Free();
}

void CFrameSheet::ReadOptions() {
  DWORD options = 0;
  CRegistryAccess user(HKEY_CURRENT_USER, kUserSelectKey);
  // The user's own value wins, then the machine-wide one, then 0. The fallback is copied to the
  // user's key when that key is open, so later changes to the machine-wide default no longer reach
  // this user.
  if (!user.OpenKey(TRUE) || !user.GetValueData("dwOptions", options, FALSE)) {
    options = 0;
    if (ReadMachineDWord(kSelectKey, "dwOptions", options) != 0) options = 0;
    if (user.IsKeyOpen()) user.SetValueData("dwOptions", options & 0x7);
  }
  m_wOptions = static_cast<WORD>(options & 0x7);
  SetDisplayFlags(m_wOptions);
}

// ---- Pages ----------------------------------------------------------------

CSelectPropertyPage* CFrameSheet::GetPageOfBit(DWORD bit) const {
  const int kind = KindOfBit(bit);
  return kind < 0 ? nullptr : m_pages[kind];
}

int CFrameSheet::KindOfPage(CPropertyPage* page) const {
  // This test is needed because a slot without a page holds null, as m_pCallerPage may: a null
  // argument would otherwise match one of them and return a valid kind.
  if (!page) return -1;
  for (int kind = 0; kind < 6; ++kind) {
    if (m_pages[kind] == page) return kind;
  }
  return page == m_pCallerPage ? SELECT_CALLER : -1;
}

DWORD CFrameSheet::RebuildPages(DWORD mask, CPropertyPage* callerPage) {
  // Removing from the last page down keeps the remaining indices valid. RemovePage only detaches
  // the page objects, so those in m_pages can be added again below.
  for (int i = GetPageCount() - 1; i >= 0; --i) RemovePage(i);
  // The profile replaces the whole mask, so a caller bit passed alongside SELECT_PAGE_PROFILE
  // counts only if the profile contains it too.
  if (mask & SELECT_PAGE_PROFILE) mask = m_dwProfilePages & 0xFFFF;
  m_pCallerPage = callerPage;
  for (DWORD bit : kAddOrder) {
    if (!(mask & bit)) continue;
    CPropertyPage* page = bit == SELECT_PAGE_CALLER ? callerPage : GetPageOfBit(bit);
    if (page) AddPage(page);
  }
  m_dwPageMask = mask;
  // The result holds the bits asked for, not the pages added: a bit whose page object is missing
  // stays set.
  return mask;
}

// Each word of m_refresh belongs to one reading page and each of its bits 0 to 3 to a kind that
// changed. MarkPagesChanged(2) sets bit value 4 in every word, and each page sees it until its own
// word is cleared.
void CFrameSheet::MarkPagesChanged(int kind) {
  if (kind < 0 || kind > 3) return;
  for (DWORD& word : m_refresh) word |= 1u << kind;
}

int CFrameSheet::GetPageChange(int page) const {
  if (page < 0 || page > 4) return -1;
  // The highest kind wins when several are pending: with bits 1 and 3 set the answer is 3.
  // ClearPageChange then drops both, so the lower one is never reported by itself.
  for (int kind = 3; kind >= 0; --kind) {
    if (m_refresh[page] & (1u << kind)) return kind;
  }
  return -1;
}

void CFrameSheet::ClearPageChange(int page) {
  if (page >= 0 && page <= 4) m_refresh[page] = 0;
}

// ---- Texts and the count field ------------------------------------------------------

void CFrameSheet::SetOkText(const CString& text) {
  // An empty text restores the standard one. The text is kept even without a window, and
  // OnInitDialog puts it on the button later.
  m_csOkText = text.IsEmpty() ? StringOf(26243) : text;
  if (!m_hWnd) return;
  // OnInitDialog hides IDOK and lets the Apply button stand in for it, so Apply gets the text in
  // both modes. On a modeless sheet both lookups find the same button.
  if (CWnd* button = GetDlgItem(m_bModal ? IDOK : ID_APPLY_NOW)) button->SetWindowText(m_csOkText);
  if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) apply->SetWindowText(m_csOkText);
}

void CFrameSheet::SetCancelText(const CString& text) {
  m_csCancelText = text.IsEmpty() ? StringOf(26383) : text;
  if (m_hWnd) {
    if (CWnd* button = GetDlgItem(IDCANCEL)) button->SetWindowText(m_csCancelText);
  }
}

void CFrameSheet::SetUnitText(int unit) {
  static const UINT kUnits[] = {26478, 26479, 26480, 26481};
  // Unlike the button texts, a unit set before the label has its window is dropped, not
  // remembered.
  if (!m_pUnitLabel || !m_pUnitLabel->m_hWnd) return;
  m_pUnitLabel->SetWindowText(unit >= 0 && unit <= 3 ? StringOf(kUnits[unit]) : CString());
}

void CFrameSheet::SetCountText(WORD count) {
  if (!m_pCountField || !m_pCountField->m_hWnd) return;
  m_pCountField->SetWindowText(selectui::Decimal(count));
}

CString CFrameSheet::GetCountText() const {
  CString text;
  if (m_pCountField && m_pCountField->m_hWnd) m_pCountField->GetWindowText(text);
  return text;
}

void CFrameSheet::CheckCountField(CReference* reference) {
  if (!reference || m_nClosing == 1 || m_nCountAlwaysEditable) return;
  // A bus bar takes a count unless it also carries "-Repart"; "-Termin" allows one in any case. So
  // "-BusBar" with "-Repart" disables the field and resets it to 1, while adding "-Termin" to
  // those two enables it again.
  const bool countable = (reference->IsBehavPresent("-BusBar") && !reference->IsBehavPresent("-Repart")) ||
                         reference->IsBehavPresent("-Termin");
  for (CWnd* control : {static_cast<CWnd*>(m_pCountField), static_cast<CWnd*>(m_pCountLabel)}) {
    if (control && control->m_hWnd) control->EnableWindow(countable);
  }
  if (!countable && m_pCountField && m_pCountField->m_hWnd) m_pCountField->SetWindowText("1");
}

void CFrameSheet::SetCurrentReference(CReference* reference) {
  // The sheet keeps the bare pointer and ToggleOption uses it later, so it must be replaced, with
  // null if need be, before the reference is deleted.
  m_pCurrentReference = reference;
  // The cast gives null for a null or plain reference, and either one disables the three buttons.
  auto* extended = dynamic_cast<CExtendedReference*>(reference);
  for (CButton* button : {m_pPictureButton, m_pCharactButton, m_pTechDocButton}) {
    if (button && button->m_hWnd) button->EnableWindow(extended != nullptr);
  }
  if (extended && CTechnicalDocumentView::_IsVisible())
    CTechnicalDocumentView::_DisplayTechnicalDocuments(extended->GetId());
}

// ---- Options -------------------------------------------------------------------

int CFrameSheet::ShowCharacteristics(int on, int fixed) {
  const int previous = m_wOptions & OPTION_CHARACT ? 1 : 0;
  // Both bits are cleared and then set from the arguments, so a call with fixed at 0 also lifts an
  // earlier fixing. The value returned is the former on state, without the fixed state.
  m_wOptions = static_cast<WORD>((m_wOptions & ~(OPTION_CHARACT | OPTION_CHARACT_FIXED)) |
                                 (on ? OPTION_CHARACT : 0) | (fixed ? OPTION_CHARACT_FIXED : 0));
  if (m_pCharactButton && m_pCharactButton->m_hWnd) m_pCharactButton->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
  SetShowCharacteristics(on != 0);
  return previous;
}

int CFrameSheet::ShowPicture(int on, int fixed) {
  const int previous = m_wOptions & OPTION_PICTURE ? 1 : 0;
  m_wOptions = static_cast<WORD>((m_wOptions & ~(OPTION_PICTURE | OPTION_PICTURE_FIXED)) |
                                 (on ? OPTION_PICTURE : 0) | (fixed ? OPTION_PICTURE_FIXED : 0));
  if (m_pPictureButton && m_pPictureButton->m_hWnd) {
    m_pPictureButton->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    // A fixed picture option locks its button, so the user cannot toggle it there.
    m_pPictureButton->EnableWindow(!fixed);
  }
  SetShowPicture(on != 0);
  return previous;
}

int CFrameSheet::SetTechnicalData(int on, int fixed) {
  const int previous = m_wOptions & OPTION_TECHDATA ? 1 : 0;
  m_wOptions = static_cast<WORD>((m_wOptions & ~(OPTION_TECHDATA | OPTION_TECHDATA_FIXED)) |
                                 (on ? OPTION_TECHDATA : 0) | (fixed ? OPTION_TECHDATA_FIXED : 0));
  SetShowTechnicalData(on != 0);
  return previous;
}

void CFrameSheet::SetDefaultButton(int id) {
  CPropertyPage* page = m_hWnd ? GetActivePage() : nullptr;
  if (!page || !page->m_hWnd) return;
  const LRESULT current = page->SendMessage(DM_GETDEFID);
  // DM_GETDEFID answers with DC_HASDEFID in the high word only if a default exists; otherwise the
  // low word is no button id and 0 is used.
  const int old = HIWORD(current) == DC_HASDEFID ? LOWORD(current) : 0;
  if (old == id) return;
  // The default id is kept by the active page, but the buttons are children of the sheet. Their
  // styles are therefore changed by hand, the old one first, so that two buttons are not drawn as
  // default.
  if (CWnd* previous = old ? GetDlgItem(old) : nullptr)
    previous->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  page->SendMessage(DM_SETDEFID, id);
  if (CWnd* button = GetDlgItem(id)) button->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// ---- The window ------------------------------------------------------------------

BOOL CFrameSheet::OnInitDialog() {
  // The object can outlive its window and open another, so the mark left by OnDestroy is reset
  // here.
  m_nClosing = 0;
  const BOOL result = CPropertySheet::OnInitDialog();
  if (m_bModal) ModifyStyle(WS_MINIMIZEBOX, 0);
  if (GetActiveIndex() != m_nStartTab && m_nStartTab < GetPageCount() && !SetActivePage(m_nStartTab)) return FALSE;
  // A registry failure costs only the stored position.
  DWORD x = 0, y = 0;
  CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
  // One failed read discards both coordinates, so a stored x is never combined with a missing y.
  if (!key.OpenKey(TRUE) || !key.GetValueData("dwMainWndX", x, TRUE) || !key.GetValueData("dwMainWndY", y, TRUE))
    x = y = 0;
  SetWindowPos(nullptr, static_cast<int>(x), static_cast<int>(y), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  if (!m_dwProfilePages) return result;
  BuildTabImages();
  if (!m_bModal) {
    CRect window;
    GetWindowRect(&window);
    // MFC lays out a modeless sheet without its standard button row; the 30 extra pixels of height
    // make room for the buttons shown below.
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (CWnd* ok = GetDlgItem(IDOK)) ok->ShowWindow(SW_HIDE);
  if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) {
    apply->SetWindowText(m_csOkText);
    apply->ShowWindow(SW_SHOW);
  }
  for (int id : {IDHELP, IDCANCEL}) {
    if (CWnd* button = GetDlgItem(id)) {
      button->ShowWindow(SW_SHOW);
      button->EnableWindow(TRUE);
    }
  }
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->SetWindowText(m_csCancelText);
  // The controls must exist before the next two calls: ApplyToActivePage writes the count into its
  // field, and SetCurrentReference(nullptr) disables the three buttons until a reference is
  // chosen. Both skip controls without a window.
  CreateExtraControls();
  ApplyToActivePage();
  SetCurrentReference(nullptr);
  EnableToolTips(TRUE);
  return TRUE;
}

void CFrameSheet::BuildTabImages() {
  // The image list belongs to the sheet object, so it is filled once and used again when a new
  // window opens.
  if (!m_tabImages.GetSafeHandle()) {
    // Every kind's image, whatever the profile holds: a tab's index is its
    // kind, so an image left out would shift the others onto wrong tabs.
    m_tabImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 7, 1);
    for (UINT id : kTabBitmaps) {
      CBitmap bitmap;
      // Filling stops at the first failure, because images added after a gap would land at the
      // wrong index.
      if (!bitmap.LoadBitmap(id) || m_tabImages.Add(&bitmap, RGB(255, 255, 255)) < 0) break;
    }
  }
  CTabCtrl* tabs = GetTabControl();
  if (!tabs) return;
  tabs->SetImageList(&m_tabImages);
  for (int i = 0; i < GetPageCount(); ++i) {
    // The terminal-block tab has no image.
    if (GetPage(i) == m_pages[KindOfBit(SELECT_PAGE_TERMINAL)]) continue;
    const int kind = KindOfPage(GetPage(i));
    if (kind < 0 || kind > SELECT_CALLER) continue;
    TCITEM item{};
    item.mask = TCIF_IMAGE;
    item.iImage = kind;
    tabs->SetItem(i, &item);
  }
}

void CFrameSheet::CreateExtraControls() {
  CWnd* cancel = GetDlgItem(IDCANCEL);
  // The six controls were made together in the constructor, so testing one of them is enough.
  // Cancel is the anchor from which all positions are worked out.
  if (!cancel || !m_pCountField) return;
  CFont* font = GetFont();
  CRect rect;
  cancel->GetWindowRect(&rect);
  ScreenToClient(&rect);
  auto shift = [&](int dx, int dy) { rect.OffsetRect(dx, dy); };
  const DWORD check = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_ICON;
  auto iconOf = [](UINT id) {
    return static_cast<HICON>(
        ::LoadImage(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_ICON), MAKEINTRESOURCE(id), IMAGE_ICON, 16, 16, 0));
  };
  // The row is built leftwards from Cancel. If Cancel spans 300 to 375, this shift gives 230 to
  // 305 and the deflation 250 to 285. The other two buttons take 210 to 245 and 170 to 205, the
  // unit 125 to 160, the field 85 to 120 and the widened label 20 to 75. The steps of 6 lower the
  // two labels against the field.
  shift(-(rect.Width() - 5), 0);
  rect.DeflateRect(20, 0);
  m_pPictureButton->Create(StringOf(26201), check, rect, this, IDC_SELECT_PICTURE);
  m_pPictureButton->SetIcon(iconOf(26026));
  m_pPictureButton->SetCheck(m_wOptions & OPTION_PICTURE ? BST_CHECKED : BST_UNCHECKED);
  shift(-(rect.Width() + 5), 0);
  m_pCharactButton->Create(StringOf(26279), check, rect, this, IDC_SELECT_CHARACT);
  m_pCharactButton->SetIcon(iconOf(26023));
  m_pCharactButton->SetCheck(m_wOptions & OPTION_CHARACT ? BST_CHECKED : BST_UNCHECKED);
  shift(-(rect.Width() + 5), 0);
  m_pTechDocButton->Create(StringOf(26332), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_ICON, rect, this,
                           IDC_SELECT_TECHDOC);
  m_pTechDocButton->SetIcon(iconOf(26042));
  shift(-(rect.Width() + 10), 6);
  m_pUnitLabel->Create("unité", WS_CHILD | WS_VISIBLE, rect, this, IDC_SELECT_UNIT);
  shift(-(rect.Width() + 5), -6);
  m_pCountField->CreateEx(WS_EX_CLIENTEDGE | WS_EX_RIGHT, "EDIT", "1", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                          rect, this, IDC_SELECT_COUNT);
  shift(-(rect.Width() + 20), 6);
  rect.InflateRect(10, 0);
  m_pCountLabel->Create(StringOf(26235), WS_CHILD | WS_VISIBLE, rect, this, IDC_SELECT_COUNT_LABEL);
  for (CWnd* control : {static_cast<CWnd*>(m_pUnitLabel), static_cast<CWnd*>(m_pCountField),
                        static_cast<CWnd*>(m_pCountLabel)})
    control->SetFont(font);
  FitButtonRow();
}

void CFrameSheet::FitButtonRow() {
  // A narrow sheet would push the count label and field off its left edge:
  // the sheet grows by what is missing and the button row moves right.
  CRect label;
  m_pCountLabel->GetWindowRect(&label);
  ScreenToClient(&label);
  CRect margin(0, 0, 4, 4);
  ::MapDialogRect(m_hWnd, &margin);
  // The margin is 4 dialog units turned into pixels. If that is 8 and the label starts at -12, 20
  // pixels are missing: the sheet widens by 20 and the row moves right by 20, which puts the label
  // exactly on the margin.
  const int missing = margin.right - label.left;
  if (missing <= 0) return;
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.Width() + missing, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CTabCtrl* tabs = GetTabControl();
  CRect tabRect;
  if (tabs) {
    tabs->GetWindowRect(&tabRect);
    ScreenToClient(&tabRect);
  }
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    CRect rect;
    child->GetWindowRect(&rect);
    ScreenToClient(&rect);
    if (tabs && rect.top < tabRect.bottom) continue;  // the tab control and the pages
    child->SetWindowPos(nullptr, rect.left + missing, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!tabs) return;
  tabs->SetWindowPos(nullptr, 0, 0, tabRect.Width() + missing, tabRect.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect display = tabRect;
  // The tab control's widened rectangle is in sheet coordinates, and AdjustRect reduces it to the
  // area inside the tabs. The pages are children of the sheet, so it can be used for them
  // directly.
  display.right += missing;
  tabs->AdjustRect(FALSE, &display);
  for (int i = 0; i < GetPageCount(); ++i) {
    if (CPropertyPage* page = GetPage(i); page && page->m_hWnd) page->MoveWindow(&display);
  }
}

void CFrameSheet::ApplyToActivePage() {
  CPropertyPage* page = GetActivePage();
  const int kind = KindOfPage(page);
  CFunctGrp* group = nullptr;
  if (kind == SELECT_USER)
    group = static_cast<CSelectPropertyPage*>(page)->GetFunctGrp();
  else if (kind != SELECT_MACRO)
    group = CSelectPropertyPage::GetStaticFunctGrp();
  CString name;
  CReference* main = nullptr;
  if (!group || !group->GetMainRef(name, main) || !main) return;
  // The caller's page may be of another class, and the checked cast then skips it.
  if (auto* selectPage = DYNAMIC_DOWNCAST(CSelectPropertyPage, page))
    selectPage->SetModified(kind >= SELECT_HIERARCHICAL && kind <= SELECT_USER ? TRUE : FALSE);
  // CheckCountField comes first because it may reset the field to 1; the group's count is then
  // written over that.
  CheckCountField(main);
  SetCountText(static_cast<WORD>(group->GetCount()));
}

void CFrameSheet::ToggleOption(UINT command) {
  CString name;
  CReference* main = nullptr;
  CFunctGrp* group = CSelectPropertyPage::GetStaticFunctGrp();
  const bool hasMain = group && group->GetMainRef(name, main) && main;
  switch (command) {
    case IDC_SELECT_PICTURE:
    case 26336:
      // Passing FALSE for the second argument means that toggling also clears the fixed bit of the
      // option. The branches below do the same.
      ShowPicture(!(m_wOptions & OPTION_PICTURE), FALSE);
      if (hasMain && GetImageWnd() && GetImageWnd()->m_hWnd) GetImageWnd()->Display(main, FALSE);
      break;
    case IDC_SELECT_CHARACT:
    case 26279:
      ShowCharacteristics(!(m_wOptions & OPTION_CHARACT), FALSE);
      if (m_pCurrentReference && GetPropertyWnd() && GetPropertyWnd()->m_hWnd) {
        GetPropertyWnd()->ShowWindow(m_wOptions & OPTION_CHARACT ? SW_SHOW : SW_HIDE);
        GetPropertyWnd()->ShowReference(m_pCurrentReference);
      }
      break;
    case 26332:
      SetTechnicalData(!(m_wOptions & OPTION_TECHDATA), FALSE);
      break;
    case IDC_SELECT_TECHDOC:
      // This button opens the documents of the current reference and changes no option; command
      // 26332 is the one that toggles the technical data.
      if (m_pCurrentReference) CTechnicalDocumentView::_DisplayTechnicalDocuments(m_pCurrentReference->GetId());
      break;
    default:
      break;
  }
}

BOOL CFrameSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // A zero lParam means a menu or accelerator command. Accelerators carry code 1, not BN_CLICKED,
  // so the second test is what admits them. The base class still receives the command afterwards.
  if (code == BN_CLICKED || lParam == 0) {
    switch (id) {
      case IDC_SELECT_PICTURE:
      case IDC_SELECT_CHARACT:
      case IDC_SELECT_TECHDOC:
      case 26279:
      case 26332:
      case 26336:
        ToggleOption(id);
        break;
      default:
        break;
    }
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

// Apply stands in for OK on this sheet, so it becomes the default while a count is typed.
void CFrameSheet::OnCountFocus() { SetDefaultButton(ID_APPLY_NOW); }

void CFrameSheet::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == '+') {
    if (CPropertyPage* page = GetActivePage()) {
      // Not every page need have control 26050; without it the focus stays where it is. The
      // character is passed on in either case.
      if (CWnd* search = page->GetDlgItem(26050)) search->SetFocus();
    }
  }
  CPropertySheet::OnChar(ch, repeat, flags);
}

LRESULT CFrameSheet::OnHelpMessage(WPARAM, LPARAM) {
  static const int kContexts[] = {2, 3, 4, 5, 6};
  const int kind = KindOfPage(GetActivePage());
  // The page kind selects the help context, so kind 2 opens context 4. The terminal-block page and
  // the caller's page have no entry and open nothing.
  if (kind >= 0 && kind <= 4) ShowSelectHelp(kContexts[kind], 15);
  return TRUE;
}

void CFrameSheet::OnHelpButton() { ShowSelectHelp(1, 15); }

BOOL CFrameSheet::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<TOOLTIPTEXTA*>(header);
  // The flags lie at another place in the wide request.
  const UINT flags = header->code == TTN_NEEDTEXTA ? info->uFlags : reinterpret_cast<TOOLTIPTEXTW*>(header)->uFlags;
  // With TTF_IDISHWND set, idFrom is a window handle, which the lines below depend on. FALSE
  // leaves the request to other handlers.
  if (!(flags & TTF_IDISHWND)) return FALSE;
  const UINT id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
  if (id != IDC_SELECT_CHARACT && id != IDC_SELECT_PICTURE && id != IDC_SELECT_TECHDOC) return FALSE;
  // The three buttons show only an icon, so the caption given to them in CreateExtraControls
  // serves as the tip text.
  char text[80] = {};
  ::GetWindowText(reinterpret_cast<HWND>(header->idFrom), text, sizeof text);
  if (header->code == TTN_NEEDTEXTA) {
    std::strncpy(info->szText, text, sizeof info->szText - 1);
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand.
    info->szText[sizeof info->szText - 1] = 0;
  } else {
    auto* wide = reinterpret_cast<TOOLTIPTEXTW*>(header);
    selectui::CopyWideText(wide->szText, std::size(wide->szText), text);
  }
  *result = 0;
  return TRUE;
}

void CFrameSheet::OnDestroy() {
  // A slot without a page gives null from the cast and is skipped. Drags are cancelled before the
  // base class handles the destruction.
  if (auto* access = dynamic_cast<CAccessPage*>(m_pages[SELECT_ACCESS])) access->CancelDrag();
  if (auto* direct = dynamic_cast<CDirectPage*>(m_pages[SELECT_DIRECT])) direct->CancelDrag();
  if (auto* user = dynamic_cast<CUserPage*>(m_pages[SELECT_USER])) user->CancelDrag();
  if (auto* macro = dynamic_cast<CMacroPage*>(m_pages[SELECT_MACRO])) macro->CancelDrag();
  CPropertySheet::OnDestroy();
  SendSelectionNotify(SELECT_CLOSED, 0);
  // From here on CheckCountField does nothing.
  m_nClosing = 1;
  // The image list is detached because it stays with the sheet object for the next window.
  if (CTabCtrl* tabs = GetTabControl()) tabs->SetImageList(nullptr);
  // A minimised window reports a position off the screen, so the one stored earlier is kept.
  if (!IsIconic()) {
    CRect window;
    GetWindowRect(&window);
    CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
    if (!key.OpenKey(TRUE) || !key.SetValueData("dwMainWndX", static_cast<DWORD>(window.left)) ||
        !key.SetValueData("dwMainWndY", static_cast<DWORD>(window.top)))
      return;
  }
  SendSelectionNotify(SELECT_CLOSED, 0);
  ::ShowCursor(TRUE);
}

// Deleting the object here would break DeleteFrameSheet and the destructor, which both go on using
// it after DestroyWindow returns.
void CFrameSheet::PostNcDestroy() {
  // The sheet object outlives its window: the library keeps it.
  CPropertySheet::PostNcDestroy();
}
