// The tree view driven as a person would: items inserted by the program,
// branches opened by clicking their buttons, the selection moved by mouse
// and keys, with the notifications the parent gets checked in order.
#include "CommonTestSupport.h"

#include <string>

using namespace cctest;

namespace {

// Runs a real tree view inside the parent window and checks it through the tree macros, simulated
// mouse and key input, and painted pixels. MakeTree has to come first, because the other helpers
// work on the handle it stores; Add then returns the item handles that later checks compare. The
// control reports back through notifications, which the parent records in its notes and hands to
// the answer hook, whose result can refuse an action or fill in item data. The notes pile up
// during a test, so some tests clear them just before the step they count.
class TreeViewTest : public ControlTest {
 protected:
  HWND tree = nullptr;

  // A style passed in replaces all the defaults and only WS_BORDER is added to it, so a caller
  // must name the buttons or lines it still wants.
  void MakeTree(DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS) {
    tree = CreateChild(WC_TREEVIEW, style | WS_BORDER, 10, 10, 200, 200);
    ASSERT_NE(tree, nullptr);
  }

  // The position can be TVI_FIRST, TVI_LAST, TVI_SORT or the handle of a sibling to follow. The
  // param comes back in delete notifications and sort callbacks, where it tells the items apart.
  HTREEITEM Add(const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST, LPARAM param = 0) {
    TVINSERTSTRUCT is{};
    is.hParent = parent;
    is.hInsertAfter = after;
    is.item.mask = TVIF_TEXT | TVIF_PARAM;
    is.item.pszText = const_cast<char*>(text);
    is.item.lParam = param;
    return TreeView_InsertItem(tree, &is);
  }

  std::string Text(HTREEITEM item) {
    char buffer[64] = {};
    TVITEM tvi{};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = buffer;
    tvi.cchTextMax = sizeof(buffer);
    return TreeView_GetItem(tree, &tvi) ? buffer : "<none>";
  }

  // Joins the texts of the direct children in sibling order, without going deeper. TVI_ROOT lists
  // the top level, and an item without children gives an empty string.
  std::string Children(HTREEITEM parent) {
    std::string out;
    for (HTREEITEM i = TreeView_GetChild(tree, parent); i; i = TreeView_GetNextSibling(tree, i))
      out += (out.empty() ? "" : ",") + Text(i);
    return out;
  }

  POINT ButtonPoint(HTREEITEM item) {
    RECT rc;
    // TRUE asks for the label's rectangle instead of the whole row. The item must not be hidden in
    // a closed branch, or there is no rectangle to work from.
    TreeView_GetItemRect(tree, item, &rc, TRUE);
    // The button sits in the middle of the indent column left of the label.
    const int indent = static_cast<int>(TreeView_GetIndent(tree));
    // With a label starting at 40 and an indent of 19 this gives x = 31. It holds only without an
    // image list, as an image would take the place beside the label.
    return POINT{rc.left - indent / 2, (rc.top + rc.bottom) / 2};
  }
};

TEST_F(TreeViewTest, InsertsFirstLastSortedAndAfterAnItem) {
  MakeTree();
  HTREEITEM b = Add("b");
  Add("a", TVI_ROOT, TVI_FIRST);
  Add("d");
  Add("c", TVI_ROOT, TVI_SORT);
  Add("b2", TVI_ROOT, b);
  // The order grows as b; a,b; a,b,d; a,b,c,d; a,b,b2,c,d. The sorted insert of "c" relies on its
  // siblings being in order already.
  EXPECT_EQ(Children(TVI_ROOT), "a,b,b2,c,d");
  EXPECT_EQ(TreeView_GetCount(tree), 5u);
}

TEST_F(TreeViewTest, GetNextItemAnswersEveryRelation) {
  MakeTree();
  HTREEITEM a = Add("a"), b = Add("b");
  HTREEITEM a1 = Add("a1", a), a2 = Add("a2", a);
  // With the branch open the rows run a, a1, a2, b, and the visible-item relations below follow
  // that order.
  TreeView_Expand(tree, a, TVE_EXPAND);
  TreeView_SelectItem(tree, a2);
  // A null starting item goes with relations of the whole tree, such as the root or the caret. For
  // TVGN_CHILD it means the first top-level item.
  struct Case {
    UINT code;
    HTREEITEM from;
    HTREEITEM expected;
  } cases[] = {
      {TVGN_ROOT, nullptr, a},          {TVGN_NEXT, a, b},           {TVGN_PREVIOUS, b, a},
      {TVGN_PREVIOUS, a, nullptr},      {TVGN_PARENT, a1, a},        {TVGN_PARENT, a, nullptr},
      {TVGN_CHILD, a, a1},              {TVGN_CHILD, nullptr, a},    {TVGN_CHILD, b, nullptr},
      {TVGN_FIRSTVISIBLE, nullptr, a},  {TVGN_NEXTVISIBLE, a, a1},   {TVGN_NEXTVISIBLE, a2, b},
      {TVGN_PREVIOUSVISIBLE, b, a2},    {TVGN_LASTVISIBLE, nullptr, b}, {TVGN_CARET, nullptr, a2},
      {TVGN_DROPHILITE, nullptr, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TreeView_GetNextItem(tree, c.from, c.code), c.expected) << "code " << c.code;
  // Closing the branch hides a2, which is the selected item, so the selection has to go somewhere
  // visible.
  TreeView_Expand(tree, a, TVE_COLLAPSE);
  EXPECT_EQ(TreeView_GetNextVisible(tree, a), b);
  EXPECT_EQ(TreeView_GetSelection(tree), a) << "collapsing moves the selection out of the branch";
}

TEST_F(TreeViewTest, DeletingSendsDeleteItemForEveryItemChildrenFirst) {
  MakeTree();
  HTREEITEM a = Add("a", TVI_ROOT, TVI_LAST, 1);
  Add("a1", a, TVI_LAST, 2);
  Add("a2", a, TVI_LAST, 3);
  Add("b", TVI_ROOT, TVI_LAST, 4);
  TheParent().notes.clear();
  EXPECT_TRUE(TreeView_DeleteItem(tree, a));
  std::vector<LPARAM> params;
  for (const Note& n : TheParent().notes)
    if (n.code == TVN_DELETEITEM) params.push_back(n.param);
  // The params are 1 for a, 2 for a1 and 3 for a2, so the children go last to first and their
  // parent after them.
  EXPECT_EQ(params, (std::vector<LPARAM>{3, 2, 1}));
  EXPECT_FALSE(TreeView_DeleteItem(tree, a)) << "a deleted handle names nothing";
  TreeView_DeleteAllItems(tree);
  // The notes were not cleared in between: three from the branch and one for b.
  EXPECT_EQ(Count(TheParent(), TVN_DELETEITEM), 4);
  EXPECT_EQ(TreeView_GetCount(tree), 0u);
}

TEST_F(TreeViewTest, DestroyingTheControlDeletesEveryItem) {
  MakeTree();
  HTREEITEM a = Add("a");
  Add("a1", a);
  DestroyWindow(tree);
  EXPECT_EQ(Count(TheParent(), TVN_DELETEITEM), 2);
}

TEST_F(TreeViewTest, ItemFieldsRoundTripAndCallbacksAskTheParent) {
  MakeTree();
  TVINSERTSTRUCT is{};
  is.hParent = TVI_ROOT;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN | TVIF_STATE;
  is.item.pszText = LPSTR_TEXTCALLBACK;
  is.item.iImage = 3;
  is.item.iSelectedImage = 4;
  is.item.lParam = 77;
  // The item claims no fixed child count; whoever needs to know has to ask the parent.
  is.item.cChildren = I_CHILDRENCALLBACK;
  is.item.state = TVIS_BOLD;
  is.item.stateMask = TVIS_BOLD;
  HTREEITEM item = TreeView_InsertItem(tree, &is);
  int childrenAsked = 0;
  TheParent().answer = [&](NMHDR* hdr) -> LRESULT {
    if (hdr->code != TVN_GETDISPINFO) return 0;
    auto* info = reinterpret_cast<NMTVDISPINFO*>(hdr);
    // The mask names the fields wanted in this request, so each one is filled only when its bit is
    // set.
    if (info->item.mask & TVIF_TEXT) lstrcpyn(info->item.pszText, "from parent", info->item.cchTextMax);
    if (info->item.mask & TVIF_CHILDREN) ++childrenAsked, info->item.cChildren = 1;
    return 0;
  };
  EXPECT_EQ(Text(item), "from parent");
  TVITEM tvi{};
  tvi.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_CHILDREN;
  tvi.hItem = item;
  // Asks for all the low state bits, so the comparison below also shows that nothing but bold is
  // set.
  tvi.stateMask = 0xFFFF;
  ASSERT_TRUE(TreeView_GetItem(tree, &tvi));
  EXPECT_EQ(tvi.iImage, 3);
  EXPECT_EQ(tvi.iSelectedImage, 4);
  EXPECT_EQ(tvi.lParam, 77);
  EXPECT_EQ(tvi.state, static_cast<UINT>(TVIS_BOLD));
  // The stored marker itself is expected back, not the parent's answer of 1.
  EXPECT_EQ(tvi.cChildren, I_CHILDRENCALLBACK);
  // A branch of unknown children asks the parent before it expands.
  EXPECT_TRUE(TreeView_Expand(tree, item, TVE_EXPAND));
  EXPECT_GT(childrenAsked, 0);
  // The narrower mask limits the update to text and param, which is why the bold state must
  // survive it.
  tvi.mask = TVIF_TEXT | TVIF_PARAM;
  tvi.pszText = const_cast<char*>("own text");
  tvi.lParam = 78;
  ASSERT_TRUE(TreeView_SetItem(tree, &tvi));
  EXPECT_EQ(Text(item), "own text");
  EXPECT_EQ(TreeView_GetItemState(tree, item, TVIS_BOLD), static_cast<UINT>(TVIS_BOLD));
  tvi.hItem = reinterpret_cast<HTREEITEM>(0x7FFFFF);
  EXPECT_FALSE(TreeView_GetItem(tree, &tvi)) << "an unknown handle fails";
}

TEST_F(TreeViewTest, ClickingTheButtonExpandsAndCollapsesWithNotifications) {
  MakeTree();
  HTREEITEM a = Add("alpha");
  Add("child", a);
  Add("beta");
  // Taken once and used for all three clicks: alpha is the first row, so opening or closing it
  // does not move its button.
  const POINT button = ButtonPoint(a);
  Click(tree, button.x, button.y);
  EXPECT_TRUE(TreeView_GetItemState(tree, a, TVIS_EXPANDED) & TVIS_EXPANDED);
  // The list is compared from the start of the test, so adding the items must not have left any
  // note before the focus.
  EXPECT_EQ(TheParent().codes(), (std::vector<UINT>{NM_SETFOCUS, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
  EXPECT_EQ(TheParent().notes[1].action, static_cast<UINT>(TVE_EXPAND));
  SavePng(TheParent().hwnd, "treeview-expanded");
  // The parent can refuse.
  TheParent().answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TVN_ITEMEXPANDING; };
  Click(tree, button.x, button.y);
  EXPECT_TRUE(TreeView_GetItemState(tree, a, TVIS_EXPANDED) & TVIS_EXPANDED);
  TheParent().answer = nullptr;
  Click(tree, button.x, button.y);
  EXPECT_FALSE(TreeView_GetItemState(tree, a, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(TreeViewTest, ProgramExpansionAsksOnlyTheFirstTime) {
  MakeTree();
  HTREEITEM a = Add("a");
  Add("a1", a);
  EXPECT_TRUE(TreeView_Expand(tree, a, TVE_EXPAND));
  EXPECT_TRUE(TreeView_Expand(tree, a, TVE_COLLAPSE));
  EXPECT_TRUE(TreeView_Expand(tree, a, TVE_EXPAND));
  // The control remembers that the branch has been open once, so the collapse and the second
  // expansion by the program go unannounced.
  EXPECT_EQ(Count(TheParent(), TVN_ITEMEXPANDING), 1);
  EXPECT_FALSE(TreeView_Expand(tree, Add("leaf"), TVE_EXPAND)) << "an item without children does not expand";
  // TVE_COLLAPSERESET removes the children as well as closing the branch, so no child is left to
  // find.
  TreeView_Expand(tree, a, TVE_COLLAPSE | TVE_COLLAPSERESET);
  EXPECT_EQ(TreeView_GetChild(tree, a), nullptr);
}

TEST_F(TreeViewTest, KeysMoveTheSelectionAndOpenBranches) {
  MakeTree();
  HTREEITEM a = Add("alpha"), b = Add("beta");
  HTREEITEM b1 = Add("bravo", b);
  Add("gamma");
  SetFocus(tree);
  TreeView_SelectItem(tree, a);
  TheParent().notes.clear();
  // Keys go to the window with the focus, hence the SetFocus above. From alpha the next row is
  // beta.
  Key(VK_DOWN);
  EXPECT_EQ(TreeView_GetSelection(tree), b);
  ASSERT_GE(TheParent().notes.size(), 2u);
  EXPECT_EQ(Count(TheParent(), TVN_SELCHANGING), 1);
  for (const Note& n : TheParent().notes) {
    if (n.code == TVN_SELCHANGED) {
      EXPECT_EQ(n.action, static_cast<UINT>(TVC_BYKEYBOARD));
      EXPECT_EQ(n.oldItem, a);
      EXPECT_EQ(n.newItem, b);
    }
  }
  // Right first opens a closed branch and only on the second press steps to its first child. Left
  // on that child then goes back to the parent.
  Key(VK_RIGHT);
  EXPECT_TRUE(TreeView_GetItemState(tree, b, TVIS_EXPANDED) & TVIS_EXPANDED);
  Key(VK_RIGHT);
  EXPECT_EQ(TreeView_GetSelection(tree), b1);
  Key(VK_LEFT);
  EXPECT_EQ(TreeView_GetSelection(tree), b);
  Key(VK_SUBTRACT);
  EXPECT_FALSE(TreeView_GetItemState(tree, b, TVIS_EXPANDED) & TVIS_EXPANDED);
  // End goes to the last row, which is gamma; bravo is hidden again under the closed beta.
  Key(VK_END);
  EXPECT_STREQ(Text(TreeView_GetSelection(tree)).c_str(), "gamma");
  Key(VK_HOME);
  EXPECT_EQ(TreeView_GetSelection(tree), a);
  tv::headless::TypeKeys("g");
  Pump();
  EXPECT_STREQ(Text(TreeView_GetSelection(tree)).c_str(), "gamma") << "type-ahead";
  // A refused change keeps the selection.
  TheParent().answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TVN_SELCHANGING; };
  Key(VK_UP);
  EXPECT_STREQ(Text(TreeView_GetSelection(tree)).c_str(), "gamma");
}

TEST_F(TreeViewTest, ClickSelectsByMouseAndReportsClicks) {
  MakeTree();
  Add("alpha");
  HTREEITEM b = Add("beta");
  RECT rc;
  TreeView_GetItemRect(tree, b, &rc, TRUE);
  TheParent().notes.clear();
  // Three pixels inside the label, so the click lands on the text and not on a button or line.
  Click(tree, rc.left + 3, (rc.top + rc.bottom) / 2);
  EXPECT_EQ(TreeView_GetSelection(tree), b);
  const auto codes = TheParent().codes();
  ASSERT_FALSE(codes.empty());
  EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<UINT>(NM_CLICK)), codes.end());
  for (const Note& n : TheParent().notes) {
    if (n.code == TVN_SELCHANGED) {
      EXPECT_EQ(n.action, static_cast<UINT>(TVC_BYMOUSE));
    }
  }
  Click(tree, rc.left + 3, (rc.top + rc.bottom) / 2, VK_RBUTTON);
  EXPECT_EQ(Count(TheParent(), NM_RCLICK), 1);
}

TEST_F(TreeViewTest, HitTestAndRectanglesAgree) {
  MakeTree();
  HTREEITEM a = Add("alpha");
  HTREEITEM a1 = Add("one", a);
  RECT label;
  ASSERT_TRUE(TreeView_GetItemRect(tree, a, &label, TRUE));
  EXPECT_FALSE(TreeView_GetItemRect(tree, a1, &label, TRUE)) << "a hidden item has no rectangle";
  // The macro passes the item handle in through the rectangle's own memory, so the failed call
  // above has overwritten it and the label must be fetched again.
  ASSERT_TRUE(TreeView_GetItemRect(tree, a, &label, TRUE));
  // Only alpha's row is showing, so (5,150) lies in the empty space below it and (5,-3) above the
  // client area.
  struct Case {
    POINT pt;
    UINT flags;
    HTREEITEM item;
  } cases[] = {
      {{label.left + 2, label.top + 2}, TVHT_ONITEMLABEL, a},
      {{label.right + 5, label.top + 2}, TVHT_ONITEMRIGHT, a},
      {{ButtonPoint(a).x, ButtonPoint(a).y}, TVHT_ONITEMBUTTON, a},
      {{5, 150}, TVHT_NOWHERE, nullptr},
      {{5, -3}, TVHT_ABOVE, nullptr},
  };
  for (const Case& c : cases) {
    TVHITTESTINFO hit{c.pt, 0, nullptr};
    EXPECT_EQ(TreeView_HitTest(tree, &hit), c.item);
    EXPECT_EQ(hit.flags, c.flags) << c.pt.x << "," << c.pt.y;
  }
}

// A negative result puts the first item ahead: params 3 and 1 give 1 - 3 = -2, so 3 comes first.
int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }

TEST_F(TreeViewTest, SortsChildrenByTextOrByCallback) {
  MakeTree();
  Add("charlie", TVI_ROOT, TVI_LAST, 1);
  Add("Alpha", TVI_ROOT, TVI_LAST, 3);
  Add("bravo", TVI_ROOT, TVI_LAST, 2);
  TreeView_SortChildren(tree, TVI_ROOT, FALSE);
  EXPECT_EQ(Children(TVI_ROOT), "Alpha,bravo,charlie");
  TVSORTCB sort{TVI_ROOT, &ByParamDescending, 0};
  TreeView_SortChildrenCB(tree, &sort, FALSE);
  // The params descend 3, 2, 1 in the same order as the alphabet here; the ascending comparison
  // below turns the list round.
  EXPECT_EQ(Children(TVI_ROOT), "Alpha,bravo,charlie");
  sort.lpfnCompare = [](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); };
  TreeView_SortChildrenCB(tree, &sort, FALSE);
  EXPECT_EQ(Children(TVI_ROOT), "charlie,bravo,Alpha");
}

TEST_F(TreeViewTest, ScrollsToKeepTheSelectionInView) {
  MakeTree();
  HTREEITEM last = nullptr;
  for (int i = 0; i < 40; ++i) last = Add(("item " + std::to_string(i)).c_str());
  EXPECT_LT(TreeView_GetVisibleCount(tree), 40u);
  TreeView_EnsureVisible(tree, last);
  RECT rc;
  // FALSE asks for the full row, whose bottom edge must lie inside the client area once the item
  // is in view.
  ASSERT_TRUE(TreeView_GetItemRect(tree, last, &rc, FALSE));
  RECT client;
  GetClientRect(tree, &client);
  EXPECT_LE(rc.bottom, client.bottom);
  EXPECT_NE(TreeView_GetFirstVisible(tree), TreeView_GetRoot(tree));
  SendMessage(tree, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(TreeView_GetFirstVisible(tree), TreeView_GetRoot(tree));
}

TEST_F(TreeViewTest, CustomDrawColoursAndImagesShowInThePicture) {
  MakeTree();
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 2, 0);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  // One bitmap holds two 16 by 16 pictures side by side, which become image 0 (yellow) and image 1
  // (blue).
  HBITMAP strip = CreateCompatibleBitmap(screen, 32, 16);
  HGDIOBJ old = SelectObject(mem, strip);
  RECT left{0, 0, 16, 16}, right{16, 0, 32, 16};
  HBRUSH yellow = CreateSolidBrush(RGB(255, 200, 0)), blue = CreateSolidBrush(RGB(0, 0, 200));
  FillRect(mem, &left, yellow);
  FillRect(mem, &right, blue);
  // The strip has to leave the device context before ImageList_Add, since a bitmap still selected
  // there cannot be used by the list.
  SelectObject(mem, old);
  ImageList_Add(images, strip, nullptr);
  TreeView_SetImageList(tree, images, TVSIL_NORMAL);
  HTREEITEM a = Add("red text");
  Add("child", a);
  Add("plain");
  TreeView_Expand(tree, a, TVE_EXPAND);
  TheParent().answer = [a](NMHDR* hdr) -> LRESULT {
    if (hdr->code != NM_CUSTOMDRAW) return 0;
    auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(hdr);
    // Custom draw works in two stages: without this answer the control would not send the per-item
    // stage in which the colour is set.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && cd->nmcd.dwItemSpec == reinterpret_cast<DWORD_PTR>(a))
      cd->clrText = RGB(255, 0, 0);
    return CDRF_DODEFAULT;
  };
  InvalidateRect(tree, nullptr, TRUE);
  UpdateWindow(tree);
  RECT label;
  TreeView_GetItemRect(tree, a, &label, TRUE);
  HDC dc = GetDC(tree);
  bool sawRed = false;
  for (int x = label.left; x < label.right && !sawRed; ++x)
    for (int y = label.top; y < label.bottom && !sawRed; ++y) {
      // Text is drawn smoothed: the strokes come near the colour.
      const COLORREF c = GetPixel(dc, x, y);
      // Accepts strongly red pixels instead of the exact colour, and the loops stop at the first
      // match.
      sawRed = GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90;
    }
  EXPECT_TRUE(sawRed);
  // Eight pixels left of the label is the middle of the 16-pixel image. The item was added without
  // an image index, so image 0 is expected.
  EXPECT_EQ(GetPixel(dc, label.left - 8, (label.top + label.bottom) / 2), RGB(255, 200, 0));
  ReleaseDC(tree, dc);
  SavePng(TheParent().hwnd, "treeview-images-customdraw");
  DeleteObject(strip);
  DeleteObject(yellow);
  DeleteObject(blue);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  // The tree does not own this list, so it is detached before the list is destroyed.
  TreeView_SetImageList(tree, nullptr, TVSIL_NORMAL);
  ImageList_Destroy(images);
}

TEST_F(TreeViewTest, DraggingAnItemStartsBeginDragAndMakesADragImage) {
  MakeTree();
  HTREEITEM a = Add("drag me");
  RECT rc;
  TreeView_GetItemRect(tree, a, &rc, TRUE);
  POINT pt{rc.left + 4, (rc.top + rc.bottom) / 2};
  ClientToScreen(tree, &pt);
  tv::headless::MoveMouse(pt.x, pt.y);
  tv::headless::PressMouse(VK_LBUTTON);
  Pump();
  // The button is still down here, and 20 pixels each way is enough to count as a drag and not a
  // click.
  tv::headless::MoveMouse(pt.x + 20, pt.y + 20);
  Pump();
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  ASSERT_EQ(Count(TheParent(), TVN_BEGINDRAG), 1);
  // The caller owns the list this returns and has to destroy it.
  HIMAGELIST drag = TreeView_CreateDragImage(tree, a);
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(drag), 1);
  ImageList_Destroy(drag);
}

TEST_F(TreeViewTest, LabelEditingGivesTheParentTheNewText) {
  MakeTree(TVS_HASBUTTONS | TVS_EDITLABELS);
  HTREEITEM a = Add("old");
  WNDCLASS wc;
  // Label editing needs the Edit class, so the test is skipped where it is not registered.
  if (!GetClassInfo(nullptr, "Edit", &wc)) GTEST_SKIP() << "no Edit class in this build";
  TheParent().answer = [](NMHDR* hdr) -> LRESULT {
    if (hdr->code != TVN_ENDLABELEDIT) return 0;
    // The text is null when editing was cancelled. Enter therefore gives a nonzero answer, which
    // accepts "new", while Escape gives zero and leaves the item alone.
    return reinterpret_cast<NMTVDISPINFO*>(hdr)->item.pszText != nullptr;
  };
  HWND edit = TreeView_EditLabel(tree, a);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(TreeView_GetEditControl(tree), edit);
  SetWindowText(edit, "new");
  Key(VK_RETURN);
  EXPECT_EQ(Text(a), "new");
  // The edit control exists only during editing, so its handle must be fetched anew for the second
  // round.
  EXPECT_EQ(TreeView_GetEditControl(tree), nullptr);
  edit = TreeView_EditLabel(tree, a);
  ASSERT_NE(edit, nullptr);
  SetWindowText(edit, "dropped");
  Key(VK_ESCAPE);
  EXPECT_EQ(Text(a), "new");
}

}  // namespace
