// What a drag tells the user about the place under the pointer: where the
// symbol would go, or why it cannot go there, before the button is let go.
#include "SymbolWorksheet.h"

#include "../../resources/TovrenIds.h"
#include "configurators/SymbolConfigBoard.h"

namespace {

// The symbol's extent with its origin at that worksheet point.
CRect ExtentAt(CSymbol* pSymbol, int x, int y) {
  CRect extent;
  pSymbol->GetRect(&extent);
  extent.NormalizeRect();
  extent.OffsetRect(x, y);
  return extent;
}

// The board's extent on the worksheet, its children included.
CRect BoardExtent(CSymbolConfigBoard* pBoard) {
  CRect extent;
  pBoard->GetRect(&extent);
  extent.NormalizeRect();
  POINT origin{0, 0};
  pBoard->LocalToAbsolute(&origin, 0, 0);
  extent.OffsetRect(origin.x, origin.y);
  return extent;
}

// The innermost board of the assemblies below the parent that the extent
// meets (coupled boards are children of the board they join).
CSymbolConfigBoard* BoardUnder(CSymbolParent& parent, const CRect& extent) {
  CSymbolList& children = parent.GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* pBoard = dynamic_cast<CSymbolConfigBoard*>(children.GetNext(pos));
    if (!pBoard) continue;
    if (CSymbolConfigBoard* pInner = BoardUnder(*pBoard, extent)) return pInner;
    const CRect board = BoardExtent(pBoard);
    CRect common;
    if (common.IntersectRect(&extent, &board)) return pBoard;
  }
  return nullptr;
}

CString Formatted(UINT nId, const CString& strName) {
  CString format, text;
  format.LoadString(nId);
  text.Format(format, strName.GetString());
  return text;
}

// The name a person knows the symbol by: its article, else its symbol.
CString NameOf(CSymbol* pSymbol) {
  return pSymbol->GetReferenceName().IsEmpty() ? CString(pSymbol->GetSymbolName()) : pSymbol->GetReferenceName();
}

}  // namespace

CString CSymbolWorksheet::GetRefusalText(CSymbol* pSymbol, int x, int y) {
  if (!pSymbol) return CString();
  POINT local{0, 0};
  AbsoluteToLocal(&local, x, y);
  if (LeavesEditZone(pSymbol, local.x, local.y)) return Formatted(IDS_TOVREN_DROP_OUTSIDE_SHEET, NameOf(pSymbol));
  if (CSymbolConfigBoard* pBoard = BoardUnder(*this, ExtentAt(pSymbol, x, y))) {
    if (pBoard->TakesNoCell(pSymbol)) return Formatted(IDS_TOVREN_DROP_NEEDS_KIT, NameOf(pSymbol));
    return Formatted(IDS_TOVREN_DROP_NO_ZONE, NameOf(pSymbol));
  }
  return Formatted(IDS_TOVREN_DROP_OVERLAP, NameOf(pSymbol));
}

CString CSymbolWorksheet::GetPlaceText(CSymbol* pSymbol, CSymbolParent* pParent) {
  if (!pSymbol || !pParent) return CString();
  if (pParent == this) return Formatted(IDS_TOVREN_DROP_LOOSE, NameOf(pSymbol));
  return Formatted(IDS_TOVREN_DROP_INTO, NameOf(pParent));
}
