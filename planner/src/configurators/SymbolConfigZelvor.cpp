// The Zelvor configurator: construction, the state of a mounting and the
// sizing of the enclosures of an assembly.
#include "SymbolConfigZelvor.h"

#include <algorithm>

#include "app/XException.h"

IMPLEMENT_SERIAL(CSymbolConfigZelvor, CSymbolConfigBoard, 2)

namespace {
constexpr long kSpanWidth = 2500;
constexpr long kStepHeight = 750;
}  // namespace

CSymbolConfigZelvor::CSymbolConfigZelvor() {
  m_lSpanWidth = kSpanWidth;
  m_lStepHeight = kStepHeight;
}

CSymbolConfigZelvor::CSymbolConfigZelvor(const CString& strSymbolName, const CString& strReferenceName,
                                         const CString& strProvider)
    : CSymbolConfigBoard(strSymbolName, strReferenceName, strProvider) {
  m_lSpanWidth = kSpanWidth;
  m_lStepHeight = kStepHeight;
}

CSymbolConfigZelvor::~CSymbolConfigZelvor() {
  m_uprights.RemoveAll();
  m_crossbars.RemoveAll();
}

void CSymbolConfigZelvor::ThrowMount(UINT nMessageId, int nLine) {
  CString message;
  message.LoadString(nMessageId);
  throw XMount(message, "SymbolConfigZelvor", nLine, __TIMESTAMP__);
}

// ---- Coupled enclosures ----

CSymbolConfigZelvor* CSymbolConfigZelvor::RightNeighbour() {
  return dynamic_cast<CSymbolConfigZelvor*>(FindRightNeighbour());
}

CSymbolConfigZelvor* CSymbolConfigZelvor::UpperNeighbour() {
  return dynamic_cast<CSymbolConfigZelvor*>(FindUpperNeighbour());
}

CSymbolConfigZelvor* CSymbolConfigZelvor::ParentZelvor() { return dynamic_cast<CSymbolConfigZelvor*>(GetParent()); }

// ---- Around the mounting ----

void CSymbolConfigZelvor::PrepareMount() {
  int steps = 0, stepsAbove = 0, spans = 0;
  FitEnvelope(&steps, &stepsAbove, &spans);
  // One identifier per row of the whole stack, however high it is, so that
  // no enclosure of it reads or writes past the block.
  m_pOwnSidePanelIds = std::make_unique<std::vector<long>>(CountAssemblyRows(), -1L);
  m_pSidePanelIds = m_pOwnSidePanelIds.get();
}

void CSymbolConfigZelvor::EndMount() {
  // The coupled enclosures borrowed the block: none of them keeps it.
  ForgetBorrowedSidePanelIds();
  m_pSidePanelIds = nullptr;
  m_pOwnSidePanelIds.reset();
}

long CSymbolConfigZelvor::CountAssemblyRows() {
  long rows = 1;
  if (CSymbolConfigZelvor* pRight = RightNeighbour()) rows = std::max(rows, pRight->CountAssemblyRows());
  if (CSymbolConfigZelvor* pUpper = UpperNeighbour()) rows = std::max(rows, 1 + pUpper->CountAssemblyRows());
  return rows;
}

void CSymbolConfigZelvor::ForgetBorrowedSidePanelIds() {
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* pBoard = dynamic_cast<CSymbolConfigZelvor*>(children.GetNext(pos));
    if (!pBoard) continue;
    if (!pBoard->m_pOwnSidePanelIds) pBoard->m_pSidePanelIds = nullptr;
    pBoard->ForgetBorrowedSidePanelIds();
  }
}

long CSymbolConfigZelvor::GetSidePanelId(long lRow) const {
  if (!m_pSidePanelIds || lRow < 0 || lRow >= static_cast<long>(m_pSidePanelIds->size())) return -1;
  return (*m_pSidePanelIds)[lRow];
}

void CSymbolConfigZelvor::SetSidePanelId(long lRow, long lId) {
  if (!m_pSidePanelIds || lRow < 0 || lRow >= static_cast<long>(m_pSidePanelIds->size())) return;
  (*m_pSidePanelIds)[lRow] = lId;
}

// ---- Sizing ----

int CSymbolConfigZelvor::GetFixedDepth() { return -1; }

void CSymbolConfigZelvor::GetCandidateSizes(CEnvelopeSizeArray& sizes) {
  const CAttrZoneArray& zones = GetOwnZones();
  const CPoint origin = GetOrigin();
  for (INT_PTR i = 0; i < zones.GetSize(); ++i) {
    const CRect& zone = zones[i]->GetRect();
    sizes.Add({(zone.left - origin.x) / m_lSpanWidth, (zone.top - origin.y) / m_lStepHeight});
  }
  SortCandidateSizes(sizes);
}

// A selection sort: each pass swaps the first smallest of the rest into
// place, so that sizes met twice keep the order a selection sort gives.
void CSymbolConfigZelvor::SortCandidateSizes(CEnvelopeSizeArray& sizes) {
  const auto smaller = [](const SEnvelopeSize& a, const SEnvelopeSize& b) {
    return a.lColumns < b.lColumns || (a.lColumns == b.lColumns && a.lSteps < b.lSteps);
  };
  for (INT_PTR i = 0; i < sizes.GetSize(); ++i) {
    INT_PTR smallest = i;
    for (INT_PTR j = i + 1; j < sizes.GetSize(); ++j)
      if (smaller(sizes[j], sizes[smallest])) smallest = j;
    if (smallest != i) std::swap(sizes[i], sizes[smallest]);
  }
}

// The first standard size that holds steps and spans; the largest when
// none does, nothing at all without standard sizes.
void CSymbolConfigZelvor::FitToCandidate(int* pSteps, int* pSpans) {
  CEnvelopeSizeArray sizes;
  GetCandidateSizes(sizes);
  SEnvelopeSize chosen;
  if (sizes.GetSize() > 0) chosen = sizes[sizes.GetSize() - 1];
  for (INT_PTR i = 0; i < sizes.GetSize(); ++i) {
    if (sizes[i].lSteps >= *pSteps && sizes[i].lColumns >= *pSpans) {
      chosen = sizes[i];
      break;
    }
  }
  *pSteps = static_cast<int>(chosen.lSteps);
  *pSpans = static_cast<int>(chosen.lColumns);
}

void CSymbolConfigZelvor::FitEnvelope(int* pSteps, int* pStepsAbove, int* pSpans) {
  UpdateGridPosition();
  // Forgotten, not freed: the block is the root board's.
  m_pSidePanelIds = nullptr;

  int right = 0, bottom = 0;
  GetContentExtent(&right, &bottom);
  SetEmpty(right == 0 || bottom == 0);
  *pSteps = std::max<int>(*pSteps, bottom / m_lStepHeight);
  *pSpans = std::max<int>(*pSpans, right / m_lSpanWidth);

  // The grid holds kMaxSteps by kMaxSpans cells: the board never claims more.
  const auto keep = [this](int steps, int spans) {
    SetSteps(std::min<long>(steps, kMaxSteps));
    SetSpans(std::min<long>(spans, kMaxSpans));
  };
  int storedSteps = 0, storedSpans = 0;
  do {
    keep(*pSteps, *pSpans);
    storedSteps = *pSteps, storedSpans = *pSpans;
    FitToCandidate(pSteps, pSpans);
    // The enclosure above shares the spans, the one beside the steps; one
    // that needs more makes this one grow and try again.
    if (CSymbolConfigZelvor* pUpper = UpperNeighbour()) {
      int stepsAboveUpper = 0;
      pUpper->FitEnvelope(pStepsAbove, &stepsAboveUpper, pSpans);
    }
    if (CSymbolConfigZelvor* pRight = RightNeighbour()) {
      int spansRight = 0;
      pRight->FitEnvelope(pSteps, pStepsAbove, &spansRight);
    }
  } while (*pSteps > storedSteps || *pSpans > storedSpans);
  // The size the enclosure ends with, also when no standard size held the
  // contents and the largest one was taken.
  keep(*pSteps, *pSpans);

  if (CSymbolConfigZelvor* pUpper = UpperNeighbour()) pUpper->SetSteps(std::min<long>(*pStepsAbove, kMaxSteps));
}

int CSymbolConfigZelvor::GetVignetteMountingType() { return -1; }

bool CSymbolConfigZelvor::CanPlace(CSymbol* pSymbol, int x, int y, CSymbol* pAskingChild) {
  if (TakesNoCell(pSymbol)) return false;
  return CSymbolConfigBoard::CanPlace(pSymbol, x, y, pAskingChild);
}

int CSymbolConfigZelvor::GetConfigRowCount() { return static_cast<int>(GetSpans()); }

CString CSymbolConfigZelvor::GetDuctSide() { return CString(); }
