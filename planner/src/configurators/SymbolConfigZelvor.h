#pragma once
// CSymbolConfigZelvor: the configurator of the Zelvor enclosure system
// (system type 4), a grid of 250 mm spans and 75 mm steps. At each
// mounting it fits the enclosure to the smallest standard size that holds
// its contents (sharing steps with the enclosure beside it and spans with
// the one above), lets the user choose one of the catalogue's
// configurations of that size and turns the choice into the mount records
// of the cabinet. The Tessik IP5 and Tessik Plus configurators derive from
// it and replace some of its operations.
//
// Nothing of it is stored beyond the board's record: the configuration
// chosen lives while the project is open, so that the next mounting
// proposes it again.
#include <afxtempl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ConfigDescriptor.h"
#include "SisterRefInConfList.h"
#include "SymbolConfigBoard.h"

class CMontantTraverse;
class COptionMapZelvor;
class CRefInConfList;

// One standard size of an enclosure.
struct SEnvelopeSize {
  long lColumns = 0;
  long lSteps = 0;

  bool operator==(const SEnvelopeSize&) const = default;
};
typedef CArray<SEnvelopeSize, const SEnvelopeSize&> CEnvelopeSizeArray;

typedef CTypedPtrList<CPtrList, CMontantTraverse*> CMontantTraverseList;

class CSymbolConfigZelvor : public CSymbolConfigBoard {
  DECLARE_SERIAL(CSymbolConfigZelvor)

 public:
  CSymbolConfigZelvor();
  CSymbolConfigZelvor(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider);
  // Empties the frame lists; their members belong to the mount-info tree.
  ~CSymbolConfigZelvor() override;

  // The mounting of the enclosure: its configuration, its own record and
  // those of its parts under the parent node, then the coupled enclosures
  // under its record. The devices reach the tree through the frame.
  void AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) override;
  // The sizes of the whole assembly, and a side-panel identifier block of
  // one entry per row of it (every entry -1).
  void PrepareMount() override;
  void EndMount() override;
  // The board's placement rules, and no symbol that would take no cell of
  // the grid: the frame would not carry it (a modular device goes on the
  // rail of a kit, which fills whole cells).
  bool CanPlace(CSymbol* pSymbol, int x, int y, CSymbol* pAskingChild) override;

  // -1: the configurations of every depth are offered.
  virtual int GetFixedDepth();
  // Fits this enclosure and its coupled ones to standard sizes. The
  // counters are in and out: the steps and spans this enclosure needs at
  // least, and the steps of the enclosure above it.
  virtual void FitEnvelope(int* pSteps, int* pStepsAbove, int* pSpans);
  // The standard sizes the own zones give, smallest first.
  virtual void GetCandidateSizes(CEnvelopeSizeArray& sizes);
  // Every configuration the rows offer, with the plinths it can have: the
  // enclosure article of each into the map, the descriptors into the list.
  virtual void BuildConfigurations(const CRefInConfList& rows, COptionMapZelvor& map, CConfigDescriptorList& list);
  virtual int GetVignetteMountingType();
  // The rows of a configuration are this enclosure's spans.
  virtual int GetConfigRowCount();
  virtual CString GetDuctSide();
  // The user's choice among the configurations of this enclosure's size:
  // the current configuration is proposed and replaced by the choice, the
  // article id becomes the chosen enclosure article (-1 when the choice has
  // none). Answers the cable-plate choice. XMount when there is nothing to
  // choose, a coupled enclosure cannot keep the assembly's depth, or the
  // user cancels.
  virtual int ChooseConfiguration(CConfigDescriptor& current, std::uint16_t* pArticleId);

  // ---- The parts of the cabinet, in the mounting's order ----
  // rows: the sister rows of the chosen enclosure article; enclosure: the
  // first article of their first group; node: the enclosure's record (none
  // when the mounting was given no parent record).
  virtual void MountFrame(const CSisterRefInConfList& rows, CMountingInfo* pNode);
  virtual void MountSidePanels(const CSisterRefInConfList& rows, CMountingInfo* pNode);
  virtual void MountDoors(const CSisterRefInConfList& rows, CExtendedReference* pEnclosure, CMountingInfo* pNode);
  virtual void MountBackPanel(const CSisterRefInConfList& rows, CMountingInfo* pNode);
  virtual void MountMountingPlate(const CSisterRefInConfList& rows, CMountingInfo* pNode);
  virtual void MountOptions(CExtendedReference* pEnclosure, CMountingInfo* pNode);
  virtual void MountPlinth(CExtendedReference* pEnclosure, CMountingInfo* pNode, int nPlinthKind);
  virtual void MountHorizontalJoint(CExtendedReference* pEnclosure, CMountingInfo* pNode);
  virtual void MountVerticalJoint(CExtendedReference* pEnclosure, CMountingInfo* pNode);
  // The joints towards the enclosures this one is coupled to, then the
  // enclosures beside and above it, under this enclosure's record.
  virtual void MountCoupledBoards(CExtendedReference* pEnclosure, CMountingInfo* pNode);
  virtual void MountPartitions(CMountingInfo* pNode);
  virtual void MountCablePlates(CMountingInfo* pNode, int nCablePlateChoice);
  virtual void MountScrewKits(CMountingInfo* pNode);
  // A one-piece cabinet body: its form part, roof and fronts.
  virtual void MountCabinetBody(const CSisterRefInConfList& rows, CMountingInfo* pNode);
  virtual void MountFormPart(const CSisterRefInConfList& rows, CMountingInfo* pNode);
  virtual void MountRoof(const CSisterRefInConfList& rows, CMountingInfo* pNode);
  virtual void MountFronts(const CSisterRefInConfList& rows, CMountingInfo* pNode);

  // ---- Catalogue searches: an article id, -1 when none ----
  // The upright of that many steps, else the shortest longer one that is
  // not longer than the enclosure.
  int FindUpright(int nSteps);
  // The crossbar of that many spans.
  int FindCrossbar(int nSpans);
  // The plinth of that kind (1 to 3) for the enclosure's width and depth;
  // a Zelvor plinth must be one of the enclosure's accessories.
  int FindPlinth(int nKind, int nWidth, int nDepth, CExtendedReference* pEnclosure);
  // The behaviour of an integrated or separate plinth of that kind (1 to
  // 3); empty for any other kind.
  static CString PlinthBehaviour(int nKind);

  // ---- The frame's crossbar packs (SymbolConfigZelvorFrame.cpp) ----
  // The identifier of one more crossbar of that article: the next one, or,
  // for an article sold in packs, the identifier of its pack. A root
  // enclosure starts new packs; its coupled enclosures go on filling them.
  int TakeCrossbarIdentifier(CExtendedReference& crossbar);
  // The packs are the process's, shared by every enclosure: none open.
  static void ResetCrossbarPacks();

  // ---- State of the mounting ----
  const CConfigDescriptor& GetCurrentConfiguration() const { return m_current; }
  // Set at each mounting: 1 when mounted right under the worksheet's record.
  long IsUnderWorksheet() const { return m_lUnderWorksheet; }
  void ClearUnderWorksheet() { m_lUnderWorksheet = 0; }
  CMontantTraverseList& GetUprights() { return m_uprights; }
  CMontantTraverseList& GetCrossbars() { return m_crossbars; }
  // The side-panel pack identifier of a row of the assembly: -1 outside
  // the block or without one, and setting it there does nothing.
  long GetSidePanelId(long lRow) const;
  void SetSidePanelId(long lRow, long lId);
  bool HasSidePanelIds() const { return m_pSidePanelIds != nullptr; }

 protected:
  // The enclosure article of the record, completed as a functional group
  // that asks for one accessory of that behaviour: the first accessory of
  // the completed group that has it, null when none.
  std::unique_ptr<CExtendedReference> OpenGroupAccessory(CMountingInfo* pNode, const char* pszBehaviour);
  // Sorts the sizes by columns, then steps, smallest first.
  static void SortCandidateSizes(CEnvelopeSizeArray& sizes);
  // Ends the mounting with the text of that string, from this class.
  [[noreturn]] static void ThrowMount(UINT nMessageId, int nLine);

 private:
  // The coupled enclosures, when they are Zelvor-family boards.
  CSymbolConfigZelvor* RightNeighbour();
  CSymbolConfigZelvor* UpperNeighbour();
  CSymbolConfigZelvor* ParentZelvor();
  void FitToCandidate(int* pSteps, int* pSpans);
  long CountAssemblyRows();
  void ForgetBorrowedSidePanelIds();
  std::vector<int> OfferedPlinthKinds(CExtendedReference& enclosure, int nDepth);
  // The choice a coupled enclosure starts from: the configuration of the
  // rows nearest its parent's.
  CConfigDescriptor FindBest(const CRefInConfList& rows, const CConfigDescriptor& wanted) const;
  CMountingInfo* MountEnclosure(const CSisterRefInConfList& rows, CExtendedReference& enclosure,
                                CMountingInfo* pParentNode, int nZone, int x, int y);
  void MountFirstGroup(CExtendedReferenceList& firstGroup, CMountingInfo* pNode);
  void MountParts(const CSisterRefInConfList& rows, CExtendedReference& enclosure, CMountingInfo* pNode,
                  int nCablePlateChoice);

  long m_lUnderWorksheet = 0;
  CMontantTraverseList m_uprights;
  CMontantTraverseList m_crossbars;
  // The root board's own block, from PrepareMount to EndMount; the block in
  // use is its own or the one borrowed from the parent board.
  std::unique_ptr<std::vector<long>> m_pOwnSidePanelIds;
  std::vector<long>* m_pSidePanelIds = nullptr;
  CConfigDescriptor m_current;
};
