// The small controls of the selection windows: the digits-only edit, the
// in-place editor over a cell, the coloured edit and text box, and the two
// bitmap statics.
#include "ListWindow.h"

#include "select/EditEx.h"
#include "select/InPlaceEdit.h"
#include "select/NumericInputEdit.h"
#include "select/StaticEx.h"
#include "select/StaticPicture.h"
#include "select/TransparentBmpStatic.h"

#include <string>
#include <vector>

namespace {

using namespace rowlextest;

// Records the characters and notifications its children send.
class CParent : public CWnd {
 public:
  std::string chars;
  // Each structure is copied by value, so its numbers stay readable after the message has been
  // handled. A pointer inside it is copied only as a pointer.
  std::vector<NMLVDISPINFO> endEdits;
  void Open(int width = 300, int height = 160) {
    CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)::GetStockObject(WHITE_BRUSH)), "Kontroller",
             WS_POPUP | WS_VISIBLE | WS_CAPTION, 40, 40, width, height, nullptr, nullptr);
  }

 protected:
  // Both recorded messages are answered here with 0 and don't reach CWnd::WindowProc. The order of
  // the two tests on WM_NOTIFY matters: lParam may be read as an NMHDR only once the message is
  // known to be a notification.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CHAR) {
      chars += (char)wParam;
      return 0;
    }
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == LVN_ENDLABELEDITA) {
      endEdits.push_back(*reinterpret_cast<NMLVDISPINFO*>(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The controls are locals of the test bodies while the parent is a member, so the controls are
// destroyed first and the parent window goes in TearDown. The handle is tested there because a
// test may end before Open has made a window.
class SmallControls : public ::testing::Test {
 protected:
  void TearDown() override {
    if (parent.m_hWnd) parent.DestroyWindow();
  }
  CParent parent;
};

TEST_F(SmallControls, TheNumericEditTakesDigitsAndPassesTheRestOn) {
  parent.Open();
  CNumericInputEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_RIGHT, CRect(10, 10, 110, 32), &parent, 5));
  EXPECT_FALSE(edit.GetStyle() & ES_RIGHT) << "the edit styles of the lower half are dropped";
  // Typed keys go to the window with the focus, so the edit must have it before TypeKeys.
  edit.SetFocus();
  // The six characters are split between two places: 1, 2 and 5 stay in the edit as "125", while
  // the letter, the comma and the minus arrive at the parent as "a,-", in the order typed.
  tv::headless::TypeKeys("1a2,5-");
  Pump();
  CString text;
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "125");
  EXPECT_EQ(parent.chars, "a,-");
  struct Case {
    UINT ch;
    BOOL passes;
  };
  // The filter is also asked directly, without the keyboard. Character 8 is backspace, which has
  // to pass or typed digits could not be deleted; 0xE5 checks a code above 127.
  for (const Case& c : {Case{'7', TRUE}, Case{8, TRUE}, Case{' ', FALSE}, Case{'.', FALSE}, Case{'+', FALSE},
                        Case{0xE5, FALSE}}) {
    EXPECT_EQ(edit.IsToTransmit(c.ch), c.passes) << c.ch;
  }
}

TEST_F(SmallControls, TheInPlaceEditorGrowsWithItsTextUpToTheEdge) {
  parent.Open(300, 160);
  CWnd list;
  // A plain child window plays the list. It has no border, so its client width is the full 200
  // pixels that the edge check below counts from.
  list.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 9);
  CInPlaceEdit editor;
  ASSERT_TRUE(editor.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL, CRect(20, 10, 60, 30),
                            &list, CInPlaceEdit::kId));
  editor.SetItem(3, 2);
  editor.SetFocus();
  // Typing: the editor follows its text, from about 10 pixels for one
  // narrow character on.
  std::vector<int> widths;
  // The texts add up, since nothing clears the editor between rounds: it holds 1, then 10, then 40
  // characters when its width is taken.
  for (const char* text : {"i", "bcdefghij", "abcdefghijabcdefghijabcdefghij"}) {
    tv::headless::TypeKeys(text);
    Pump();
    CRect r;
    editor.GetWindowRect(&r);
    widths.push_back(r.Width());
  }
  EXPECT_GE(widths[0], 10);
  EXPECT_LE(widths[0], 14);
  EXPECT_LT(widths[0], widths[1]);
  EXPECT_LT(widths[1], widths[2]);
  // Near the list's right edge it stops resizing.
  tv::headless::TypeKeys(std::string(60, 'w'));
  Pump();
  CRect nearEdge;
  editor.GetWindowRect(&nearEdge);
  // GetWindowRect answers in screen coordinates. Converted to the list's client area, the right
  // side can be compared with the list's width: it must have reached at least 200 - 10 = 190.
  list.ScreenToClient(&nearEdge);
  EXPECT_GE(nearEdge.right, 200 - 10);
  // Five more wide letters would widen an editor that still followed its text, so an unchanged
  // rectangle shows that it has stopped.
  tv::headless::TypeKeys("wwwww");
  Pump();
  CRect after;
  editor.GetWindowRect(&after);
  list.ScreenToClient(&after);
  EXPECT_EQ(after, nearEdge) << "no more resizing near the edge";
  int item = 0, subItem = 0;
  editor.GetItem(item, subItem);
  EXPECT_EQ(item, 3);
  EXPECT_EQ(editor.GetSubItem(), 2);
}

TEST_F(SmallControls, TheInPlaceEditorReportsTheEndOfEditingWhenLeft) {
  parent.Open();
  CInPlaceEdit editor;
  ASSERT_TRUE(editor.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 100, 30), &parent, CInPlaceEdit::kId));
  CEdit other;
  other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 50, 100, 70), &parent, 2);
  editor.SetItem(4, 1);
  editor.SetFocus();
  editor.SetWindowText("ny");
  // Giving the focus to the other edit is what ends the editing: the editor hides and notifies its
  // parent. The item and subitem in that notification are the 4 and 1 set above.
  other.SetFocus();
  Pump();
  EXPECT_FALSE(editor.IsWindowVisible());
  ASSERT_EQ(parent.endEdits.size(), 1u);
  const NMLVDISPINFO& end = parent.endEdits[0];
  EXPECT_EQ(end.hdr.idFrom, 1000u);
  // The header names the parent as the sender, not the editor, so a receiver cannot tell from
  // hwndFrom which editor was left.
  EXPECT_EQ(end.hdr.hwndFrom, parent.m_hWnd);
  // -106 is LVN_ENDLABELEDITA, the code the parent's WindowProc filters on.
  EXPECT_EQ((int)end.hdr.code, -106);
  EXPECT_EQ(end.item.iItem, 4);
  EXPECT_EQ(end.item.iSubItem, 1);
}

TEST_F(SmallControls, TheColourAnswerReleasesTheBrushItReplaces) {
  parent.Open();
  CEditEx edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 140, 32), &parent, 3));
  edit.m_crBackColor = RGB(255, 255, 200);
  edit.m_crForeColor = RGB(0, 0, 160);
  CClientDC dc(&edit);
  // The colours are asked for directly rather than through a paint. One call does two things: it
  // sets the text and background colours in the device context and returns a brush of the
  // background colour.
  HBRUSH first = edit.AnswerColours(&dc);
  EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 200));
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 160));
  LOGBRUSH info{};
  ASSERT_EQ(::GetObject(first, sizeof info, &info), (int)sizeof info);
  EXPECT_EQ(info.lbColor, RGB(255, 255, 200));
  HBRUSH second = edit.AnswerColours(&dc);
  EXPECT_NE(first, second);
  // GetObject returns 0 for a handle that is no longer a GDI object. The first brush is therefore
  // valid only until the next call of AnswerColours, and a caller must not keep it.
  EXPECT_EQ(::GetObject(first, sizeof info, &info), 0) << "the first brush was released";
  // The current brush is asked of the class, without naming an edit, and it is the one returned
  // last.
  EXPECT_EQ(CEditEx::CurrentBrush(), second);
  edit.SetWindowText("Farget");
  SavePng(parent.m_hWnd, "edit-ex");
}

TEST_F(SmallControls, TextBoxAndBitmapStaticsPaint) {
  parent.Open(260, 120);
  CStaticEx box;
  box.Create("Tips", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 34), &parent, 11);
  box.SetForeColor(RGB(255, 255, 255));
  box.SetBackColor(RGB(0, 0, 128));
  CStaticPicture picture;
  picture.SetBitmapID(26422);
  picture.Create("", WS_CHILD | WS_VISIBLE, CRect(130, 10, 150, 30), &parent, 12);
  CTransparentBmpStatic transparent(26420, RGB(255, 255, 255));
  transparent.Create("", WS_CHILD | WS_VISIBLE, CRect(170, 10, 202, 42), &parent, 13);
  box.Invalidate();
  const std::string png = SavePng(parent.m_hWnd, "small-statics");
  CClientDC dc(&parent);
  CPoint inBox(12, 20), inFace(138, 18), tick(170 + 2 * 6, 10 + 2 * 9), behindTick(170 + 2, 10 + 2);
  box.MapWindowPoints(&parent, &inBox, 0);
  EXPECT_EQ(dc.GetPixel(20, 22), RGB(0, 0, 128)) << "the box's background";
  // The point (137, 17) lies 7 pixels right of and 7 below the corner of the picture control at
  // (130, 10).
  EXPECT_EQ(dc.GetPixel(137, 17), RGB(255, 220, 0)) << "the face drawn unscaled";
  EXPECT_EQ(dc.GetPixel(170 + 9, 10 + 17), RGB(0, 0, 0)) << "the tick, stretched";
  // The point behindTick is (172, 12), two pixels inside the corner of the 32 by 32 control.
  EXPECT_EQ(dc.GetPixel(behindTick.x, behindTick.y), RGB(255, 255, 255)) << "the parent shows through";
}

}  // namespace
