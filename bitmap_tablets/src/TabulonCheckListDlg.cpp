// The tablet chooser: its dialog, the check list and the filter, the
// creation and destruction of tablet windows, the tablets' messages and the
// lookups by name and by product.
#include "tabulon/TabulonCheckListDlg.h"

#include <afxpriv.h>

#include "pelmic/Registry.h"
#include "tabulon/BitmapTablet.h"
#include "tabulon/TabulonIds.h"
#include "tabulon/WndInfoBulle.h"

// The same strings as the tablets' own, so the same numbers.
UINT CTabulonCheckListDlg::SM_DESTROY = ::RegisterWindowMessage("SlaveDestroyed");
// The registered number is known only at run time, so the message map ties it with
// ON_REGISTERED_MESSAGE, which keeps the address of this variable and not a constant.
UINT CTabulonCheckListDlg::SM_MOVE = ::RegisterWindowMessage("SlaveMoved");

// Selecting, ticking and double-clicking in the list share one handler, which reads the resulting
// tick and does nothing when the tablet already agrees with it.
BEGIN_MESSAGE_MAP(CTabulonCheckListDlg, CDialog)
  ON_CONTROL(CBN_SELCHANGE, IDC_TABULON_SYSTEM, OnCbnSelchangeComboSysteme)
  ON_CONTROL(BN_CLICKED, IDC_TABULON_SET, OnRbSet)
  ON_CONTROL(BN_CLICKED, IDC_TABULON_KIT, OnRbKit)
  ON_CONTROL(BN_CLICKED, IDC_TABULON_TOOLTIP, OnCkTooltip)
  ON_CONTROL(LBN_SELCHANGE, IDC_TABULON_LIST, OnSelchangeLTabulon)
  ON_CONTROL(CLBN_CHKCHANGE, IDC_TABULON_LIST, OnSelchangeLTabulon)
  ON_CONTROL(LBN_DBLCLK, IDC_TABULON_LIST, OnSelchangeLTabulon)
  ON_WM_DESTROY()
  ON_REGISTERED_MESSAGE(CTabulonCheckListDlg::SM_MOVE, OnSMMove)
  ON_REGISTERED_MESSAGE(CTabulonCheckListDlg::SM_DESTROY, OnSMDestroy)
END_MESSAGE_MAP()

CTabulonCheckListDlg::CTabulonCheckListDlg(const CString& csTabletFile, const CString& csRegistryKey,
                                           CFrameWnd* pMainFrame, BOOL bStatusInfo)
    : CDialog(IDD_TABULON_CHOOSER, pMainFrame),
      m_pMainFrame(pMainFrame),
      m_csTabletFile(csTabletFile),
      m_csRegistryKey(csRegistryKey),
      m_mapConfigs(10),
      m_bStatusInfo(bStatusInfo),
      m_mapSets(10) {}

// The map owns the configurations but holds them as void pointers, so RemoveAll alone would free
// no object. The cast back lets the configuration's own destructor run. The layout is saved in
// OnDestroy, while the windows still exist, and not here.
CTabulonCheckListDlg::~CTabulonCheckListDlg() {
  for (POSITION pos = m_mapConfigs.GetStartPosition(); pos;) {
    CString name;
    void* value = nullptr;
    m_mapConfigs.GetNextAssoc(pos, name, value);
    delete static_cast<CTabulonConfig*>(value);
  }
  m_mapConfigs.RemoveAll();
  CBitmapTablet::DeleteInfoBulle();
}

BOOL CTabulonCheckListDlg::Create(BOOL bShowTooltips) {
  // The planner creates the window again for every project; a window that
  // is still there stays as it is.
  if (m_hWnd) return FALSE;
  // Set before the window is made, because the data exchange during WM_INITDIALOG copies it into
  // the check box. A switch saved in the registry then replaces it.
  m_bShowTooltips = bShowTooltips;
  return CDialog::Create(IDD_TABULON_CHOOSER, m_pMainFrame);
}

// The check list is missing here on purpose: OnInitDialog subclasses it by hand. DDX_Control binds
// a control on the first pass and leaves it bound on the later UpdateData calls.
void CTabulonCheckListDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TABULON_SYSTEM, m_comboSystem);
  DDX_Control(pDX, IDC_TABULON_TOOLTIP, m_checkInfo);
  DDX_Check(pDX, IDC_TABULON_TOOLTIP, m_bShowTooltips);
  DDX_Control(pDX, IDC_TABULON_KIT, m_radioKit);
  DDX_Control(pDX, IDC_TABULON_SET, m_radioSet);
}

BOOL CTabulonCheckListDlg::OnInitDialog() {
  // The base call runs the first data exchange, which attaches the radio buttons and the combo.
  // ValideBoutonZelvor needs them attached, so it has to come later.
  CDialog::OnInitDialog();
  m_checkList.SubclassDlgItem(IDC_TABULON_LIST, this);
  m_checkList.SetCheckStyle(BS_AUTOCHECKBOX);
  ValideBoutonZelvor();
  // The configurations outlive the window. When the dialog is created again the map is still
  // filled, and the file is not read a second time.
  if (m_mapConfigs.IsEmpty()) {
    // A path without a folder gives an empty one, never the file's own name.
    m_csDirectory = tabulon::TabletFileDirectory(m_csTabletFile);
    if (!LoadFromFile()) {
      CString text;
      text.LoadString(IDS_TABULON_READ_ERROR);
      AfxMessageBox(text, MB_OK);
    }
  }
  // Needs the configurations loaded above, since saved names without one are skipped. It also
  // restores the family that AddFilter later compares its systems with.
  CreateFromRegistry();
  UpdateData(FALSE);
  return TRUE;
}

CTabulonConfig* CTabulonCheckListDlg::GetConfig(const CString& name) const {
  void* value = nullptr;
  return m_mapConfigs.Lookup(name, value) ? static_cast<CTabulonConfig*>(value) : nullptr;
}

// No list window, an empty name and no match all give a negative result, so callers test the sign.
// FindStringExact ignores case, whereas the map lookup in GetConfig does not.
int CTabulonCheckListDlg::FindEntry(const CString& name) const {
  if (!m_checkList.m_hWnd || name.IsEmpty()) return -1;
  return m_checkList.FindStringExact(-1, name);
}

// ---- Filter and check list ----

void CTabulonCheckListDlg::FilterTabulon(const CStringArray& names) {
  // The names are copied, so the caller's array may go away afterwards.
  m_csaFilter.Copy(names);
  m_bFilterActive = TRUE;
  FillTabulon();
}

void CTabulonCheckListDlg::FillTabulon() {
  // Until a filter has been set the list keeps the names LoadTabulonName put there directly.
  if (!m_bFilterActive || !m_checkList.m_hWnd) return;
  // Emptying the list loses the ticks too. The loop over the configurations sets them again from
  // m_bShown, which is the lasting record.
  m_checkList.ResetContent();
  // Filter names without a configuration are left out, and a name that occurs twice is listed
  // once.
  for (int i = 0; i < m_csaFilter.GetSize(); ++i)
    if (GetConfig(m_csaFilter[i]) && FindEntry(m_csaFilter[i]) < 0) m_checkList.AddString(m_csaFilter[i]);
  ValideHorizontalScroll();
  for (POSITION pos = m_mapConfigs.GetStartPosition(); pos;) {
    CString name;
    void* value = nullptr;
    m_mapConfigs.GetNextAssoc(pos, name, value);
    auto* config = static_cast<CTabulonConfig*>(value);
    if (!config->m_bShown) continue;
    // A wanted tablet that is listed gets a window if it has none. One that is not listed loses
    // its window but keeps m_bShown, so it comes back when a later filter lists it.
    const int entry = FindEntry(name);
    if (entry >= 0) {
      if (!config->m_pTablet) CreateTabulon(0, config);
      m_checkList.SetCheck(FindEntry(name), 1);
    } else if (config->m_pTablet) {
      // Out of the filter: the window goes, the tick stays for later.
      DestroyTabulon(-1, config);
    }
  }
}

void CTabulonCheckListDlg::ValideHorizontalScroll() {
  CClientDC dc(&m_checkList);
  // A new device context holds the system font, so the list's own font is selected for the widths
  // to be right. The old one goes back before the context is released.
  CFont* old = dc.SelectObject(m_checkList.GetFont());
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  int widest = 0;
  for (int i = 0; i < m_checkList.GetCount(); ++i) {
    CString text;
    m_checkList.GetText(i, text);
    // One average character is added to each text and 20 pixels to the widest: a text of 150 with
    // an average of 7 counts as 157 and gives an extent of 177.
    const int width = dc.GetTextExtent(text).cx + metrics.tmAveCharWidth;
    if (width > widest) widest = width;
  }
  dc.SelectObject(old);
  m_checkList.SetHorizontalExtent(widest + 20);
}

// Brings m_bShown and the window into line with the tick of the selected entry. Both branches test
// m_pTablet, so several notifications for one click create or destroy at most once.
void CTabulonCheckListDlg::OnSelchangeLTabulon() {
  const int entry = m_checkList.GetCurSel();
  if (entry < 0) return;
  CString name;
  m_checkList.GetText(entry, name);
  CTabulonConfig* config = GetConfig(name);
  if (!config) return;
  config->m_bShown = m_checkList.GetCheck(entry) == 1;
  if (config->m_bShown && !config->m_pTablet) CreateTabulon(entry, config);
  else if (!config->m_bShown && config->m_pTablet) DestroyTabulon(entry, config);
}

// ---- Tablet windows ----

UINT CTabulonCheckListDlg::FreeTabletId() const {
  // Takes the first id of the range that no child window of the frame carries, so the id of a
  // destroyed tablet can be used again. Zero means that the range is full, and CreateTabulon then
  // gives up.
  for (UINT id = ID_TABULON_FIRST_TABLET; id <= ID_TABULON_LAST_TABLET; ++id)
    if (!m_pMainFrame || !::GetDlgItem(m_pMainFrame->m_hWnd, int(id))) return id;
  return 0;
}

// The position argument is ignored and the entry is looked up by name, which is why some callers
// simply pass 0. A tablet outside the list is still created, without a tick.
BOOL CTabulonCheckListDlg::CreateTabulon(int, CTabulonConfig* pConfig) {
  // Fetches the present state of the tooltip box into m_bShowTooltips, which is handed to the
  // tablets once the window exists.
  if (m_hWnd) UpdateData(TRUE);
  const int entry = FindEntry(pConfig->m_csName);
  if (entry >= 0) m_checkList.SetCheck(entry, 1);
  // The id comes from the pool, never from the list position, so that no
  // tablet takes the id of the frame's main pane.
  const UINT id = FreeTabletId();
  if (!id || !m_pMainFrame) return FALSE;
  // The new tablet goes last. m_nCreated itself rises only after success, so a failed creation
  // leaves no gap in the numbering.
  pConfig->m_nOrder = m_nCreated + 1;
  auto* tablet = new CBitmapTablet(pConfig, 3, m_bStatusInfo);
  // Stored before CreatePanel so that ConfigOfWindow can already match the window while it is
  // being made. The failure branch takes it back.
  pConfig->m_pTablet = tablet;
  const BOOL created = tablet->CreatePanel(m_pMainFrame, id);
  if (!created) {
    // A window that was never made leaves no object behind.
    if (!tablet->m_hWnd) delete tablet;
    pConfig->m_pTablet = nullptr;
    pConfig->m_nOrder = 0;
    return FALSE;
  }
  CBitmapTablet::m_bInfoBulleOn = m_bShowTooltips;
  m_pMainFrame->RecalcLayout();
  ++m_nCreated;
  return created;
}

// Copies side, columns and rows from the tablet into its configuration. It must run while
// m_pTablet is still set. A count of zero or less is ignored, so the last usable value stays.
void CTabulonCheckListDlg::KeepLayout(CTabulonConfig* pConfig) {
  CBitmapTablet* tablet = pConfig->m_pTablet;
  if (!tablet) return;
  pConfig->m_wSide = WORD(tablet->GetSide());
  if (tablet->GetNbBitmapX() > 0) pConfig->m_nColumns = tablet->GetNbBitmapX();
  if (tablet->GetNbBitmapY() > 0) pConfig->m_nRows = tablet->GetNbBitmapY();
}

// A position of -1 leaves the ticks alone, as FillTabulon needs for a tablet that is merely
// filtered out. m_bShown is the caller's business and is not changed here.
BOOL CTabulonCheckListDlg::DestroyTabulon(int nPos, CTabulonConfig* pConfig) {
  if (nPos != -1 && m_checkList.m_hWnd) m_checkList.SetCheck(nPos, 0);
  KeepLayout(pConfig);
  // The local copy is needed because OnSMDestroy may clear m_pTablet during DestroyWindow. After
  // that call the object is not touched again.
  CBitmapTablet* tablet = pConfig->m_pTablet;
  if (tablet && tablet->m_hWnd) tablet->DestroyWindow();
  pConfig->m_pTablet = nullptr;
  --m_nCreated;
  // Closes the gap: with orders 1, 2 and 3, destroying the second turns 3 into 2 and m_nCreated
  // becomes 2. The configuration's own order is reset afterwards, since it is the threshold here.
  UpdateTabulonOrder(pConfig->m_nOrder);
  pConfig->m_nOrder = 0;
  return TRUE;
}

void CTabulonCheckListDlg::UpdateTabulonOrder(int nOrder) {
  for (POSITION pos = m_mapConfigs.GetStartPosition(); pos;) {
    CString name;
    void* value = nullptr;
    m_mapConfigs.GetNextAssoc(pos, name, value);
    auto* config = static_cast<CTabulonConfig*>(value);
    if (config->m_bShown && config->m_nOrder > nOrder) --config->m_nOrder;
  }
}

CTabulonConfig* CTabulonCheckListDlg::ConfigOfWindow(HWND hWnd) const {
  // A tablet object without a window has a null handle, so a null argument could otherwise match
  // it.
  if (!hWnd) return nullptr;
  for (POSITION pos = m_mapConfigs.GetStartPosition(); pos;) {
    CString name;
    void* value = nullptr;
    m_mapConfigs.GetNextAssoc(pos, name, value);
    auto* config = static_cast<CTabulonConfig*>(value);
    if (config->m_pTablet && config->m_pTablet->m_hWnd == hWnd) return config;
  }
  return nullptr;
}

LRESULT CTabulonCheckListDlg::OnSMMove(WPARAM, LPARAM lParam) {
  if (CTabulonConfig* config = ConfigOfWindow((HWND)lParam)) {
    KeepLayout(config);
    // A moved tablet becomes the last one. With orders 1, 2 and 3, moving the first turns the
    // others into 1 and 2, and the moved one takes 3 from m_nCreated.
    UpdateTabulonOrder(config->m_nOrder);
    config->m_nOrder = m_nCreated;
  }
  return 1;
}

LRESULT CTabulonCheckListDlg::OnSMDestroy(WPARAM, LPARAM lParam) {
  if (CTabulonConfig* config = ConfigOfWindow((HWND)lParam)) {
    // The layout is read first, because the tablet can no longer be reached once the pointer is
    // cleared.
    KeepLayout(config);
    config->m_pTablet = nullptr;
    const int entry = FindEntry(config->m_csName);
    // A tick that is still set means the window did not close through the list, so the tablet now
    // counts as hidden. A tablet dropped by the filter has no entry, and its m_bShown survives.
    if (entry >= 0 && m_checkList.GetCheck(entry) == 1) {
      m_checkList.SetCheck(entry, 0);
      config->m_bShown = FALSE;
    }
  }
  return 1;
}

void CTabulonCheckListDlg::OnDestroy() {
  // Saving comes first: WriteRegistry looks names up in the check list and asks the live tablets
  // for their columns and rows, and both still exist at this point.
  WriteRegistry();
  for (POSITION pos = m_mapConfigs.GetStartPosition(); pos;) {
    CString name;
    void* value = nullptr;
    m_mapConfigs.GetNextAssoc(pos, name, value);
    auto* config = static_cast<CTabulonConfig*>(value);
    CBitmapTablet* tablet = config->m_pTablet;
    // The tablet's "SlaveDestroyed" must not untick it: the layout stays.
    config->m_pTablet = nullptr;
    if (tablet && tablet->m_hWnd) tablet->DestroyWindow();
  }
  CDialog::OnDestroy();
}

// The shared switch changes at once only if some tablet is visible. Otherwise the box takes effect
// with the next tablet, when CreateTabulon reads it and sets the switch.
void CTabulonCheckListDlg::OnCkTooltip() {
  bool anyShown = false;
  for (POSITION pos = m_mapConfigs.GetStartPosition(); pos;) {
    CString name;
    void* value = nullptr;
    m_mapConfigs.GetNextAssoc(pos, name, value);
    auto* config = static_cast<CTabulonConfig*>(value);
    if (config->m_pTablet && config->m_pTablet->m_hWnd && config->m_pTablet->IsWindowVisible()) anyShown = true;
  }
  if (anyShown) CBitmapTablet::m_bInfoBulleOn = m_checkInfo.GetCheck() == BST_CHECKED;
}

// ---- Lookups ----

namespace {

// The tooltip of the first picture whose info string's first two fields
// are the keys themselves: "Quenor,Q60C16-1" must not find "Quenor,Q60C16-10".
bool FindInConfig(const CTabulonConfig* config, const CString& key1, const CString& key2, CString& tooltip) {
  // The closing comma forces the second field to match whole. An empty info string can never
  // match.
  const CString prefix = key1 + "," + key2 + ",";
  for (int i = 0; i < config->m_csaInfo.GetSize(); ++i)
    if (config->m_csaInfo[i].Left(prefix.GetLength()) == prefix) {
      // Info strings and tooltips run in parallel by index. A missing tooltip still counts as a
      // find, with an empty text, so callers must go by the result and not by the text.
      tooltip = i < config->m_csaToolTips.GetSize() ? config->m_csaToolTips[i] : CString();
      return true;
    }
  return false;
}

}  // namespace

// Searches the current filter in its order, so the first listed tablet with the product wins. The
// tablet needs no window, because the configuration's own strings are searched.
BOOL CTabulonCheckListDlg::FindTooltipValidePourSysteme(const CString& key1, const CString& key2,
                                                         CString& tooltip) const {
  tooltip.Empty();
  if (key1.IsEmpty() || key2.IsEmpty()) return FALSE;
  for (int f = 0; f < m_csaFilter.GetSize(); ++f) {
    const CTabulonConfig* config = GetConfig(m_csaFilter[f]);
    if (config && FindInConfig(config, key1, key2, tooltip)) return TRUE;
  }
  return FALSE;
}

// Covers the configurations outside the filter as well. They come in the map's order, which is not
// defined, so a product found on several tablets may give the tooltip of any of them.
BOOL CTabulonCheckListDlg::FindTooltipAll(const CString& key1, const CString& key2, CString& tooltip) const {
  tooltip.Empty();
  if (key1.IsEmpty() || key2.IsEmpty()) return FALSE;
  for (POSITION pos = m_mapConfigs.GetStartPosition(); pos;) {
    CString name;
    void* value = nullptr;
    m_mapConfigs.GetNextAssoc(pos, name, value);
    if (FindInConfig(static_cast<const CTabulonConfig*>(value), key1, key2, tooltip)) return TRUE;
  }
  return FALSE;
}

// Asks existing tablets only, through their own search. A product on a tablet without a window is
// not found here.
BOOL CTabulonCheckListDlg::FindTooltip(const CString& key1, const CString& key2, CString& tooltip) const {
  tooltip.Empty();
  if (key1.IsEmpty() || key2.IsEmpty()) return FALSE;
  for (POSITION pos = m_mapConfigs.GetStartPosition(); pos;) {
    CString name;
    void* value = nullptr;
    m_mapConfigs.GetNextAssoc(pos, name, value);
    const auto* config = static_cast<CTabulonConfig*>(value);
    if (config->m_pTablet && config->m_pTablet->FindTooltip(key1, key2, tooltip)) return TRUE;
  }
  return FALSE;
}

// Replaces what the array held. Pictures with too few fields have an empty info string and are
// skipped, so an index in the result is no picture index. Repeated products stay repeated.
void CTabulonCheckListDlg::GetTabletteInfos(CStringArray* pInfos) const {
  if (!pInfos) return;
  pInfos->RemoveAll();
  for (POSITION pos = m_mapConfigs.GetStartPosition(); pos;) {
    CString name;
    void* value = nullptr;
    m_mapConfigs.GetNextAssoc(pos, name, value);
    const auto* config = static_cast<CTabulonConfig*>(value);
    for (int i = 0; i < config->m_csaInfo.GetSize(); ++i)
      if (!config->m_csaInfo[i].IsEmpty()) pInfos->Add(config->m_csaInfo[i]);
  }
}

// ---- By tablet name ----

CBitmapTablet* CTabulonCheckListDlg::GetBitmapTablet(const CString& name) const {
  // FindString also accepts the beginning of an entry, but the map lookup that follows needs the
  // whole name. The result is null too for a listed tablet without a window.
  if (name.IsEmpty() || !m_checkList.m_hWnd || m_checkList.FindString(-1, name) < 0) return nullptr;
  const CTabulonConfig* config = GetConfig(name);
  return config ? config->m_pTablet : nullptr;
}

void CTabulonCheckListDlg::ReleasedEffect(const CString& name) {
  if (CBitmapTablet* tablet = GetBitmapTablet(name)) tablet->ReleasedEffect();
}

void CTabulonCheckListDlg::SetPressed(const CString& name, int nIndex, BOOL bRelease) {
  CBitmapTablet* tablet = GetBitmapTablet(name);
  CPoint origin;
  // An index the tablet does not accept changes nothing. Otherwise this call fills the origin that
  // PressedEffect needs.
  if (!tablet || !tablet->GetSelectedBitmap(&origin, nIndex)) return;
  tablet->PressedEffect(&origin, bRelease);
  tablet->SetIndexEnfonce(nIndex);
}

int CTabulonCheckListDlg::GetPressed(const CString& name) {
  CBitmapTablet* tablet = GetBitmapTablet(name);
  // -1 stands for a tablet that is absent or has no window.
  return tablet ? tablet->GetIndexEnfonce() : -1;
}

void CTabulonCheckListDlg::SetLibelleBarre(const CString& name, const CString& text) {
  if (CBitmapTablet* tablet = GetBitmapTablet(name)) tablet->SetLibelleBarre(text);
}

// Reports the wish and not the window: a tablet dropped by the filter still counts as visible.
BOOL CTabulonCheckListDlg::GetBarreVisible(const CString& name) const {
  const CTabulonConfig* config = GetConfig(name);
  return config ? config->m_bShown : FALSE;
}

void CTabulonCheckListDlg::SetBarreVisible(const CString& name, BOOL bShown) {
  const int entry = m_checkList.m_hWnd ? m_checkList.FindString(-1, name) : -1;
  CTabulonConfig* config = GetConfig(name);
  // For a name that is not listed nothing is recorded, so m_bShown keeps its value.
  if (entry < 0 || !config) return;
  config->m_bShown = bShown;
  if (bShown && !config->m_pTablet) CreateTabulon(entry, config);
  else if (!bShown && config->m_pTablet) DestroyTabulon(entry, config);
}

// ---- Systems and kit buttons ----

void CTabulonCheckListDlg::AddFilter(const CString& csSystem, CStringArray* pNames) {
  if (!m_comboSystem.m_hWnd) return;
  const int entry = m_comboSystem.AddString(csSystem);
  // The combo keeps the bare pointer, so the caller's array must live as long as the entry can be
  // selected.
  m_comboSystem.SetItemDataPtr(entry, pNames);
  // The saved system, or the first one added when none was saved.
  const bool current = m_csFamily.IsEmpty() || csSystem == m_csFamily;
  // ApplySystemSelection writes the chosen name into m_csFamily. With nothing saved, the first
  // call therefore settles the choice and other names added later no longer match.
  if (current) {
    m_comboSystem.SetCurSel(entry);
    ApplySystemSelection();
  }
  m_comboSystem.ShowWindow(SW_SHOW);
  m_bFilterActive = TRUE;
}

void CTabulonCheckListDlg::OnCbnSelchangeComboSysteme() { ApplySystemSelection(); }

// Rebuilds the filter from the selected system and refills the list. Without a selection the
// filter is empty but active, so the list is cleared and open tablets lose their windows.
void CTabulonCheckListDlg::ApplySystemSelection() {
  m_csaFilter.RemoveAll();
  m_bFilterActive = TRUE;
  const int entry = m_comboSystem.m_hWnd ? m_comboSystem.GetCurSel() : -1;
  if (entry >= 0) {
    m_comboSystem.GetLBText(entry, m_csFamily);
    auto* list = static_cast<CStringArray*>(m_comboSystem.GetItemDataPtr(entry));
    void* set = nullptr;
    // With the set chosen, a list stored under the system's name replaces the combo's own. A
    // system without such a list keeps its normal one.
    if (m_bSetChosen && m_mapSets.Lookup(m_csFamily, set) && set) list = static_cast<CStringArray*>(set);
    if (list) m_csaFilter.Copy(*list);
  }
  FillTabulon();
}

void CTabulonCheckListDlg::SetMapTabletZelvorHS(CMapStringToPtr* pMap) {
  m_mapSets.RemoveAll();
  if (pMap) {
    for (POSITION pos = pMap->GetStartPosition(); pos;) {
      CString name;
      void* value = nullptr;
      pMap->GetNextAssoc(pos, name, value);
      // Copies the pointer and not the array behind it, so the caller's arrays must stay alive
      // while the map holds them.
      m_mapSets.SetAt(name, value);
    }
  }
  // The present selection is applied again, since its list may come from the new map.
  ApplySystemSelection();
}

void CTabulonCheckListDlg::ValideBoutonZelvor() {
  m_radioSet.ShowWindow(SW_HIDE);
  m_radioKit.ShowWindow(SW_HIDE);
  if (!m_bShowKit) return;
  m_radioSet.ShowWindow(SW_SHOW);
  m_radioKit.ShowWindow(SW_SHOW);
  m_radioKit.SetCheck(BST_CHECKED);
  m_radioSet.SetCheck(BST_UNCHECKED);
  // The kit is the default. The set is taken only if the saved value can be read, which GetDWord
  // reports with 0, and equals 1.
  m_bSetChosen = FALSE;
  CRegistry key(HKEY_CURRENT_USER, m_csRegistryKey, "Tabulon");
  DWORD kit = 0;
  if (!m_csRegistryKey.IsEmpty() && key.GetDWord("KitZelvorHS", kit) == 0 && kit == 1) {
    m_radioSet.SetCheck(BST_CHECKED);
    m_radioKit.SetCheck(BST_UNCHECKED);
    m_bSetChosen = TRUE;
  }
}

void CTabulonCheckListDlg::OnRbSet() {
  // Saved at the click, because WriteRegistry does not write this value when the dialog closes.
  if (!m_csRegistryKey.IsEmpty()) CRegistry(HKEY_CURRENT_USER, m_csRegistryKey, "Tabulon").SetDWord("KitZelvorHS", 1);
  m_bSetChosen = TRUE;
  ApplySystemSelection();
}

void CTabulonCheckListDlg::OnRbKit() {
  if (!m_csRegistryKey.IsEmpty()) CRegistry(HKEY_CURRENT_USER, m_csRegistryKey, "Tabulon").SetDWord("KitZelvorHS", 0);
  m_bSetChosen = FALSE;
  // Filters again, so that the system's normal list replaces the set's.
  ApplySystemSelection();
}
