// Accelerator tables: loaded from resources, made, copied, and the keys
// TranslateAccelerator turns into commands.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "resources/resource.h"

namespace {

// Each test feeds hand-built key messages to TranslateAccelerator and reads the outcome in two
// places: its return value and the log of commands that reached the window. The fixture gives each
// test an empty log, no held keys, a fresh window and the resource table. Modifiers come from the
// thread's keyboard state, so HoldKeys has to run before the translation it is meant to affect.
// The log is a function-local static that outlives a test, hence the clearing.
std::vector<MSG>& Commands() {
  static std::vector<MSG> log;
  return log;
}

LRESULT CALLBACK CommandProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Logged before any default handling, so a command counts as soon as it is delivered.
  if (m == WM_COMMAND || m == WM_SYSCOMMAND) Commands().push_back({h, m, w, l, 0, {}});
  // System commands stop here, so DefWindowProc never acts on one by closing or resizing the test
  // window.
  return m == WM_SYSCOMMAND ? 0 : DefWindowProc(h, m, w, l);
}

// Replaces the whole key state: any key not listed becomes released, so an empty list lets go of
// everything. 0x80 is the high bit that marks a key as down.
void HoldKeys(std::initializer_list<int> keys) {
  BYTE state[256] = {};
  for (int vk : keys) state[vk] = 0x80;
  SetKeyboardState(state);
}

class AcceleratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Commands().clear();
    HoldKeys({});
    WNDCLASS wc{};
    wc.lpfnWndProc = CommandProc;
    wc.lpszClassName = "AccelTarget";
    ASSERT_NE(RegisterClass(&wc), 0);
    wnd = CreateWindowEx(0, "AccelTarget", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                         nullptr);
    ASSERT_NE(wnd, nullptr);
    accel = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_ACCEL));
    ASSERT_NE(accel, nullptr);
  }
  void TearDown() override {
    DestroyWindow(wnd);
    tv::ResetMenus();
  }
  // Calls TranslateAccelerator directly, without a message queue; the result is nonzero when the
  // key was taken, even if no command was sent.
  int Translate(UINT message, WPARAM key, LPARAM lParam = 0) {
    MSG msg{wnd, message, key, lParam, 0, {}};
    return TranslateAccelerator(wnd, accel, &msg);
  }
  HWND wnd = nullptr;
  HACCEL accel = nullptr;
};

// Bit 29 of a key message's lParam, the context code, set while Alt is down.
constexpr LPARAM kAlt = 0x20000000;

}  // namespace

TEST_F(AcceleratorTest, ResourceTableHoldsItsEntriesAndLoadsOnce) {
  EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_ACCEL)), accel);
  // With a null buffer the call returns the number of entries instead of copying.
  ASSERT_EQ(CopyAcceleratorTable(accel, nullptr, 0), 3);
  ACCEL entries[3] = {};
  ASSERT_EQ(CopyAcceleratorTable(accel, entries, 3), 3);
  EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FNOINVERT | FCONTROL);
  EXPECT_EQ(entries[0].key, 'O');
  EXPECT_EQ(entries[0].cmd, ID_FILE_OPEN);
  EXPECT_EQ(entries[1].key, VK_F1);
  EXPECT_EQ(entries[2].fVirt, 0);  // the end mark is not an entry's flag
  // Ctrl+X as a character: 'X' is 0x58, and its low five bits give 0x18.
  EXPECT_EQ(entries[2].key, 0x18);
  EXPECT_EQ(CopyAcceleratorTable(accel, entries, 1), 1);
  EXPECT_EQ(LoadAccelerators(nullptr, "NOSUCHTABLE"), nullptr);
}

TEST_F(AcceleratorTest, KeysBecomeCommandsWithHighWordOne) {
  struct Case {
    UINT message;
    WPARAM key;
    std::initializer_list<int> held;
    LPARAM lParam;
    int command;  // 0: not an accelerator
  } const cases[] = {
      {WM_KEYDOWN, 'O', {VK_CONTROL}, 0, ID_FILE_OPEN},
      {WM_KEYDOWN, 'O', {}, 0, 0},                             // Ctrl missing
      {WM_KEYDOWN, 'O', {VK_CONTROL, VK_SHIFT}, 0, 0},         // one modifier too many
      {WM_SYSKEYDOWN, 'O', {VK_CONTROL}, kAlt, 0},
      {WM_KEYDOWN, VK_F1, {}, 0, ID_HELP},
      {WM_KEYUP, VK_F1, {}, 0, 0},                             // releases never count
      {WM_CHAR, 0x18, {VK_CONTROL}, 0, ID_APP_EXIT},           // "^X" is the character
      {WM_SYSCHAR, 0x18, {}, kAlt, 0},                         // but not with Alt
      {WM_KEYDOWN, 'X', {VK_CONTROL}, 0, 0},                   // nor the key
      {WM_CHAR, 'O', {}, 0, 0},
  };
  for (const Case& c : cases) {
    Commands().clear();
    HoldKeys(c.held);
    EXPECT_EQ(Translate(c.message, c.key, c.lParam), c.command ? 1 : 0) << c.message << " " << c.key;
    if (!c.command) {
      EXPECT_TRUE(Commands().empty());
      continue;
    }
    // Must stop the test on failure, since the lines below index the first logged message.
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].message, static_cast<UINT>(WM_COMMAND));
    // The low word is the command and the high word 1 marks an accelerator; a menu choice would
    // carry 0.
    EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(c.command, 1));
  }
}

TEST_F(AcceleratorTest, CommandDisabledInTheWindowsMenuIsTakenButNotSent) {
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_MAINMENU));  // "&Avslutt" is greyed
  ASSERT_TRUE(SetMenu(wnd, bar));
  HoldKeys({VK_CONTROL});
  EXPECT_EQ(Translate(WM_CHAR, 0x18), 1);
  EXPECT_TRUE(Commands().empty());
  // The log is still empty here, so the single entry expected next can only come from this key.
  EXPECT_EQ(Translate(WM_KEYDOWN, 'O'), 1);
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(ID_FILE_OPEN, 1));
}

TEST_F(AcceleratorTest, MadeTablesAreCopiedAndDestroyed) {
  ACCEL entries[] = {{FVIRTKEY | FALT, VK_RETURN, 700}, {FVIRTKEY | FSHIFT, VK_DELETE, 701}};
  HACCEL made = CreateAcceleratorTable(entries, 2);
  ASSERT_NE(made, nullptr);
  // If the table pointed into this array, the command below would arrive as 0 instead of 700.
  entries[0].cmd = 0;  // the table keeps its own copy
  HoldKeys({VK_MENU});
  MSG msg{wnd, WM_SYSKEYDOWN, VK_RETURN, kAlt, 0, {}};
  EXPECT_EQ(TranslateAccelerator(wnd, made, &msg), 1);
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(700, 1));
  EXPECT_TRUE(DestroyAcceleratorTable(made));
  // Same message with Alt still held, so only the destroyed table can explain the 0.
  EXPECT_EQ(TranslateAccelerator(wnd, made, &msg), 0);
  EXPECT_FALSE(DestroyAcceleratorTable(made));
  EXPECT_EQ(CreateAcceleratorTable(entries, 0), nullptr);
  EXPECT_EQ(TranslateAccelerator(wnd, accel, nullptr), 0);
}
