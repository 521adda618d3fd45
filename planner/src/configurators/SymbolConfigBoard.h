#pragma once
// CSymbolConfigBoard: one enclosure (one cabinet body) of a cabinet
// assembly on the worksheet, and the base of the cabinet configurators.
// Devices, kits and busbars are its children, placed in its zones; a board
// whose parent is a board is the next enclosure of the same assembly, to
// the right of its parent or above it. Nothing of it is stored beyond the
// parent's record: its library values are read again by LoadFromLibrary,
// the rest is rebuilt by the mounting.
#include "symbols/SymbolParent.h"

class CSymbolText;

typedef CTypedPtrList<CPtrList, CSymbolText*> CSymbolTextList;

class CSymbolConfigBoard : public CSymbolParent {
  DECLARE_SERIAL(CSymbolConfigBoard)

 public:
  static constexpr int kMaxSpans = 10;
  static constexpr int kMaxSteps = 40;

  CSymbolConfigBoard();
  CSymbolConfigBoard(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider);
  // Deletes the own zones; the texts are the worksheet's.
  ~CSymbolConfigBoard() override;

  // The parent's copy, then system type, IP, origin and the own zones.
  void CopyFrom(const CSymbol& source) override;
  // The parent's, then "TypSys", "IP" and the origin (doubled); zones of a
  // support family flagged 0x80000 become the board's own zones. Answers 1.
  BOOL LoadFromLibrary() override;
  int GetBoardWidth() override;
  int GetEnclosureDepth() override;

  virtual int GetWidth();
  virtual void AddText(CSymbolText* pText);
  // 1 when the text was in the list (and is no more), else 0.
  virtual BOOL RemoveText(CSymbolText* pText);
  virtual CSymbolTextList& GetTexts();

  // Whether this board and every board below it are among the names.
  bool AreBoardsListed(const CStringList& names);

  long GetSystemType() const { return m_lSystemType; }
  long GetIP() const { return m_lIP; }
  CPoint GetOrigin() const { return m_origin; }
  CAttrZoneArray& GetOwnZones() { return m_ownZones; }
  long GetSpanWidth() const { return m_lSpanWidth; }
  long GetStepHeight() const { return m_lStepHeight; }
  long GetColumn() const { return m_lColumn; }
  long GetRow() const { return m_lRow; }
  void SetDepth(long lDepth) { m_lDepth = lDepth; }

 protected:
  // Set by each configurator's constructors.
  long m_lSpanWidth = 0;
  long m_lStepHeight = 0;

 private:
  long m_lSystemType = 0;
  long m_lIP = 0;
  CPoint m_origin;
  CAttrZoneArray m_ownZones;
  long m_lSteps = 0;
  long m_lSpans = 0;
  bool m_bEmpty = false;
  long m_lDepth = 0;
  long m_lHeightInSteps = 0;
  long m_lColumn = 0;
  long m_lRow = 0;
  CSymbolTextList m_texts;
  // Per span and step the symbol in the cell: null when free, -1 outside
  // the enclosure; rebuilt by the placement rules when they need it.
  CSymbol* m_occupancy[kMaxSpans][kMaxSteps] = {};
};
