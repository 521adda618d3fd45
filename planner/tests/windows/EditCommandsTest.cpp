// The worksheet's edit commands in the running planner, worked as a user
// works them: the edit keys of the project window, the menu commands, the
// mouse that carries pasted copies and new texts to their places, and the
// property dialogs answered as a user answers them. Results are read from
// the symbol tree, the selection, the internal clipboard and the used
// labels.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../../resources/TovrenIds.h"
#include "../PlannerTestSupport.h"
#include "DialogEntries.h"
#include "WorksheetInput.h"
#include "controls/CommonDialogDriver.h"
#include "controls/DialogDriver.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "ostrel/FormatText.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolText.h"
#include "symbols/SymbolWorksheet.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenToolState.h"
#include "view/TovrenView.h"
#include "win32/WinMessageBox.h"

namespace plannertest::editcommands {

constexpr const char* kAfterInsertion = "Denne operasjonen er mulig etter at produktet er innsatt";
constexpr const char* kNotDeletable = "En eller flere avmerkede symboler kan ikke slettes!";
constexpr int kTextEdit = 1079, kVertical = 1082, kFontButton = 3;
constexpr int kBusbarPrefix = 1086, kBusbarNumber = 1087, kKitPrefix = 1094, kKitNumber = 1095;
const std::string kTextKey = std::string(kUserKey) + "Texte\\";

std::vector<std::string> Strings(const CStringList& list) {
  std::vector<std::string> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.emplace_back(list.GetNext(pos));
  return out;
}

// The state an update handler gives a menu item.
class CProbe : public CCmdUI {
 public:
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
  int m_nEnabled = -1;
};

class EditCommands : public worksheet::CWorksheetTest {
 protected:
  // The devices go on the rails of two kits across the Zelvor board, one
  // at its foot, one above it (a modular device takes no cell of the
  // board's own grid). Their rails lie 1500 below their tops.
  void SetUp() override {
    worksheet::CWorksheetTest::SetUp();
    if (HasFatalFailure()) return;
    for (int top : {kFootKitTop, kUpperKitTop}) {
      auto* kit = new CSymbolParent("ZNSETT2", "ZN-SETT2", "Quenor", nullptr);
      kit->LoadFromLibrary();
      doc_->PlaceSymbol(static_cast<CSymbolParent*>(board_), kit, 0, top, 0);
      kits_.push_back(kit);
    }
  }

  // What holds the devices placed near the board's foot: the foot kit.
  CSymbolParent* Board() const { return kits_.front(); }
  static constexpr int kFootKitTop = 3000, kUpperKitTop = 6000;
  std::vector<CSymbolParent*> kits_;
  CTovrenLayout* Layout() const { return doc_->GetLayout(); }
  CObList& Clipboard() const { return doc_->GetLayout()->GetClipboard(); }

  // A device hung where the worksheet finds it a place near the point (the
  // board's top left corner plus the offset), as a drop hangs it.
  CSymbol* PlaceDevice(CSize offset, const char* reference = "Q60C10-1", const char* label = "") {
    auto* device = new CSymbolParent("QDISJ1M", reference, "Quenor", nullptr);
    device->LoadFromLibrary();
    const CPoint near = BoardOnSheet().TopLeft() + offset;
    CSymbolParent* parent = nullptr;
    POINT at{};
    EXPECT_TRUE(Layout()->GetRoot()->FindPlace(device, near.x, near.y, &parent, &at, 600) && parent);
    doc_->PlaceSymbol(parent, device, at.x, at.y, 0);
    if (*label) {
      device->SetLabel(label);
      doc_->GetUsedLabels().AddTail(label);
    }
    return device;
  }
  void Select(std::initializer_list<CSymbol*> symbols) {
    Layout()->ClearSelection();
    for (CSymbol* symbol : symbols) Layout()->SelectSymbol(symbol, 1);
  }
  // The devices on the kits' rails, the foot kit's first.
  std::vector<CSymbol*> OnBoard() const {
    std::vector<CSymbol*> out;
    for (CSymbolParent* kit : kits_)
      for (POSITION pos = kit->GetChildren().GetHeadPosition(); pos;) out.push_back(kit->GetChildren().GetNext(pos));
    return out;
  }

  // What the application's loop does with each message: its pre-translation
  // (the accelerators of the active project window) first.
  void PumpAsTheLoopDoes() {
    MSG msg;
    for (int i = 0; i < 1000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (app_.PreTranslateMessage(&msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
  // A key with the modifiers held, into the view.
  void Keys(std::initializer_list<UINT> held, UINT key) {
    view_->SetFocus();
    for (UINT vk : held) tv::headless::PressKey(vk);
    tv::headless::PressKey(key);
    tv::headless::ReleaseKey(key);
    for (auto it = std::rbegin(held); it != std::rend(held); ++it) tv::headless::ReleaseKey(*it);
    PumpAsTheLoopDoes();
  }
  // A menu command, as the frame's menu sends it.
  void Command(UINT id) {
    app_.GetMainFrame()->SendMessage(WM_COMMAND, id);
    PumpAsTheLoopDoes();
  }
  int Enabled(UINT id) {
    CProbe probe;
    probe.m_nID = id;
    view_->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe.m_nEnabled;
  }
  CTovrenCursorDrag* TopDrag() const { return dynamic_cast<CTovrenCursorDrag*>(view_->GetCurentCursor()); }
  // Carries what the top drag tool holds to the point and drops it there.
  void DropAt(CSize offset) {
    const CPoint at = Screen(BoardOnSheet().TopLeft() + offset);
    MoveTo(at + CPoint(3, 3));
    MoveTo(at);
    Click(at);
  }
};

// ---- Keys and update rules ----

TEST_F(EditCommands, TheEditKeysOfTheProjectWindowReachTheView) {
  CSymbol* a = PlaceDevice({400, 1000});
  CSymbol* b = PlaceDevice({1400, 1000});
  Enter(BoardOnSheet().CenterPoint());
  Keys({VK_CONTROL}, 'A');  // select all: the board, the root's one child
  EXPECT_EQ(Selection().GetCount(), 1);
  EXPECT_EQ(Selection().GetHead(), board_);

  struct Case {
    std::vector<UINT> held;
    UINT key;
  };
  for (const Case& copy : {Case{{VK_CONTROL}, 'C'}, Case{{VK_CONTROL}, VK_INSERT}}) {
    Layout()->EmptyClipboard();
    Select({a, b});
    Keys({copy.held[0]}, copy.key);
    ASSERT_EQ(Clipboard().GetCount(), 2) << copy.key;
    EXPECT_STREQ(static_cast<CSymbol*>(Clipboard().GetHead())->GetReferenceName(), "Q60C10-1");
  }
  for (const Case& paste : {Case{{VK_CONTROL}, 'V'}, Case{{VK_SHIFT}, VK_INSERT}}) {
    Keys({paste.held[0]}, paste.key);
    ASSERT_NE(TopDrag(), nullptr) << paste.key;
    EXPECT_EQ(TopDrag()->GetResults().GetCount(), 2);
    Keys({}, VK_ESCAPE);  // the copies are given up
    EXPECT_EQ(view_->GetCursorCount(), 1);
    EXPECT_EQ(OnBoard().size(), 2u);
  }
  Click(Screen(OnSheet(a).CenterPoint()));  // selected by the mouse
  ASSERT_EQ(Selection().GetCount(), 1);
  ASSERT_EQ(Selection().GetHead(), a);
  Keys({}, VK_DELETE);
  EXPECT_EQ(OnBoard(), std::vector<CSymbol*>{b});
  EXPECT_TRUE(Clipboard().IsEmpty());  // all deleted: the clipboard goes too
  Select({b});
  Keys({VK_CONTROL}, 'C');
  Layout()->ClearSelection();
  Keys({VK_SHIFT}, VK_DELETE);  // disabled without a selection: the clipboard stays
  Keys({}, VK_DELETE);
  EXPECT_EQ(Clipboard().GetCount(), 1);
  Select({b});
  Keys({VK_SHIFT}, VK_DELETE);  // cut
  EXPECT_TRUE(OnBoard().empty());
  EXPECT_TRUE(Clipboard().IsEmpty());  // copied, then emptied by the delete
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

TEST_F(EditCommands, UpdateRulesFollowTheSelectionAndTheClipboard) {
  CSymbol* device = PlaceDevice({400, 1000});
  const UINT selectionCommands[] = {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_CLEAR};
  const UINT clipboardCommands[] = {ID_EDIT_PASTE, ID_TOVREN_PASTE_STEPWISE};
  struct Case {
    std::vector<CSymbol*> selected;
    bool bClipboard;
    int nSelection, nClipboard, nProperties;
  };
  const Case cases[] = {{{}, false, 0, 0, 0},
                        {{device}, false, 1, 0, 1},
                        {{device}, true, 1, 1, 1},
                        {{}, true, 0, 1, 0},
                        {{board_}, false, 1, 0, 0},  // a board has no properties
                        {{device, board_}, false, 1, 0, 0}};
  for (const Case& c : cases) {
    Layout()->ClearSelection();
    for (CSymbol* symbol : c.selected) Layout()->AddToSelection(symbol);
    Layout()->EmptyClipboard();
    if (c.bClipboard) {
      Select({device});
      view_->SendMessage(WM_COMMAND, ID_EDIT_COPY);
      Layout()->ClearSelection();
      for (CSymbol* symbol : c.selected) Layout()->AddToSelection(symbol);
    }
    const auto where = ::testing::Message() << c.selected.size() << " selected, clipboard " << c.bClipboard;
    for (UINT id : selectionCommands) EXPECT_EQ(Enabled(id), c.nSelection) << where << " " << id;
    for (UINT id : clipboardCommands) EXPECT_EQ(Enabled(id), c.nClipboard) << where << " " << id;
    EXPECT_EQ(Enabled(ID_TOVREN_PROPERTIES), c.nProperties) << where;
    EXPECT_EQ(Enabled(ID_EDIT_SELECT_ALL), 1) << where;
  }
}

// ---- Copy, delete, paste ----

// The copies keep their worksheet places, but not their originals' parent:
// the rail may go while the clipboard still holds them.
TEST_F(EditCommands, ACopyIsASymbolOfItsOwnWhereItsOriginalWas) {
  CSymbol* device = PlaceDevice({400, 1000}, "Q60C10-1", "Q1");
  POINT origin{};
  device->LocalToAbsolute(&origin, 0, 0);
  Select({device});
  Command(ID_EDIT_COPY);
  ASSERT_EQ(Clipboard().GetCount(), 1);
  auto* copy = static_cast<CSymbol*>(Clipboard().GetHead());
  EXPECT_NE(copy, device);
  EXPECT_EQ(copy->GetParent(), nullptr);
  EXPECT_EQ(copy->GetPosition(), CPoint(origin));
  EXPECT_STREQ(copy->GetLabel(), "");  // a copy is a new device, without marking
  EXPECT_EQ(Selection().GetHead(), device);
}

// The board goes while a locked text keeps the clipboard: the copy taken
// from the board still pastes, measured from where its original was.
TEST_F(EditCommands, ACopyOutlivesTheBoardItsOriginalHungOn) {
  CSymbol* device = PlaceDevice({400, 1000});
  POINT origin{};
  device->LocalToAbsolute(&origin, 0, 0);
  const CPoint centre = BoardOnSheet().CenterPoint();
  auto* note = new CSymbolText(new CFormatText(0, 30, "Arial", 0, 0xFFFFFF, 73, "Fast", 0, nullptr, nullptr));
  Layout()->AddSymbol(Layout()->GetRoot(), note, 2000, 1500);
  note->SetLocked(true);
  Select({device});
  Command(ID_EDIT_COPY);
  Select({board_, note});
  Command(ID_EDIT_CLEAR);
  EXPECT_EQ(BoxesWith(kNotDeletable), 1);
  ASSERT_EQ(Layout()->GetRoot()->GetChildren().GetCount(), 1);
  ASSERT_EQ(Clipboard().GetCount(), 1);
  EXPECT_EQ(static_cast<CSymbol*>(Clipboard().GetHead())->GetPosition(), CPoint(origin));
  Enter(centre);
  Command(ID_EDIT_PASTE);
  ASSERT_NE(TopDrag(), nullptr);
  EXPECT_STREQ(TopDrag()->GetLeader()->GetReferenceName(), "Q60C10-1");
  Keys({}, VK_ESCAPE);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(Layout()->GetRoot()->GetChildren().GetCount(), 1);
}

TEST_F(EditCommands, CopyWhileAProductIsUnderThePointerIsRefusedAndKeepsTheClipboard) {
  CSymbol* a = PlaceDevice({400, 1000});
  CSymbol* b = PlaceDevice({1400, 1000});
  Select({a});
  Command(ID_EDIT_COPY);
  CObject* kept = Clipboard().GetHead();
  Enter(BoardOnSheet().CenterPoint());
  Keys({VK_CONTROL}, 'V');
  ASSERT_NE(TopDrag(), nullptr);
  MoveTo(Screen(BoardOnSheet().CenterPoint() + CSize(200, 200)));
  ASSERT_TRUE(view_->IsInsertionInProgress());  // the copy shows under the pointer
  SavePng(app_.GetMainFrame(), "edit_paste_under_pointer.png");
  Select({b});
  for (UINT id : {UINT(ID_EDIT_COPY), UINT(ID_EDIT_CUT), UINT(ID_EDIT_CLEAR), UINT(ID_EDIT_PASTE),
                  UINT(ID_TOVREN_PASTE_STEPWISE)}) {
    tv::ResetMessageBoxes();
    Command(id);
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{kAfterInsertion}) << id;
  }
  EXPECT_EQ(Clipboard().GetCount(), 1);
  EXPECT_EQ(Clipboard().GetHead(), kept);
  EXPECT_EQ(OnBoard(), (std::vector<CSymbol*>{a, b}));
  EXPECT_EQ(view_->GetCursorCount(), 2);  // no second paste
}

// A locked device stays and stays selected; the others go with their
// markings; the clipboard is kept.
TEST_F(EditCommands, DeletingASelectionWithALockedSymbolKeepsItItsLabelAndTheClipboard) {
  CSymbol* locked = PlaceDevice({400, 1000}, "Q60C10-1", "Q1");
  CSymbol* other = PlaceDevice({1400, 1000}, "Q60C10-1", "Q2");
  CSymbol* third = PlaceDevice({2400, 1000}, "Q60C10-1", "Q3");
  locked->SetLocked(true);
  Select({third});
  Command(ID_EDIT_COPY);
  Select({locked, other});
  Enter(BoardOnSheet().CenterPoint());
  Keys({}, VK_DELETE);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNotDeletable});
  EXPECT_EQ(OnBoard(), (std::vector<CSymbol*>{locked, third}));
  ASSERT_EQ(Selection().GetCount(), 1);
  EXPECT_EQ(Selection().GetHead(), locked);
  EXPECT_EQ(Strings(doc_->GetUsedLabels()), (std::vector<std::string>{"Q1", "Q3"}));
  EXPECT_EQ(Clipboard().GetCount(), 1);
}

TEST_F(EditCommands, PasteWithAnEmptyClipboardPushesNothing) {
  Enter(BoardOnSheet().CenterPoint());
  for (UINT id : {UINT(ID_EDIT_PASTE), UINT(ID_TOVREN_PASTE_STEPWISE)}) {
    Command(id);
    EXPECT_EQ(view_->GetCursorCount(), 1) << id;
    EXPECT_EQ(CTovrenToolState::Get().nPasteCount, 0) << id;
  }
}

// A paste under way (its copies not yet shown) blocks another, silently.
TEST_F(EditCommands, APasteUnderWayBlocksAnother) {
  Select({PlaceDevice({400, 1000})});
  Command(ID_EDIT_COPY);
  CTovrenToolState::Get().nPasteCount = 1;
  Enter(BoardOnSheet().CenterPoint());
  Keys({VK_CONTROL}, 'V');
  Command(ID_TOVREN_PASTE_STEPWISE);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  EXPECT_EQ(CTovrenToolState::Get().nPasteCount, 1);
}

// The copies travel together, held at the centre of their union; once
// they are placed, they are copied as any other symbol.
TEST_F(EditCommands, PastedCopiesAreDroppedTogether) {
  CSymbol* a = PlaceDevice({400, 1000});
  CSymbol* b = PlaceDevice({700, 1000}, "Q60C20-1");
  Select({a, b});
  Command(ID_EDIT_COPY);
  Enter(BoardOnSheet().CenterPoint());
  Keys({VK_CONTROL}, 'V');
  ASSERT_NE(TopDrag(), nullptr);
  EXPECT_EQ(CTovrenToolState::Get().nPasteCount, 2);
  EXPECT_EQ(view_->IsMovingExisting(), 0);
  Keys({VK_CONTROL}, 'V');
  EXPECT_EQ(view_->GetCursorCount(), 2);  // the copies under the pointer: refused
  EXPECT_EQ(BoxesWith(kAfterInsertion), 1);
  tv::ResetMessageBoxes();
  DropAt({2400, kUpperKitTop - 1500});
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(CTovrenToolState::Get().nPasteCount, 0);
  const std::vector<CSymbol*> children = OnBoard();
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[0], a);
  EXPECT_EQ(children[1], b);
  EXPECT_STREQ(children[2]->GetReferenceName(), "Q60C10-1");
  EXPECT_STREQ(children[3]->GetReferenceName(), "Q60C20-1");
  // Side by side as the originals were, elsewhere on the board.
  EXPECT_EQ(children[3]->GetPosition() - children[2]->GetPosition(), b->GetPosition() - a->GetPosition());
  EXPECT_GT(OnSheet(children[2]).CenterPoint().y, OnSheet(a).CenterPoint().y + 1000);
  EXPECT_TRUE(doc_->IsModified());
  SavePng(app_.GetMainFrame(), "edit_pasted.png");
  // Placed: the copies can be copied in their turn.
  Click(Screen(OnSheet(children[2]).CenterPoint()));
  ASSERT_EQ(Selection().GetCount(), 1);
  Keys({VK_CONTROL}, 'C');
  EXPECT_EQ(BoxesWith(kAfterInsertion), 0);
  ASSERT_EQ(Clipboard().GetCount(), 1);
  EXPECT_STREQ(static_cast<CSymbol*>(Clipboard().GetHead())->GetReferenceName(), "Q60C10-1");
}

// One tool per copy; the first clipboard symbol's tool is on top, so the
// copies are placed one after the other in the clipboard's order.
TEST_F(EditCommands, StepwisePastePlacesTheCopiesInClipboardOrder) {
  CSymbol* a = PlaceDevice({400, 1000});
  CSymbol* b = PlaceDevice({1400, 1000}, "Q60C20-1");
  Select({a, b});
  Command(ID_EDIT_COPY);
  Enter(BoardOnSheet().CenterPoint());
  Command(ID_TOVREN_PASTE_STEPWISE);
  ASSERT_EQ(view_->GetCursorCount(), 3);
  ASSERT_NE(TopDrag(), nullptr);
  EXPECT_STREQ(TopDrag()->GetLeader()->GetReferenceName(), "Q60C10-1");
  EXPECT_EQ(TopDrag()->GetResults().GetCount(), 1);
  DropAt({2400, 1000});
  ASSERT_EQ(view_->GetCursorCount(), 2);
  ASSERT_NE(TopDrag(), nullptr);
  EXPECT_STREQ(TopDrag()->GetLeader()->GetReferenceName(), "Q60C20-1");
  DropAt({2400, kUpperKitTop - 1500});
  EXPECT_EQ(view_->GetCursorCount(), 1);
  const std::vector<CSymbol*> children = OnBoard();
  ASSERT_EQ(children.size(), 4u);
  EXPECT_STREQ(children[2]->GetReferenceName(), "Q60C10-1");
  EXPECT_STREQ(children[3]->GetReferenceName(), "Q60C20-1");
  EXPECT_GT(OnSheet(children[3]).CenterPoint().y, OnSheet(children[2]).CenterPoint().y);
}

// ---- Texts ----

// A new text starts from the user's defaults, gives them back after OK
// and is placed by the mouse.
TEST_F(EditCommands, ANewTextStartsFromTheDefaultsAndIsPlacedByTheMouse) {
  SetDWord(HKEY_CURRENT_USER, kTextKey, "HauteurTexte", 40);
  SetString(HKEY_CURRENT_USER, kTextKey, "Police", "Courier New");
  SetDWord(HKEY_CURRENT_USER, kTextKey, "CouleurPolice", RGB(0, 0, 255));
  std::string shown;
  tv::QueueDialogAction("Tekst", [&](HWND hwnd) {
    shown = ItemText(hwnd, kTextEdit);
    tv::SetControlText(hwnd, kTextEdit, "Hovedbryter");
    CheckRadioButton(hwnd, 1081, kVertical, kVertical);
    tv::ClickControl(hwnd, kFontButton);
  });
  tv::FontAnswer answer;
  answer.points = 10;  // 10 points: size 25
  tv::QueueFontAnswer(answer, "Skrift");
  tv::QueueDialogAction("Tekst", [](HWND hwnd) { tv::EndDialogWith(hwnd, IDOK); });
  Enter(BoardOnSheet().CenterPoint());
  Command(ID_TOVREN_INSERT_TEXT);
  EXPECT_EQ(shown, "");
  ASSERT_NE(TopDrag(), nullptr);
  auto* symbol = dynamic_cast<CSymbolText*>(TopDrag()->GetLeader());
  ASSERT_NE(symbol, nullptr);
  EXPECT_STREQ(symbol->GetText().GetText(), "Hovedbryter");
  EXPECT_EQ(symbol->GetText().GetPoints(), 25);
  EXPECT_STREQ(symbol->GetText().GetFace(), "Courier New");
  EXPECT_EQ(symbol->GetText().GetAngle(), 90);
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, kTextKey, "HauteurTexte"), 25u);
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, kTextKey, "Angle"), 90u);
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, kTextKey, "CouleurPolice"), DWORD(RGB(0, 0, 255)));
  DropAt({1200, 2000});
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_NE(symbol->GetParent(), nullptr);
  SavePng(app_.GetMainFrame(), "edit_text_placed.png");
}

TEST_F(EditCommands, ACancelledNewTextLeavesNothingAndTheDefaultsAlone) {
  SetDWord(HKEY_CURRENT_USER, kTextKey, "HauteurTexte", 40);
  tv::QueueDialogAction("Tekst", [](HWND hwnd) {
    tv::SetControlText(hwnd, kTextEdit, "Bort");
    CheckRadioButton(hwnd, 1081, kVertical, kVertical);
    tv::EndDialogWith(hwnd, IDCANCEL);
  });
  Command(ID_TOVREN_INSERT_TEXT);
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, kTextKey, "Angle"), 0xFFFFFFFFu);  // never written
}

// The one selected text is edited where it is, by Insert text and by
// Properties alike.
TEST_F(EditCommands, TheSelectedTextIsEditedInPlace) {
  auto* text = new CSymbolText(new CFormatText(0, 30, "Arial", 0, 0xFFFFFF, 73, "Gammel", 0, nullptr, nullptr));
  Layout()->AddSymbol(Layout()->GetRoot(), text, 2000, 1500);
  doc_->SetModifiedFlag(FALSE);
  for (const UINT id : {UINT(ID_TOVREN_INSERT_TEXT), UINT(ID_TOVREN_PROPERTIES)}) {
    Select({text});
    const std::string typed = "Ny " + std::to_string(id);
    std::string shown;
    tv::QueueDialogAction("Tekst", [&](HWND hwnd) {
      shown = ItemText(hwnd, kTextEdit);
      tv::SetControlText(hwnd, kTextEdit, typed);
      tv::EndDialogWith(hwnd, IDOK);
    });
    const std::string before(text->GetText().GetText());
    Command(id);
    EXPECT_EQ(shown, before) << id;
    EXPECT_EQ(std::string(text->GetText().GetText()), typed) << id;
    EXPECT_EQ(view_->GetCursorCount(), 1) << id;  // nothing new to place
    EXPECT_EQ(text->GetParent(), Layout()->GetRoot());
  }
  EXPECT_TRUE(doc_->IsModified());
}

// ---- Properties ----

// OK gives the symbol the dialog's marking and swaps it in the used labels.
TEST_F(EditCommands, PropertiesOfABusbarSetSwapTheLabelInTheUsedList) {
  auto* busbar = new CSymbolBusBar("JDB", "QS3-12", "Quenor", 0);
  busbar->SetLabel("Q12");
  Layout()->AddSymbol(Layout()->GetRoot(), busbar, 1000, 1000);
  doc_->GetUsedLabels().AddTail("Q7");
  doc_->GetUsedLabels().AddTail("Q12");
  struct Case {
    const char *prefix, *number;
    int answer;
    const char* label;
    std::vector<std::string> used;
  };
  const Case cases[] = {{"Q", "14", IDCANCEL, "Q12", {"Q7", "Q12"}},
                        {"Q", "14", IDOK, "Q14", {"Q7", "Q14"}},
                        {"Q", "14", IDOK, "Q14", {"Q7", "Q14"}},  // unchanged: the list too
                        {"", "5", IDOK, "", {"Q7"}}};             // no marking is not listed
  for (const Case& c : cases) {
    Select({busbar});
    std::string prefixShown;
    tv::QueueDialogAction("Tilh\xf8rer samleskinnen", [&](HWND hwnd) {
      prefixShown = ItemText(hwnd, kBusbarPrefix);
      tv::SetControlText(hwnd, kBusbarPrefix, c.prefix);
      tv::SetControlText(hwnd, kBusbarNumber, c.number);
      if (c.answer == IDOK) tv::ClickControl(hwnd, IDOK);
      else tv::EndDialogWith(hwnd, IDCANCEL);
    });
    Command(ID_TOVREN_PROPERTIES);
    EXPECT_EQ(std::string(busbar->GetLabel()), c.label) << c.prefix << c.number;
    EXPECT_EQ(Strings(doc_->GetUsedLabels()), c.used) << c.prefix << c.number;
  }
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(EditCommands, PropertiesOfAKitAskTheKitDialogWhichRefusesALabelInUse) {
  auto* kit = new CSymbolParent("QDISJ1M", "QJB-KIT4", "Quenor", nullptr);
  kit->LoadFromLibrary();
  kit->SetLabel("CU3");
  Layout()->AddSymbol(Board(), kit, 200, 800);
  doc_->GetUsedLabels().AddTail("CU3");
  doc_->GetUsedLabels().AddTail("cu4");
  Select({kit});
  tv::QueueMessageBoxAnswer("Det definerte punktet", IDOK);
  tv::QueueDialogAction("Tilh\xf8rer systemmodulen", [](HWND hwnd) {
    EXPECT_EQ(ItemText(hwnd, kKitPrefix), "CU");
    tv::SetControlText(hwnd, kKitNumber, "4");
    tv::ClickControl(hwnd, IDOK);  // refused: the dialog stays
  });
  tv::QueueDialogAction("Tilh\xf8rer systemmodulen", [](HWND hwnd) {
    tv::SaveDialogPng(hwnd, tvtest::Folder("png") + "/edit_kit_properties.png");
    tv::SetControlText(hwnd, kKitNumber, "5");
    tv::ClickControl(hwnd, IDOK);
  });
  Command(ID_TOVREN_PROPERTIES);
  EXPECT_EQ(BoxesWith("Det definerte punktet er feil eller finnes allerede!"), 1);
  EXPECT_STREQ(kit->GetLabel(), "CU5");
  EXPECT_EQ(Strings(doc_->GetUsedLabels()), (std::vector<std::string>{"cu4", "CU5"}));
}

TEST_F(EditCommands, PropertiesDoNothingForABoardOrSeveralSymbols) {
  CSymbol* device = PlaceDevice({400, 1000});
  for (auto selection : {std::vector<CSymbol*>{board_}, std::vector<CSymbol*>{device, board_}}) {
    Layout()->ClearSelection();
    for (CSymbol* symbol : selection) Layout()->AddToSelection(symbol);
    tv::ResetDialogDriver();
    view_->SendMessage(WM_COMMAND, ID_TOVREN_PROPERTIES);
    EXPECT_TRUE(tv::ShownDialogs().empty()) << selection.size();
  }
}

}  // namespace plannertest::editcommands
