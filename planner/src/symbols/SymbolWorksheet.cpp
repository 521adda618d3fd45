// The worksheet: its scale, edit zone and placement rules, its title-block
// attributes and its record.
#include "SymbolWorksheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <memory>

#include "ArchiveNumbers.h"
#include "AttributeLayout.h"
#include "BibInterface.h"
#include "LibraryUnits.h"
#include "WorksheetLogo.h"
#include "app/DocVersion.h"
#include "configurators/SymbolConfigBoard.h"
#include "ostrel/FormatText.h"
#include "pelmic/LogFile.h"
#include "vostic/Att.h"
#include "vostic/Cnct.h"
#include "vostic/Sym.h"

// Lays out child symbols on a library background at a scale. Background extents are divided by
// m_fScale to bring them into the children's units, and placement keeps symbols inside the edit
// zone and clear of each other. The title-block attributes are built from the background's library
// attributes and found by name afterwards. The archive record is the parent's, then the scale,
// then the attributes, and reading depends on that order.
IMPLEMENT_SERIAL(CSymbolWorksheet, CSymbolParent, 2)

namespace {

constexpr unsigned kNoCategory = 32;
// The bands round the edit zone reach this far.
constexpr int kFar = 16777216;

// Shared by all worksheets: numbers run on from sheet to sheet, and the first attribute after a
// reset gets 1.
long g_lAttributeCounter = 0;

// The scale is used as a divisor, so zero, negative, infinite and NaN values are all refused.
bool IsUsableScale(float fScale) { return std::isfinite(fScale) && fScale > 0.0f; }

// Each edge is rounded by itself, halves away from zero: 25 at scale 2 gives 12.5 and so 13.
CRect DividedBy(const CRect& rect, float fScale) {
  return CRect(static_cast<int>(std::lround(rect.left / fScale)), static_cast<int>(std::lround(rect.top / fScale)),
               static_cast<int>(std::lround(rect.right / fScale)),
               static_cast<int>(std::lround(rect.bottom / fScale)));
}

CPoint Centre(const CRect& rect) { return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

// A library attribute's text laid out with its model's font at `points`,
// anchored at `at`.
CRect LaidOut(const SAttributeLayout& layout, const CString& text, long points, POINT at) {
  CPoint anchor(at);
  CFormatText formatted(layout.style, points, layout.face, layout.textColour, layout.backColour, layout.format, text,
                        layout.angle, nullptr, &anchor);
  RECT enclosing{};
  formatted.GetEncombreText(&enclosing);
  return CRect(enclosing);
}

CAtt* FindBackgroundAttribute(CSym* pSym, const CString& name) {
  CAtt* pAtt = nullptr;
  // An attribute without a model counts as not found, since its layout takes the font from the
  // model.
  if (!pSym || !pSym->GetListAtt(nullptr)->GetAtt(name, &pAtt) || !pAtt->GetModel()) return nullptr;
  return pAtt;
}

}  // namespace

// The archive and CopyFrom create sheets this way. No attributes are built, as both bring their
// own.
CSymbolWorksheet::CSymbolWorksheet() = default;

CSymbolWorksheet::CSymbolWorksheet(const CString& strSymbolName, const CString& strReferenceName,
                                   const CString& strProvider)
    : CSymbolParent(strSymbolName, strReferenceName, strProvider, nullptr) {
  BuildAttributes(strSymbolName);
}

CSymbolWorksheet::~CSymbolWorksheet() { RemoveAttributes(); }

void CSymbolWorksheet::RemoveAttributes() {
  for (POSITION pos = m_attributes.GetHeadPosition(); pos;) delete m_attributes.GetNext(pos);
  m_attributes.RemoveAll();
}

CSym* CSymbolWorksheet::GetBackground() const { return GetLibrarySymbol(); }

unsigned CSymbolWorksheet::GetCategory() { return kNoCategory; }

bool CSymbolWorksheet::SetScale(float fScale) {
  // A refused scale leaves the present one untouched.
  if (!IsUsableScale(fScale)) return false;
  m_fScale = fScale;
  return true;
}

void CSymbolWorksheet::SetStoredScale(float fScale) {
  // A stored scale is replaced rather than refused, so a file with an unusable value still opens
  // and the divisor stays valid.
  if (SetScale(fScale)) return;
  CString text;
  text.Format("Arbeidsarket %s: ugyldig målestokk %g erstattet med %g", static_cast<const char*>(GetSymbolName()),
              static_cast<double>(fScale), static_cast<double>(kDefaultScale));
  CLogFile::LevelLogLine(text, LogAlways, static_cast<DWORD>(-1));
  m_fScale = kDefaultScale;
}

void CSymbolWorksheet::CopyFrom(const CSymbol& source) {
  CSymbolParent::CopyFrom(source);
  const auto* pSource = dynamic_cast<const CSymbolWorksheet*>(&source);
  if (!pSource) return;
  m_fScale = pSource->m_fScale;
  // The present attributes go first so that the two sets do not mix. Each one is then copied as a
  // new object, because every sheet deletes its own.
  RemoveAttributes();
  for (POSITION pos = pSource->m_attributes.GetHeadPosition(); pos;) {
    const CAttribut* pFrom = pSource->m_attributes.GetNext(pos);
    auto* pCopy = new CAttribut;
    pCopy->SetName(pFrom->GetName());
    pCopy->SetDefaultText(pFrom->GetDefaultText());
    pCopy->SetUserText(pFrom->GetUserText());
    pCopy->SetNumber(pFrom->GetNumber());
    pCopy->SetEditable(pFrom->IsEditable());
    pCopy->SetRect(pFrom->GetRect());
    m_attributes.AddTail(pCopy);
  }
}

// The sheet itself enters no pass, unlike other parents; only its children do.
void CSymbolWorksheet::AddToDrawList(CDrawList* pList, int nLevel) {
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) children.GetNext(pos)->AddToDrawList(pList, nLevel);
}

// ---- Extent, edit zone and scale ----

CRect* CSymbolWorksheet::GetRect(CRect* pRect, DWORD dwLayers) {
  CRect background;
  // This form measures the background alone, in the children's units: a width of 2000 at scale 0.5
  // gives 4000.
  CSymbol::GetRect(&background, dwLayers);
  *pRect = DividedBy(background, m_fScale);
  return pRect;
}

// Starts from an empty extent so that the background does not count; fitting and centring need the
// bare content.
CRect* CSymbolWorksheet::GetRect(CRect* pRect) {
  *pRect = UnionWithChildren(CRect());
  return pRect;
}

bool CSymbolWorksheet::FindConnectionRect(const char* pszType, CRect* pRect, DWORD* pColour) {
  CSym* pSym = GetBackground();
  if (!pSym) return false;
  const CListCnct* pList = pSym->GetListCnct(nullptr);
  CCnct* pCnct = nullptr;
  for (POSITION pos = pList->GetHead(); pos && pList->GetNextCnct(pos, &pCnct, nullptr, nullptr);) {
    // The first connection of that type name decides; later ones are not looked at.
    if (std::strcmp(pCnct->GetTypeName(), pszType) != 0) continue;
    RECT rect{};
    pCnct->GetRect(&rect, 0, nullptr);
    *pRect = FromLibrary(rect);
    if (pColour) *pColour = pCnct->GetType() ? pCnct->GetType()->GetColor() : 0;
    return true;
  }
  return false;
}

void CSymbolWorksheet::GetEditZone(CRect* pRect) {
  CRect zone;
  if (!FindConnectionRect("ZONEDIT", &zone, nullptr)) {
    // A background without this connection gives an empty zone at (0, 0), not an error.
    pRect->SetRectEmpty();
    return;
  }
  *pRect = DividedBy(RectToAbsolute(zone), m_fScale);
}

float CSymbolWorksheet::ComputeFitScale() {
  CRect content;
  GetRect(&content);
  CRect zone;
  // With nothing to fit, or no zone to fit it in, the present scale is returned. The test also
  // keeps a zero width or height out of the divisions below.
  if (content.IsRectEmpty() || !FindConnectionRect("ZONEDIT", &zone, nullptr)) return m_fScale;
  // The zone is taken undivided here. GetEditZone divides by m_fScale, which would make the result
  // depend on the present scale.
  const CRect edit = RectToAbsolute(zone);
  const float byWidth = static_cast<float>(edit.Width()) / static_cast<float>(content.Width());
  const float byHeight = static_cast<float>(edit.Height()) / static_cast<float>(content.Height());
  // The smaller ratio fits both ways: a zone of 1000 by 600 and content of 500 by 400 give 2.0 and
  // 1.5, so 1.5. The scale is only returned, not set.
  return std::min(byWidth, byHeight);
}

void CSymbolWorksheet::CentreContent() {
  CRect content, edit;
  GetRect(&content);
  GetEditZone(&edit);
  // The edit zone depends on the scale, so a new scale has to be set before centring. Only direct
  // children are moved, as deeper positions are relative to them.
  const CPoint move = Centre(edit) - Centre(content);
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    const CPoint at = pChild->GetPosition() + move;
    pChild->SetPosition(at.x, at.y);
  }
}

int CSymbolWorksheet::GetBoardSystemType() {
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;)
    if (auto* pBoard = dynamic_cast<CSymbolConfigBoard*>(children.GetNext(pos)))
      return static_cast<int>(pBoard->GetSystemType());
  return -1;
}

BOOL CSymbolWorksheet::AllBoardsListed(const CStringList& names) {
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* pBoard = dynamic_cast<CSymbolConfigBoard*>(children.GetNext(pos));
    // Children that are not boards are passed over, so a sheet without boards gives TRUE.
    if (pBoard && !pBoard->AreBoardsListed(names)) return FALSE;
  }
  return TRUE;
}

int CSymbolWorksheet::GetBoardDepth() {
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    if (!pChild->IsKindOfName("CSymbolConfigTessikIP5")) continue;
    const int depth = pChild->GetAttributeInt("Profond");
    // The first matching child decides, even when its depth is 0, which is reported as -1 like a
    // missing one.
    return depth != 0 ? depth : -1;
  }
  return -1;
}

// ---- Placement ----

bool CSymbolWorksheet::IsFree(CSymbol* pSymbol) { return pSymbol->IsKindOfName("CSymbolText"); }

BOOL CSymbolWorksheet::FindPlace(CSymbol* pSymbol, int x, int y, CSymbolParent** ppParent, POINT* pPosition,
                                 int nTolerance) {
  // The tolerance matters only to nested parents. The sheet does not snap: it takes the symbol
  // exactly where asked, or refuses it with the local position still filled in.
  if (FindPlaceInChildren(pSymbol, x, y, ppParent, pPosition, nTolerance)) return TRUE;
  *ppParent = this;
  AbsoluteToLocal(pPosition, x, y);
  return CanPlace(pSymbol, pPosition->x, pPosition->y, nullptr) ? TRUE : FALSE;
}

bool CSymbolWorksheet::CanPlace(CSymbol* pSymbol, int x, int y, CSymbol* pExcluded) {
  // Comes before the exemption of texts, so they too must stay inside the edit zone.
  if (LeavesEditZone(pSymbol, x, y)) return false;
  if (IsFree(pSymbol)) return true;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* pChild = children.GetNext(pos);
    // A symbol moved within the sheet is still in the list and would otherwise collide with its
    // own old place.
    if (pChild == pExcluded || pChild == pSymbol || IsFree(pChild)) continue;
    const CPoint at = pChild->GetPosition();
    if (pChild->Intersects(pSymbol, x - at.x, y - at.y)) return false;
  }
  return true;
}

bool CSymbolWorksheet::LeavesEditZone(CSymbol* pSymbol, int x, int y) {
  CRect edit;
  GetEditZone(&edit);
  edit.NormalizeRect();
  // Four bands cover what lies outside the zone, each starting one unit beyond the edge so that a
  // symbol may touch it. A zone from 10 to 200 across gives a left band ending at 9 and a right
  // one starting at 201.
  const CRect bands[] = {CRect(-kFar, -kFar, edit.left - 1, kFar), CRect(edit.right + 1, -kFar, kFar, kFar),
                         CRect(-kFar, -kFar, kFar, edit.top - 1), CRect(-kFar, edit.bottom + 1, kFar, kFar)};
  // The bands in the symbol's coordinates at the place asked about: its
  // origin there is this sheet's (x, y).
  POINT origin{};
  LocalToAbsolute(&origin, x, y);
  for (CRect band : bands) {
    band.OffsetRect(-origin.x, -origin.y);
    band.NormalizeRect();
    if (pSymbol->IntersectsRect(band)) return true;
  }
  return false;
}

// ---- Title block ----

void CSymbolWorksheet::ResetAttributeCounter() { g_lAttributeCounter = 0; }

void CSymbolWorksheet::BuildAttributes(const CString& strBackground) {
  CSym* pSym = CBibInterface::GetSymbol(strBackground);
  if (!pSym) return;
  const CListAtt* pList = pSym->GetListAtt(nullptr);
  CAtt* pAtt = nullptr;
  for (POSITION pos = pList->GetHead(); pos && pList->GetNextAtt(pos, &pAtt);) {
    const CModel* pModel = pAtt->GetModel();
    // Only models with bit 0x02 give an attribute. Bits 0x04 and 0x08 each make it read-only: 0x02
    // alone is editable, 0x06 is not.
    if (!pModel || !(pModel->GetBehavior() & 0x02)) continue;
    CString text;
    pAtt->GetFormattedValue(text);
    // Has to happen before the layout is built from the attribute, so that the rectangle is that
    // of unturned text.
    pAtt->SetAngle(0);
    const SAttributeLayout layout(pAtt);
    const CRect rect = LaidOut(layout, text, 1, layout.pos);
    AddAttribute(pAtt->GetModelName(), text, rect, (pModel->GetBehavior() & (0x04 | 0x08)) == 0);
  }
}

void CSymbolWorksheet::AddAttribute(const CString& name, const CString& defaultText, const RECT& rect,
                                    bool bEditable) {
  CString kept;
  for (POSITION pos = m_attributes.GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the node's own position is kept for RemoveAt.
    const POSITION at = pos;
    CAttribut* pOld = m_attributes.GetNext(pos);
    if (pOld->GetName() != name) continue;
    // What the user typed survives a rebuild, while number, default text and rectangle are new.
    // Taking out the old entry keeps names unique; the new one goes to the end of the list.
    kept = pOld->GetUserText();
    m_attributes.RemoveAt(at);
    delete pOld;
    break;
  }
  auto* pNew = new CAttribut;
  pNew->SetNumber(++g_lAttributeCounter);
  pNew->SetName(name);
  pNew->SetDefaultText(defaultText);
  pNew->SetUserText(kept);
  pNew->SetEditable(bEditable);
  pNew->SetRect(rect);
  m_attributes.AddTail(pNew);
}

void CSymbolWorksheet::SetAttributeText(const CString& name, const CString& text) {
  for (POSITION pos = m_attributes.GetHeadPosition(); pos;) {
    CAttribut* pAttribute = m_attributes.GetNext(pos);
    if (pAttribute->GetName() != name) continue;
    pAttribute->SetUserText(text);
    // The rectangle has to follow the new text. It becomes empty when the background has no such
    // attribute; a name missing from the list changes nothing.
    pAttribute->SetRect(ComputeAttributeRect(GetSymbolName(), name, text, 1.0f, POINT{0, 0}));
    return;
  }
}

CRect CSymbolWorksheet::ComputeAttributeRect(const CString& strBackground, const CString& name,
                                             const CString& text, float fScale, POINT offset) {
  CAtt* pAtt = FindBackgroundAttribute(CBibInterface::GetSymbol(strBackground), name);
  if (!pAtt) return CRect();
  pAtt->SetAngle(0);
  const SAttributeLayout layout(pAtt);
  // Only the text size below follows fScale, cut to a whole number: size 7 at 0.25 gives 3.5 and
  // so 3. The anchor is shifted by the offset but not scaled.
  const POINT at = FromLibrary(layout.pos) + CPoint(offset);
  // The size follows the scale the texts are drawn at (1.0 for the sheet).
  return LaidOut(layout, text, static_cast<long>(2 * layout.size * fScale), at);
}

// ---- Archive ----

void CSymbolWorksheet::Serialize(CArchive& ar) {
  CSymbolParent::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_fScale;
    WriteInt32(ar, static_cast<long>(m_attributes.GetCount()));
    for (POSITION pos = m_attributes.GetHeadPosition(); pos;)
      ar << static_cast<const CObject*>(m_attributes.GetNext(pos));
    return;
  }
  // Read into a local, so that an unusable value never reaches m_fScale.
  float scale = 0.0f;
  ar >> scale;
  SetStoredScale(scale);
  // Files before version -3 have no attribute part.
  if (CDocVersion::Get() <= -3) ReadAttributes(ar);
}

void CSymbolWorksheet::ReadAttributes(CArchive& ar) {
  RemoveAttributes();
  // Each attribute takes at least its tag: a count beyond the file ends at
  // the end of the file, with nothing reserved for it.
  const auto count = static_cast<std::uint32_t>(ReadInt32(ar));
  for (std::uint32_t i = 0; i < count; ++i) {
    auto* pAttribute = static_cast<CAttribut*>(ar.ReadObject(RUNTIME_CLASS(CAttribut)));
    // A null or repeated attribute would leave the list with a hole or two
    // owners of one attribute.
    if (!pAttribute || m_attributes.Find(pAttribute)) AfxThrowArchiveException(CArchiveException::badIndex);
    // Added one at a time, so that the attributes read before an exception are still freed with
    // the sheet.
    m_attributes.AddTail(pAttribute);
  }
}
