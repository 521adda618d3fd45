// The busbar page: the first-generation busbar questions in a fixed order,
// each step refilling its list from the busbar's current filters.
#include "select/BusBarPage.h"
#include "Decimal.h"

#include "select/BusBar.h"
#include "select/Connection.h"

// Takes the user through a chain of busbar questions that ends in the resulting current. Each
// Update step asks the CBusBar for its choices, fills its controls, preselects one and returns
// FALSE when there is nothing to offer, so the chains joined with && stop at the first question
// without an answer. The mounting handlers, and those for poles, bars per pole and centre
// distance, keep the user's own choice and rerun just the steps after it. The picture follows the
// two mounting choices and is redrawn when a whole chain succeeds.
IMPLEMENT_DYNCREATE(CBusBarPage, CPropertyPage)

namespace {

constexpr UINT kSysType = 26138, kPoles = 26139, kBarByPole = 26142, kEntreAxe = 26145, kResult = 26147;
constexpr UINT kBusBarDepth = 26143, kBusBarWidth = 26144, kBarFlat = 26140, kBarField = 26141;
constexpr UINT kPictureDepth = 26146, kPictureFlat = 26148, kPictureField = 26149;
// The busbar's construction flags the page honours.
constexpr unsigned short kFixedType = 0x01, kFixedBusBarMounting = 0x08, kFixedBarMounting = 0x10;

}  // namespace

BEGIN_MESSAGE_MAP(CBusBarPage, CPropertyPage)
  ON_CONTROL(CBN_SELCHANGE, kSysType, OnSelchangeSysType)
  ON_CONTROL(BN_CLICKED, kBusBarDepth, OnBusbarDepth)
  ON_CONTROL(BN_CLICKED, kBusBarWidth, OnBusbarWidth)
  ON_CONTROL(BN_CLICKED, kBarFlat, OnBarFlat)
  ON_CONTROL(BN_CLICKED, kBarField, OnBarField)
  ON_CONTROL(CBN_SELCHANGE, kPoles, OnSelchangePole)
  ON_CONTROL(CBN_SELCHANGE, kBarByPole, OnSelchangeBarByPole)
  ON_CONTROL(CBN_SELCHANGE, kEntreAxe, OnSelchangeEntreAxes)
END_MESSAGE_MAP()

CBusBarPage::CBusBarPage() : CPropertyPage(IDD) {}

// Takes over the busbar: the destructor deletes it, so it must come from new and the caller must
// not delete it.
CBusBarPage::CBusBarPage(CBusBar* busBar) : CPropertyPage(IDD), m_pBusBar(busBar) {}

// Builds a busbar of its own from the given dimensions and filters. A null connection falls back
// to GetConnection().
CBusBarPage::CBusBarPage(short barLength, short height, short width, short systemType, int busBarMounting,
                         int barMounting, short poles, short barsPerPoleFrom, short barsPerPoleTo,
                         short centreDistanceFrom, short centreDistanceTo, CSqlUser* connection)
    : CPropertyPage(IDD),
      m_pBusBar(new CBusBar(connection ? connection : GetConnection(), barLength, height, width, systemType,
                            static_cast<short>(busBarMounting), static_cast<short>(barMounting), poles,
                            barsPerPoleFrom, barsPerPoleTo, centreDistanceFrom, centreDistanceTo)) {}

CBusBarPage::~CBusBarPage() { delete m_pBusBar; }

// The three number lists have their controls attached here but no value exchanged: their handlers
// read the selection's item data instead. DDX_Radio stores the position within the group, so 0 is
// depth or flat, 1 is width or field, and -1 means neither is checked.
void CBusBarPage::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kSysType, m_cmbSysType);
  DDX_Control(dx, kPoles, m_cmbPoles);
  DDX_Control(dx, kBarByPole, m_cmbBarByPole);
  DDX_Control(dx, kEntreAxe, m_cmbEntreAxe);
  DDX_CBString(dx, kSysType, m_strSysType);
  DDX_Radio(dx, kBusBarDepth, m_nBusBarMounting);
  DDX_Radio(dx, kBarFlat, m_nBarMounting);
  DDX_Text(dx, kResult, m_strResult);
}

BOOL CBusBarPage::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the combo boxes. It must come before the
  // Update steps, which fill them.
  CPropertyPage::OnInitDialog();
  if (!m_pBusBar) return TRUE;
  const unsigned short flags = m_pBusBar->GetFlags();
  if (flags & kFixedType) m_cmbSysType.EnableWindow(FALSE);
  if (flags & kFixedBusBarMounting) {
    GetDlgItem(kBusBarDepth)->EnableWindow(FALSE);
    GetDlgItem(kBusBarWidth)->EnableWindow(FALSE);
  }
  if (flags & kFixedBarMounting) {
    GetDlgItem(kBarFlat)->EnableWindow(FALSE);
    GetDlgItem(kBarField)->EnableWindow(FALSE);
  }
  // The first failing step ends the start: the page stays as far as it got.
  if (!UpdateSystemTypes() || !UpdateBusBarMounting() || !UpdateBarMounting() || !UpdatePoles() ||
      !UpdateBarByPole() || !UpdateEntreAxes() || !UpdateResults())
    return TRUE;
  UpdateData(FALSE);
  DisplayPicture();
  return TRUE;
}

BOOL CBusBarPage::UpdateSystemTypes() {
  CWordArray types;
  CStringArray names;
  const BOOL ok = m_pBusBar->LoadSystemTypes(types, names);
  m_cmbSysType.ResetContent();
  for (INT_PTR i = 0; i < types.GetSize(); ++i) {
    // A combo box that sorts may put the name elsewhere than at i, so the type is stored at the
    // row AddString returns.
    const int at = m_cmbSysType.AddString(names[i]);
    m_cmbSysType.SetItemData(at, types[i]);
  }
  m_cmbSysType.SetCurSel(m_cmbSysType.GetCount() > 0 ? 0 : -1);
  // The mounting steps call UpdateData(FALSE), which writes m_strSysType back into the combo box.
  // Taking the selected text here keeps that write from changing the selection.
  if (m_cmbSysType.GetCurSel() >= 0) m_cmbSysType.GetLBText(0, m_strSysType);
  return ok && m_cmbSysType.GetCount() > 0;
}

// The return value of IsBusBarMounting tells whether the question could be answered, its second
// argument whether that mounting is possible. Depth wins when both are possible: depth 1 and width
// 1 give 0, depth 0 and width 1 give 1. With neither, the step fails and the member keeps its
// value.
BOOL CBusBarPage::UpdateBusBarMounting() {
  int depth = 0, width = 0;
  if (!m_pBusBar->IsBusBarMounting(0, depth) || !m_pBusBar->IsBusBarMounting(1, width)) return FALSE;
  GetDlgItem(kBusBarDepth)->EnableWindow(depth != 0);
  GetDlgItem(kBusBarWidth)->EnableWindow(width != 0);
  if (!depth && !width) return FALSE;
  m_nBusBarMounting = depth ? 0 : 1;
  UpdateData(FALSE);
  return TRUE;
}

BOOL CBusBarPage::UpdateBarMounting() {
  int flat = 0, field = 0;
  if (!m_pBusBar->IsBarMounting(0, flat) || !m_pBusBar->IsBarMounting(1, field)) return FALSE;
  GetDlgItem(kBarFlat)->EnableWindow(flat != 0);
  GetDlgItem(kBarField)->EnableWindow(field != 0);
  // When neither mounting is possible, -1 still goes to the dialog before the step fails, so both
  // buttons show unchecked.
  m_nBarMounting = flat ? 0 : (field ? 1 : -1);
  UpdateData(FALSE);
  return m_nBarMounting != -1;
}

BOOL CBusBarPage::UpdatePoles() {
  CWordArray counts, reduced;
  CStringArray labels;
  const BOOL ok = m_pBusBar->LoadPoleCount(counts, labels, reduced);
  m_cmbPoles.ResetContent();
  for (INT_PTR i = 0; i < counts.GetSize(); ++i) {
    const int at = m_cmbPoles.AddString(labels[i]);
    // The item data packs two values: the pole count in the low 16 bits, the reduced-neutral value
    // above it. A count of 4 with reduced 1 is stored as 0x10004, which OnSelchangePole takes
    // apart again. The array's words are unsigned, so a count cannot spill into the upper half.
    m_cmbPoles.SetItemData(at, (static_cast<DWORD_PTR>(reduced[i]) << 16) | counts[i]);
  }
  m_cmbPoles.SetCurSel(m_cmbPoles.GetCount() > 0 ? 0 : -1);
  return ok && m_cmbPoles.GetCount() > 0;
}

// Fills a list with the words read as signed shorts, so 0xFFFF shows as -1, and selects the first.
// The load result is tested after filling: a failed load still shows the values that arrived, but
// ends the chain.
BOOL CBusBarPage::FillNumbers(CComboBox& list, const CWordArray& values, BOOL loaded) {
  list.ResetContent();
  for (INT_PTR i = 0; i < values.GetSize(); ++i) {
    const int at = list.AddString(selectui::Decimal(static_cast<short>(values[i])));
    list.SetItemData(at, static_cast<short>(values[i]));
  }
  list.SetCurSel(list.GetCount() > 0 ? 0 : -1);
  return loaded && list.GetCount() > 0;
}

BOOL CBusBarPage::UpdateBarByPole() {
  CWordArray counts;
  const BOOL ok = m_pBusBar->LoadBarByPoleCount(counts);
  return FillNumbers(m_cmbBarByPole, counts, ok);
}

BOOL CBusBarPage::UpdateEntreAxes() {
  CWordArray distances;
  const BOOL ok = m_pBusBar->LoadEntreAxe(distances);
  return FillNumbers(m_cmbEntreAxe, distances, ok);
}

BOOL CBusBarPage::UpdateResults() {
  if (m_pBusBar->LoadResults(0) != 1) return FALSE;
  m_strResult.Format("%d A", m_pBusBar->GetIntensity());
  UpdateData(FALSE);
  return TRUE;
}

void CBusBarPage::DisplayPicture(BusBarMountingPicture kind) {
  // All three pictures are hidden first, so at most one is visible afterwards.
  for (UINT id : {kPictureDepth, kPictureFlat, kPictureField}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  switch (kind) {
    case PICTURE_DEPTH: GetDlgItem(kPictureDepth)->ShowWindow(SW_SHOW); break;
    case PICTURE_WIDTH_FLAT: GetDlgItem(kPictureFlat)->ShowWindow(SW_SHOW); break;
    case PICTURE_WIDTH_FIELD: GetDlgItem(kPictureField)->ShowWindow(SW_SHOW); break;
  }
}

// The depth mounting has one picture whatever the bar mounting; the width mounting needs the bar
// mounting to choose between two. With a needed choice at -1, nothing is called and the picture
// stays as it is.
void CBusBarPage::DisplayPicture() {
  if (m_nBusBarMounting == 0) {
    DisplayPicture(PICTURE_DEPTH);
  } else if (m_nBusBarMounting == 1) {
    if (m_nBarMounting == 0) DisplayPicture(PICTURE_WIDTH_FLAT);
    if (m_nBarMounting == 1) DisplayPicture(PICTURE_WIDTH_FIELD);
  }
}

void CBusBarPage::OnSelchangeSysType() {
  if (UpdateBusBarMounting() && UpdateBarMounting() && UpdatePoles() && UpdateBarByPole() && UpdateEntreAxes() &&
      UpdateResults())
    DisplayPicture();
}

void CBusBarPage::AfterBusBarMounting() {
  // The clicked button must reach the member first: UpdateBarMounting ends with UpdateData(FALSE),
  // which would otherwise check the former button again. UpdateBusBarMounting is left out of the
  // chain because it would go back to depth whenever depth is possible.
  UpdateData(TRUE);
  if (UpdateBarMounting() && UpdatePoles() && UpdateBarByPole() && UpdateEntreAxes() && UpdateResults())
    DisplayPicture();
}

void CBusBarPage::AfterBarMounting() {
  // Read first for the same reason as in AfterBusBarMounting. The chain starts at the poles, since
  // UpdateBarMounting would put the choice back to flat whenever flat is possible.
  UpdateData(TRUE);
  if (UpdatePoles() && UpdateBarByPole() && UpdateEntreAxes() && UpdateResults()) DisplayPicture();
}

void CBusBarPage::OnBusbarDepth() { AfterBusBarMounting(); }
void CBusBarPage::OnBusbarWidth() { AfterBusBarMounting(); }
void CBusBarPage::OnBarFlat() { AfterBarMounting(); }
void CBusBarPage::OnBarField() { AfterBarMounting(); }

void CBusBarPage::OnSelchangePole() {
  const int at = m_cmbPoles.GetCurSel();
  if (at < 0) return;
  const DWORD_PTR data = m_cmbPoles.GetItemData(at);
  // Reverses the packing of UpdatePoles: 0x10004 gives 4 poles and reduced 1. The picture needs no
  // redraw, as it depends on the mountings alone.
  m_pBusBar->SetPoles(static_cast<short>(data & 0xFFFF));
  m_pBusBar->SetReduceNeutral(static_cast<int>((data >> 16) & 0xFFFF));
  if (UpdateBarByPole() && UpdateEntreAxes()) UpdateResults();
}

void CBusBarPage::OnSelchangeBarByPole() {
  const int at = m_cmbBarByPole.GetCurSel();
  if (at < 0) return;
  // The busbar must know the new count before the centre distances are loaded again, as they come
  // from its current filters.
  m_pBusBar->SetBarByPole(static_cast<short>(m_cmbBarByPole.GetItemData(at)));
  if (UpdateEntreAxes()) UpdateResults();
}

void CBusBarPage::OnSelchangeEntreAxes() {
  const int at = m_cmbEntreAxe.GetCurSel();
  if (at < 0) return;
  m_pBusBar->SetEntreAxe(static_cast<short>(m_cmbEntreAxe.GetItemData(at)));
  // This is the last question, so only the result is left to renew.
  UpdateResults();
}
