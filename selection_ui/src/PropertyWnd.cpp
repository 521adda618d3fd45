// The characteristic window: the price and the characteristics of one
// article in a characteristic list, placed where the user left it.
#include "select/PropertyWnd.h"
#include "StringOf.h"

#include "select/DisplayFlags.h"
#include "select/FrameSheet.h"
#include "select/Reference.h"
#include "select/RegistryAccess.h"

#include <cstdlib>

namespace {

// Lists one article's price and characteristics in a dialog. ShowReference keeps a pointer to the
// article, builds an extra row for the price and then lets AddCharacteristics append the article's
// own rows. The "show all" box rebuilds the list from that pointer, so the article must live as
// long as the window may refer to it. The window's place is read from the user's registry key on
// creation and written back on destruction.
constexpr UINT kTemplate = 26014;
constexpr const char* kUserSelectKey = "Software\\Quenor\\TovrenPlan\\Select";

// Where the window goes: the stored place, else the defaults (written
// back). FALSE when the user's key cannot be read or written.
bool ReadPlacement(CRect& place) {
  DWORD x = 0, y = 0, width = 517, height = 155;
  CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
  const bool read = key.OpenKey(TRUE) && key.GetValueData("dwPropertyWndX", x, TRUE) &&
                    key.GetValueData("dwPropertyWndY", y, TRUE) && key.GetValueData("dwPropertyWndWidth", width, TRUE) &&
                    key.GetValueData("dwPropertyWndHeight", height, TRUE);
  // `place` is untouched on failure, so the caller's preset rectangle stays in force.
  if (!read) return false;
  // Width and height are stored, but the rectangle wants edges: x 100 and width 517 give a right
  // edge of 617.
  place.SetRect(int(x), int(y), int(x + width), int(y + height));
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropertyWnd, CDialog)
  ON_WM_CLOSE()
  ON_CONTROL(BN_CLICKED, 26064, OnShowAll)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_CONTROL(BN_CLICKED, 26242, OnPrint)
  ON_CONTROL(BN_CLICKED, 26464, OnCopy)
  ON_NOTIFY(LVN_ITEMCHANGED, 26151, OnItemChanged)
END_MESSAGE_MAP()

CPropertyWnd::CPropertyWnd(CWnd* parent) : CDialog(kTemplate, parent) {
  m_list.SetPersistStorage(HKEY_CURRENT_USER, CString(kUserSelectKey) + "\\CharactListCtrl");
}

CPropertyWnd::~CPropertyWnd() {
  // Destroying the window here still reaches OnDestroy, which stores the place. The price row is
  // deleted only after the list that was given it is gone.
  if (m_hWnd) DestroyWindow();
  delete m_pPriceRow;
}

void CPropertyWnd::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 26151, m_list);
  DDX_Check(dx, 26064, m_nShowAll);
  DDX_Text(dx, 26155, m_csListPrice);
  DDX_Text(dx, 26154, m_csText);
}

BOOL CPropertyWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_place.IsRectEmpty())
    SetWindowPos(nullptr, m_place.left, m_place.top, m_place.Width(), m_place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  HICON icon = static_cast<HICON>(::LoadImage(AfxFindResourceHandle(MAKEINTRESOURCE(26023), RT_GROUP_ICON),
                                              MAKEINTRESOURCE(26023), IMAGE_ICON, 16, 16, 0));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  StretchList();
  return TRUE;
}

void CPropertyWnd::StretchList() {
  // Size messages arrive before the list control is attached, for instance from the placement in
  // OnCreate.
  if (!m_list.m_hWnd) return;
  CRect client, list;
  GetClientRect(&client);
  m_list.GetWindowRect(&list);
  ScreenToClient(&list);
  // The list keeps its top edge and takes the rest of the client area. In a window too low for it,
  // say bottom 80 and list top 100, the height becomes 0 instead of -20.
  m_list.MoveWindow(0, list.top, client.Width(), client.bottom - list.top > 0 ? client.bottom - list.top : 0);
}

int CPropertyWnd::OnCreate(LPCREATESTRUCT create) {
  if (CDialog::OnCreate(create) == -1) return -1;
  // The user's key unread or unwritable costs only the stored place.
  CRect place(0, 0, 517, 155);
  ReadPlacement(place);
  m_place = place;
  SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

void CPropertyWnd::OnDestroy() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(&placement);
  // A maximized window is not stored, so the last normal place is kept for the next time.
  if (placement.showCmd != SW_SHOWMAXIMIZED) {
    CRect window;
    GetWindowRect(&window);
    CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
    // A failed write loses the place only: the dialog's own destruction runs.
    (void)(key.OpenKey(TRUE) && key.SetValueData("dwPropertyWndX", DWORD(window.left)) &&
           key.SetValueData("dwPropertyWndY", DWORD(window.top)) &&
           key.SetValueData("dwPropertyWndWidth", DWORD(window.Width())) &&
           key.SetValueData("dwPropertyWndHeight", DWORD(window.Height())));
  }
  CDialog::OnDestroy();
}

void CPropertyWnd::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  StretchList();
}

void CPropertyWnd::OnClose() {
  // Hidden, not closed: the dialog's own handling of WM_CLOSE is left out, and the window keeps
  // its article and rows.
  ShowWindow(SW_HIDE);
  SetShowCharacteristics(FALSE);
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->ShowCharacteristics(FALSE, FALSE);
}

void CPropertyWnd::OnShowAll() {
  m_nShowAll = IsDlgButtonChecked(26064);
  if (m_pReference) ShowReference(m_pReference);
}

void CPropertyWnd::OnCopy() { m_list.Copy(FALSE); }
void CPropertyWnd::OnPrint() { m_list.Print(); }

void CPropertyWnd::OnItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  if (change->uChanged & LVIF_STATE) {
    if (CWnd* copy = GetDlgItem(26464)) copy->EnableWindow(m_list.GetSelectedCount() > 0);
  }
  *result = 0;
}

// With a decimal comma ".5" becomes "0,5" followed by the unit text. The result is cut to 42
// characters.
CString CPropertyWnd::FormatPrice(const CString& price) {
  CString text = price;
  // Only a text that begins with the point gets its zero ("-0.5" stays).
  if (!text.IsEmpty() && text[0] == '.') text = "0" + text;
  text += " " + StringOf(26198);
  char separator[8] = ".";
  if (::GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) > 0)
    text.Replace(".", separator);
  return text.Left(42);
}

BOOL CPropertyWnd::ShowReference(CReference* reference) {
  if (!reference) return FALSE;
  m_pReference = reference;
  const CString title = StringOf(26261) + " " + reference->GetName() + " " + reference->GetLabel();
  if (m_hWnd) SetWindowText(title);
  m_list.m_csPrintTitle = title;
  // The list is emptied before the old price row is deleted, so no item can refer to a deleted
  // row.
  if (m_list.m_hWnd) m_list.DeleteAllItems();
  delete m_pPriceRow;
  m_pPriceRow = new _SCaract;
  m_pPriceRow->nOrder = -1;
  m_pPriceRow->csName = "Price";
  m_pPriceRow->csLabel = StringOf(26482);
  m_pPriceRow->nKind = 0;
  m_pPriceRow->lValueType = CARACT_TEXT;
  m_pPriceRow->nValueShape = CARACT_ONE;
  m_pPriceRow->csFormat = "%s";
  m_pPriceRow->uValue.PutText(0, FormatPrice(reference->GetPrice()));
  // Without a list window the article, title and price row are still set, but the answer is FALSE.
  if (!m_list.m_hWnd || !m_list.InsertCharact(m_pPriceRow)) return FALSE;
  return AddCharacteristics();
}

BOOL CPropertyWnd::AddCharacteristics() {
  if (!m_pReference) return FALSE;
  CString name;
  _SCaract* charact = nullptr;
  for (POSITION pos = m_pReference->GetCaractStartPosition(); pos;) {
    m_pReference->GetNextCaract(pos, name, charact);
    // Entries without data and those whose name begins with "-" are left out even when everything
    // is to be shown.
    if (!charact || (!charact->csName.IsEmpty() && charact->csName[0] == '-')) continue;
    // Kinds with bit 0x2 or 0x4 appear only with "show all": kind 4 is hidden (4 & 6 = 4), kind 1
    // is shown (1 & 6 = 0).
    if (!m_nShowAll && (charact->nKind & 0x6)) continue;
    if (!m_list.InsertCharact(charact)) return FALSE;
  }
  // Sorted once, after all rows are in; a failed insertion returns earlier and leaves the rows
  // unsorted.
  m_list.SortItems(3);
  return TRUE;
}
