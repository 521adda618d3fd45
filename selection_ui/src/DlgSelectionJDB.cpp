// The busbar-set dialog: every choice re-runs the chain from the step after
// it, so that each later list holds only what still exists for the choices
// above it. Each step is its own function; a handler takes the controls
// into the members, runs the chain from its step and puts the members back.
#include "select/DlgSelectionJDB.h"
#include "Decimal.h"
#include "StringOf.h"

#include <commctrl.h>

#include "framework/Bitmap.h"
#include "select/BusBar.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using selectui::Decimal;

namespace {

constexpr UINT kSysType = 26520, kWidth = 26521, kDepth = 26522;
constexpr UINT kOrientation[] = {26536, 26537};
constexpr UINT kBusBarMounting[] = {26539, 26540};
constexpr UINT kFixing[] = {26548, 26547};  // fixing 0, fixing 1
constexpr UINT kBarMounting[] = {26542, 26543, 26544, 26545, 26565};
constexpr UINT kPicture = 26562;
constexpr UINT kPoles = 26550, kSection = 26564, kBarByPole = 26552, kEntreAxe = 26555, kLength = 26556,
               kIcc = 26558;
constexpr UINT kIntensity = 26561, kDrilling = 26163;
constexpr UINT kLandmarkGroup = 26566, kLandmarkPrefix = 26568, kLandmarkNumber = 26569;
constexpr UINT kCompositionGroup = 26066, kComposition = 26518;
constexpr UINT kFallbackPicture = 26599;

// The chain from this step on: the step numbers of the Parts.
constexpr int kLastStep = 17;

// The radios of a group: members from controls, or the member's radio
// checked alone.
void ExchangeRadios(CDataExchange* dx, std::span<const UINT> ids, int& member) {
  CWnd* dialog = dx->m_pDlgWnd;
  if (dx->m_bSaveAndValidate) {
    member = -1;
    for (size_t i = 0; i < ids.size(); ++i) {
      if (dialog->IsDlgButtonChecked(ids[i]) == BST_CHECKED) member = static_cast<int>(i);
    }
    return;
  }
  for (size_t i = 0; i < ids.size(); ++i)
    dialog->CheckDlgButton(ids[i], static_cast<int>(i) == member ? BST_CHECKED : BST_UNCHECKED);
}

// A list refilled with texts and item data; nothing selected.
void Refill(CComboBox& list, const std::vector<std::pair<CString, DWORD_PTR>>& items) {
  list.ResetContent();
  for (const auto& [text, data] : items) {
    const int at = list.AddString(text);
    if (at >= 0) list.SetItemData(at, data);
  }
}

// The entry with this item data selected, else the first; -1 data selects
// the first.
void SelectData(CComboBox& list, long long data) {
  int found = -1;
  for (int i = 0; i < list.GetCount() && found < 0 && data != -1; ++i) {
    if (static_cast<long long>(list.GetItemData(i)) == data) found = i;
  }
  list.SetCurSel(found >= 0 ? found : (list.GetCount() > 0 ? 0 : -1));
}

// The entry with this text (compared with case) selected, else the first.
void SelectText(CComboBox& list, const CString& text) {
  int found = -1;
  for (int i = 0; i < list.GetCount() && found < 0 && !text.IsEmpty(); ++i) {
    CString entry;
    list.GetLBText(i, entry);
    if (entry.Compare(text) == 0) found = i;
  }
  list.SetCurSel(found >= 0 ? found : (list.GetCount() > 0 ? 0 : -1));
}

// Each index asked in turn; FALSE when any question failed.
template <size_t N, class Ask>
BOOL AskEach(bool (&enabled)[N], Ask ask) {
  BOOL ok = TRUE;
  for (size_t i = 0; i < N; ++i) {
    int exists = 0;
    ok = ask(static_cast<int>(i), exists) && ok;
    enabled[i] = exists != 0;
  }
  return ok;
}

std::vector<std::pair<CString, DWORD_PTR>> Numbers(const CWordArray& values) {
  std::vector<std::pair<CString, DWORD_PTR>> items;
  for (INT_PTR i = 0; i < values.GetSize(); ++i)
    items.emplace_back(Decimal(static_cast<short>(values[i])), static_cast<short>(values[i]));
  return items;
}

std::vector<std::pair<CString, DWORD_PTR>> Texts(const CStringArray& values) {
  std::vector<std::pair<CString, DWORD_PTR>> items;
  for (INT_PTR i = 0; i < values.GetSize(); ++i) items.emplace_back(values[i], 0);
  return items;
}

// Pictures by fixing 1/0, orientation and busbar mounting, for bar
// mountings 0 to 3.
constexpr UINT kPictures[2][2][2][4] = {
    {// fixing 0
     {{26532, 26533, 26598, 26581}, {26594, 26595, 26593, 26592}},
     {{26590, 26591, 26589, 26596}, {26587, 26588, 26586, 26585}}},
    {// fixing 1
     {{26575, 26576, 26574, 26573}, {26531, 26570, 26571, 26572}},
     {{26583, 26584, 26582, 26597}, {26579, 26580, 26578, 26577}}},
};

}  // namespace

int ChooseBusBarRadio(int member, std::span<const bool> enabled, bool lastFirst) {
  int fallback = -1;
  const int n = static_cast<int>(enabled.size());
  for (int k = 0; k < n && fallback < 0; ++k) {
    const int i = lastFirst ? n - 1 - k : k;
    if (enabled[i]) fallback = i;
  }
  if (member < 0 || member >= n || !enabled[member]) return fallback;
  return member;
}

bool IsBusBarType04(int sysType) { return sysType != -1 && (sysType & 0x04) && !(sysType & 0x100); }

UINT BusBarPictureId(int fix, int orientation, int busBarMounting, int barMounting, bool type04) {
  if (type04 && fix == 0) {
    switch (barMounting) {
      case 0: return orientation == 1 ? 26604 : 26602;
      case 1: return 26602;
      case 2: return 26605;
      case 3:
      case 4: return 26601;
      default: return kFallbackPicture;
    }
  }
  const auto in = [](int v, int n) { return v >= 0 && v < n; };
  if (!in(fix, 2) || !in(orientation, 2) || !in(busBarMounting, 2) || !in(barMounting, 4)) return kFallbackPicture;
  return kPictures[fix][orientation][busBarMounting][barMounting];
}

BEGIN_MESSAGE_MAP(CDlgSelectionJDB, CDialog)
  ON_CONTROL(CBN_SELCHANGE, kSysType, OnSysTypeChange)
  ON_CONTROL(CBN_SELCHANGE, kWidth, OnWidthChange)
  ON_CONTROL(CBN_SELCHANGE, kDepth, OnDepthChange)
  ON_CONTROL(BN_CLICKED, 26536, OnOrientation)
  ON_CONTROL(BN_CLICKED, 26537, OnOrientation)
  ON_CONTROL(BN_CLICKED, 26539, OnBusBarMounting)
  ON_CONTROL(BN_CLICKED, 26540, OnBusBarMounting)
  ON_CONTROL(BN_CLICKED, 26547, OnFix)
  ON_CONTROL(BN_CLICKED, 26548, OnFix)
  ON_CONTROL(BN_CLICKED, 26542, OnBarMounting)
  ON_CONTROL(BN_CLICKED, 26543, OnBarMounting)
  ON_CONTROL(BN_CLICKED, 26544, OnBarMounting)
  ON_CONTROL(BN_CLICKED, 26545, OnBarMounting)
  ON_CONTROL(CBN_SELCHANGE, kPoles, OnPolesChange)
  ON_CONTROL(CBN_SELCHANGE, kSection, OnSectionChange)
  ON_CONTROL(CBN_SELCHANGE, kBarByPole, OnBarByPoleChange)
  ON_CONTROL(CBN_SELCHANGE, kEntreAxe, OnEntreAxeChange)
  ON_CONTROL(BN_CLICKED, kDrilling, OnDrilling)
  ON_CONTROL(CBN_SELCHANGE, kIcc, OnIccChange)
  ON_CONTROL(CBN_SELCHANGE, kLength, OnLengthChange)
END_MESSAGE_MAP()

CDlgSelectionJDB::CDlgSelectionJDB(CBusBar* busBar, CStringList* usedLandmarks, CWnd* parent)
    : CDialog(IDD, parent), m_pBusBar(busBar) {
  if (usedLandmarks) {
    for (POSITION pos = usedLandmarks->GetHeadPosition(); pos;) m_lstUsedLandmarks.AddTail(usedLandmarks->GetNext(pos));
  }
}

void CDlgSelectionJDB::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kSysType, m_cmbSysType);
  DDX_Control(dx, kWidth, m_cmbWidth);
  DDX_Control(dx, kDepth, m_cmbDepth);
  DDX_Control(dx, kPoles, m_cmbPoles);
  DDX_Control(dx, kSection, m_cmbSection);
  DDX_Control(dx, kBarByPole, m_cmbBarByPole);
  DDX_Control(dx, kEntreAxe, m_cmbEntreAxe);
  DDX_Control(dx, kLength, m_cmbLength);
  DDX_Control(dx, kIcc, m_cmbIcc);
  DDX_Control(dx, kComposition, m_lstComposition);
  DDX_Control(dx, kPicture, m_stcPicture);
  ExchangeRadios(dx, kOrientation, m_nOrientation);
  ExchangeRadios(dx, kBusBarMounting, m_nBusBarMounting);
  ExchangeRadios(dx, kFixing, m_nFix);
  ExchangeRadios(dx, kBarMounting, m_nBarMounting);
  DDX_Text(dx, kIntensity, m_strIntensity);
  DDX_Text(dx, kLandmarkPrefix, m_strLandmarkPrefix);
  DDX_Text(dx, kLandmarkNumber, m_strLandmarkNumber);
  DDV_MaxChars(dx, m_strLandmarkNumber, 3);
}

bool CDlgSelectionJDB::IsType04() const { return IsBusBarType04(m_nSysType); }

bool CDlgSelectionJDB::HasBoardDepth() const {
  return m_pBusBar->GetMode() == 1 && m_pBusBar->GetProfondeurPlanche() != -1;
}

template <class Load>
BOOL CDlgSelectionJDB::RefillNumbers(CComboBox& list, Load load) {
  const int previous = SelectedData(list);
  CWordArray values;
  const BOOL ok = load(values);
  Refill(list, Numbers(values));
  SelectData(list, previous);
  return ok;
}

int CDlgSelectionJDB::SelectedData(CComboBox& list) const {
  const int at = list.GetCurSel();
  return at < 0 ? -1 : static_cast<int>(list.GetItemData(at));
}

CString CDlgSelectionJDB::SelectedText(CComboBox& list) const {
  CString text;
  const int at = list.GetCurSel();
  if (at >= 0) list.GetLBText(at, text);
  return text;
}

void CDlgSelectionJDB::DefaultLandmark() {
  m_strLandmarkPrefix = StringOf(26219);
  for (int n = 1;; ++n) {
    CString candidate;
    candidate.Format("%s%d", m_strLandmarkPrefix.GetString(), n);
    bool used = false;
    for (POSITION pos = m_lstUsedLandmarks.GetHeadPosition(); pos && !used;)
      used = m_lstUsedLandmarks.GetNext(pos).Compare(candidate) == 0;
    if (!used) {
      m_strLandmarkNumber = Decimal(n);
      return;
    }
  }
}

BOOL CDlgSelectionJDB::OnInitDialog() {
  CDialog::OnInitDialog();
  m_lstComposition.InsertColumn(0, StringOf(26223), LVCFMT_LEFT, 75);
  m_lstComposition.InsertColumn(1, StringOf(26225), LVCFMT_RIGHT, 30);
  m_lstComposition.InsertColumn(2, StringOf(26230), LVCFMT_RIGHT, 100);
  m_lstComposition.InsertColumn(3, StringOf(26232), LVCFMT_LEFT, 300);
  DefaultLandmark();
  if (m_pBusBar->GetMode() == 1) {
    // The planner's busbar brings its system type; without one the list
    // stays empty and the chain finds nothing.
    const short type = m_pBusBar->GetSysType();
    if (type != -1) {
      const int at = m_cmbSysType.AddString(CBusBar::GetSystemTypeName(static_cast<UINT>(type)));
      m_cmbSysType.SetItemData(at, static_cast<DWORD_PTR>(type));
      m_cmbSysType.SetCurSel(at);
    }
    m_cmbSysType.EnableWindow(FALSE);
    m_nSysType = type;
    for (UINT id : {kLandmarkGroup, kLandmarkPrefix, kLandmarkNumber}) GetDlgItem(id)->ShowWindow(SW_SHOW);
  } else {
    CWordArray types;
    CStringArray names;
    m_pBusBar->LoadSystemTypesNew(types, names);
    for (INT_PTR i = 0; i < types.GetSize(); ++i) {
      const int at = m_cmbSysType.AddString(names[i]);
      m_cmbSysType.SetItemData(at, static_cast<short>(types[i]));
    }
    if (m_cmbSysType.GetCount() > 0) {
      m_cmbSysType.SetCurSel(0);
      m_nSysType = static_cast<int>(static_cast<short>(m_cmbSysType.GetItemData(0)));
    }
  }
  SetFixingTexts();
  RunChain(1);
  UpdateData(FALSE);
  return TRUE;
}

void CDlgSelectionJDB::SetFixingTexts() {
  const bool type04 = IsType04();
  SetDlgItemText(26547, StringOf(type04 ? 26238 : 26240));
  SetDlgItemText(26548, StringOf(type04 ? 26275 : 26262));
}

void CDlgSelectionJDB::SetBarMountingTexts() {
  const bool zkt = IsType04() && m_nFix == 0;
  const UINT texts[2][5] = {{26242, 26255, 26276, 26277, 0}, {26302, 26303, 26259, 26304, 26329}};
  for (int i = 0; i < 5; ++i) {
    if (texts[zkt][i]) SetDlgItemText(kBarMounting[i], StringOf(texts[zkt][i]));
  }
  GetDlgItem(kBarMounting[4])->ShowWindow(zkt ? SW_SHOW : SW_HIDE);
}

void CDlgSelectionJDB::ChooseRadio(std::span<const UINT> ids, std::span<const bool> enabled, int& member,
                                   bool lastFirst) {
  for (size_t i = 0; i < ids.size(); ++i) GetDlgItem(ids[i])->EnableWindow(enabled[i]);
  member = ChooseBusBarRadio(member, enabled, lastFirst);
  for (size_t i = 0; i < ids.size(); ++i)
    CheckDlgButton(ids[i], static_cast<int>(i) == member ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgSelectionJDB::PutRadioValues() {
  m_pBusBar->SetOrientation(static_cast<short>(m_nOrientation));
  m_pBusBar->SetBusBarMounting(static_cast<short>(m_nBusBarMounting));
  m_pBusBar->SetFix(static_cast<short>(m_nFix));
  m_pBusBar->SetBarMounting(static_cast<short>(m_nBarMounting));
}

// Poles and bars per pole from their lists, the centre distance when one
// is selected.
void CDlgSelectionJDB::PutListValues() {
  m_pBusBar->SetPoles(static_cast<short>(SelectedData(m_cmbPoles) & 0xFFFF));
  m_pBusBar->SetBarByPole(static_cast<short>(SelectedData(m_cmbBarByPole)));
  if (m_cmbEntreAxe.GetCurSel() >= 0) m_pBusBar->SetEntreAxe(static_cast<short>(SelectedData(m_cmbEntreAxe)));
}

void CDlgSelectionJDB::RunChain(int first) {
  using Step = BOOL (CDlgSelectionJDB::*)();
  static constexpr Step kSteps[kLastStep] = {
      &CDlgSelectionJDB::C1Widths,         &CDlgSelectionJDB::C2Depths,      &CDlgSelectionJDB::C3Orientations,
      &CDlgSelectionJDB::C4BusBarMountings, &CDlgSelectionJDB::C5Fixings,    &CDlgSelectionJDB::C6BarMountings,
      &CDlgSelectionJDB::C7Poles,          &CDlgSelectionJDB::C8Sections,    &CDlgSelectionJDB::C9BarsPerPole,
      &CDlgSelectionJDB::C10EntreAxes,     &CDlgSelectionJDB::C11Drilling,   nullptr,
      &CDlgSelectionJDB::C13ShortCircuit,  &CDlgSelectionJDB::C14Lengths,    &CDlgSelectionJDB::C15ControlStates,
      &CDlgSelectionJDB::C16Picture,       &CDlgSelectionJDB::C17Composition};
  // A failing step stops nothing: the completeness test at OK catches what
  // is missing.
  // The table is walked, not indexed: GCC's bounds check misreads an index
  // into an array of member-function pointers.
  int step = 0;
  for (const Step run : kSteps) {
    if (++step < first) continue;
    if (step == 12)
      C12Results(0);
    else
      (this->*run)();
  }
}

void CDlgSelectionJDB::Rechain(int first) {
  UpdateData(TRUE);
  RunChain(first);
  UpdateData(FALSE);
}

BOOL CDlgSelectionJDB::C1Widths() {
  m_pBusBar->SetSysType(static_cast<short>(m_nSysType));
  CStringArray widths;
  const BOOL ok = m_pBusBar->LoadLargeurEnveloppeNew(widths);
  Refill(m_cmbWidth, Texts(widths));
  m_cmbWidth.SetCurSel(m_cmbWidth.GetCount() > 0 ? 0 : -1);
  return ok;
}

BOOL CDlgSelectionJDB::C2Depths() {
  m_pBusBar->SetLargeurEnveloppe(SelectedText(m_cmbWidth));
  m_pBusBar->SetOrientation(-1);
  m_pBusBar->SetProfondeurEnveloppe(CString());
  CStringArray depths;
  const BOOL ok = m_pBusBar->LoadProfondeurEnveloppeNew(depths);
  if (HasBoardDepth()) {
    depths.RemoveAll();
    depths.Add(Decimal(m_pBusBar->GetProfondeurPlanche()));
  }
  Refill(m_cmbDepth, Texts(depths));
  m_cmbDepth.SetCurSel(m_cmbDepth.GetCount() > 0 ? 0 : -1);
  return ok;
}

BOOL CDlgSelectionJDB::C3Orientations() {
  m_pBusBar->SetProfondeurEnveloppe(SelectedText(m_cmbDepth));
  m_pBusBar->SetOrientation(-1), m_pBusBar->SetBusBarMounting(-1), m_pBusBar->SetFix(-1);
  m_pBusBar->SetBarMounting(-1), m_pBusBar->SetPoles(-1), m_pBusBar->SetBarByPole(-1), m_pBusBar->SetEntreAxe(-1);
  bool enabled[2] = {};
  const BOOL ok = AskEach(enabled, [&](int i, int& exists) {
    return m_pBusBar->IsOrientationNew(static_cast<short>(i), exists) != 0;
  });
  ChooseRadio(kOrientation, enabled, m_nOrientation);
  return ok;
}

BOOL CDlgSelectionJDB::C4BusBarMountings() {
  m_pBusBar->SetOrientation(static_cast<short>(m_nOrientation));
  m_pBusBar->SetBusBarMounting(-1), m_pBusBar->SetFix(-1), m_pBusBar->SetBarMounting(-1);
  m_pBusBar->SetPoles(-1), m_pBusBar->SetBarByPole(-1), m_pBusBar->SetEntreAxe(-1);
  bool enabled[2] = {};
  const BOOL ok =
      AskEach(enabled, [&](int i, int& exists) { return m_pBusBar->IsBusBarMountingNew(i, exists) != 0; });
  ChooseRadio(kBusBarMounting, enabled, m_nBusBarMounting);
  return ok;
}

BOOL CDlgSelectionJDB::C5Fixings() {
  m_pBusBar->SetOrientation(static_cast<short>(m_nOrientation));
  m_pBusBar->SetBusBarMounting(static_cast<short>(m_nBusBarMounting));
  m_pBusBar->SetFix(-1), m_pBusBar->SetBarMounting(-1);
  m_pBusBar->SetPoles(-1), m_pBusBar->SetBarByPole(-1), m_pBusBar->SetEntreAxe(-1);
  CWordArray fixings;
  const BOOL ok = m_pBusBar->LoadFixNew(fixings);
  bool enabled[2] = {};
  for (INT_PTR i = 0; i < fixings.GetSize(); ++i) {
    const short fix = static_cast<short>(fixings[i]);
    if (fix == 0 || fix == 1) enabled[fix] = true;
  }
  ChooseRadio(kFixing, enabled, m_nFix, true);
  return ok;
}

BOOL CDlgSelectionJDB::C6BarMountings() {
  SetBarMountingTexts();
  m_pBusBar->SetFix(static_cast<short>(m_nFix));
  m_pBusBar->SetBarMounting(-1), m_pBusBar->SetPoles(-1), m_pBusBar->SetBarByPole(-1), m_pBusBar->SetEntreAxe(-1);
  bool enabled[5] = {};
  const BOOL ok = AskEach(enabled, [&](int i, int& exists) { return m_pBusBar->IsBarMountingNew(i, exists) != 0; });
  ChooseRadio(kBarMounting, enabled, m_nBarMounting);
  return ok;
}

BOOL CDlgSelectionJDB::C7Poles() {
  PutRadioValues();
  m_pBusBar->SetPoles(-1), m_pBusBar->SetBarByPole(-1), m_pBusBar->SetEntreAxe(-1);
  const int previous = SelectedData(m_cmbPoles);
  CWordArray counts, reduced;
  CStringArray labels;
  const BOOL ok = m_pBusBar->LoadPoleCountNew(counts, labels, reduced);
  std::vector<std::pair<CString, DWORD_PTR>> items;
  for (INT_PTR i = 0; i < counts.GetSize(); ++i)
    items.emplace_back(labels[i], (static_cast<DWORD_PTR>(reduced[i]) << 16) | counts[i]);
  Refill(m_cmbPoles, items);
  SelectData(m_cmbPoles, previous);
  return ok;
}

BOOL CDlgSelectionJDB::C8Sections() {
  m_pBusBar->SetPoles(static_cast<short>(SelectedData(m_cmbPoles) & 0xFFFF));
  m_pBusBar->SetBarByPole(-1), m_pBusBar->SetEntreAxe(-1);
  m_pBusBar->SetBarWidth(-1), m_pBusBar->SetBarHeight(-1), m_pBusBar->SetType(-1);
  const CString previous = SelectedText(m_cmbSection);
  CStringArray labels;
  const BOOL ok = m_pBusBar->LoadSectionNew(labels);
  Refill(m_cmbSection, Texts(labels));
  SelectText(m_cmbSection, previous);
  OnSectionText();
  return ok;
}

void CDlgSelectionJDB::OnSectionText() {
  const CString text = SelectedText(m_cmbSection);
  const int cut = text.Find('x');
  if (cut < 0) {
    m_nSectionWidth = m_nSectionHeight = -1;
    return;
  }
  m_nSectionWidth = std::atoi(text.Left(cut));
  m_nSectionHeight = std::atoi(text.Mid(cut + 1));
}

BOOL CDlgSelectionJDB::C9BarsPerPole() {
  m_pBusBar->SetPoles(static_cast<short>(SelectedData(m_cmbPoles) & 0xFFFF));
  m_pBusBar->SetBarHeight(static_cast<short>(m_nSectionHeight));
  m_pBusBar->SetBarWidth(static_cast<short>(m_nSectionWidth));
  m_pBusBar->SetBarByPole(-1), m_pBusBar->SetEntreAxe(-1), m_pBusBar->SetType(-1);
  return RefillNumbers(m_cmbBarByPole, [&](CWordArray& counts) { return m_pBusBar->LoadBarByPoleCount(counts); });
}

BOOL CDlgSelectionJDB::C10EntreAxes() {
  m_pBusBar->SetPoles(static_cast<short>(SelectedData(m_cmbPoles) & 0xFFFF));
  m_pBusBar->SetBarByPole(static_cast<short>(SelectedData(m_cmbBarByPole)));
  m_pBusBar->SetEntreAxe(-1), m_pBusBar->SetType(-1);
  return RefillNumbers(m_cmbEntreAxe, [&](CWordArray& distances) { return m_pBusBar->LoadEntreAxe(distances); });
}

BOOL CDlgSelectionJDB::C11Drilling() {
  PutListValues();
  m_nDrilling = -1;
  m_pBusBar->SetType(-1);
  int drilled = 0, solid = 0;
  const BOOL ok = m_pBusBar->IsBarPerceeNew(drilled) & m_pBusBar->IsBarPleineNew(solid);
  CWnd* box = GetDlgItem(kDrilling);
  if (drilled) {
    box->EnableWindow(TRUE);
    if (!solid) {
      box->EnableWindow(FALSE);
      CheckDlgButton(kDrilling, BST_CHECKED);
    }
  } else {
    box->EnableWindow(FALSE);
    CheckDlgButton(kDrilling, BST_UNCHECKED);
  }
  return ok;
}

BOOL CDlgSelectionJDB::C12Results(int withLength) {
  PutRadioValues();
  PutListValues();
  m_pBusBar->SetIndexIcc(m_cmbIcc.GetCurSel());
  m_pBusBar->SetType(static_cast<short>(m_nDrilling));
  const long rc = m_pBusBar->LoadResults(withLength);
  m_nSysType = m_pBusBar->GetSysType();
  m_strIntensity = Decimal(m_pBusBar->GetIntensity());
  return rc != 0;
}

BOOL CDlgSelectionJDB::C13ShortCircuit() {
  if (IsType04() && m_nFix == 1) {
    m_cmbIcc.EnableWindow(FALSE);
    return TRUE;
  }
  m_cmbIcc.EnableWindow(TRUE);
  PutRadioValues();
  PutListValues();
  m_pBusBar->SetType(static_cast<short>(m_nDrilling));
  const CString previous = SelectedText(m_cmbIcc);
  const long rc = m_pBusBar->LoadIcc();
  m_cmbIcc.ResetContent();
  for (int i = 0; i < 8; ++i) {
    short current = -1, distance = -1;
    m_pBusBar->GetSupportDist(i, current, distance);
    if (current <= 0 || distance <= 0) continue;
    CString text;
    text.Format("<= %d kA", current);
    const int at = m_cmbIcc.AddString(text);
    m_cmbIcc.SetItemData(at, static_cast<DWORD_PTR>(distance));
  }
  SelectText(m_cmbIcc, previous);
  m_pBusBar->SetIndexIcc(m_cmbIcc.GetCurSel());
  return rc != 0;
}

BOOL CDlgSelectionJDB::C14Lengths() {
  // Without a selected length nothing is reselected: the first length is
  // selected and the bar length stays as the loader left it.
  const int previous = SelectedData(m_cmbLength);
  CWordArray lengths;
  const BOOL ok = m_pBusBar->LoadLengthNew(lengths);
  std::vector<short> sorted;
  for (INT_PTR i = 0; i < lengths.GetSize(); ++i) sorted.push_back(static_cast<short>(lengths[i]));
  std::sort(sorted.begin(), sorted.end());
  m_cmbLength.ResetContent();
  int found = -1;
  for (short length : sorted) {
    const int at = m_cmbLength.AddString(Decimal(length));
    m_cmbLength.SetItemData(at, static_cast<DWORD_PTR>(length));
    if (previous != -1 && length == previous) found = at;
  }
  if (found >= 0) {
    m_cmbLength.SetCurSel(found);
    m_pBusBar->SetBarLength(static_cast<short>(previous));
  } else {
    m_cmbLength.SetCurSel(m_cmbLength.GetCount() > 0 ? 0 : -1);
  }
  return ok;
}

BOOL CDlgSelectionJDB::C15ControlStates() {
  for (CComboBox* list : {&m_cmbBarByPole, &m_cmbEntreAxe, &m_cmbIcc, &m_cmbWidth, &m_cmbLength, &m_cmbPoles,
                          &m_cmbDepth, &m_cmbSection})
    list->EnableWindow(list->GetCurSel() >= 0);
  if (HasBoardDepth()) m_cmbDepth.EnableWindow(FALSE);
  // The short-circuit list stays off where the step above turned it off.
  if (IsType04() && m_nFix == 1) m_cmbIcc.EnableWindow(FALSE);
  const BOOL composition = IsDlgButtonChecked(26547) != BST_CHECKED;
  GetDlgItem(kCompositionGroup)->EnableWindow(composition);
  m_lstComposition.EnableWindow(composition);
  return TRUE;
}

BOOL CDlgSelectionJDB::C16Picture() {
  const UINT id = BusBarPictureId(m_nFix, m_nOrientation, m_nBusBarMounting, m_nBarMounting, IsType04());
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(id)) return FALSE;
  m_stcPicture.SetBitmapID(id);
  m_stcPicture.Invalidate();
  return TRUE;
}

void CDlgSelectionJDB::AddCompositionRow(const CString& provider, int count, const CString& name,
                                         const CString& label) {
  const int row = m_lstComposition.InsertItem(m_lstComposition.GetItemCount(), provider);
  m_lstComposition.SetItemText(row, 1, Decimal(count));
  m_lstComposition.SetItemText(row, 2, name);
  m_lstComposition.SetItemText(row, 3, label);
}

// The mandatory accessories of a "-GrpFict" article, each count times
// factor, through a group made for it alone.
void CDlgSelectionJDB::ListAccessories(CExtendedReference& ref, int factor) {
  CString request;
  request.Format("%s:%d", ref.GetName().GetString(), 1);
  CFunctGrp group(ref.GetProviderName(), ref.GetCatalogName(), request, CString(), TRUE, -1);
  group.AddAccessoireObligatoire(&ref);
  for (POSITION pos = group.GetAccessStartPosition(); pos;) {
    CString name;
    CReference* accessory = nullptr;
    group.GetNextAccess(pos, name, accessory);
    if (!accessory) continue;
    AddCompositionRow(accessory->GetProviderName(), accessory->GetCount() * factor, accessory->GetName(),
                      accessory->GetLabel());
  }
}

BOOL CDlgSelectionJDB::C17Composition() {
  C12Results(m_pBusBar->GetBarLength() > 0 ? 1 : 0);
  m_lstComposition.DeleteAllItems();
  if (m_pBusBar->GetIdRefMecanique() != -1) {
    CExtendedReference mechanism(m_pBusBar->GetIdRefMecanique(), 1, GetConnection());
    if (mechanism.IsBehavPresent("-GrpFict")) ListAccessories(mechanism, 1);
  }
  const short distance = m_pBusBar->GetDistIcc();
  if (m_pBusBar->GetIdRefSupportInt() == -1 || distance <= 0) return TRUE;
  const float quotient = static_cast<float>(m_pBusBar->GetBarLength()) / static_cast<float>(distance);
  const int supports = static_cast<int>(std::ceil(quotient)) - 1;
  if (supports < 1) return TRUE;
  CExtendedReference support(m_pBusBar->GetIdRefSupportInt(), 1, GetConnection());
  if (support.IsBehavPresent("-GrpFict"))
    ListAccessories(support, supports);
  else
    AddCompositionRow(support.GetProviderName(), supports, support.GetName(), support.GetLabel());
  return TRUE;
}

// ---------------------------------------------------------------- handlers

void CDlgSelectionJDB::OnSysTypeChange() {
  UpdateData(TRUE);
  m_nSysType = SelectedData(m_cmbSysType);
  if (m_nSysType != -1) m_nSysType = static_cast<short>(m_nSysType);
  SetFixingTexts();
  RunChain(1);
  UpdateData(FALSE);
}

// The steps from here take the chosen width or depth first.
void CDlgSelectionJDB::OnWidthChange() { Rechain(2); }
void CDlgSelectionJDB::OnDepthChange() { Rechain(3); }

void CDlgSelectionJDB::OnOrientation() { Rechain(4); }
void CDlgSelectionJDB::OnBusBarMounting() { Rechain(5); }
void CDlgSelectionJDB::OnFix() { Rechain(6); }
void CDlgSelectionJDB::OnBarMounting() { Rechain(7); }
void CDlgSelectionJDB::OnPolesChange() { Rechain(8); }

void CDlgSelectionJDB::OnSectionChange() {
  UpdateData(TRUE);
  OnSectionText();
  RunChain(9);
  UpdateData(FALSE);
}

void CDlgSelectionJDB::OnBarByPoleChange() { Rechain(10); }
void CDlgSelectionJDB::OnEntreAxeChange() { Rechain(11); }

void CDlgSelectionJDB::OnDrilling() {
  UpdateData(TRUE);
  m_nDrilling = IsDlgButtonChecked(kDrilling) == BST_CHECKED ? 1 : 0;
  RunChain(12);
  UpdateData(FALSE);
}

void CDlgSelectionJDB::OnIccChange() {
  UpdateData(TRUE);
  m_pBusBar->SetIndexIcc(m_cmbIcc.GetCurSel());
  C12Results(0);
  C15ControlStates();
  C17Composition();
  UpdateData(FALSE);
}

void CDlgSelectionJDB::OnLengthChange() {
  UpdateData(TRUE);
  if (m_cmbLength.GetCurSel() >= 0) m_pBusBar->SetBarLength(static_cast<short>(SelectedData(m_cmbLength)));
  C12Results(0);
  C15ControlStates();
  C17Composition();
  UpdateData(FALSE);
}

// -------------------------------------------------------------- validation

bool CDlgSelectionJDB::IsComplete() {
  if (m_nOrientation < 0 || m_nBusBarMounting < 0 || m_nFix < 0 || m_nBarMounting < 0) return false;
  for (CComboBox* list : {&m_cmbPoles, &m_cmbBarByPole, &m_cmbEntreAxe, &m_cmbSection}) {
    if (list->GetCurSel() < 0) return false;
  }
  if (m_nDrilling == -1) return false;
  if (m_nFix == 0 && SelectedData(m_cmbEntreAxe) != 0) return m_cmbIcc.GetCurSel() >= 0;
  if (m_pBusBar->GetMode() == 1) return !m_strLandmarkPrefix.IsEmpty() && !m_strLandmarkNumber.IsEmpty();
  return true;
}

void CDlgSelectionJDB::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_nDrilling = IsDlgButtonChecked(kDrilling) == BST_CHECKED ? 1 : 0;
  m_pBusBar->SetType(static_cast<short>(m_nDrilling));
  C12Results(1);
  if (!IsComplete()) {
    AfxMessageBox(StringOf(26489), MB_OK);
    return;
  }
  const CString landmark = m_strLandmarkPrefix + m_strLandmarkNumber;
  if (m_pBusBar->GetMode() == 1) {
    for (POSITION pos = m_lstUsedLandmarks.GetHeadPosition(); pos;) {
      if (m_lstUsedLandmarks.GetNext(pos).CompareNoCase(landmark) == 0) {
        AfxMessageBox(StringOf(26491), MB_OK);
        return;
      }
    }
  }
  m_pBusBar->SetLandmark(landmark);
  EndDialog(IDOK);
}
