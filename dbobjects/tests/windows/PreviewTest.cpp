// The object preview of a record, driven headless on a real database
// file: values edited in place, refused entries, OK saving the record and
// Cancel leaving it as it was.
#include "Catalogue.h"
#include "ListOwner.h"

#include "controls/DialogDriver.h"
#include "sqelta/DBObject.h"

#include <string>
#include <vector>

namespace {

using namespace listtest;

// The record reaches its members through the accessors named in the two field tables, so each size
// there must match its member: 20 for m_szName and 2 for the short. The default constructor is
// needed by DECLARE_SERIAL, and the other one binds the record to a database user.
class CPreviewItem : public CDBObject {
  DECLARE_SERIAL(CPreviewItem)

 public:
  CPreviewItem() { InitMembers(); }
  explicit CPreviewItem(CSqlUser* user) : CDBObject(user, nullptr) { InitMembers(); }
  CPreviewItem& operator=(const CPreviewItem& other) {
    CDBObject::operator=(other);
    return *this;
  }
  LONG m_nId;
  char m_szName[20];
  short m_nQty;
  void* Id() { return &m_nId; }
  void* Name() { return m_szName; }
  void* Qty() { return &m_nQty; }
  static const FIELD keys[];
  static const FIELD fields[];

 protected:
  const FIELD* GetKeys() const override { return keys; }
  const FIELD* GetFields() const override { return fields; }
  const char* GetTable() const override { return "zozazi.Items"; }
};

IMPLEMENT_SERIAL(CPreviewItem, CDBObject, 0)
const FIELD CPreviewItem::keys[] = {{"Id", FT_LONG, DBFIELD_ACCESS(CPreviewItem, Id), 4}, {"", FT_LONG, nullptr, 0}};
// The preview shows the keys first and then the fields in this order: Id is row 0, Name row 1 and
// Qty row 2. The tests use these row numbers, so moving an entry moves the rows under them. The
// entry with the empty name ends the table.
const FIELD CPreviewItem::fields[] = {{"Name", FT_STRING, DBFIELD_ACCESS(CPreviewItem, Name), 20},
                                      {"Qty", FT_SHORT, DBFIELD_ACCESS(CPreviewItem, Qty), 2},
                                      {"", FT_LONG, nullptr, 0}};

// A record kept in memory only, with members that have no text form.
class CStampRecord : public CDBObject {
  DECLARE_SERIAL(CStampRecord)

 public:
  CStampRecord() { InitMembers(); }
  LONG m_nId;
  tagdatetime m_made;
  BYTE m_decimal[6];
  double m_dWeight;
  void* Id() { return &m_nId; }
  void* Made() { return &m_made; }
  void* Decimal() { return m_decimal; }
  void* Weight() { return &m_dWeight; }
  static const FIELD keys[];
  static const FIELD fields[];

 protected:
  const FIELD* GetKeys() const override { return keys; }
  const FIELD* GetFields() const override { return fields; }
  const char* GetTable() const override { return "Parts"; }
};

IMPLEMENT_SERIAL(CStampRecord, CDBObject, 0)
const FIELD CStampRecord::keys[] = {{"Id", FT_LONG, DBFIELD_ACCESS(CStampRecord, Id), 4}, {"", FT_LONG, nullptr, 0}};
// In the preview these become rows 1, 2 and 3 after the key, the order in which the last test
// lists its kinds and attributes.
const FIELD CStampRecord::fields[] = {{"Made", FT_TIMESTAMP, DBFIELD_ACCESS(CStampRecord, Made), 16},
                                      {"Decimal", FT_DECIMAL, DBFIELD_ACCESS(CStampRecord, Decimal), 6},
                                      {"Weight", FT_DOUBLE, DBFIELD_ACCESS(CStampRecord, Weight), 8},
                                      {"", FT_LONG, nullptr, 0}};

std::string Caption(HWND dialog) {
  char text[128] = "";
  ::GetWindowText(dialog, text, sizeof text);
  return text;
}

// FromHandlePermanent finds only windows already attached to a C++ object and makes no temporary
// wrapper, so the cast sees the real list. Callers must check for null.
CDynaTabList* ListOf(HWND dialog) {
  return dynamic_cast<CDynaTabList*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, 1044)));
}

// Actions for the preview's idle moments, one input each.
class Preview : public sqeltatest::Catalogue {
 protected:
  void SetUp() override {
    sqeltatest::Catalogue::SetUp();
    // Reset before and after each test, so that actions left in the queue by a test that ended
    // early do not run in the next test's dialog.
    tv::ResetDialogDriver();
  }
  void TearDown() override {
    tv::ResetDialogDriver();
    sqeltatest::Catalogue::TearDown();
  }
  // The actions are queued before View and run while its dialog is open. The tests' lambdas may
  // therefore hold references to local variables, as View returns within the same test. A failed
  // ASSERT leaves only the action, not the test.
  void Then(std::function<void(HWND, CDynaTabList&)> action) {
    tv::QueueDialogAction("Items", [action](HWND dialog) {
      CDynaTabList* list = ListOf(dialog);
      ASSERT_NE(list, nullptr);
      action(dialog, *list);
    });
  }
  // Two clicks on the value cell of a row (the first selects it), then
  // the value typed over the old one and Enter.
  void Enter(int row, const std::string& value) {
    Then([row](HWND, CDynaTabList& list) {
      const POINT p = CellPoint(list, row, 1);
      tv::headless::ClickMouse(p.x, p.y);
    });
    Then([row](HWND, CDynaTabList& list) {
      POINT p = CellPoint(list, row, 1);
      // Shifted 9 pixels so that the pair is not taken for a double click, which would not open
      // the editor.
      p.x += 9;
      tv::headless::ClickMouse(p.x, p.y);
    });
    Then([value](HWND, CDynaTabList& list) {
      ASSERT_NE(list.m_pEdit, nullptr);
      list.m_pEdit->SetSel(0, -1);
      // SetSel has marked the whole old text, so the typed value replaces it. There is no Pump
      // here, unlike in Click and Key: the dialog's own loop handles the input.
      tv::headless::TypeKeys(value);
      tv::headless::PressKey(VK_RETURN);
      tv::headless::ReleaseKey(VK_RETURN);
    });
  }
  // Each test must queue a press of OK or Cancel last, since that is what closes the dialog and
  // lets View return.
  void Press(int id) {
    tv::QueueDialogAction("Items", [id](HWND dialog) { tv::ClickControl(dialog, id); });
  }
  struct Stored {
    std::string name;
    short qty;
  };
  // The row as the database holds it.
  Stored Read(long id) {
    // A new record is read by its key, so the result comes from the database and not from the
    // members of the record under test.
    CPreviewItem row(&user_);
    row.m_nId = id;
    EXPECT_EQ(row.DBGet(), 1);
    return Stored{row.m_szName, row.m_nQty};
  }
};

TEST_F(Preview, EditedValuesAreSavedAfterOk) {
  CPreviewItem item(&user_);
  item.m_nId = 2;
  ASSERT_EQ(item.DBGet(), 1);
  std::vector<std::string> captions;
  Then([&](HWND dialog, CDynaTabList& list) {
    captions.push_back(Caption(dialog));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(Cell(list, 0, 0), "Id");
    EXPECT_EQ(Cell(list, 1, 1), "Vern");
    EXPECT_EQ(Cell(list, 2, 1), "5");
    SavePng(dialog, "preview-opened");
  });
  Enter(1, "Skap");
  Then([&](HWND dialog, CDynaTabList& list) {
    captions.push_back(Caption(dialog));
    EXPECT_EQ(Cell(list, 1, 1), "Skap");
  });
  Enter(2, "12abc");
  Then([&](HWND, CDynaTabList& list) { EXPECT_EQ(Cell(list, 2, 1), "5") << "a refused entry shows the value"; });
  Enter(2, "9");
  Then([&](HWND dialog, CDynaTabList&) { SavePng(dialog, "preview-edited"); });
  Press(IDOK);
  EXPECT_EQ(item.View(nullptr, TRUE), 1);
  // Also proves that both caption actions ran. The caption gets its "*" once an entry has been
  // accepted, and the later refused "12abc" does not undo the change to the name.
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_EQ(captions[0], "Items Id=2");
  EXPECT_EQ(captions[1], "Items Id=2*");
  EXPECT_STREQ(item.m_szName, "Skap");
  EXPECT_EQ(item.m_nQty, 9);
  EXPECT_EQ(item.GetStatus(), STATUS_SYNC);
  const Stored stored = Read(2);
  EXPECT_EQ(stored.name, "Skap");
  EXPECT_EQ(stored.qty, 9);
}

// "12abc" is no number for a short, so the old value stays. The caption has no "*", and OK then
// leaves the quantity at 3.
TEST_F(Preview, ARefusedEntryAloneLeavesTheRecordUnmodified) {
  CPreviewItem item(&user_);
  item.m_nId = 1;
  ASSERT_EQ(item.DBGet(), 1);
  std::string caption;
  Enter(2, "12abc");
  Then([&](HWND dialog, CDynaTabList&) { caption = Caption(dialog); });
  Press(IDOK);
  EXPECT_EQ(item.View(nullptr, TRUE), 1);
  EXPECT_EQ(caption, "Items Id=1");
  EXPECT_EQ(item.GetStatus(), STATUS_SYNC) << "nothing was copied back";
  EXPECT_EQ(item.m_nQty, 3);
}

// "007" reads as the number 7, the value already stored, but the comparison is made on the text,
// so the record counts as modified. The cell keeps "007" as typed while the member and the
// database still hold 7.
TEST_F(Preview, AnEntryThatDiffersOnlyAsTextMarksTheRecordModified) {
  CPreviewItem item(&user_);
  item.m_nId = 3;
  ASSERT_EQ(item.DBGet(), 1);
  ASSERT_EQ(item.m_nQty, 7);
  std::string caption, cell;
  Enter(2, "007");
  Then([&](HWND dialog, CDynaTabList& list) {
    caption = Caption(dialog);
    cell = Cell(list, 2, 1);
  });
  Press(IDOK);
  EXPECT_EQ(item.View(nullptr, TRUE), 1);
  EXPECT_EQ(caption, "Items Id=3*");
  EXPECT_EQ(cell, "007");
  EXPECT_EQ(item.m_nQty, 7);
  EXPECT_EQ(Read(3).qty, 7);
}

TEST_F(Preview, CancelLeavesTheRecordAndTheDatabase) {
  CPreviewItem item(&user_);
  item.m_nId = 2;
  ASSERT_EQ(item.DBGet(), 1);
  Enter(1, "Endret");
  Press(IDCANCEL);
  // View returns 1 after Cancel just as after OK, so the result does not tell them apart; the
  // member, the status and the stored row do.
  EXPECT_EQ(item.View(nullptr, TRUE), TRUE);
  EXPECT_STREQ(item.m_szName, "Vern");
  EXPECT_EQ(item.GetStatus(), STATUS_SYNC);
  EXPECT_EQ(Read(2).name, "Vern");
}

TEST_F(Preview, WithoutEditingNoEditorOpensButTheImagesStay) {
  CPreviewItem item(&user_);
  item.m_nId = 2;
  ASSERT_EQ(item.DBGet(), 1);
  // Starts as true so that the test fails if the action that sets it never runs.
  bool editorOpened = true;
  std::vector<DWORD> kinds;
  Then([](HWND, CDynaTabList& list) {
    const POINT p = CellPoint(list, 1, 1);
    tv::headless::ClickMouse(p.x, p.y);
  });
  Then([](HWND, CDynaTabList& list) {
    POINT p = CellPoint(list, 1, 1);
    p.x += 9;
    tv::headless::ClickMouse(p.x, p.y);
  });
  Then([&](HWND, CDynaTabList& list) {
    editorOpened = list.m_pEdit != nullptr;
    for (int i = 0; i < list.GetCount(); ++i) {
      CField* row = nullptr;
      list.GetField(i, row);
      kinds.push_back(row->GetItemData());
    }
  });
  Press(IDOK);
  EXPECT_EQ(item.View(nullptr, FALSE), 1);
  EXPECT_FALSE(editorOpened);
  // The key row has 0 and the two field rows have 1, even though View was called with editing off.
  EXPECT_EQ(kinds, (std::vector<DWORD>{0, 1, 1}));
}

TEST(PreviewOfMembersWithoutText, ShownCrossedOutAndNeverEditable) {
  tv::ResetDialogDriver();
  CStampRecord record;
  record.m_nId = 4;
  record.m_made.year = 2025;
  // Month 0 is no calendar month; the timestamp's row is expected as kind 2, like the decimal's.
  record.m_made.month = 0;
  record.m_made.day = 31;
  record.m_dWeight = 1.5;
  std::vector<DWORD> kinds;
  std::vector<WORD> valueAttrs;
  std::string caption, decimal;
  tv::QueueDialogAction("Parts", [&](HWND dialog) {
    CDynaTabList* list = ListOf(dialog);
    ASSERT_NE(list, nullptr);
    caption = Caption(dialog);
    for (int i = 0; i < list->GetCount(); ++i) {
      CField* row = nullptr;
      list->GetField(i, row);
      kinds.push_back(row->GetItemData());
      valueAttrs.push_back(row->GetColumnAttr(1));
    }
    decimal = Cell(*list, 2, 1);
    SavePng(dialog, "preview-crossed-out");
    tv::ClickControl(dialog, IDCANCEL);
  });
  EXPECT_EQ(record.View(nullptr, TRUE), 1);
  EXPECT_EQ(caption, "Parts Id=4");
  // The rows are Id, Made, Decimal and Weight. Kind 2 marks the two members shown crossed out, and
  // only Weight, the last, has 1 in its value column. The key and the crossed-out rows have 0
  // there although View was called with TRUE.
  EXPECT_EQ(kinds, (std::vector<DWORD>{0, 2, 2, 1}));
  EXPECT_EQ(valueAttrs, (std::vector<WORD>{0, 0, 0, 1}));
  EXPECT_EQ(decimal, "XXXXXXX");
}

}  // namespace
