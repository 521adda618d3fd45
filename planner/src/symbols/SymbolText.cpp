// The free text: its extent, drawing and record.
#include "SymbolText.h"

#include <cstdint>

#include "ArchiveNumbers.h"
#include "DrawList.h"
#include "SymbolParent.h"
#include "configurators/SymbolConfigBoard.h"
#include "GdiSelection.h"
#include "LibraryUnits.h"
#include "ostrel/FormatText.h"

// Draws and stores a free text around an owned CFormatText and ties it to a board. Each Draw of a
// text directly on the worksheet ends in Reanchor, which finds the board from the text's absolute
// x, moves the text to that board and notes its offset in text heights. Drawing therefore changes
// board membership and ratios as well as the screen. Serialize does not write the ratios.
IMPLEMENT_SERIAL(CSymbolText, CSymbol, 2)

namespace {

constexpr unsigned kNoCategory = 32;
constexpr long kTextDepth = 60;

}  // namespace

CSymbolText::CSymbolText() : CSymbolText(nullptr) {}

// The text pointer is never null after construction; CopyFrom, GetRect and GetText dereference it
// unchecked.
CSymbolText::CSymbolText(CFormatText* pText)
    : CSymbol("Text", "", "", nullptr), m_pText(pText ? pText : new CFormatText) {}

// Defined here because the header only declares CFormatText, and unique_ptr needs the complete
// type to delete it.
CSymbolText::~CSymbolText() = default;

void CSymbolText::CopyFrom(const CSymbol& source) {
  CSymbol::CopyFrom(source);
  const auto* pSource = dynamic_cast<const CSymbolText*>(&source);
  if (!pSource) return;
  *m_pText = *pSource->m_pText;
  m_dHorizontalRatio = pSource->m_dHorizontalRatio;
  m_dVerticalRatio = pSource->m_dVerticalRatio;
}

BOOL CSymbolText::LoadFromLibrary() { return 1; }

void CSymbolText::AddToDrawList(CDrawList* pList, int) { pList->Insert(this, 0, 0, kTextDepth); }

void CSymbolText::AddMountInfo(CMountingInfo*, int, int, int) {}

unsigned CSymbolText::GetCategory() { return kNoCategory; }

CRect* CSymbolText::GetRect(CRect* pRect, DWORD) {
  RECT enclosing{};
  m_pText->GetEncombreText(&enclosing);
  CRect rect = FromLibrary(enclosing);
  // Puts the edges in order whatever the text reports: (10, 0, 4, 6) becomes (4, 0, 10, 6).
  rect.NormalizeRect();
  *pRect = rect;
  return pRect;
}

void CSymbolText::Draw(SSymbolDrawContext* pContext) {
  const POINT origin = ScreenOrigin(pContext);
  const CRect screen = ScreenRect(pContext->fScale, pContext->pOrigin);
  if (MeetsClip(screen, pContext->pClip)) Paint(pContext, screen, origin);
  // Painted or not, the text follows the board it lies on.
  if (GetParent() && GetParent()->IsKindOfName("CSymbolWorksheet")) Reanchor();
}

void CSymbolText::Paint(SSymbolDrawContext* pContext, const CRect& screen, POINT origin) {
  CDC* pDC = pContext->pDC;
  {
    // The inner block ends this selection's life before the text is painted.
    CGdiSelection white(pDC, ::GetStockObject(NULL_PEN), ::GetStockObject(WHITE_BRUSH), RGB(255, 255, 255));
    C_extended_dc::rectangle(pDC, &screen);
  }
  // The stored text keeps its own size: a scaled twin paints it.
  CFormatText scaled;
  scaled = *m_pText;
  // Twice the points times the scale, cut to a whole number: 9 points at 0.3 give 5.4 and so 5.
  scaled.SetFormatText(m_pText->GetStyle(), static_cast<long>(m_pText->GetPoints() * 2.0 * pContext->fScale),
                       m_pText->GetFace(), m_pText->GetTextColor(), m_pText->GetBkColor(), m_pText->GetFormat(),
                       m_pText->GetText(), m_pText->GetAngle(), nullptr);
  scaled.Paint(pDC, &origin);
}

namespace {

// Looks at direct children only, in list order.
CSymbolConfigBoard* FirstBoard(CSymbol* pParent) {
  auto* pAsParent = dynamic_cast<CSymbolParent*>(pParent);
  if (!pAsParent) return nullptr;
  CSymbolList& children = pAsParent->GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;)
    if (auto* pBoard = dynamic_cast<CSymbolConfigBoard*>(children.GetNext(pos))) return pBoard;
  return nullptr;
}

// A board's anchor: its absolute origin plus its library origin.
CPoint Anchor(CSymbolConfigBoard* pBoard) {
  POINT at{};
  pBoard->LocalToAbsolute(&at, 0, 0);
  return CPoint(at) + pBoard->GetOrigin();
}

// The board a text at absolute x belongs to, searching from `pBoard`.
CSymbolConfigBoard* BoardAt(CSymbolConfigBoard* pBoard, int x) {
  // Goes inwards through the first nested boards while x is not left of the anchor, and steps back
  // out by one board when it is. With nested anchors at 0, 100 and 200, x = 150 passes the first
  // two, fails at 200 and returns the board at 100.
  for (;;) {
    if (x < Anchor(pBoard).x) {
      if (pBoard->GetParent() && pBoard->GetParent()->IsKindOfName("CSymbolWorksheet")) return pBoard;
      auto* pOuter = dynamic_cast<CSymbolConfigBoard*>(pBoard->GetParent());
      return pOuter ? pOuter : pBoard;
    }
    CSymbolConfigBoard* pNested = FirstBoard(pBoard);
    if (!pNested) return pBoard;
    pBoard = pNested;
  }
}

// Takes the text out of the first board below `pParent` that holds it.
bool RemoveFromBoards(CSymbol* pParent, CSymbolText* pText) {
  auto* pAsParent = dynamic_cast<CSymbolParent*>(pParent);
  if (!pAsParent) return false;
  CSymbolList& children = pAsParent->GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* pBoard = dynamic_cast<CSymbolConfigBoard*>(children.GetNext(pos));
    // The board's own texts are tried before its nested boards, and the search ends at the first
    // holder.
    if (pBoard && (pBoard->RemoveText(pText) || RemoveFromBoards(pBoard, pText))) return true;
  }
  return false;
}

}  // namespace

void CSymbolText::Reanchor() {
  CSymbolConfigBoard* pFirst = FirstBoard(GetParent());
  if (!pFirst) return;
  POINT at{};
  LocalToAbsolute(&at, 0, 0);
  CSymbolConfigBoard* pBoard = BoardAt(pFirst, at.x);
  // Must precede AddText: a text that has crossed an anchor would otherwise stay with its former
  // board too.
  RemoveFromBoards(GetParent(), this);
  pBoard->AddText(this);
  const CPoint anchor = Anchor(pBoard);
  // A text without height keeps its ratios rather than dividing by 0.
  const int height = GetHeight();
  if (height == 0) return;
  // A text at x = 130, with the anchor at 100 and a height of 20, gets 1.5.
  m_dHorizontalRatio = static_cast<double>(at.x - anchor.x) / height;
  m_dVerticalRatio = static_cast<double>(at.y - anchor.y) / height;
}

void CSymbolText::Serialize(CArchive& ar) {
  CSymbol::Serialize(ar);
  CFormatText& t = *m_pText;
  if (ar.IsStoring()) {
    // The order and 32-bit widths of these fields are the file format; the reading branch below
    // must match them.
    ar << t.GetText() << static_cast<std::int32_t>(t.GetStyle()) << static_cast<std::int32_t>(t.GetPoints())
       << t.GetFace() << static_cast<std::uint32_t>(t.GetTextColor()) << static_cast<std::uint32_t>(t.GetBkColor())
       << static_cast<std::int32_t>(t.GetFormat()) << static_cast<std::int32_t>(t.GetAngle());
    return;
  }
  CString text, face;
  ar >> text;
  // Separate declarators are evaluated from left to right, so the reads follow the written order.
  // As arguments of one call their order would be open.
  const std::int32_t style = ReadInt32(ar), points = ReadInt32(ar);
  ar >> face;
  const auto textColour = static_cast<DWORD>(ReadInt32(ar)), backColour = static_cast<DWORD>(ReadInt32(ar));
  const std::int32_t format = ReadInt32(ar), angle = ReadInt32(ar);
  t.SetFormatText(style, points, face, textColour, backColour, format, text, angle, nullptr);
}
