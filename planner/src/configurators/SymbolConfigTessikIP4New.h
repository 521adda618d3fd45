#pragma once
// CSymbolConfigTessikIP4New: the configurator of the Tessik IP4 enclosure
// system (system type 260): one column of 25 mm steps, split by the height
// table into an upper part and, below it, a lower part, each an enclosure
// article of its own. Enclosures coupled side by side are nested boards.
// The worksheet is y up: the enclosure hangs from the board's upper edge,
// and its steps are counted from there down, as the parts' rails count
// them in the layout tree.
// At each mounting the user chooses part, protection degree and door among
// what the catalogue offers; the choice lives while the project is open.
#include <afxtempl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ConfigDescriptor.h"
#include "SisterRefInConfList.h"
#include "SymbolConfigBoard.h"

class CSymbolConfigTessikIP4New : public CSymbolConfigBoard {
  DECLARE_SERIAL(CSymbolConfigTessikIP4New)

 public:
  // One line of the Tessik file: up to `lThreshold` steps, the enclosure is
  // made of an upper part of `lUpperSteps` over a lower one of `lLowerSteps`.
  struct CHeightTriple {
    std::int32_t lThreshold = 0;
    std::int32_t lUpperSteps = 0;
    std::int32_t lLowerSteps = 0;
  };

  // The Tessik file as read, and the mounting numbers the packs of two side
  // panels share between the first and the last enclosure of a row.
  class CHeightTable {
   public:
    CArray<CHeightTriple, const CHeightTriple&> m_triples;

    // The number stored under that index; -1 when none was.
    long GetSharedNumber(int nIndex) const;
    // Grows to hold any index: a row of many packed panel articles never
    // writes past the numbers.
    void SetSharedNumber(int nIndex, long lNumber);

   private:
    std::vector<long> m_sharedNumbers = {-1, -1};
  };

  CSymbolConfigTessikIP4New();
  CSymbolConfigTessikIP4New(const CString& strSymbolName, const CString& strReferenceName,
                            const CString& strProvider);
  ~CSymbolConfigTessikIP4New() override;

  // The enclosure's parts, door, door modules, junction duct and contents
  // under the parent node, then the enclosure to its right.
  void AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) override;
  // Sizes the row and reads the Tessik file into a height table of this
  // board's own; an unreadable file is shown and leaves the table empty.
  void PrepareMount() override;
  // Frees the table.
  void EndMount() override;
  // The library attribute "Largeur".
  int GetWidth() override;
  // Gives this board and every board to its right the steps the fullest of
  // them needs (every step a child reaches into, counted from the upper
  // edge); the maximum is in and out. Forgets a borrowed table.
  virtual void EqualizeRowHeight(int* pMaxSteps);

  // ---- Catalogue searches: an article id, -1 when none ----
  int FindJunctionDuctId(int nWidth, int nPartAndProtection);
  int FindDoorId(int nWidth, int nSteps, int nDoorKind);
  // The protection codes of the family's configuration for this enclosure
  // at that many steps by row; both 0 when the catalogue has none.
  void QueryIP(std::uint16_t* pIPBase, std::uint16_t* pIPMax, int nStepsByRow);

  // ---- Mounting helpers ----
  // The door module that ends at the enclosure's last step / starts at its
  // first; null when none. XMount for a module that does neither.
  CSymbol* FindBottomDoorModule();
  CSymbol* FindTopDoorModule();
  // The configurations the catalogue offers for these heights: a door
  // module needs a door, and without a door only IP40 is offered.
  void BuildDescriptors(int nWidth, int nSteps, int nBottomHeight, int nTopHeight,
                        CConfigDescriptorTessikIP4List& list);
  // Side panels of the part under the node: mode 0 the upper part of a
  // split enclosure, 1 its lower part, 2 an enclosure of one part; sides
  // bit 1 the left side, bit 2 the right side.
  void MountLateralPanels(const CSisterRefInConfList& sisters, CMountingInfo* pNode, int nMode, int nSides);
  void MountVerticalAccessory(CExtendedReference& article, CMountingInfo* pNode);
  void MountHorizontalAccessories(CExtendedReference& article, CMountingInfo* pNode, int nSteps);

  // ---- State of the mounting ----
  const CConfigDescriptorTessikIP4& GetChoice() const { return m_choice; }
  CHeightTable* GetHeightTable() const { return m_pHeightTable; }
  // The heights of the enclosure: the first line whose threshold holds the
  // steps; (0, 0) when none does or there are no steps.
  CHeightTriple FindHeights(long lSteps) const;

  // Where a child hangs in the layout tree: the part (0 the upper, 1 the
  // lower) and the rail's step counted from that part's top.
  struct SPlace {
    int nPart = 0;
    int nStep = 0;
  };
  // The part that holds the larger share of the child (the upper one on
  // a tie), and the step nearest to the child's place on the worksheet at
  // which it lies wholly inside that part.
  SPlace PlaceOf(CSymbol& child, int nUpperSteps, int nLowerSteps);
  // The steps the children reach into below the board's upper edge.
  int StepsReached();

 private:
  CSymbolConfigTessikIP4New* ParentIP4();
  CSymbolConfigTessikIP4New* RightNeighbourIP4();
  void ReadHeightTable();
  // The step the child's top edge lies in, counted from the enclosure's top.
  int StepOf(CSymbol& child);
  // The board's upper edge, from its origin.
  long TopEdge();
  // The child's extent from the upper edge down: top and bottom depth.
  void DepthsOf(CSymbol& child, long* pTop, long* pBottom);
  int HeightInSteps(CSymbol& symbol);
  bool IsDoorModule(CSymbol& child);
  CSymbol* FindDoorModule(bool bBottom);
  // The part-and-protection and door the user chooses for this enclosure;
  // XMount when there is nothing to choose or the user cancels.
  void Choose(int nUpperSteps, int nBottomHeight, int nTopHeight);
  void MountDoorAndDuct(CMountingInfo* pUpper, CMountingInfo* pLower, CSymbol* pBottom, CSymbol* pTop,
                        int nUpperSteps);
  void MountChildren(CMountingInfo* pUpper, CMountingInfo* pLower, CSymbol* pBottom, CSymbol* pTop, int nUpperSteps);
  [[noreturn]] static void ThrowMount(const CString& message, int nLine);
  [[noreturn]] static void ThrowMount(UINT nMessageId, int nLine);

  std::unique_ptr<CHeightTable> m_pOwnHeightTable;
  // The root board's own table, borrowed by the coupled boards.
  CHeightTable* m_pHeightTable = nullptr;
  CConfigDescriptorTessikIP4 m_choice;
};
