#pragma once
// CZelvorFrame: the frame of one Zelvor enclosure at one mounting. The
// uprights stand on the boundaries between spans, from the top step down,
// and are interrupted where a device that the frame may not pass straddles
// the boundary; crossbars carry the interrupted pieces. The members go into
// the configurator's two lists and hang in the record tree under the
// enclosure's record, with the devices on the upright at their left edge
// and the busbar supports in their zones.
//
// Members are this object's until they hang in the tree: those that hang
// nowhere are freed with it and taken out of the lists, so that the lists
// hold exactly the members of the tree.
#include <afx.h>

#include <map>
#include <memory>
#include <vector>

class CExtendedReference;
class CMontantTraverse;
class CMountingInfo;
class CSymbol;
class CSymbolConfigZelvor;

class CZelvorFrame {
 public:
  // Kinds of an upright: the one on the right edge of the span before the
  // boundary, and the one on the left edge of the span after it.
  static constexpr int kRightEdge = 0;
  static constexpr int kLeftEdge = 1;

  // pNode: the enclosure's record, null when the mounting made none.
  CZelvorFrame(CSymbolConfigZelvor& board, CMountingInfo* pNode);
  ~CZelvorFrame();
  CZelvorFrame(const CZelvorFrame&) = delete;
  CZelvorFrame& operator=(const CZelvorFrame&) = delete;

  // Grid, uprights, crossbars, the frame tree, then the busbar supports.
  void Mount();

  // What a member's four values hold.
  static int KindOf(const CMontantTraverse& member);
  static int LengthOf(const CMontantTraverse& member);
  static int ColumnOf(const CMontantTraverse& member);
  static int FirstStepOf(const CMontantTraverse& member);

 private:
  // A member's four values.
  struct SPlace {
    int nKind;
    int nLength;  // steps for an upright, spans for a crossbar
    int nColumn;
    int nFirstStep;
  };

  // ---- Uprights and crossbars (ZelvorFrame.cpp) ----
  void MakeUprights();
  // False when no upright article has that length: the walk stops there.
  bool MakeUprightPair(int nColumn, int nFirstStep, int nLength);
  bool MakeInnerUprights(int nColumn);
  bool IsEqualAcross(int nColumn, int nStep) const;
  bool IsBlocked(int nColumn, int nStep);
  bool PassesFrame(CSymbol* pSymbol);
  // The unblocked steps from nStep on, towards higher (+1) or lower (-1)
  // step numbers, up to the first blocked one.
  int CountUnblocked(int nColumn, int nStep, int nDirection);

  void MakeCrossbars();
  // Places of crossbars (kind, step and column; no length yet).
  std::vector<SPlace> CollectCandidates() const;
  // Whether an upright of that column stands across the step (not merely
  // starting or ending there).
  bool HasUprightAcross(int nColumn, int nStep) const;
  void FindEnds(SPlace& candidate) const;
  bool IsListedCrossbar(const SPlace& candidate) const;
  void MakeCrossbar(const SPlace& place, int nArticle);

  std::unique_ptr<CMontantTraverse> NewMember(CExtendedReference& article, const SPlace& place, int nId,
                                              int nRotation, int nLengthInUnits);
  CMontantTraverse* Own(std::unique_ptr<CMontantTraverse> member);
  static void LogLine(const CString& text);

  // ---- Tree and supports (ZelvorFrameTree.cpp) ----
  void HangFrame();
  void HangUpright(CMontantTraverse& upright, CMountingInfo& parent, int nZone);
  void HangCrossbarsOn(CMontantTraverse& upright);
  void HangUprightsOn(CMontantTraverse& crossbar);
  void HangDevicesOn(CMontantTraverse& upright);
  void LogStrayUprights();
  void MountBusbarSupports();
  void MountBusbarSupport(CSymbol& support);

  CSymbolConfigZelvor& m_board;
  CMountingInfo* m_pNode;
  int m_nSteps;
  int m_nSpans;
  // Every member made, until the tree takes it.
  std::vector<std::unique_ptr<CMontantTraverse>> m_members;
  // Whether each straddling symbol's article lets the frame pass.
  std::map<CSymbol*, bool> m_passes;
};
