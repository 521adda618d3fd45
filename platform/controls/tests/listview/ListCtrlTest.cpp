// The framework's wrappers: CImageList from a bitmap resource with a mask
// colour, CListCtrl rows and columns, and an owner-drawn report whose
// WM_DRAWITEM the parent's framework window reflects back to the list.
#include <gtest/gtest.h>

#include <afxcmn.h>

#include <vector>

#include "testsupport/MemoryCanvas.h"

namespace {

// Runs the framework's image list and list control classes on real windows. DrawnList notes each
// row it is told to draw and checks the row's data, so the last test can compare the rows of one
// forced repaint. The fixture's parent window hosts the lists and passes WM_DRAWITEM back to them.
// The lists are locals of the tests, so they are gone before TearDown destroys the parent.
class DrawnList : public CListCtrl {
 public:
  std::vector<UINT> drawn;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    drawn.push_back(dis->itemID);
    EXPECT_EQ(dis->CtlType, UINT(ODT_LISTVIEW));
    EXPECT_EQ(dis->itemData, ULONG_PTR(100 + dis->itemID));
  }
};

class FrameworkLists : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), "Liste", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                 nullptr));
  }
  void TearDown() override { parent_.DestroyWindow(); }
  CWnd parent_;
};

TEST_F(FrameworkLists, ImageListFromABitmapResourceWithAMaskColour) {
  CImageList images;
  ASSERT_TRUE(images.Create(4000, 16, 1, RGB(255, 255, 255)));
  EXPECT_EQ(images.GetImageCount(), 3);
  // The permanent map leads from the handle back to the very object that owns it.
  EXPECT_EQ(CImageList::FromHandlePermanent(images.GetSafeHandle()), &images);
  tvtest::MemoryCanvas canvas(20, 20, RGB(10, 20, 30));
  CDC* dc = CDC::FromHandle(canvas.dc());
  ASSERT_TRUE(images.Draw(dc, 0, CPoint(0, 0), ILD_NORMAL));
  EXPECT_EQ(GetPixel(canvas.dc(), 8, 8), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), RGB(10, 20, 30));
  EXPECT_TRUE(images.SetOverlayImage(2, 1));
  CImageList copy;
  EXPECT_FALSE(copy.Create(4999, 16, 1, RGB(255, 255, 255)));
  // Detach gives up the handle without destroying the list. The failed Create left copy empty, so
  // it can take the handle and becomes its only owner.
  HIMAGELIST handle = images.Detach();
  EXPECT_EQ(images.GetSafeHandle(), nullptr);
  ASSERT_TRUE(copy.Attach(handle));
  EXPECT_EQ(copy.GetImageCount(), 3);
  ASSERT_TRUE(copy.BeginDrag(0, CPoint(8, 8)));
  EXPECT_TRUE(CImageList::DragEnter(nullptr, CPoint(20, 20)));
  EXPECT_TRUE(CImageList::DragMove(CPoint(30, 20)));
  EXPECT_TRUE(CImageList::DragLeave(nullptr));
  CImageList::EndDrag();
}

TEST_F(FrameworkLists, ListCtrlRowsColumnsAndSelection) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 280, 180), &parent_, 7));
  EXPECT_EQ(list.InsertColumn(0, "Navn", LVCFMT_LEFT, 80), 0);
  EXPECT_EQ(list.InsertColumn(1, "Verdi", LVCFMT_RIGHT, 60), 1);
  EXPECT_EQ(list.InsertItem(0, "første"), 0);
  EXPECT_EQ(list.InsertItem(1, "andre"), 1);
  EXPECT_TRUE(list.SetItemText(1, 1, "42"));
  EXPECT_TRUE(list.SetItemData(1, 0x1234));
  EXPECT_EQ(list.GetItemData(1), DWORD_PTR(0x1234));
  EXPECT_EQ(list.GetItemText(1, 1), CString("42"));
  EXPECT_EQ(list.GetItemText(0, 0), CString("første"));
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  POSITION pos = list.GetFirstSelectedItemPosition();
  ASSERT_NE(pos, nullptr);
  // The call returns the item at pos and moves pos on, to null when no selected item is left.
  EXPECT_EQ(list.GetNextSelectedItem(pos), 1);
  EXPECT_EQ(pos, nullptr);
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetItemCount(), 2);
  CRect sub;
  ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, sub));
  EXPECT_EQ(sub.left, 80);
  CImageList* drag = list.CreateDragImage(0, nullptr);
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->GetImageCount(), 1);
  // CreateDragImage hands the caller a new CImageList to delete.
  delete drag;
}

TEST_F(FrameworkLists, OwnerDrawnReportDrawsThroughReflection) {
  DrawnList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 280, 180), &parent_, 8));
  list.InsertColumn(0, "Navn", LVCFMT_LEFT, 100);
  // The last argument is the lParam, 100 plus the row, which DrawItem checks against itemID.
  for (int i = 0; i < 3; ++i) list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, "rad", 0, 0, 0, 100 + i);
  // Drops rows drawn during the inserts. UpdateWindow paints before it returns, so drawn then
  // holds just that paint.
  list.drawn.clear();
  list.Invalidate();
  list.UpdateWindow();
  EXPECT_EQ(list.drawn, (std::vector<UINT>{0, 1, 2}));
}

}  // namespace
