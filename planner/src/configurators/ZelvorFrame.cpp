// The frame's members: the uprights on the boundaries between spans and
// the crossbars that carry the interrupted ones.
#include "ZelvorFrame.h"

#include <afxwin.h>

#include <algorithm>

#include "SisterRefInConfList.h"
#include "SymbolConfigZelvor.h"
#include "layout/ItemCounter.h"
#include "layout/MontantTraverse.h"
#include "pelmic/LogFile.h"
#include "select/ExtendedReference.h"

namespace {

constexpr int kUprightRotation = 0;
constexpr int kCrossbarRotation = 1;

std::unique_ptr<CExtendedReference> OpenArticle(int nId) {
  return std::unique_ptr<CExtendedReference>(OpenConfigArticle(static_cast<std::uint16_t>(nId)));
}

}  // namespace

CZelvorFrame::CZelvorFrame(CSymbolConfigZelvor& board, CMountingInfo* pNode)
    : m_board(board),
      m_pNode(pNode),
      m_nSteps(static_cast<int>(std::clamp<long>(board.GetSteps(), 0, CSymbolConfigBoard::kMaxSteps))),
      m_nSpans(static_cast<int>(std::clamp<long>(board.GetSpans(), 0, CSymbolConfigBoard::kMaxSpans))) {}

// The frame's misses go to the log whatever its level, without a duration.
void CZelvorFrame::LogLine(const CString& text) { CLogFile::LogLine(text, static_cast<DWORD>(-1)); }

int CZelvorFrame::KindOf(const CMontantTraverse& member) { return member.GetFirst(); }
int CZelvorFrame::LengthOf(const CMontantTraverse& member) { return member.GetSecond(); }
int CZelvorFrame::ColumnOf(const CMontantTraverse& member) { return member.GetThird(); }
int CZelvorFrame::FirstStepOf(const CMontantTraverse& member) { return member.GetFourth(); }

void CZelvorFrame::Mount() {
  m_board.BuildOccupancyGrid();
  MakeUprights();
  MakeCrossbars();
  if (m_pNode) {
    HangFrame();
    LogStrayUprights();
  }
  MountBusbarSupports();
}

std::unique_ptr<CMontantTraverse> CZelvorFrame::NewMember(CExtendedReference& article, const SPlace& place, int nId,
                                                          int nRotation, int nLengthInUnits) {
  return std::make_unique<CMontantTraverse>(place.nKind, place.nLength, place.nColumn, place.nFirstStep,
                                            CSymbolConfigBoard::PanelNameOf(article, 0), article.GetName(),
                                            article.GetProviderName(), nId, nRotation, nLengthInUnits, 1,
                                            ULVARN_ID_UNDEFINED, "", nullptr);
}

CMontantTraverse* CZelvorFrame::Own(std::unique_ptr<CMontantTraverse> member) {
  m_members.push_back(std::move(member));
  return m_members.back().get();
}

// ---- Uprights ----

void CZelvorFrame::MakeUprights() {
  m_board.GetUprights().RemoveAll();
  if (m_nSpans < 1) return;
  const int article = m_board.FindUpright(m_nSteps);
  if (article < 0) return;
  const std::unique_ptr<CExtendedReference> upright = OpenArticle(article);
  const int id = CItemCounter::Next();
  const int length = m_nSteps * static_cast<int>(m_board.GetStepHeight());
  m_board.GetUprights().AddTail(Own(NewMember(*upright, {kLeftEdge, m_nSteps, 0, 0}, id, kUprightRotation, length)));
  // The right outer upright comes after the inner ones, and only when
  // every one of them found its article.
  CMontantTraverse* pRight =
      Own(NewMember(*upright, {kRightEdge, m_nSteps, m_nSpans, 0}, id, kUprightRotation, length));
  for (int column = 1; column < m_nSpans; ++column)
    if (!MakeInnerUprights(column)) return;
  m_board.GetUprights().AddTail(pRight);
}

bool CZelvorFrame::MakeUprightPair(int nColumn, int nFirstStep, int nLength) {
  const int article = m_board.FindUpright(nLength);
  if (article < 0) return false;
  const std::unique_ptr<CExtendedReference> upright = OpenArticle(article);
  const int id = CItemCounter::Next();
  const int length = nLength * static_cast<int>(m_board.GetStepHeight());
  for (int kind : {kRightEdge, kLeftEdge})
    m_board.GetUprights().AddTail(
        Own(NewMember(*upright, {kind, nLength, nColumn, nFirstStep}, id, kUprightRotation, length)));
  return true;
}

// A piece starts where the two sides of the boundary stop being alike
// (both free, or one device across it), and reaches back and on to the
// nearest steps the frame may not pass.
bool CZelvorFrame::MakeInnerUprights(int nColumn) {
  int step = 1;
  if (!IsEqualAcross(nColumn, 0)) {
    const int length = CountUnblocked(nColumn, 0, +1);
    if (!MakeUprightPair(nColumn, 0, length)) return false;
    step = length + 1;
  }
  while (step < m_nSteps) {
    if (IsEqualAcross(nColumn, step) || !IsEqualAcross(nColumn, step - 1)) {
      ++step;
      continue;
    }
    const int after = CountUnblocked(nColumn, step, +1), before = CountUnblocked(nColumn, step - 1, -1);
    if (!MakeUprightPair(nColumn, step - before, after + before)) return false;
    step += after + 1;
  }
  return true;
}

bool CZelvorFrame::IsEqualAcross(int nColumn, int nStep) const {
  return m_board.GetCell(nColumn - 1, nStep) == m_board.GetCell(nColumn, nStep);
}

bool CZelvorFrame::IsBlocked(int nColumn, int nStep) {
  CSymbol* pSymbol = m_board.GetCell(nColumn, nStep);
  if (!pSymbol || pSymbol == CSymbolConfigBoard::kOutside) return false;
  return m_board.GetCell(nColumn - 1, nStep) == pSymbol && !PassesFrame(pSymbol);
}

// The article of a device across a boundary says whether the upright may
// go on behind it; one that does not say lets it.
bool CZelvorFrame::PassesFrame(CSymbol* pSymbol) {
  const auto known = m_passes.find(pSymbol);
  if (known != m_passes.end()) return known->second;
  const std::unique_ptr<CExtendedReference> article = CSymbolConfigBoard::OpenArticleOf(*pSymbol);
  const bool passes = article->GetShortCharact("-PsgMt") != 0;
  m_passes.emplace(pSymbol, passes);
  return passes;
}

int CZelvorFrame::CountUnblocked(int nColumn, int nStep, int nDirection) {
  int count = 0;
  for (int step = nStep; step >= 0 && step < m_nSteps && !IsBlocked(nColumn, step); step += nDirection) ++count;
  return count;
}

// ---- Crossbars ----

void CZelvorFrame::MakeCrossbars() {
  m_board.GetCrossbars().RemoveAll();
  std::vector<SPlace> candidates = CollectCandidates();
  for (SPlace& candidate : candidates) FindEnds(candidate);
  for (const SPlace& candidate : candidates) {
    if (IsListedCrossbar(candidate)) continue;
    const int article = m_board.FindCrossbar(candidate.nLength);
    if (article < 0) {
      CString line;
      line.Format("TOVREN - ERREUR: La traverse de longueur %d n'existe pas", candidate.nLength);
      LogLine(line);
      continue;
    }
    MakeCrossbar(candidate, article);
  }
}

// Where a piece of upright begins or ends inside the enclosure, something
// must carry it.
std::vector<CZelvorFrame::SPlace> CZelvorFrame::CollectCandidates() const {
  std::vector<SPlace> candidates;
  const CMontantTraverseList& uprights = m_board.GetUprights();
  for (POSITION pos = uprights.GetHeadPosition(); pos;) {
    const CMontantTraverse& upright = *uprights.GetNext(pos);
    if (KindOf(upright) != kLeftEdge || LengthOf(upright) == m_nSteps) continue;
    const int first = FirstStepOf(upright), end = first + LengthOf(upright);
    if (first != 0) candidates.push_back({kLeftEdge, -1, ColumnOf(upright), first});
    if (end != m_nSteps) candidates.push_back({kLeftEdge, -1, ColumnOf(upright), end});
  }
  return candidates;
}

bool CZelvorFrame::HasUprightAcross(int nColumn, int nStep) const {
  const CMontantTraverseList& uprights = m_board.GetUprights();
  for (POSITION pos = uprights.GetHeadPosition(); pos;) {
    const CMontantTraverse& upright = *uprights.GetNext(pos);
    const int first = FirstStepOf(upright);
    if (ColumnOf(upright) == nColumn && first < nStep && nStep < first + LengthOf(upright)) return true;
  }
  return false;
}

// From the nearest upright across the step on the left to the next one on
// the right; the enclosure's right edge when there is none.
void CZelvorFrame::FindEnds(SPlace& candidate) const {
  for (int column = candidate.nColumn; column >= 0; --column) {
    if (!HasUprightAcross(column, candidate.nFirstStep)) continue;
    candidate.nColumn = column;
    break;
  }
  candidate.nLength = m_nSpans - candidate.nColumn;
  for (int column = candidate.nColumn + 1; column < m_nSpans; ++column) {
    if (!HasUprightAcross(column, candidate.nFirstStep)) continue;
    candidate.nLength = column - candidate.nColumn;
    break;
  }
}

// Two pieces ending on the same span row share their crossbar.
bool CZelvorFrame::IsListedCrossbar(const SPlace& candidate) const {
  const CMontantTraverseList& crossbars = m_board.GetCrossbars();
  for (POSITION pos = crossbars.GetHeadPosition(); pos;) {
    const CMontantTraverse& crossbar = *crossbars.GetNext(pos);
    if (ColumnOf(crossbar) == candidate.nColumn && FirstStepOf(crossbar) == candidate.nFirstStep &&
        LengthOf(crossbar) == candidate.nLength)
      return true;
  }
  return false;
}

void CZelvorFrame::MakeCrossbar(const SPlace& place, int nArticle) {
  const std::unique_ptr<CExtendedReference> crossbar = OpenArticle(nArticle);
  const int id = m_board.TakeCrossbarIdentifier(*crossbar);
  const int length = place.nLength * static_cast<int>(m_board.GetSpanWidth());
  m_board.GetCrossbars().AddTail(Own(NewMember(*crossbar, place, id, kCrossbarRotation, length)));
}
