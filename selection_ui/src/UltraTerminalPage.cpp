// The terminal-block selector page: the function cascade, the range tree
// and the support list in the user's order of choice, and the post they
// compose.
#include "select/UltraTerminalPage.h"
#include "StringOf.h"
#include "UtRows.h"

#include "select/Connection.h"
#include "select/DlgUtPreference.h"
#include "select/UtFonction.h"
#include "select/UtPoste.h"
#include "select/UtPreferences.h"
#include "select/UtSupport.h"
#include "select/UtTreeGamme.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

#include <memory>

// Drives a three-way selection of function, range and support, in an order taken from the stored
// preferences, and gathers the result into a post. Filling a list selects its first entry and runs
// the handler for that selection, which fills the next control, so one call to FillForChoice can
// carry on into the dependent lists. The chosen ids are kept in m_nSelectedFonction,
// m_nSelectedGamme and m_nSelectedSupport, where -1 means nothing chosen; the add button needs all
// three. The first successful add fixes range and support, and later adds only append functions.
IMPLEMENT_DYNCREATE(CUltraTerminalPage, CSelectPropertyPage)

namespace {

using namespace selectui;

constexpr UINT kTemplate = 26487;
constexpr UINT kGammeLabel = 26495;
constexpr UINT kGammeTree = 26493;
constexpr UINT kSupportLabel = 26511;
constexpr UINT kSupportList = 26510;
constexpr UINT kFonctionLabel = 26505;
constexpr UINT kFonctionLists[4] = {26496, 26497, 26498, 26499};
constexpr UINT kPosteTree = 26508;
constexpr UINT kAdd = 26509;
constexpr UINT kPreferences = 26488;
constexpr UINT kAddFirstText = 26485;
constexpr UINT kAddMoreText = 26486;

// Where each control goes for each choice (functions, range, support
// first), in client pixels.
struct Placement {
  UINT id;
  CRect rects[3];
};
// Takes a width and a height where CRect wants the right and bottom edges: At(301, 158, 290, 142)
// becomes the rectangle from (301, 158) to (591, 300).
CRect At(int x, int y, int width, int height) { return CRect(x, y, x + width, y + height); }
// The choice, 0 to 2, indexes the three rectangles of a row. The functions take the upper band for
// choice 0 and the lower one for 1 and 2. The range tree stands left of the support list for 0 and
// 1; for choice 2 the two trade sides, so the tree moves from x 4 to x 301.
const Placement kPlacements[] = {
    {kFonctionLabel, {At(4, 1, 587, 14), At(4, 142, 587, 15), At(4, 142, 587, 15)}},
    {kFonctionLists[0], {At(4, 16, 143, 125), At(4, 158, 143, 142), At(4, 158, 143, 142)}},
    {kFonctionLists[1], {At(153, 16, 142, 125), At(153, 158, 142, 142), At(153, 158, 142, 142)}},
    {kFonctionLists[2], {At(301, 16, 143, 125), At(301, 158, 143, 142), At(301, 158, 143, 142)}},
    {kFonctionLists[3], {At(448, 16, 143, 125), At(448, 158, 143, 142), At(448, 158, 143, 142)}},
    {kGammeLabel, {At(4, 142, 291, 15), At(4, 1, 291, 14), At(301, 1, 290, 14)}},
    {kGammeTree, {At(4, 158, 291, 142), At(4, 16, 291, 125), At(301, 16, 290, 125)}},
    {kSupportLabel, {At(301, 142, 290, 15), At(301, 1, 290, 14), At(4, 1, 291, 14)}},
    {kSupportList, {At(301, 158, 290, 142), At(301, 16, 290, 125), At(4, 16, 291, 125)}},
};

// The node set of the range's functions, lifted `lifts` times to parents.
CString LiftedNodes(int lifts) {
  // The innermost set holds the tree nodes of the functions that belong to the range. Its single
  // #LI is bound to the range id when the finished statement is run.
  CString nodes = "SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdFonction IN ( SELECT nIdFonction FROM "
                  "UtGammeFonction WHERE nIdGamme = #LI )";
  if (lifts == 0)
    return "SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( " + nodes + ")";
  // Each pass wraps the text so far in a query for the parents, so two lifts lead from the
  // function nodes to their grandparents. No placeholder is added, which leaves one #LI whatever
  // the depth.
  for (int i = 0; i < lifts; ++i)
    nodes = "SELECT nIdParentTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( " + nodes + ")";
  return nodes;
}

}  // namespace

// The function lists are bound by the literal ids 26496 to 26499, the same numbers as in
// kFonctionLists; a change to one place needs the same change in the other.
BEGIN_MESSAGE_MAP(CUltraTerminalPage, CSelectPropertyPage)
  ON_CONTROL(BN_CLICKED, kPreferences, OnPreferences)
  ON_NOTIFY(TVN_SELCHANGED, kGammeTree, OnSelchangedGamme)
  ON_CONTROL(LBN_SELCHANGE, kSupportList, OnSelchangeSupport)
  ON_CONTROL(LBN_SELCHANGE, 26496, OnSelchangeFonction1)
  ON_CONTROL(LBN_SELCHANGE, 26497, OnSelchangeFonction2)
  ON_CONTROL(LBN_SELCHANGE, 26498, OnSelchangeFonction3)
  ON_CONTROL(LBN_SELCHANGE, 26499, OnSelchangeFonction4)
  ON_CONTROL(BN_CLICKED, kAdd, OnAddToPoste)
END_MESSAGE_MAP()

CUltraTerminalPage::CUltraTerminalPage() : CSelectPropertyPage(kTemplate, 0) {}

// The page owns all three objects. They are still null if the page was never activated or no post
// was begun, which delete accepts.
CUltraTerminalPage::~CUltraTerminalPage() {
  delete m_pPreferences;  // writes the choice back
  delete m_pTreeGamme;
  delete m_pPoste;
}

void CUltraTerminalPage::DoDataExchange(CDataExchange* dx) {
  CSelectPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kGammeTree, m_treeGamme);
  DDX_Control(dx, kPosteTree, m_treePoste);
  DDX_Control(dx, kAdd, m_btnAdd);
  DDX_Control(dx, kSupportLabel, m_stcSupport);
  DDX_Control(dx, kFonctionLabel, m_stcFonction);
  DDX_Control(dx, kSupportList, m_lstSupport);
  // The array counts from 0 while the cascade counts its levels from 1: the list of level n is
  // m_lstFonction[n - 1].
  for (int level = 0; level < 4; ++level) DDX_Control(dx, kFonctionLists[level], m_lstFonction[level]);
  DDX_Control(dx, kGammeLabel, m_stcGamme);
}

// Falls back to 0, functions first, as long as the preferences have not been created.
int CUltraTerminalPage::Choice() { return m_pPreferences ? m_pPreferences->GetChoixPar() : 0; }

// The lists are filled once, on the first activation; later ones keep what the user has chosen.
// The preferences must exist before Choice() is asked, and the range tree helper before
// FillForChoice, which skips the ranges without it.
BOOL CUltraTerminalPage::OnSetActive() {
  if (!m_nInitialised) {
    m_pPreferences = new CUtPreferences;
    m_pTreeGamme = new CUtTreeGamme;
    const int choice = Choice();
    ArrangeControls(choice);
    FillForChoice(choice);
    m_nInitialised = 1;
  }
  return CSelectPropertyPage::OnSetActive();
}

// Fills only the control that comes first for the choice. The others follow from the selection
// handlers.
void CUltraTerminalPage::FillForChoice(int choice) {
  switch (choice) {
    case 0: FillFonctions1(); break;
    case 1:
      if (!m_pTreeGamme) break;
      m_pTreeGamme->ShowAll(&m_treeGamme);
      // Selecting an item makes the tree send TVN_SELCHANGED, so OnSelchangedGamme goes on to fill
      // the supports and functions. An empty tree has no first item and nothing follows.
      if (HTREEITEM first = m_treeGamme.GetFirstVisibleItem()) m_treeGamme.SelectItem(first);
      break;
    case 2: FillSupports(); break;
    default: break;
  }
}

void CUltraTerminalPage::ArrangeControls(int choice) {
  // The range check guards the index into the three rectangles; another value leaves the controls
  // where they are. The moves do not repaint, and the Invalidate at the end redraws the page once
  // for all of them.
  if (choice >= 0 && choice <= 2) {
    for (const Placement& placement : kPlacements) {
      if (CWnd* control = GetDlgItem(placement.id)) control->MoveWindow(placement.rects[choice], FALSE);
    }
  }
  Invalidate();
}

// ---- Functions --------------------------------------------------------------

CString CUltraTerminalPage::FonctionStatement(int level, bool filtered) {
  // The plain statement has one placeholder, the parent node, and returns two columns; the
  // filtered one returns four. FillFonctions has to bind and read them accordingly.
  if (!filtered)
    return "SELECT nIdTreeFonction,  szLabel FROM UtTreeFonction WHERE nIdParentTreeFonction = #LI ORDER BY nOrder";
  CString text;
  // A function may hang on a node of this level or deeper, so the range's nodes are lifted as
  // often as there are levels below. Level 2 gives lifts 0, 1 and 2: three SELECTs joined by
  // UNION, which also drops nodes found twice. Each SELECT takes the parent first and then the
  // range.
  for (int lifts = 0; lifts <= 4 - level; ++lifts) {
    if (lifts > 0) text += " UNION ";
    text += "SELECT nIdTreeFonction, nIdParentTreeFonction, szLabel, nOrder FROM UtTreeFonction WHERE "
            "nIdParentTreeFonction = #LI AND nIdTreeFonction IN ( " +
            LiftedNodes(lifts) + ")";
  }
  // A sort over a UNION can name its column by position: the fourth is nOrder, which is in the
  // select list for this reason.
  return text + " ORDER BY 4";
}

// Clears the given level and all below it, since their entries hang on a selection that is about
// to change.
void CUltraTerminalPage::EmptyFonctionsFrom(int level) {
  for (int i = level; i <= 4; ++i) {
    if (m_lstFonction[i - 1].m_hWnd) m_lstFonction[i - 1].ResetContent();
  }
}

// Lists the children of the node selected one level up, then selects the first and lets
// OnSelchangeFonction go on. The level runs from 1 to 4; rangeId matters only when filtered.
void CUltraTerminalPage::FillFonctions(int level, bool filtered, int rangeId) {
  EmptyFonctionsFrom(level);
  CListBox& list = m_lstFonction[level - 1];
  if (!list.m_hWnd) return;
  // The top level has no list above it; its nodes carry -1 as their parent.
  int parent = -1;
  if (level > 1) {
    CListBox& above = m_lstFonction[level - 2];
    const int selection = above.GetCurSel();
    if (selection < 0) return;  // no node above: nothing to list under it
    parent = static_cast<int>(above.GetItemData(selection));
  }
  CScan scan(GetConnection(), "Recherche fonction");
  const CString text = FonctionStatement(level, filtered);
  int opened = 0;
  // The number of bound values must match the statement, one pair of parent and range for each
  // SELECT. Level 4 has 5 - 4 = 1 SELECT and two values, level 1 has four SELECTs and eight
  // values.
  if (filtered) {
    switch (5 - level) {
      case 1: opened = scan.Init(text, parent, rangeId); break;
      case 2: opened = scan.Init(text, parent, rangeId, parent, rangeId); break;
      case 3: opened = scan.Init(text, parent, rangeId, parent, rangeId, parent, rangeId); break;
      default: opened = scan.Init(text, parent, rangeId, parent, rangeId, parent, rangeId, parent, rangeId); break;
    }
    if (!opened) {
      UtLog(1, " CUltraTerminalPage , pas de fonctions pour la gamme %d", rangeId);
      return;
    }
  } else if (!scan.Init(text, parent)) {
    return;
  }
  bool failed = false;
  for (;;) {
    short node = -1, nodeParent = -1, order = 0;
    char label[kUtText] = {};
    // The targets follow the column order of the statement in use. A result of 1 is a row and 100
    // the end of the rows; anything else is a read error.
    const long rc = filtered ? scan.Get(GET_NEXT, &node, &nodeParent, label, &order) : scan.Get(GET_NEXT, &node, label);
    if (rc == 100) break;
    if (rc != 1) {
      UtLog(0, filtered ? "DlgUtPreference , la lecture de l'arborescence des fonctions du catalogue à échouée "
                        : "DlgUtPreference , la lecture des gammes du catalogue à échouée ");
      failed = true;
      break;
    }
    // The node id is attached at the index AddString returns, which stays right even if the list
    // box sorts its entries.
    const int entry = list.AddString(TextOf(label));
    list.SetItemData(entry, static_cast<DWORD_PTR>(static_cast<int>(node)));
  }
  scan.Free();
  // After a read error the rows read so far stay visible, but none is selected, so the cascade
  // does not go on from a partial list.
  if (failed || list.GetCount() == 0) return;
  list.SetCurSel(0);
  // SetCurSel sends no LBN_SELCHANGE, so the handler has to be called directly.
  OnSelchangeFonction(level);
}

// Together with FillFonctions this recurses down the levels. It ends at level 4 or at a node
// without children, and only there is a function looked up.
void CUltraTerminalPage::OnSelchangeFonction(int level) {
  const int choice = Choice();
  if (level < 4) {
    FillFonctions(level + 1, choice != 0, m_nSelectedGamme);
    // The index level is the list of level + 1. If it has entries, the nested call has already
    // dealt with the selection further down.
    if (m_lstFonction[level].GetCount() > 0) return;  // the cascade went on below
  }
  CListBox& list = m_lstFonction[level - 1];
  const int selection = list.GetCurSel();
  if (selection < 0) return;
  const int node = static_cast<int>(list.GetItemData(selection));
  // The list holds tree node ids, while the post and the range tree work with function ids, so the
  // node is translated first.
  short function = -1;
  if (CQuery(GetConnection()).SelectOne("SELECT nIdFonction  FROM UtTreeFonction  WHERE nIdTreeFonction = #LI", node,
                                        &function) != 1) {
    UtLog(1,
          "CUltraTerminalPage : l'identifiant de la fonction pour l'arborescence des fonctions %d na pas ete trouvé",
          node);
    return;
  }
  m_nSelectedFonction = function;
  if (choice == 0) {
    if (m_pTreeGamme) m_pTreeGamme->ShowForFonction(&m_treeGamme, function);
    if (level == 4) {
      m_nSelectedGamme = -1;
      m_lstSupport.ResetContent();
      m_nSelectedSupport = -1;
    }
  }
  UpdateAddButton();
}

// ---- Ranges and supports ------------------------------------------------------

void CUltraTerminalPage::OnSelchangedGamme(NMHDR* header, LRESULT* result) {
  const auto* note = reinterpret_cast<const NMTREEVIEW*>(header);
  // No selected item gives -1, the same mark for nothing chosen that the other ids use.
  m_nSelectedGamme = note->itemNew.hItem ? static_cast<int>(m_treeGamme.GetItemData(note->itemNew.hItem)) : -1;
  switch (Choice()) {
    case 0: FillSupportsOfGamme(m_nSelectedGamme); break;
    case 1:
      // With the range first, functions and supports both depend on it, so losing the range
      // empties both lists.
      if (m_nSelectedGamme == -1) {
        m_lstSupport.ResetContent();
        EmptyFonctionsFrom(1);
        m_btnAdd.EnableWindow(FALSE);
      } else {
        FillSupportsOfGamme(m_nSelectedGamme);
        FillFonctionsOfGamme1(m_nSelectedGamme);
      }
      break;
    case 2: FillFonctionsOfGamme1(m_nSelectedGamme); break;
    default: break;
  }
  UpdateAddButton();
  if (result) *result = 0;
}

// Shared by both support lists. The range id is bound to the statement's #LI. A read error leaves
// nothing chosen, and so does an empty result; otherwise the first support is selected and handled
// like a user's choice.
void CUltraTerminalPage::FillSupportList(const char* cursor, const CString& text, int rangeId,
                                         const CString& readError) {
  m_lstSupport.ResetContent();
  CScan scan(GetConnection(), cursor);
  if (scan.Init(text, rangeId)) {
    for (;;) {
      short support = -1;
      char label[kUtText] = {};
      const long rc = scan.Get(GET_NEXT, &support, label);
      if (rc == 100) break;
      if (rc != 1) {
        UtLog(0, readError);
        scan.Free();
        m_nSelectedSupport = -1;  // nothing is chosen from a list read in part
        return;
      }
      const int entry = m_lstSupport.AddString(TextOf(label));
      m_lstSupport.SetItemData(entry, static_cast<DWORD_PTR>(static_cast<int>(support)));
    }
    scan.Free();
  }
  if (m_lstSupport.GetCount() > 0) {
    m_lstSupport.SetCurSel(0);
    OnSelchangeSupport();
  } else {
    m_nSelectedSupport = -1;
  }
}

void CUltraTerminalPage::FillSupports() {
  // This statement has no placeholder, so the -1 stands only for the absence of a range.
  FillSupportList("Recherche supports", "SELECT nIdSupport,  szLabel FROM UtSupport ORDER BY nOrder", -1,
                  "CUltraTerminalPage , Erreur lors de la lecture des supports");
}

void CUltraTerminalPage::FillSupportsOfGamme(int rangeId) {
  CString readError;
  readError.Format("CUltraTerminalPAge , la lecture des supports pour la gamme %d à échouée ", rangeId);
  FillSupportList("RechercheSupport",
                  "SELECT UtGammeSupport.nIdSupport, UtSupport.szLabel FROM UtSupport INNER JOIN UtGammeSupport ON "
                  "UtSupport.nIdSupport = UtGammeSupport.nIdSupport WHERE UtGammeSupport.nIdGamme=#LI",
                  rangeId, readError);
}

void CUltraTerminalPage::OnSelchangeSupport() {
  const int selection = m_lstSupport.GetCurSel();
  m_nSelectedSupport = selection < 0 ? -1 : static_cast<int>(m_lstSupport.GetItemData(selection));
  // With the support first, the range tree is reduced to match it. For the other choices the tree
  // comes earlier and must not be changed from here.
  if (Choice() == 2 && m_pTreeGamme) m_pTreeGamme->ShowForSupport(&m_treeGamme, m_nSelectedSupport);
  UpdateAddButton();
}

// ---- The post ----------------------------------------------------------------

void CUltraTerminalPage::UpdateAddButton() {
  // Does nothing until the button has a window. The text depends on whether a post has been begun,
  // the enabling on all three ids.
  if (!m_btnAdd.m_hWnd) return;
  m_btnAdd.SetWindowText(StringOf(m_pPoste ? kAddMoreText : kAddFirstText));
  m_btnAdd.EnableWindow(m_nSelectedFonction != -1 && m_nSelectedGamme != -1 && m_nSelectedSupport != -1);
}

void CUltraTerminalPage::OnAddToPoste() {
  if (!m_pPoste) {
    // A first post that cannot take the choices is not kept: the next add
    // starts again from the range and support then chosen.
    auto poste = std::make_unique<CUtPoste>();
    // The steps run in this order and stop at the first failure, which logs its own message. The
    // unique_ptr then destroys the unfinished post; only after all three succeed does the page
    // take it over.
    if (!poste->SetGamme(m_nSelectedGamme))
      UtLog(0, "CUltraTerminalPage , Le positionnement de la gamme du poste a échouée");
    else if (!poste->SetSupport(m_nSelectedSupport))
      UtLog(0, "CUltraTerminalPage , Le positionnement du support du poste a échouée");
    else if (!poste->AddFonction(m_nSelectedFonction))
      UtLog(0, "CUltraTerminalPage , L'ajout de la fonction au poste a échouée");
    else
      m_pPoste = poste.release();
  } else if (!m_pPoste->AddFonction(m_nSelectedFonction)) {
    UtLog(0, "CUltraTerminalPage , L'ajout de la fonction au poste a échouée");
  }
  if (m_pPoste) {
    // The post's range and support stay as they are from now on.
    m_lstSupport.EnableWindow(FALSE);
    m_treeGamme.EnableWindow(FALSE);
  }
  RefreshPoste();
  UpdateAddButton();
}

void CUltraTerminalPage::RefreshPoste() {
  if (!m_treePoste.m_hWnd) return;
  m_treePoste.DeleteAllItems();
  if (!m_pPoste) return;
  // Rebuilds the whole tree from the post, with the support at the top and the functions below it
  // in the order the post returns them.
  if (CUtSupport* support = m_pPoste->GetSupport()) m_treePoste.InsertItem(support->GetLabel(), 0, 0);
  for (POSITION pos = m_pPoste->GetHeadFonctionPosition(); pos;)
    m_treePoste.InsertItem(m_pPoste->GetNextFonction(pos)->GetLabel(), 0, 0);
}

void CUltraTerminalPage::OnPreferences() {
  CDlgUtPreference dialog(nullptr);
  // Anything but OK leaves the lists and their order untouched.
  if (dialog.DoModal(m_pPreferences) != IDOK) return;
  UtLog(2, "Modification des préférences");
  // The choice is read only after the dialog has closed, so that the layout and the filling follow
  // the preferences as they are now.
  const int choice = Choice();
  ArrangeControls(choice);
  FillForChoice(choice);
}
