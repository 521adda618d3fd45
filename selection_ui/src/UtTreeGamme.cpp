// The range tree: loaded once, depth first, one named cursor per node, and
// shown whole or for the ranges of a function or a support.
#include "select/UtTreeGamme.h"
#include "UtRows.h"

#include "select/Connection.h"
#include "sqelta/Scan.h"

using namespace selectui;

namespace {

// Holds the tree of ranges in memory and copies the wanted part of it into a tree control.
// Building the root loads the levels below it, since each constructor reads its node's children
// and creates them the same way. To show a selection, the control is emptied, nodes are flagged
// visible, and Insert copies the flagged ones from the root down. A node owns its children; the
// parent pointer only leads back up.
CUtTreeGamme* ChildAt(POSITION& pos, const CPtrList& children) {
  return static_cast<CUtTreeGamme*>(children.GetNext(pos));
}

}  // namespace

CUtTreeGamme::CUtTreeGamme() { LoadChildren(); }

CUtTreeGamme::CUtTreeGamme(CUtTreeGamme* parent, int treeId, const CString& label, int rangeId)
    : m_csLabel(label), m_nIdTreeGamme(treeId), m_nIdGamme(rangeId), m_pParent(parent) {
  // Needs m_pParent and m_nIdTreeGamme already set: the cycle and depth checks climb from them.
  LoadChildren();
}

// Deleting a node takes its whole subtree with it, as each child's destructor does the same.
CUtTreeGamme::~CUtTreeGamme() {
  for (POSITION pos = m_lstChildren.GetHeadPosition(); pos;) delete ChildAt(pos, m_lstChildren);
  m_lstChildren.RemoveAll();
}

// Counts the steps up to the root, so the root is at 0 and its children at 1.
int CUtTreeGamme::Depth() const {
  int depth = 0;
  for (const CUtTreeGamme* node = m_pParent; node; node = node->m_pParent) ++depth;
  return depth;
}

bool CUtTreeGamme::IsOwnAncestor(int treeId) const {
  // The climb starts at the parent, because the node's own id would match at once.
  for (const CUtTreeGamme* node = m_pParent; node; node = node->m_pParent) {
    if (node->m_nIdTreeGamme == treeId) return true;
  }
  return false;
}

BOOL CUtTreeGamme::LoadChildren() {
  // A node that names one of its ancestors, or a tree deeper than any the
  // catalogue holds, would load for ever: the walk stops there.
  if (IsOwnAncestor(m_nIdTreeGamme) || Depth() >= kMaxDepth) {
    UtLog(0, "CUtTreeGamme, arborescence des gammes cyclique ou trop profonde au noeud %d", m_nIdTreeGamme);
    return FALSE;
  }
  CString name;
  // Cursors of the ancestors are still open while this one is read, so each needs its own name.
  // The ancestor check above guarantees that no id repeats along one path.
  name.Format("Gamme%d", m_nIdTreeGamme);
  CScan scan(GetConnection(), name);
  if (!scan.Init("SELECT nIdTreeGamme, szLabel, nIdGamme FROM UtTreeGamme WHERE nIdTreeParentGamme = #LI ORDER BY "
                 "nOrder ",
                 m_nIdTreeGamme)) {
    UtLog(1, "DlgUtPreference , pas de sous gammes dans le catalogue pour la gamme %d", m_nIdTreeGamme);
    return FALSE;
  }
  BOOL result = TRUE;
  for (;;) {
    short treeId = -1, rangeId = -1;
    char label[kUtText] = {};
    // 1 means a row was fetched and 100 the end of the rows; anything else is treated as a read
    // error.
    const long rc = scan.Get(GET_NEXT, &treeId, label, &rangeId);
    if (rc == 100) break;
    if (rc != 1) {
      UtLog(0, "DlgUtPreference , erreur de lecture des sous gammes dans le catalogue pour la gamme %d",
            m_nIdTreeGamme);
      result = FALSE;
      break;
    }
    // The child loads its own subtree here, before the next sibling is fetched. Adding at the tail
    // keeps the nOrder sequence of the query.
    m_lstChildren.AddTail(new CUtTreeGamme(this, treeId, TextOf(label), rangeId));
  }
  scan.Free();
  return result;
}

void CUtTreeGamme::SetVisibleAll(int visible) {
  m_nVisible = visible;
  for (POSITION pos = m_lstChildren.GetHeadPosition(); pos;) ChildAt(pos, m_lstChildren)->SetVisibleAll(visible);
}

void CUtTreeGamme::ShowRanges(const CDWordArray& ranges) {
  // A node with -1 carries no range and cannot match, but its children are still searched below.
  if (m_nIdGamme != -1) {
    for (INT_PTR i = 0; i < ranges.GetSize(); ++i) {
      if (static_cast<int>(ranges[i]) != m_nIdGamme) continue;
      // The ancestors are flagged too, since Insert stops at an unflagged node and would never
      // reach this one.
      for (CUtTreeGamme* node = this; node; node = node->m_pParent) node->m_nVisible = 1;
      break;
    }
  }
  for (POSITION pos = m_lstChildren.GetHeadPosition(); pos;) ChildAt(pos, m_lstChildren)->ShowRanges(ranges);
}

void CUtTreeGamme::Insert(CTreeCtrl* tree, HTREEITEM parentItem) {
  if (m_nVisible != 1) return;
  HTREEITEM item = parentItem;
  // The root gets no item of its own: its children receive the null parentItem and so land at
  // TVI_ROOT.
  if (m_pParent) {
    item = tree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, m_csLabel, 0, 0, 0, 0,
                            static_cast<LPARAM>(m_nIdGamme), parentItem ? parentItem : TVI_ROOT, TVI_LAST);
  }
  for (POSITION pos = m_lstChildren.GetHeadPosition(); pos;) ChildAt(pos, m_lstChildren)->Insert(tree, item);
}

void CUtTreeGamme::ShowAll(CTreeCtrl* tree) {
  tree->DeleteAllItems();
  SetVisibleAll(1);
  Insert(tree, nullptr);
}

void CUtTreeGamme::ShowForStatement(CTreeCtrl* tree, const char* text, int id, const char* noRows,
                                    const char* readError) {
  tree->DeleteAllItems();
  // ShowRanges only sets flags, so those of the previous selection must be cleared first.
  SetVisibleAll(0);
  CScan scan(GetConnection(), "GammeFonction");
  if (!scan.Init(text, id)) {
    UtLog(1, noRows, id);
    return;
  }
  CDWordArray ranges;
  for (;;) {
    short range = -1;
    const long rc = scan.Get(GET_NEXT, &range);
    if (rc == 100) break;
    if (rc != 1) {
      UtLog(0, readError, id);
      // Ranges read before the error are dropped and the control stays empty, rather than showing
      // a partial selection.
      scan.Free();
      return;
    }
    ranges.Add(static_cast<DWORD>(range));
  }
  scan.Free();
  if (ranges.GetSize() > 0) ShowRanges(ranges);
  // Without any matching range the root is unflagged, and this call returns at once.
  Insert(tree, nullptr);
}

void CUtTreeGamme::ShowForFonction(CTreeCtrl* tree, int functionId) {
  ShowForStatement(tree, "SELECT nIdGamme FROM UtGammeFonction WHERE nIdFonction = #LI ORDER BY nIdGamme", functionId,
                   "CUtTreeGamme, il n'existe pas de gammes valides pour la fonction %d",
                   "CUtTreeGamme, erreur de lecture lors de la recherche des gammes pour la fonction %d");
}

void CUtTreeGamme::ShowForSupport(CTreeCtrl* tree, int supportId) {
  ShowForStatement(tree, "SELECT nIdGamme FROM UtGammeSupport WHERE nIdSupport = #LI ORDER BY nIdGamme", supportId,
                   "CUtTreeGamme, il n'existe pas de gammes valides pour le support %d",
                   "CUtTreeGamme, erreur de lecture lors de la recherche des gammes pour le support %d");
}
