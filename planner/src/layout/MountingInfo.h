#pragma once
// CMountingInfo: one mounted item of a cabinet (enclosure, device,
// accessory, upright ...) as the mounting records it, and the tree of such
// records that the worksheet's symbols build. The tree feeds the bill of
// materials, the layout tree (preview, ".vis", service mode) with the
// cabinet's dimensions, and the service-mode mount-info list.
//
// A record owns its children; the parent and the symbol are only pointed
// to. The destructor is virtual although the record has no other virtual
// operation: the Zelvor configurator hangs CMontantTraverse records into
// the tree, and a parent deletes its children through this class.
#include <afx.h>
#include <afxtempl.h>

#include <cstdint>

#include "tovreninterface/TovrenInterface.h"

class CArbolin;
class CMountFacts;
class CSymbol;
class CSymbolConfigBoard;
class CTovrenNomenclatureDoc;

class CMountingInfo;
typedef CTypedPtrList<CPtrList, CMountingInfo*> CMountingInfoList;

class CMountingInfo {
 public:
  // Zone index of a record that hangs in no zone of its parent, and of a
  // special placement (the layout tree elects its zone bottom-up).
  static constexpr int kNoZone = -1;
  static constexpr int kSpecialZone = -3;

  // The zone index starts at kNoZone; position, placed flag and symbol at 0.
  CMountingInfo(const CString& symbolName, const CString& referenceName, const CString& provider, int itemNumber,
                int rotation, int length, int quantity, long id, const CString& label,
                const CStringArray* pAccessories);
  // Deletes every child record, and theirs.
  virtual ~CMountingInfo();
  CMountingInfo(const CMountingInfo&) = delete;
  CMountingInfo& operator=(const CMountingInfo&) = delete;

  // Appends the child (owned from now on) at that zone index and position;
  // it is placed unless the zone index is kNoZone. Nothing for no child.
  void AddChild(CMountingInfo* pChild, int nZone, int x, int y);

  // The layout tree's rotation: quarter turns in degrees; a lengthwise
  // item (rail, bar) is drawn upright, a quarter turn behind.
  int GetDegrees() const;

  // ---- Consumers of the tree ----
  // The record and its children under that node of the tree; records that
  // are not placed add no node of their own.
  void InsertIntoTree(CArbolin* pArbolin, std::uint32_t nParentNode);
  // The items of the record and of its children into the bill (which the
  // caller emptied).
  void FillBillOfMaterials(CTovrenNomenclatureDoc* pBill);
  // The service-mode list: the records the layout tree does not carry, and
  // the grouped accessories of fictitious groups.
  void FillMountInfoList(CTovrenMountInfoList& list);
  void FillMountInfoList(CTovrenMountInfoList& list, CMountFacts& facts);
  // The cabinet's dimensions in millimetres, added to the accumulator.
  void GetHeight(int* pHeight);
  void GetWidth(int* pWidth);
  void GetDepth(int* pDepth);
  void GetHeight(int* pHeight, CMountFacts& facts);
  void GetWidth(int* pWidth, CMountFacts& facts);
  void GetDepth(int* pDepth, CMountFacts& facts);

  // ---- Fields ----
  const CString& GetReferenceName() const { return m_strReferenceName; }
  const CString& GetSymbolName() const { return m_strSymbolName; }
  const CString& GetProvider() const { return m_strProvider; }
  const CStringArray& GetAccessories() const { return m_accessories; }
  int GetZone() const { return m_nZone; }
  int GetX() const { return m_nX; }
  int GetY() const { return m_nY; }
  int GetRotation() const { return m_nRotation; }
  int GetLength() const { return m_nLength; }
  const CString& GetLabel() const { return m_strLabel; }
  long GetId() const { return m_lId; }
  int GetItemNumber() const { return m_nItemNumber; }
  int GetQuantity() const { return m_nQuantity; }
  void SetQuantity(int nQuantity) { m_nQuantity = nQuantity; }
  int IsPlaced() const { return m_nPlaced; }
  CMountingInfo* GetParent() const { return m_pParent; }
  CMountingInfoList& GetChildren() { return m_children; }
  const CMountingInfoList& GetChildren() const { return m_children; }
  void SetSymbol(CSymbol* pSymbol) { m_pSymbol = pSymbol; }
  CSymbol* GetSymbol() const { return m_pSymbol; }

 private:
  CTovrenMountInfo MakeMountInfo(int nPlaced) const;
  void InsertOwnNode(CArbolin* pArbolin, std::uint32_t& nParentNode);
  void AttachBoardTexts(CArbolin* pArbolin, std::uint32_t nNode);
  void AppendAccessoryGroups(CTovrenMountInfoList& list) const;
  // The configurator board of the record, null for any other record.
  CSymbolConfigBoard* GetBoard() const;
  bool IsWorksheet() const;
  bool IsRightOf(const CMountingInfo& child, CMountFacts& facts) const;
  bool IsBelow(const CMountingInfo& child, CMountFacts& facts) const;
  int GetOwnHeight(CMountFacts& facts);
  int GetSocleHeight(CMountFacts& facts);

  CString m_strReferenceName;
  CString m_strSymbolName;
  CString m_strProvider;
  CStringArray m_accessories;
  int m_nZone = kNoZone;
  int m_nX = 0;
  int m_nY = 0;
  int m_nRotation = 0;
  int m_nLength = 0;
  CString m_strLabel;
  long m_lId = ULVARN_ID_UNDEFINED;
  int m_nItemNumber = 0;
  int m_nQuantity = 0;
  int m_nPlaced = 0;
  CMountingInfo* m_pParent = nullptr;
  CMountingInfoList m_children;
  CSymbol* m_pSymbol = nullptr;
};
