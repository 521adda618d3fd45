// The dialog base: its edit, combo box and list box children get the
// dialog's font at normal weight; the others keep the dialog's own.
#include "display/Headless.h"
#include "gdi/GdiSupport.h"
#include "ostrel/DlgSubFont.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>


namespace {

// The first template gives its dialog a bold font, so the normal-weight copy can be told from it;
// the second names no font.
constexpr UINT kBoldTemplate = 27300;
constexpr UINT kPlainTemplate = 27301;

// Exposes the font the base class made and counts the calls of SubclassFont, while still letting
// the base do its work.
class Probe : public CDlgSubFont {
 public:
  using CDlgSubFont::CDlgSubFont;
  CFont* Font() const { return m_pFont; }
  int subclassed = 0;
  void SubclassFont() override {
    ++subclassed;
    CDlgSubFont::SubclassFont();
  }
};

HFONT FontOf(HWND window) { return reinterpret_cast<HFONT>(SendMessage(window, WM_GETFONT, 0, 0)); }

LONG WeightOf(HFONT font) {
  // Zeroed first, so a failed GetObject yields weight 0, which matches neither FW_BOLD nor
  // FW_NORMAL.
  LOGFONT description{};
  GetObject(font, sizeof description, &description);
  return description.lfWeight;
}

void SavePng(HWND window, const std::string& name) {
  const std::string path = tvtest::Folder("pngs") + "/" + name + ".png";
  tv::headless::SaveWindowPng(window, path.c_str());
  tvtest::KeepForReview(path);
}

TEST(DlgSubFont, TextChildrenGetTheDialogsFontAtNormalWeight) {
  Probe dialog(kBoldTemplate);
  ASSERT_TRUE(dialog.Create(kBoldTemplate));
  EXPECT_EQ(dialog.subclassed, 1);
  const HFONT bold = FontOf(dialog.m_hWnd);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(WeightOf(bold), FW_BOLD);
  ASSERT_NE(dialog.Font(), nullptr);
  const HFONT normal = static_cast<HFONT>(dialog.Font()->GetSafeHandle());
  EXPECT_EQ(WeightOf(normal), FW_NORMAL);
  LOGFONT boldDescription{}, normalDescription{};
  GetObject(bold, sizeof boldDescription, &boldDescription);
  GetObject(normal, sizeof normalDescription, &normalDescription);
  // The copy may differ from the dialog's font in weight, but must keep its face and height.
  EXPECT_STREQ(normalDescription.lfFaceName, boldDescription.lfFaceName);
  EXPECT_EQ(normalDescription.lfHeight, boldDescription.lfHeight);

  struct Child {
    int id;
    HFONT expected;
  };
  // Handles are compared, not descriptions: the edit 102, combo box 103 and list box 104 must
  // share the one font the dialog made, while 101 and 105 keep the bold one.
  for (const Child& child : {Child{101, bold}, Child{102, normal}, Child{103, normal}, Child{104, normal},
                             Child{105, bold}}) {
    EXPECT_EQ(FontOf(GetDlgItem(dialog.m_hWnd, child.id)), child.expected) << child.id;
  }
  SetDlgItemText(dialog.m_hWnd, 102, "Normal vekt");
  SendDlgItemMessage(dialog.m_hWnd, 103, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Kombinert"));
  SendDlgItemMessage(dialog.m_hWnd, 103, CB_SETCURSEL, 0, 0);
  SendDlgItemMessage(dialog.m_hWnd, 104, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Liste"));
  SavePng(dialog.m_hWnd, "dialog-subfont");

  // Asking by id gives the normal font even to a child that the automatic pass left bold.
  dialog.SubFontCtrl(101);
  EXPECT_EQ(FontOf(GetDlgItem(dialog.m_hWnd, 101)), normal);
  // The cast selects the overload that takes a window. A null window, like an unknown id, must be
  // ignored.
  dialog.SubFontCtrl(static_cast<CWnd*>(nullptr));
  dialog.SubFontCtrl(999u);  // no such child: nothing
  dialog.DestroyWindow();
}

TEST(DlgSubFont, TheDialogIsCentredOnItsOwner) {
  CWnd owner;
  // Placed at 300, 200 with a size of 500 by 400, the owner has its centre at 550, 400.
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Eier", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200, 500, 400,
                             nullptr, nullptr));
  Probe dialog(kBoldTemplate, &owner);
  ASSERT_TRUE(dialog.Create(kBoldTemplate, &owner));
  RECT frame, around;
  GetWindowRect(dialog.m_hWnd, &frame);
  GetWindowRect(owner.m_hWnd, &around);
  // Halving an odd sum drops a half, so the two centres may differ by one pixel.
  EXPECT_NEAR((frame.left + frame.right) / 2, (around.left + around.right) / 2, 1);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, (around.top + around.bottom) / 2, 1);
  dialog.DestroyWindow();
  owner.DestroyWindow();
}

TEST(DlgSubFont, ADialogWithoutAFontGivesNone) {
  Probe dialog(kPlainTemplate);
  ASSERT_TRUE(dialog.Create(kPlainTemplate));
  EXPECT_EQ(dialog.subclassed, 1);
  // Whether a template without a font still yields one depends on the system, so the test follows
  // whichever case it finds. SubclassFont must have been called in both.
  if (FontOf(dialog.m_hWnd) == nullptr) {
    EXPECT_EQ(dialog.Font(), nullptr);
    // Before a font is made, a child is given none.
    HWND edit = GetDlgItem(dialog.m_hWnd, 102);
    // With no font made, the call must leave the edit as it is.
    dialog.SubFontCtrl(102);
    EXPECT_EQ(FontOf(edit), nullptr);
  } else {
    // A system that gives every dialog a font: the copy is made all the same.
    EXPECT_NE(dialog.Font(), nullptr);
  }
  dialog.DestroyWindow();
}

}  // namespace
