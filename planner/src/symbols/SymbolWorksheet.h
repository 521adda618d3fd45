#pragma once
// CSymbolWorksheet: the root of the project's symbol tree, the drawing
// sheet itself. Its library symbol is a sheet background that gives the
// frame drawing, the page size, the title-block fields, the edit zone in
// which devices may be placed ("ZONEDIT") and the zones of the firm's logo
// ("ZONELOGO"). It holds the project name shown in the title block, the
// scale at which the content is shown and the title-block attributes whose
// texts the user edits.
//
// Units: the background is drawn at its own resolution (library units
// doubled); the content is in worksheet units, shown at the scale. The
// edit zone is the background's "ZONEDIT" divided by the scale.
#include <memory>

#include "Attribut.h"
#include "SymbolParent.h"

class CSymbolConfigBoard;
class CWorksheetLogo;

typedef CTypedPtrList<CObList, CAttribut*> CAttributList;

class CSymbolWorksheet : public CSymbolParent {
  DECLARE_SERIAL(CSymbolWorksheet)

 public:
  static constexpr float kDefaultScale = 0.1f;

  // Empty attribute list (the archive's).
  CSymbolWorksheet();
  // Builds the title-block attributes from the background of that name.
  CSymbolWorksheet(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider);
  ~CSymbolWorksheet() override;

  void Serialize(CArchive& ar) override;
  // The parent's copy, the scale and copies of the source's attributes.
  void CopyFrom(const CSymbol& source) override;
  // Only the children's passes: the background is drawn by Draw.
  void AddToDrawList(CDrawList* pList, int nLevel) override;
  // The background, the title-block texts and the logo.
  void Draw(SSymbolDrawContext* pContext) override;
  // Every child's records under the parent node, the worksheet's one
  // configurator board prepared before and ended after them (also when
  // the mounting fails). XMount for a second board.
  void AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) override;
  unsigned GetCategory() override;
  // The background's extent divided by the scale.
  CRect* GetRect(CRect* pRect, DWORD dwLayers) override;
  // The children's extents only; empty without children.
  CRect* GetRect(CRect* pRect) override;
  BOOL FindPlace(CSymbol* pSymbol, int x, int y, CSymbolParent** ppParent, POINT* pPosition,
                 int nTolerance) override;
  bool CanPlace(CSymbol* pSymbol, int x, int y, CSymbol* pExcluded) override;
  // Free symbols (texts) need no zone.
  virtual bool IsFree(CSymbol* pSymbol);

  // ---- What a drag shows in the status bar (SymbolWorksheetPlace.cpp) ----
  // Why the symbol finds no place with its origin at (x, y), worksheet
  // coordinates: beyond the edit zone, too narrow for a Zelvor frame, no
  // free zone in the enclosure under it, or over another symbol.
  CString GetRefusalText(CSymbol* pSymbol, int x, int y);
  // Where the place found puts the symbol: into that parent, or loose on
  // the sheet, which the bill lists all the same.
  CString GetPlaceText(CSymbol* pSymbol, CSymbolParent* pParent);

  // ---- Scale and placement ----
  float GetScale() const { return m_fScale; }
  // A scale that is not a positive finite number is refused (false).
  bool SetScale(float fScale);
  // The scale read from a file: one that is not a positive finite number
  // becomes the default scale, and the log says so.
  void SetStoredScale(float fScale);
  // "ZONEDIT" made absolute and divided by the scale, rounded; empty
  // without background.
  void GetEditZone(CRect* pRect);
  // Whether the symbol with its origin at (x, y) of this sheet reaches
  // beyond the edit zone.
  bool LeavesEditZone(CSymbol* pSymbol, int x, int y);
  // The scale at which the content fits the edit zone (the current one
  // without content).
  float ComputeFitScale();
  // Moves every child so that the content is centred in the edit zone.
  void CentreContent();
  // The first connection of the background of that type name: its
  // rectangle doubled (y up, as the library gives it) and its colour.
  bool FindConnectionRect(const char* pszType, CRect* pRect, DWORD* pColour);
  // The system type of the first configurator board, -1 without one.
  int GetBoardSystemType();
  // Whether every board (and the boards below it) is among the names.
  BOOL AllBoardsListed(const CStringList& names);
  // The library attribute "Profond" of the first Tessik IP5 board, -1
  // when 0, missing or without such a board.
  int GetBoardDepth();

  // ---- Title block ----
  const CString& GetProjectName() const { return m_strProjectName; }
  void SetProjectName(const CString& name) { m_strProjectName = name; }
  CAttributList& GetAttributes() { return m_attributes; }
  void BuildAttributes(const CString& strBackground);
  void AddAttribute(const CString& name, const CString& defaultText, const RECT& rect, bool bEditable);
  void SetAttributeText(const CString& name, const CString& text);
  CRect ComputeAttributeRect(const CString& strBackground, const CString& name, const CString& text, float fScale,
                             POINT offset);
  // The attribute numbers come from one counter per process; tests start
  // it again.
  static void ResetAttributeCounter();
  // How often drawing laid the project name out anew (tests).
  long GetProjectNameLayouts() const { return m_lProjectNameLayouts; }

 private:
  // The configurator board among the children, null without one; XMount
  // when there are two.
  CSymbolConfigBoard* FindOnlyBoard();
  void MountChildren(CMountingInfo* pParentNode, int nZone);
  CSym* GetBackground() const;
  void RemoveAttributes();
  void ReadAttributes(CArchive& ar);
  void DrawBackground(SSymbolDrawContext* pContext);
  void DrawTitleBlock(SSymbolDrawContext* pContext);
  // The project name into "PROJNAME", laid out only when the name, the
  // attribute or the background changed since the last time.
  void LayOutProjectName();
  void DrawLogo(CDC* pDC);

  float m_fScale = kDefaultScale;
  CString m_strProjectName;  // not stored
  CAttributList m_attributes;
  // The logo's picture, kept between paints.
  std::unique_ptr<CWorksheetLogo> m_pLogo;
  // What the project name was last laid out into.
  struct SLaidOutName {
    const CAttribut* pAttribute = nullptr;
    CRect rect;
    CString strBackground;
    unsigned long nBibGeneration = 0;
  } m_laidOutName;
  long m_lProjectNameLayouts = 0;
};
