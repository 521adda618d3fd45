// The attribute tool in the running planner, worked by the menu command,
// the mouse and Escape as a user works it: the title block's fields found
// under the pointer and edited in the attribute dialog, the error message
// over empty worksheet, and the fields collected again when the worksheet's
// list is rebuilt. With it, the worksheet tools' cursors: each one loads
// from the program's resources and the tools show them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CommandState.h"
#include "PlannerApp.h"
#include "WorksheetInput.h"
#include "controls/DialogDriver.h"
#include "document/TovrenDoc.h"
#include "gdi/GdiSupport.h"
#include "layout/TovrenLayout.h"
#include "symbols/Attribut.h"
#include "symbols/SymbolWorksheet.h"
#include "testsupport/ReviewCopy.h"
#include "view/TovrenCurseurAttribut.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenCursorSelect.h"
#include "view/TovrenToolState.h"
#include "view/TovrenView.h"

namespace plannertest::attributetool {

using worksheet::ClientImage;

constexpr int kAttributeEdit = 1140;
constexpr const char* kInvalidPoint = "Punkt ugyldig!";

// Whether the attribute dialog opened, and the text it opened with.
struct DialogAnswer {
  std::string shown;
  bool ran = false;
};

class AttributeTool : public worksheet::CWorksheetTest {
 protected:
  void SetUp() override {
    CWorksheetTest::SetUp();
    if (HasFatalFailure()) return;
    // A designer already written, so that the field has a text to click.
    Sheet()->SetAttributeText("DESIGNER", "Kari");
    Repaint();
  }

  CSymbolWorksheet* Sheet() const { return doc_->GetLayout()->GetRoot(); }
  CAttribut* Field(const char* name) const {
    CAttributList& list = Sheet()->GetAttributes();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      CAttribut* attribute = list.GetNext(pos);
      if (attribute->GetName() == name) return attribute;
    }
    return nullptr;
  }
  // The menu command, as choosing the item sends it.
  void Command() {
    app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_TOVREN_ATTRIBUTE_TOOL);
    Pump();
  }
  CTovrenCurseurAttribut* Tool() const {
    return dynamic_cast<CTovrenCurseurAttribut*>(view_->GetCurentCursor());
  }
  // A logical point of the view (the page's units) on the screen.
  CPoint ScreenOfLogical(CPoint logical) const {
    view_->GetViewContext().L2D(&logical);
    view_->ClientToScreen(&logical);
    return logical;
  }
  // Where a screen point lands in the view's logical units.
  CPoint LogicalOf(CPoint screen) const {
    view_->ScreenToClient(&screen);
    view_->GetViewContext().D2L(&screen);
    return screen;
  }
  CPoint FieldPoint(const char* name) const { return ScreenOfLogical(Field(name)->GetRect().CenterPoint()); }
  // A point of the empty worksheet: below the board, above the title
  // block (the worksheet's y grows upwards).
  CPoint EmptyPoint() const {
    const CRect board = BoardOnSheet();
    return Screen(CPoint(board.CenterPoint().x, board.top - 200));
  }
  void PressEscape() {
    view_->SetFocus();
    tv::headless::PressKey(VK_ESCAPE);
    tv::headless::ReleaseKey(VK_ESCAPE);
    Pump();
  }
  // The next attribute dialog: what it shows, then the text typed and OK
  // (or Cancel, typing nothing). The answer is shared with the action, which
  // may run later or never.
  static std::shared_ptr<DialogAnswer> AnswerWith(const std::string& typed, INT_PTR end = IDOK) {
    auto answer = std::make_shared<DialogAnswer>();
    tv::QueueDialogAction("Endre atributt", [answer, typed, end](HWND dialog) {
      char text[256] = {};
      ::GetDlgItemText(dialog, kAttributeEdit, text, sizeof text);
      answer->shown = text;
      answer->ran = true;
      if (end != IDOK) {
        tv::EndDialogWith(dialog, end);
        return;
      }
      tv::SetControlText(dialog, kAttributeEdit, typed);
      tv::PressDialogKey(VK_RETURN);
    });
    return answer;
  }
  // A click on a field with the dialog's answer queued.
  std::shared_ptr<DialogAnswer> ClickAnswering(CPoint at, const std::string& typed, INT_PTR end = IDOK) {
    auto answer = AnswerWith(typed, end);
    Click(at);
    return answer;
  }
  static int DialogsCaptioned(const char* caption) {
    int count = 0;
    for (const tv::ShownDialog& d : tv::ShownDialogs()) count += d.caption == caption;
    return count;
  }
  static int BoxesSaying(const char* text) {
    int count = 0;
    for (const tv::ShownMessageBox& box : tv::ShownMessageBoxes()) count += box.text == text;
    return count;
  }
  // A right click, which the tool ignores: the next left press is then not
  // taken for the second half of a double click.
  static void RightClick(CPoint screen) {
    Press(screen, VK_RBUTTON);
    Release(screen, VK_RBUTTON);
  }
  // The tool on by its command and the pointer over a field; the field's
  // screen point.
  CPoint ToolOverField(const char* name) {
    Command();
    const CPoint at = FieldPoint(name);
    EnterAt(at);
    return at;
  }
  // The pointer over a point and the view holding the mouse focus.
  void EnterAt(CPoint screen) {
    MoveTo(screen);
    app_.GiveMouseFocus(view_->m_hWnd);
    Pump();
  }
};

TEST_F(AttributeTool, TheCommandTurnsItOnWithACheckMarkAndOffAgain) {
  EXPECT_EQ(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_ATTRIBUTE_TOOL).enabled, TRUE);
  EXPECT_EQ(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_ATTRIBUTE_TOOL).checked, 0);
  Command();
  ASSERT_NE(Tool(), nullptr);
  EXPECT_EQ(view_->GetCursorCount(), 2);
  EXPECT_EQ(view_->GetAttributeTool(), Tool());
  EXPECT_EQ(Tool()->GetCommand(), UINT{ID_TOVREN_ATTRIBUTE_TOOL});
  EXPECT_EQ(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_ATTRIBUTE_TOOL).checked, 1);
  // The editable fields of the sheet, with their page model: not the
  // revision, which the library keeps.
  EXPECT_EQ(std::string(Tool()->GetPageModel()), std::string(doc_->GetLayout()->GetPageModel()));
  std::vector<std::string> names;
  for (INT_PTR i = 0; i < Tool()->GetCollected().GetSize(); ++i)
    names.emplace_back(static_cast<CAttribut*>(Tool()->GetCollected()[i])->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"PROJNAME", "DESIGNER", "DATE"}));
  Command();
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(view_->GetAttributeTool(), nullptr);
  EXPECT_EQ(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_ATTRIBUTE_TOOL).checked, 0);
}

TEST_F(AttributeTool, EscapeEndsItAndTheNextCommandStartsANewOne) {
  Command();
  EnterAt(EmptyPoint());
  PressEscape();
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(view_->GetAttributeTool(), nullptr);
  EXPECT_EQ(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_ATTRIBUTE_TOOL).checked, 0);
  Command();
  EXPECT_NE(Tool(), nullptr);
  EXPECT_EQ(view_->GetCursorCount(), 2);
}

// A reset of the tool stack takes the tool away without its command.
TEST_F(AttributeTool, AToolTakenOffTheStackIsNoLongerActive) {
  Command();
  view_->ResetCursor(0);
  EXPECT_EQ(view_->GetAttributeTool(), nullptr);
  EXPECT_EQ(CommandStateOf(app_.GetMainFrame(), ID_TOVREN_ATTRIBUTE_TOOL).checked, 0);
  Command();
  EXPECT_NE(Tool(), nullptr);
}

// The command takes off only the attribute tool itself: a drag waiting
// above it would lose its symbols.
TEST_F(AttributeTool, TheCommandLeavesADragAboveItAlone) {
  Command();
  CPtrList none;
  auto* drag = new CTovrenCursorDrag(static_cast<UINT>(-1), nullptr, none, 0, 0, 0, 0);
  view_->AddCursor(drag);
  Command();
  EXPECT_EQ(view_->GetCurentCursor(), drag);
  EXPECT_NE(view_->GetAttributeTool(), nullptr);
  view_->PopCursor();
  Command();
  EXPECT_EQ(view_->GetCursorCount(), 1);
}

TEST_F(AttributeTool, AClickOnAFieldEditsItAndThePictureShowsIt) {
  const CPoint at = ToolOverField("DESIGNER");
  EXPECT_EQ(Tool()->GetCurrentAttribute(), Field("DESIGNER"));
  const std::vector<std::uint32_t> before = ClientImage(view_);
  tvtest::KeepForReview(SavePng(app_.GetMainFrame(), "attribute_before.png"));
  const auto answer = ClickAnswering(at, "Ola Nordmann");
  ASSERT_TRUE(answer->ran);
  EXPECT_EQ(answer->shown, "Kari");
  EXPECT_EQ(std::string(Field("DESIGNER")->GetUserText()), "Ola Nordmann");
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_EQ(BoxesSaying(kInvalidPoint), 0);
  EXPECT_NE(Tool(), nullptr);  // the tool stays
  // The rectangle follows the longer text: it holds the new one's end.
  const CRect rect = Field("DESIGNER")->GetRect();
  EXPECT_EQ(rect, Sheet()->ComputeAttributeRect(Tool()->GetPageModel(), "DESIGNER", "Ola Nordmann", 1.0f, {0, 0}));
  EXPECT_GT(rect.Width(), Sheet()->ComputeAttributeRect(Tool()->GetPageModel(), "DESIGNER", "Kari", 1.0f, {0, 0}).Width());
  view_->UpdateWindow();
  EXPECT_NE(ClientImage(view_), before);
  tvtest::KeepForReview(SavePng(app_.GetMainFrame(), "attribute_edited.png"));
}

TEST_F(AttributeTool, AFieldWithoutValueOpensWithItsDefaultTextAndCancelKeepsIt) {
  Field("DATE")->SetDefaultText("2026-12-16");
  Command();  // collects: the rectangle of the default text
  const CPoint at = FieldPoint("DATE");
  EnterAt(at);
  const auto answer = ClickAnswering(at, "", IDCANCEL);
  EXPECT_EQ(answer->shown, "2026-12-16");
  EXPECT_TRUE(Field("DATE")->GetUserText().IsEmpty());
}

// An empty text is stored as five spaces: the field keeps a rectangle that
// a later click finds.
TEST_F(AttributeTool, AnEmptyTextStoresFiveSpacesAndStaysClickable) {
  const CPoint at = ToolOverField("DESIGNER");
  const auto first = ClickAnswering(at, "");
  ASSERT_TRUE(first->ran);
  EXPECT_EQ(std::string(Field("DESIGNER")->GetUserText()), "     ");
  const CRect rect = Field("DESIGNER")->GetRect();
  EXPECT_GT(rect.Width(), 0);
  // Away and back onto what is left of the field.
  EnterAt(EmptyPoint());
  RightClick(EmptyPoint());
  const CPoint again = ScreenOfLogical(rect.CenterPoint());
  const auto second = ClickAnswering(again, "Per");
  ASSERT_TRUE(second->ran);
  EXPECT_EQ(second->shown, "     ");
  EXPECT_EQ(std::string(Field("DESIGNER")->GetUserText()), "Per");
}

TEST_F(AttributeTool, AClickOnEmptyWorksheetSaysTheErrorAndOpensNothing) {
  Command();
  const CPoint at = EmptyPoint();
  EnterAt(at);
  tv::QueueMessageBoxAnswer(kInvalidPoint, IDOK);
  Click(at);
  ASSERT_EQ(BoxesSaying(kInvalidPoint), 1);
  for (const tv::ShownMessageBox& box : tv::ShownMessageBoxes()) {
    if (box.text == kInvalidPoint) {
      EXPECT_NE(box.type & MB_ICONEXCLAMATION, 0u);
    }
  }
  EXPECT_EQ(DialogsCaptioned("Endre atributt"), 0);
  EXPECT_EQ(Tool()->GetCurrentAttribute(), nullptr);
  EXPECT_NE(Tool(), nullptr);
}

// Within 4 units of the previous point the field found there is used
// again, without a search: a rectangle moved away from under it still
// answers. From 5 units on the tool searches, and finds nothing there.
TEST_F(AttributeTool, TwiceWithin4UnitsReusesTheFieldFoundFirst) {
  const CPoint at = ToolOverField("DESIGNER");
  CAttribut* designer = Field("DESIGNER");
  const CRect rect = designer->GetRect();
  const CPoint logical = LogicalOf(at);
  const struct {
    CPoint offset;
    BOOL reused;
  } cases[] = {{{0, 0}, TRUE}, {{4, -4}, TRUE}, {{-4, 4}, TRUE}, {{5, 0}, FALSE}, {{0, -5}, FALSE}};
  for (const auto& c : cases) {
    // Found by a search at the first point, then moved away.
    designer->SetRect(rect);
    CTovrenToolState::Get().attributePrevious = CPoint(-1000, -1000);
    CPoint first = logical;
    ASSERT_TRUE(Tool()->ValidatePoint(&first));
    ASSERT_EQ(CTovrenToolState::Get().attributePrevious, logical);
    designer->SetRect(CRect(0, 1, 1, 0));
    CPoint second = logical + c.offset;
    EXPECT_EQ(Tool()->ValidatePoint(&second), c.reused) << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(Tool()->GetCurrentAttribute(), c.reused ? designer : nullptr);
  }
  // By the mouse: a second click on the same place edits the same field,
  // though its rectangle is no longer there.
  designer->SetRect(rect);
  EnterAt(EmptyPoint());
  EnterAt(at);
  const auto first = ClickAnswering(at, "Kari");
  designer->SetRect(CRect(0, 1, 1, 0));
  RightClick(at);
  const auto second = ClickAnswering(at, "Per");
  EXPECT_TRUE(first->ran);
  EXPECT_TRUE(second->ran);
  EXPECT_EQ(second->shown, "Kari");
  EXPECT_EQ(std::string(designer->GetUserText()), "Per");
}

// The previous point is the program's: a new tool clicking where the last
// one found a field finds it too, instead of saying the point is invalid.
TEST_F(AttributeTool, ANewToolOnThePreviousPointSearchesAgain) {
  const CPoint at = ToolOverField("DESIGNER");
  const auto first = ClickAnswering(at, "Kari");
  ASSERT_TRUE(first->ran);
  PressEscape();
  ASSERT_EQ(view_->GetAttributeTool(), nullptr);
  Command();
  ASSERT_EQ(Tool()->GetCurrentAttribute(), nullptr);
  EXPECT_EQ(CTovrenToolState::Get().attributePrevious, LogicalOf(at));
  const auto second = AnswerWith("Ola");
  tv::QueueMessageBoxAnswer(kInvalidPoint, IDOK);
  RightClick(at);  // the pointer stays where the last tool searched
  Click(at);
  EXPECT_TRUE(second->ran);
  EXPECT_EQ(BoxesSaying(kInvalidPoint), 0);
  EXPECT_EQ(std::string(Field("DESIGNER")->GetUserText()), "Ola");
}

// Every field the tool holds belongs to the worksheet's list as it is now.
::testing::AssertionResult HoldsOnlyLiveFields(CTovrenCurseurAttribut* tool, CSymbolWorksheet* sheet) {
  CAttributList& list = sheet->GetAttributes();
  int editable = 0;
  for (POSITION pos = list.GetHeadPosition(); pos;) editable += list.GetNext(pos)->IsEditable();
  const CPtrArray& held = tool->GetCollected();
  if (held.GetSize() != editable)
    return ::testing::AssertionFailure() << held.GetSize() << " fields held, " << editable << " editable";
  for (INT_PTR i = 0; i < held.GetSize(); ++i) {
    bool live = false;
    for (POSITION pos = list.GetHeadPosition(); pos && !live;) live = list.GetNext(pos) == held[i];
    if (!live) return ::testing::AssertionFailure() << "field " << i << " is not in the list";
  }
  return ::testing::AssertionSuccess();
}

// The page change rebuilds the list (the fields are made anew) and updates
// the views: the tool collects again, with the new page model, and a
// click where it found a field before searches the new list.
TEST_F(AttributeTool, APageChangeWhileActiveCollectsTheNewFields) {
  ToolOverField("DESIGNER");
  ASSERT_NE(Tool()->GetCurrentAttribute(), nullptr);
  const long oldNumber = Field("DESIGNER")->GetNumber();
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_TOVREN_PORTRAIT);  // "Portrett"
  Pump();
  ASSERT_EQ(std::string(doc_->GetLayout()->GetPageModel()), CTovrenLayout::kPortrait);
  EXPECT_GT(Field("DESIGNER")->GetNumber(), oldNumber);  // a new attribute
  EXPECT_EQ(std::string(Tool()->GetPageModel()), CTovrenLayout::kPortrait);
  EXPECT_EQ(Tool()->GetCurrentAttribute(), nullptr);
  EXPECT_TRUE(HoldsOnlyLiveFields(Tool(), Sheet()));
  EXPECT_EQ(std::string(Field("DESIGNER")->GetUserText()), "Kari");  // kept through the rebuild
  const CPoint now = FieldPoint("DESIGNER");
  EnterAt(now);
  const auto answer = ClickAnswering(now, "Portrett");
  ASSERT_TRUE(answer->ran);
  EXPECT_EQ(std::string(Field("DESIGNER")->GetUserText()), "Portrett");
  tvtest::KeepForReview(SavePng(app_.GetMainFrame(), "attribute_portrait.png"));
}

// A new worksheet in the document (a new project made in it) replaces the
// whole list; its update has the tool collect the new one.
TEST_F(AttributeTool, ANewWorksheetWhileActiveCollectsItsFields) {
  Command();
  EnterAt(FieldPoint("DESIGNER"));
  ASSERT_NE(Tool()->GetCurrentAttribute(), nullptr);
  ASSERT_TRUE(doc_->NewProject("Tavle W", doc_->GetFamilyId(), 0));
  Pump();
  EXPECT_EQ(Tool()->GetCurrentAttribute(), nullptr);
  EXPECT_TRUE(HoldsOnlyLiveFields(Tool(), Sheet()));
  // The root replaced without any update: the tool notices at its next point.
  auto* replacement = new CSymbolWorksheet(doc_->GetLayout()->GetPageModel(), "Arbeidsblad", "");
  replacement->SetAttributeText("DESIGNER", "Liv");
  doc_->GetLayout()->SetRoot(replacement);
  const CPoint at = FieldPoint("DESIGNER");
  CPoint logical = LogicalOf(at);
  EXPECT_TRUE(Tool()->ValidatePoint(&logical));
  EXPECT_TRUE(HoldsOnlyLiveFields(Tool(), Sheet()));
  EXPECT_EQ(Tool()->GetCurrentAttribute(), Field("DESIGNER"));
}

// ---- The tools' cursors ----

// A cursor's picture: hot spot and colour and mask bits.
struct CursorPicture {
  int xHot = -1, yHot = -1;
  std::vector<std::uint8_t> color, mask;
  bool operator==(const CursorPicture&) const = default;
};

std::vector<std::uint8_t> BitsOf(HBITMAP bitmap) {
  BITMAP info{};
  ::GetObject(bitmap, sizeof info, &info);
  std::vector<std::uint8_t> bits(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
  ::GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
  ::DeleteObject(bitmap);
  return bits;
}

CursorPicture PictureOf(HCURSOR cursor) {
  CursorPicture picture;
  ICONINFO info{};
  if (!cursor || !::GetIconInfo(cursor, &info)) return picture;
  picture.xHot = static_cast<int>(info.xHotspot);
  picture.yHot = static_cast<int>(info.yHotspot);
  if (info.hbmColor) picture.color = BitsOf(info.hbmColor);
  if (info.hbmMask) picture.mask = BitsOf(info.hbmMask);
  return picture;
}

CursorPicture ProgramCursor(UINT id) {
  const HCURSOR cursor = AfxGetApp()->LoadCursor(id);
  CursorPicture picture = PictureOf(cursor);
  if (cursor) ::DestroyCursor(cursor);
  return picture;
}

using ToolCursors = AttributeTool;

TEST_F(ToolCursors, EachOneLoadsFromTheProgramsResources) {
  const struct {
    UINT id;
    POINT hotspot;
  } cursors[] = {{IDC_TOVREN_CURSOR_DRAG, {2, 0}},
                 {IDC_TOVREN_CURSOR_PLACE_INVALID, {15, 15}},
                 {IDC_TOVREN_CURSOR_PLACE_VALID, {15, 15}},
                 {IDC_TOVREN_CURSOR_MOVE, {15, 15}},
                 {IDC_TOVREN_CURSOR_ATTRIBUTE, {2, 0}}};
  std::vector<CursorPicture> seen;
  const HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(IDC_TOVREN_CURSOR_DRAG), RT_GROUP_CURSOR);
  ASSERT_NE(module, nullptr);
  // A strip of the five for a person to look at.
  CClientDC screen(view_);
  CDC strip;
  strip.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, 5 * 40, 40);
  CBitmap* old = strip.SelectObject(&bitmap);
  strip.FillSolidRect(0, 0, 5 * 40, 40, RGB(255, 255, 224));
  int x = 4;
  for (const auto& c : cursors) {
    const HCURSOR cursor = ::LoadCursor(module, MAKEINTRESOURCE(c.id));
    ASSERT_NE(cursor, nullptr) << c.id;
    strip.DrawIcon(x, 4, cursor);
    x += 40;
    ::DestroyCursor(cursor);
    const CursorPicture picture = ProgramCursor(c.id);
    EXPECT_EQ(picture.xHot, c.hotspot.x) << c.id;
    EXPECT_EQ(picture.yHot, c.hotspot.y) << c.id;
    EXPECT_FALSE(picture.color.empty()) << c.id;
    for (const CursorPicture& other : seen) EXPECT_FALSE(picture == other) << c.id << " looks like another";
    seen.push_back(picture);
  }
  strip.SelectObject(old);
  const std::string path = tvtest::Folder("png") + "/tool_cursors.png";
  EXPECT_TRUE(tv::SaveBitmapPng(static_cast<HBITMAP>(bitmap.m_hObject), path));
  tvtest::KeepForReview(path);
}

TEST_F(ToolCursors, TheAttributeToolShowsItsCursorOverAFieldAndTheInvalidOneElsewhere) {
  Command();
  EnterAt(FieldPoint("DESIGNER"));
  EXPECT_EQ(PictureOf(::GetCursor()), ProgramCursor(IDC_TOVREN_CURSOR_ATTRIBUTE));
  EnterAt(EmptyPoint());
  EXPECT_FALSE(PictureOf(::GetCursor()) == ProgramCursor(IDC_TOVREN_CURSOR_ATTRIBUTE));
}

TEST_F(ToolCursors, TheSelectionToolShowsTheMoveCursorOverTheSelection) {
  doc_->GetLayout()->SelectSymbol(board_, 0);
  EnterAt(Screen(BoardOnSheet().CenterPoint()));
  EXPECT_EQ(PictureOf(::GetCursor()), ProgramCursor(IDC_TOVREN_CURSOR_MOVE));
  EnterAt(EmptyPoint());
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
}

// A drag tool that shows the cursor it holds.
class CDragProbe : public CTovrenCursorDrag {
 public:
  using CTovrenCursorDrag::CTovrenCursorDrag;
  HCURSOR Held() const { return m_hCursor; }
};

// The drag tool's own cursor (27020) goes with the tool, though it shows
// the place cursors while it lives.
TEST_F(ToolCursors, ADragToolDestroysItsOwnCursorWithIt) {
  CPtrList none;
  auto* drag = new CDragProbe(static_cast<UINT>(-1), nullptr, none, 0, 0, 0, 0);
  const HCURSOR own = drag->Held();
  ASSERT_EQ(PictureOf(own), ProgramCursor(IDC_TOVREN_CURSOR_DRAG));
  view_->AddCursor(drag);
  EXPECT_NE(drag->Held(), own);  // a place cursor now
  view_->PopCursor();
  ICONINFO info{};
  EXPECT_FALSE(::GetIconInfo(own, &info));
}

// The drag tool: the valid cursor while the board has a place, the
// invalid one beyond the edit zone.
TEST_F(ToolCursors, TheDragToolShowsWhetherThePlaceIsValid) {
  const CPoint press = Screen(BoardOnSheet().CenterPoint());
  EnterAt(press);
  const CPoint origin = board_->GetPosition();
  doc_->GetLayout()->SelectSymbol(board_, 0);
  doc_->GetLayout()->TakeSelection();
  CPtrList symbols;
  symbols.AddTail(board_);
  const CPoint pointer = SheetAt(press);
  const CPoint grab = pointer - CSize(origin);
  auto* drag = new CTovrenCursorDrag(static_cast<UINT>(-1), board_, symbols, grab.x, grab.y, pointer.x, pointer.y);
  view_->AddCursor(drag);
  MoveTo(press + CPoint(10, 0));
  ASSERT_TRUE(drag->IsPlaceValid());
  EXPECT_EQ(PictureOf(::GetCursor()), ProgramCursor(IDC_TOVREN_CURSOR_PLACE_VALID));
  CRect client;
  view_->GetClientRect(&client);
  CPoint far(client.right - 4, client.top + 4);
  view_->ClientToScreen(&far);
  MoveTo(far);
  ASSERT_FALSE(drag->IsPlaceValid());
  EXPECT_EQ(PictureOf(::GetCursor()), ProgramCursor(IDC_TOVREN_CURSOR_PLACE_INVALID));
  // Put back as a cancel would, so the tree owns the board again.
  view_->PopCursor();
  doc_->GetLayout()->AddSymbol(doc_->GetLayout()->GetRoot(), board_, origin.x, origin.y);
}

}  // namespace plannertest::attributetool
