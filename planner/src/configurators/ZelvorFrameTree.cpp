// The frame in the record tree: uprights on the enclosure or on the
// crossbar they stand on, crossbars on the uprights they cross, each device
// on the upright at its left edge, and the busbar supports in their zones.
#include <afxwin.h>

#include "SymbolConfigZelvor.h"
#include "ZelvorFrame.h"
#include "app/XException.h"
#include "layout/MontantTraverse.h"
#include "symbols/AttrZone.h"

namespace {

// Uprights stand in pairs on a boundary: each pair takes two places of its
// parent, the right edge of the span before it, then the left edge of the
// span after it.
int UprightZone(int nKind, int nBoundary) {
  return 2 * nBoundary - (nKind == CZelvorFrame::kLeftEdge ? 0 : 1);
}

void RemoveFrom(CMontantTraverseList& list, CMontantTraverse* pMember) {
  if (POSITION pos = list.Find(pMember)) list.RemoveAt(pos);
}

}  // namespace

// Whatever the tree took is the tree's; the rest goes, also when the
// mounting ends early.
CZelvorFrame::~CZelvorFrame() {
  for (std::unique_ptr<CMontantTraverse>& member : m_members) {
    if (member->GetParent()) {
      member.release();
      continue;
    }
    RemoveFrom(m_board.GetUprights(), member.get());
    RemoveFrom(m_board.GetCrossbars(), member.get());
  }
}

void CZelvorFrame::HangFrame() {
  const CMontantTraverseList& uprights = m_board.GetUprights();
  for (POSITION pos = uprights.GetHeadPosition(); pos;) {
    CMontantTraverse& upright = *uprights.GetNext(pos);
    if (FirstStepOf(upright) == 0) HangUpright(upright, *m_pNode, UprightZone(KindOf(upright), ColumnOf(upright)));
  }
}

void CZelvorFrame::HangUpright(CMontantTraverse& upright, CMountingInfo& parent, int nZone) {
  // A record belongs to one parent only.
  if (upright.GetParent()) return;
  parent.AddChild(&upright, nZone, 0, 0);
  if (KindOf(upright) != kLeftEdge) return;
  HangCrossbarsOn(upright);
  HangDevicesOn(upright);
}

void CZelvorFrame::HangCrossbarsOn(CMontantTraverse& upright) {
  const int first = FirstStepOf(upright), end = first + LengthOf(upright);
  const CMontantTraverseList& crossbars = m_board.GetCrossbars();
  for (POSITION pos = crossbars.GetHeadPosition(); pos;) {
    CMontantTraverse& crossbar = *crossbars.GetNext(pos);
    const int step = FirstStepOf(crossbar);
    if (ColumnOf(crossbar) != ColumnOf(upright) || step <= first || step >= end || crossbar.GetParent()) continue;
    upright.AddChild(&crossbar, 0, step - first, 0);
    HangUprightsOn(crossbar);
  }
}

void CZelvorFrame::HangUprightsOn(CMontantTraverse& crossbar) {
  const int first = ColumnOf(crossbar), end = first + LengthOf(crossbar);
  const CMontantTraverseList& uprights = m_board.GetUprights();
  for (POSITION pos = uprights.GetHeadPosition(); pos;) {
    CMontantTraverse& upright = *uprights.GetNext(pos);
    const int column = ColumnOf(upright);
    if (FirstStepOf(upright) != FirstStepOf(crossbar) || column <= first || column >= end) continue;
    // A crossbar has no place of its own at its left end: one less than on
    // the enclosure.
    HangUpright(upright, crossbar, UprightZone(KindOf(upright), column - first) - 1);
  }
}

// A device hangs once, on the upright at its left edge, at its first step
// along it.
void CZelvorFrame::HangDevicesOn(CMontantTraverse& upright) {
  const int column = ColumnOf(upright), first = FirstStepOf(upright);
  CSymbol* pLast = nullptr;
  for (int step = first; step < first + LengthOf(upright); ++step) {
    CSymbol* pDevice = m_board.GetCell(column, step);
    if (!pDevice || pDevice == CSymbolConfigBoard::kOutside || pDevice == pLast) continue;
    if (column > 0 && m_board.GetCell(column - 1, step) == pDevice) continue;
    pDevice->AddMountInfo(&upright, 0, step - first, 0);
    pLast = pDevice;
  }
}

// A pair of uprights that neither starts at the top nor stands on a
// crossbar (its crossbar's article is missing) has nothing to hang on.
void CZelvorFrame::LogStrayUprights() {
  const CMontantTraverseList& uprights = m_board.GetUprights();
  for (POSITION pos = uprights.GetHeadPosition(); pos;) {
    const CMontantTraverse& upright = *uprights.GetNext(pos);
    if (upright.GetParent() || KindOf(upright) != kLeftEdge) continue;
    CString line;
    line.Format("TOVREN - ERREUR: Les montants de la colonne %d au pas %d ne reposent sur aucune traverse",
                ColumnOf(upright), FirstStepOf(upright));
    LogLine(line);
  }
}

// ---- Busbar supports ----

void CZelvorFrame::MountBusbarSupports() {
  CSymbolList& children = m_board.GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    if (pChild->IsKindOfName("CSymbolBusbarMecanique") && !dynamic_cast<CSymbolConfigBoard*>(pChild))
      MountBusbarSupport(*pChild);
  }
}

void CZelvorFrame::MountBusbarSupport(CSymbol& support) {
  const long hookY = support.GetHookPoint().y + support.GetPosition().y - m_board.GetOrigin().y;
  const int step = static_cast<int>(m_board.GetSteps() - hookY / m_board.GetStepHeight());
  int zone = -1, a = 0, b = 0;
  support.FindZoneIndex(&zone, &a, &b);
  const CAttrZone* pZone = support.FindZone();
  if (zone < 0 || !pZone)
    throw XMount("Unable to locate attraction zone on parent", "SymbolConfigZelvor", __LINE__, __TIMESTAMP__);
  // On a zone without width (a vertical rail) the support is placed by its
  // step.
  const int position = pZone->GetRect().Width() == 0 ? step : a;
  support.AddMountInfo(m_pNode, zone, position, 0);
}
