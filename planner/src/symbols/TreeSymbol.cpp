// The oldest format's tree: its records and its conversion.
#include "TreeSymbol.h"

#include <cstdint>
#include <memory>

#include "ArchiveNumbers.h"
#include "ReadingNest.h"
#include "SymbolWorksheet.h"
#include "configurators/SymbolConfigTessikIP4New.h"
#include "configurators/SymbolConfigZelvor.h"

// Reads the tree recursively from an archive and rebuilds it as live symbols. Each class stores
// its base's record first and its own fields after it, so a node's children stand before the scale
// or the board values of a derived class. Loading attaches a child to its parent once the child is
// read whole, and a node deletes its children. Convert then runs top down, creating the symbol for
// a node before those of its children, and leaves the old tree unchanged.
IMPLEMENT_SERIAL(CTreeSymbol, CObject, 1)
IMPLEMENT_SERIAL(CTreeNode, CTreeSymbol, 1)
IMPLEMENT_SERIAL(CTreeWorksheet, CTreeNode, 1)
IMPLEMENT_SERIAL(CTreeBoard, CTreeNode, 1)

// ---- Leaf ----

CTreeSymbol::CTreeSymbol(const CString& strProvider, const CString& strReferenceName, const CString& strSymbolName,
                         int x, int y)
    : m_strProvider(strProvider), m_strReferenceName(strReferenceName), m_strSymbolName(strSymbolName),
      m_position(x, y) {}

CTreeSymbol::~CTreeSymbol() = default;

// The copy at first names the source's parent, although it is not in that parent's list; AddChild
// replaces the pointer when the copy is put into a node.
void CTreeSymbol::CopyFrom(const CTreeSymbol& source) {
  m_strProvider = source.m_strProvider;
  m_strReferenceName = source.m_strReferenceName;
  m_strSymbolName = source.m_strSymbolName;
  m_position = source.m_position;
  m_pParent = source.m_pParent;
}

void CTreeSymbol::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_strProvider << m_strReferenceName << m_strSymbolName;
    WritePoint32(ar, m_position);
    return;
  }
  ar >> m_strProvider >> m_strReferenceName >> m_strSymbolName;
  m_position = ReadPoint32(ar);
}

CSymbolParent* CTreeSymbol::ConvertLeaf() {
  auto symbol = std::make_unique<CSymbolParent>(m_strSymbolName, m_strReferenceName, m_strProvider, nullptr);
  if (!symbol->LoadFromLibrary()) return nullptr;
  symbol->SetPosition(m_position.x, m_position.y);
  symbol->SetRotation(0);
  return symbol.release();
}

CSymbol* CTreeSymbol::Convert() { return ConvertLeaf(); }

// ---- Node ----

CTreeNode::~CTreeNode() {
  for (POSITION pos = m_children.GetHeadPosition(); pos;) delete m_children.GetNext(pos);
  m_children.RemoveAll();
}

void CTreeNode::AddChild(CTreeSymbol* pChild) {
  m_children.AddTail(pChild);
  pChild->SetParent(this);
}

// A source that is not a node gives only the leaf's fields. Copied children are appended to those
// already here, not exchanged for them.
void CTreeNode::CopyFrom(const CTreeSymbol& source) {
  CTreeSymbol::CopyFrom(source);
  const auto* pSource = dynamic_cast<const CTreeNode*>(&source);
  if (!pSource) return;
  for (POSITION pos = pSource->m_children.GetHeadPosition(); pos;) {
    const CTreeSymbol* pChild = pSource->m_children.GetNext(pos);
    // Creating by run-time class keeps a board a board. The smart pointer frees the copy if
    // copying its own children throws.
    std::unique_ptr<CTreeSymbol> copy(static_cast<CTreeSymbol*>(pChild->GetRuntimeClass()->CreateObject()));
    copy->CopyFrom(*pChild);
    AddChild(copy.release());
  }
}

void CTreeNode::Serialize(CArchive& ar) {
  CTreeSymbol::Serialize(ar);
  if (ar.IsLoading()) {
    ReadChildren(ar);
    return;
  }
  WriteInt32(ar, static_cast<long>(m_children.GetCount()));
  for (POSITION pos = m_children.GetHeadPosition(); pos;) ar << static_cast<const CObject*>(m_children.GetNext(pos));
}

void CTreeNode::ReadChildren(CArchive& ar) {
  // ReadObject below runs the child's Serialize, which comes back here for a nested node, so the
  // file decides how deep the recursion goes; kMaxNesting is the limit handed to the nest.
  CReadingNest<CTreeSymbol> nest(this, kMaxNesting);
  // A count beyond the file ends at its end: each child takes its tag.
  const auto count = static_cast<std::uint32_t>(ReadInt32(ar));
  // A stored -1 counts as 4294967295 here; the loop then ends with the exception ReadObject throws
  // at the end of the file.
  for (std::uint32_t i = 0; i < count; ++i) {
    auto* pChild = static_cast<CTreeSymbol*>(ar.ReadObject(RUNTIME_CLASS(CTreeSymbol)));
    // Null, already placed or being read: the file is damaged.
    if (!pChild || pChild->GetParent() || CReadingNest<CTreeSymbol>::IsBeingRead(pChild))
      AfxThrowArchiveException(CArchiveException::badIndex);
    // The parent is set only now, so a child still being read has none; that is why the test above
    // asks the nest as well. A child accepted twice would be deleted twice.
    AddChild(pChild);
  }
}

void CTreeNode::ConvertChildrenInto(CSymbolParent* pParent) {
  for (POSITION pos = m_children.GetHeadPosition(); pos;) {
    CTreeSymbol* pChild = m_children.GetNext(pos);
    CSymbol* pConverted = pChild->Convert();
    // The children of a skipped child are left out with it; they are not moved up to this parent.
    if (!pConverted) continue;
    const CPoint at = pChild->GetPosition();
    pParent->AddChild(pConverted, at.x, at.y);
  }
}

CSymbol* CTreeNode::Convert() {
  CSymbolParent* pSymbol = ConvertLeaf();
  if (pSymbol) ConvertChildrenInto(pSymbol);
  return pSymbol;
}

// ---- Worksheet ----

CTreeWorksheet::~CTreeWorksheet() = default;

void CTreeWorksheet::CopyFrom(const CTreeSymbol& source) {
  CTreeNode::CopyFrom(source);
  if (const auto* pSource = dynamic_cast<const CTreeWorksheet*>(&source)) m_fScale = pSource->m_fScale;
}

void CTreeWorksheet::Serialize(CArchive& ar) {
  CTreeNode::Serialize(ar);
  if (ar.IsStoring())
    ar << m_fScale;
  else
    ar >> m_fScale;
}

CSymbol* CTreeWorksheet::Convert() {
  auto sheet = std::make_unique<CSymbolWorksheet>(GetSymbolName(), GetReferenceName(), GetProvider());
  // The result is not tested, unlike in ConvertLeaf: without a library symbol the sheet still
  // carries its children over.
  sheet->LoadFromLibrary();
  sheet->SetPosition(GetPosition().x, GetPosition().y);
  sheet->SetRotation(0);
  // A stored 0, for example, becomes the default scale 0.1.
  sheet->SetStoredScale(m_fScale);
  ConvertChildrenInto(sheet.get());
  return sheet.release();
}

// ---- Board ----

CTreeBoard::CTreeBoard(const CString& strSymbolName, long lKind, int x, int y)
    : CTreeNode("", "", strSymbolName, x, y), m_lKind(lKind) {}

CTreeBoard::~CTreeBoard() = default;

void CTreeBoard::CopyFrom(const CTreeSymbol& source) {
  CTreeNode::CopyFrom(source);
  const auto* pSource = dynamic_cast<const CTreeBoard*>(&source);
  if (!pSource) return;
  m_lKind = pSource->m_lKind;
  m_lValue1 = pSource->m_lValue1;
  m_lValue2 = pSource->m_lValue2;
}

void CTreeBoard::Serialize(CArchive& ar) {
  CTreeNode::Serialize(ar);
  if (ar.IsStoring()) {
    WriteInt32(ar, m_lKind);
    WriteInt32(ar, m_lValue1);
    WriteInt32(ar, m_lValue2);
    return;
  }
  m_lKind = ReadInt32(ar);
  m_lValue1 = ReadInt32(ar);
  m_lValue2 = ReadInt32(ar);
}

// An unknown kind returns null before any child is converted, so the board's whole subtree is left
// out of the new tree.
CSymbol* CTreeBoard::Convert() {
  std::unique_ptr<CSymbolConfigBoard> board;
  if (m_lKind == kZelvor)
    board = std::make_unique<CSymbolConfigZelvor>(GetSymbolName(), "", "");
  else if (m_lKind == kTessikIP4)
    board = std::make_unique<CSymbolConfigTessikIP4New>(GetSymbolName(), "", "");
  else
    return nullptr;
  board->LoadFromLibrary();
  board->SetPosition(GetPosition().x, GetPosition().y);
  ConvertChildrenInto(board.get());
  return board.release();
}
