#pragma once
// The oldest project format's tree: four small serial classes the oldest
// files store instead of the symbol tree. They are read, converted to the
// equivalent symbol tree and deleted; their writing half is kept for
// making such files (tests).
#include <afx.h>
#include <afxtempl.h>

class CSymbol;
class CSymbolParent;
class CTreeNode;

class CTreeSymbol : public CObject {
  DECLARE_SERIAL(CTreeSymbol)

 public:
  CTreeSymbol() = default;
  CTreeSymbol(const CString& strProvider, const CString& strReferenceName, const CString& strSymbolName, int x,
              int y);
  ~CTreeSymbol() override;

  void Serialize(CArchive& ar) override;
  // The names, the position and the parent pointer.
  virtual void CopyFrom(const CTreeSymbol& source);
  // A new symbol tree for this one (the caller owns it), or null when the
  // library has no symbol for it.
  virtual CSymbol* Convert();

  const CString& GetProvider() const { return m_strProvider; }
  const CString& GetReferenceName() const { return m_strReferenceName; }
  const CString& GetSymbolName() const { return m_strSymbolName; }
  CPoint GetPosition() const { return m_position; }
  CTreeNode* GetParent() const { return m_pParent; }
  void SetParent(CTreeNode* pParent) { m_pParent = pParent; }

 protected:
  // Loads a new CSymbolParent of these names, or null (freed) without
  // library symbol.
  CSymbolParent* ConvertLeaf();

 private:
  CString m_strProvider;
  CString m_strReferenceName;
  CString m_strSymbolName;
  CPoint m_position;
  CTreeNode* m_pParent = nullptr;  // not stored
};

class CTreeNode : public CTreeSymbol {
  DECLARE_SERIAL(CTreeNode)

 public:
  // How deep an oldest file may nest its nodes; deeper files are damaged.
  static constexpr int kMaxNesting = 256;

  CTreeNode() = default;
  using CTreeSymbol::CTreeSymbol;
  // Deletes the children.
  ~CTreeNode() override;

  void Serialize(CArchive& ar) override;
  // Also re-creates and copies each child by its run-time class.
  void CopyFrom(const CTreeSymbol& source) override;
  CSymbol* Convert() override;

  // Appends the child, which the node then owns.
  void AddChild(CTreeSymbol* pChild);
  CTypedPtrList<CPtrList, CTreeSymbol*>& GetChildren() { return m_children; }

 protected:
  // Each child's conversion attached to the parent at its stored place;
  // null conversions are skipped.
  void ConvertChildrenInto(CSymbolParent* pParent);

 private:
  void ReadChildren(CArchive& ar);

  CTypedPtrList<CPtrList, CTreeSymbol*> m_children;
};

class CTreeWorksheet : public CTreeNode {
  DECLARE_SERIAL(CTreeWorksheet)

 public:
  CTreeWorksheet() = default;
  using CTreeNode::CTreeNode;
  ~CTreeWorksheet() override;

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CTreeSymbol& source) override;
  // A CSymbolWorksheet, never null.
  CSymbol* Convert() override;

  float GetScale() const { return m_fScale; }
  void SetScale(float fScale) { m_fScale = fScale; }

 private:
  float m_fScale = 0.1f;
};

class CTreeBoard : public CTreeNode {
  DECLARE_SERIAL(CTreeBoard)

 public:
  // The kinds the conversion knows.
  static constexpr long kZelvor = 4;
  static constexpr long kTessikIP4 = 260;

  CTreeBoard() = default;
  CTreeBoard(const CString& strSymbolName, long lKind, int x, int y);
  ~CTreeBoard() override;

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CTreeSymbol& source) override;
  // A Zelvor (kind 4) or Tessik IP4 (260) board; null for any other kind.
  CSymbol* Convert() override;

  long GetKind() const { return m_lKind; }

 private:
  long m_lKind = 0;
  long m_lValue1 = 0;  // stored, not used
  long m_lValue2 = 0;
};
