#pragma once
// CUtTreeGamme: one node of the tree of terminal-block ranges (UtTreeGamme)
// with its children in catalogue order. The root (node -1) stands for the
// whole tree, is loaded at once and never shown; the show operations put
// the nodes that are visible for a choice into a tree control, with the
// range identifier (-1 for a grouping node) as item data.
#include <afxcmn.h>

#include "framework/PtrList.h"

class CUtTreeGamme {
 public:
  // The root: loads the whole tree.
  CUtTreeGamme();
  // A node: loads its subtree.
  CUtTreeGamme(CUtTreeGamme* parent, int treeId, const CString& label, int rangeId);
  CUtTreeGamme(const CUtTreeGamme&) = delete;
  CUtTreeGamme& operator=(const CUtTreeGamme&) = delete;
  virtual ~CUtTreeGamme();

  BOOL LoadChildren();
  void ShowAll(CTreeCtrl* tree);
  void ShowForFonction(CTreeCtrl* tree, int functionId);
  void ShowForSupport(CTreeCtrl* tree, int supportId);

  int GetTreeId() const { return m_nIdTreeGamme; }
  int GetRangeId() const { return m_nIdGamme; }
  const CString& GetLabel() const { return m_csLabel; }
  const CPtrList& GetChildren() const { return m_lstChildren; }
  CUtTreeGamme* GetParent() const { return m_pParent; }

 private:
  // The depth of the deepest nodes loaded; their children are taken for a
  // cycle.
  static constexpr int kMaxDepth = 32;

  int Depth() const;
  bool IsOwnAncestor(int treeId) const;
  void SetVisibleAll(int visible);
  // Makes visible the nodes of these ranges and their ancestors.
  void ShowRanges(const CDWordArray& ranges);
  void Insert(CTreeCtrl* tree, HTREEITEM parentItem);
  // Reads the ranges of a cursor's statement bound to one identifier into
  // the control; the two texts are logged when the cursor cannot be opened
  // or read.
  void ShowForStatement(CTreeCtrl* tree, const char* text, int id, const char* noRows, const char* readError);

  int m_nVisible = 0;
  CString m_csLabel;
  int m_nIdTreeGamme = -1;
  int m_nIdGamme = -1;
  CPtrList m_lstChildren{10};  // CUtTreeGamme*, owned, in nOrder order
  CUtTreeGamme* m_pParent = nullptr;
};
