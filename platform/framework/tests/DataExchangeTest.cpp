// Data exchange on a modeless framework dialog: every DDX_ form both ways,
// refused values (the framework's message, the focus back, FALSE), the
// DLGINIT lists and damaged DLGINIT blocks.
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include "controls/DialogDriver.h"
#include "win32/ByteIO.h"

#include <vector>

namespace dlgtest {

// The tests rely on the change notification of the name edit: the count behind it tells whether
// notifications get through during an exchange.
BEGIN_MESSAGE_MAP(CExchangeDlg, CDialog)
  ON_CONTROL(EN_CHANGE, kName, OnNameChange)
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

}  // namespace dlgtest

namespace {

using namespace dlgtest;

// Gives each test a freshly created modeless dialog, with its controls already filled from the
// members.
class DataExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::ResetMessageBoxes();
    // A fatal failure here makes the framework skip the test body, so the tests can take the
    // window for granted.
    ASSERT_TRUE(dlg.Create(8000));
  }
  void TearDown() override {
    // The dialog goes before the window manager is reset, while its window is still known there.
    dlg.DestroyWindow();
    tv::ResetMessageBoxes();
    tv::ResetWindowManager();
  }
  std::string Text(int id) { return ControlText(dlg.m_hWnd, id); }
  CExchangeDlg dlg;
};

TEST_F(DataExchange, InitialisationFillsListsAndControlsFromTheMembers) {
  EXPECT_TRUE(dlg.m_attachedAtInit);
  EXPECT_EQ(dlg.SendDlgItemMessage(kCBIndex, CB_GETCOUNT), 3);
  EXPECT_EQ(dlg.SendDlgItemMessage(kLBString, LB_GETCOUNT), 3);
  EXPECT_EQ(dlg.SendDlgItemMessage(kLBIndex, LB_GETCOUNT), 2);
  // The texts show the members' starting values. A combo box bound to an index shows the string at
  // that index, here "To".
  const std::vector<std::pair<int, std::string>> texts = {
      {kByte, "1"},  {kShort, "-2"}, {kInt, "3"},     {kUInt, "4"},       {kLong, "-5"},
      {kDWord, "6"}, {kInt64, "-7"}, {kUInt64, "8"},  {kFloat, "1.5"},    {kDouble, "0.1"},
      {kName, "Skap"}, {kCBIndex, "To"}, {kCBString, "Kabel"}, {kCBExact, "Skinne"}};
  for (const auto& [id, text] : texts) EXPECT_EQ(Text(id), text) << id;
  EXPECT_EQ(dlg.IsDlgButtonChecked(kCheck), 1u);
  EXPECT_EQ(dlg.GetCheckedRadioButton(kRadio, kRadio3), kRadio3);
  // The string member is looked up in the list and selects its entry, at index 1.
  EXPECT_EQ(dlg.SendDlgItemMessage(kLBString, LB_GETCURSEL), 1);
  EXPECT_EQ(dlg.SendDlgItemMessage(kLBIndex, LB_GETCURSEL), 0);
  EXPECT_EQ(dlg.SendDlgItemMessage(kLBExact, LB_GETCURSEL), 0);
  EXPECT_EQ(dlg.SendDlgItemMessage(kCBExact, CB_GETCURSEL), 0);
  // DDX_Control took the edit into its member; DDV_MaxChars limited it.
  EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, kName)), &dlg.m_nameEdit);
}

TEST_F(DataExchange, ControlsAreReadIntoTheMembers) {
  // Many of these sit at the edge of their type, such as -32768 for short and 4294967295 for UINT.
  // " 007 " shows that surrounding spaces and leading zeros are accepted.
  const std::vector<std::pair<int, const char*>> typed = {
      {kByte, "255"}, {kShort, "-32768"}, {kInt, " 007 "}, {kUInt, "4294967295"}, {kLong, "-1234567"},
      {kDWord, "17"}, {kInt64, "-9223372036854775808"}, {kUInt64, "18446744073709551615"},
      {kFloat, "-2.5"}, {kDouble, "1.25e3"}, {kName, "Tavle"}};
  for (const auto& [id, text] : typed) dlg.SetDlgItemText(id, text);
  dlg.CheckDlgButton(kCheck, BST_UNCHECKED);
  // The member holds the position within the group, so checking the first button reads back as 0.
  dlg.CheckRadioButton(kRadio, kRadio3, kRadio);
  dlg.SendDlgItemMessage(kCBIndex, CB_SETCURSEL, 2);
  dlg.SendDlgItemMessage(kLBString, LB_SETCURSEL, 2);
  dlg.SendDlgItemMessage(kLBIndex, LB_SETCURSEL, 1);
  dlg.SendDlgItemMessage(kLBExact, LB_SETCURSEL, 1);
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  EXPECT_EQ(dlg.m_byte, 255);
  EXPECT_EQ(dlg.m_short, -32768);
  EXPECT_EQ(dlg.m_int, 7);
  EXPECT_EQ(dlg.m_uint, 4294967295u);
  EXPECT_EQ(dlg.m_long, -1234567);
  EXPECT_EQ(dlg.m_dword, 17u);
  EXPECT_EQ(dlg.m_int64, INT64_MIN);
  EXPECT_EQ(dlg.m_uint64, UINT64_MAX);
  EXPECT_FLOAT_EQ(dlg.m_float, -2.5f);
  EXPECT_DOUBLE_EQ(dlg.m_double, 1250.0);
  EXPECT_EQ(std::string(dlg.m_name), "Tavle");
  EXPECT_EQ(dlg.m_check, 0);
  EXPECT_EQ(dlg.m_radio, 0);
  EXPECT_EQ(dlg.m_cbIndex, 2);
  EXPECT_EQ(std::string(dlg.m_cbString), "Kabel");  // the drop-down's text, as selected
  EXPECT_EQ(std::string(dlg.m_lbString), "Blå");
  EXPECT_EQ(dlg.m_lbIndex, 1);
  EXPECT_EQ(std::string(dlg.m_lbExact), "Alfa2");
  EXPECT_EQ(std::string(dlg.m_cbExact), "Skinne");
}

TEST_F(DataExchange, RefusedValuesAreToldAndTheFocusGoesBack) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  };
  // Some texts do not parse: "12x", the empty text, and "12,5" with a comma. Others exceed the
  // type: 40000 is above 32767, 18446744073709551616 is one more than 64 bits hold, and 1e39 is
  // beyond float. The rest parse but break a limit, such as 150 against 0 to 100.
  const std::vector<Case> cases = {
      {kInt, "12x", "Skriv inn et heltall."},
      {kInt, "", "Skriv inn et heltall."},
      {kInt, "99999999999", "Skriv inn et heltall."},
      {kInt, "150", "Skriv inn et heltall mellom 0 og 100."},
      {kByte, "256", "Skriv inn et heltall mellom 0 og 255."},
      {kShort, "40000", "Skriv inn et heltall."},
      {kUInt, "-1", "Skriv inn et positivt heltall."},
      {kUInt64, "18446744073709551616", "Skriv inn et positivt heltall."},
      {kDouble, "12,5", "Skriv inn et tall."},
      {kFloat, "1e39", "Skriv inn et tall."},
      {kFloat, "10.5", "Skriv inn et tall mellom -10 og 10."},
      {kName, "Altfor langt navn", "Skriv inn høyst 8 tegn."},
  };
  for (const auto& c : cases) {
    tv::ResetMessageBoxes();
    // Put back after the case. A refused text left behind would make the next case fail on the
    // wrong control.
    const std::string valid = Text(c.id);
    dlg.SetDlgItemText(c.id, c.text);
    EXPECT_FALSE(dlg.UpdateData(TRUE)) << c.text;
    const auto shown = tv::ShownMessageBoxes();
    // One box for one refusal: the exchange stops at the first value it refuses. The assertion
    // also guards the index below.
    ASSERT_EQ(shown.size(), 1u) << c.text;
    EXPECT_EQ(shown[0].text, c.message) << c.text;
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, c.id)) << c.text;
    DWORD start = 0, end = 0;
    ::SendDlgItemMessage(dlg.m_hWnd, c.id, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The whole text is selected, so typing replaces it; for "12x" the range is 0 to 3.
    EXPECT_EQ(start, 0u) << c.text;
    EXPECT_EQ(end, std::string(c.text).size()) << c.text;
    dlg.SetDlgItemText(c.id, valid.c_str());
  }
}

TEST_F(DataExchange, NumbersAreWrittenInTheCNumericLocale) {
  dlg.m_double = 1234.5;
  dlg.m_float = -0.25f;
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(Text(kDouble), "1234.5");
  EXPECT_EQ(Text(kFloat), "-0.25");
  dlg.m_double = 1.0 / 3.0;
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  // Fifteen significant digits are written. That is also why 0.1 shows as "0.1" and not with its
  // binary rounding error.
  EXPECT_EQ(Text(kDouble), "0.333333333333333");
}

TEST_F(DataExchange, ControlNotificationsWaitWhileTheExchangeRuns) {
  // Set to zero so that changes during creation do not count.
  dlg.m_nameChanges = 0;
  dlg.m_name = "Annet";
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(Text(kName), "Annet");
  EXPECT_EQ(dlg.m_nameChanges, 0);
  // The same kind of change outside an exchange is reported once, so the silence above comes from
  // the exchange.
  dlg.SetDlgItemText(kName, "Tredje");
  EXPECT_EQ(dlg.m_nameChanges, 1);
}

TEST_F(DataExchange, DlgInitBlocksAreCheckedBeforeAnyStringIsAdded) {
  // Builds a block of records: a control id, a second word, a 32-bit length and the text. A zero
  // word in place of an id ends the block, and terminated = false leaves it out.
  auto block = [](std::initializer_list<std::pair<WORD, std::string>> records, bool terminated = true) {
    std::vector<uint8_t> bytes;
    tv::ByteWriter out(bytes);
    for (const auto& [id, text] : records) {
      out.U16(id);
      out.U16(0x0401);
      // The length includes the terminating zero, so "C" counts as 2.
      out.U32(static_cast<uint32_t>(text.size() + 1));
      out.Bytes(text.c_str(), text.size() + 1);
    }
    if (terminated) out.U16(0);
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    BOOL expected;
    LRESULT added;
  };
  std::vector<uint8_t> pastEnd = block({{kLBIndex, "C"}});
  // Two 16-bit words come first, so offset 4 is the low byte of the length.
  pastEnd[4] = 0x40;  // the length claims 64 bytes
  // Three bytes, where the fields before the text take eight.
  std::vector<uint8_t> shortHeader = {0x53, 0x1F, 0x01};
  std::vector<Case> cases = {
      {"two strings", block({{kLBIndex, "C"}, {kLBIndex, "D"}}), TRUE, 2},
      {"empty block", block({}), TRUE, 0},
      {"length past the end", pastEnd, FALSE, 0},
      {"header cut short", shortHeader, FALSE, 0},
      {"no terminator", block({{kLBIndex, "E"}}, false), FALSE, 0},
      {"a control the dialog lacks", block({{8999, "F"}}), TRUE, 0},
  };
  for (auto& c : cases) {
    // The strings of earlier cases stay in the list box, so each case measures the difference.
    const LRESULT before = dlg.SendDlgItemMessage(kLBIndex, LB_GETCOUNT);
    // The caller's block is read no further than its terminator; the
    // damaged ones get room behind them so that nothing past is touched.
    c.bytes.resize(c.bytes.size() + 0x10000, 0xCC);
    // The filling holds no zero word, so it cannot pass for the end of a block.
    EXPECT_EQ(dlg.ExecuteDlgInit(c.bytes.data()), c.expected) << c.what;
    // The block without a terminator holds one complete record for "E", yet nothing is added: the
    // whole block is checked first.
    EXPECT_EQ(dlg.SendDlgItemMessage(kLBIndex, LB_GETCOUNT) - before, c.added) << c.what;
  }
}

// Does without the fixture, whose setup would create another dialog, and therefore resets the
// window manager itself.
TEST(DataExchangeDamaged, ADialogWithADamagedDlgInitResourceIsNotMade) {
  CDialog dlg;
  EXPECT_FALSE(dlg.Create(8100));
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  tv::ResetWindowManager();
}

}  // namespace
