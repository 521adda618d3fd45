// The X11 back end's keys: X key events of the Norwegian layout become the
// virtual keys, characters and dead characters the original's programs get,
// and reach a window as its key and character messages.
#include <gtest/gtest.h>
#include <windows.h>

#include "X11Keys.h"
#include "display/Display.h"

#include <X11/keysym.h>

#include <string>
#include <vector>

namespace {

using tv::X11KeyEvent;
using tv::X11Keys;

// X reports the modifiers held before an event, so the state passed with a modifier's own press
// lacks its mask and the state passed with its release has it.
constexpr unsigned kShift = tv::kX11ShiftMask, kLock = tv::kX11LockMask, kCtrl = tv::kX11ControlMask,
                   kAlt = tv::kX11AltMask, kNumLock = tv::kX11NumLockMask, kAltGr = tv::kX11AltGrMask;

// The keycodes of an evdev keyboard (scan code + 8).
enum Keycode : unsigned {
  // For the plain keys the scan code follows from the rule above: kKeyA is 38 and 38 - 8 = 0x1E.
  // The extended keys and F13 break it: Home is 110, yet its scan code is 0x47 with the extended
  // flag, so the cases below state every expected scan code outright.
  kKey1 = 10, kKeyPlus = 20, kKeyBackslash = 21, kKeyE = 26, kKeyQ = 24, kKeyAring = 34, kKeyDiaeresis = 35,
  kKeyA = 38, kKeyF = 41, kKeyC = 54, kKeyN = 57, kKeyOslash = 47, kKeyAe = 48, kKeyBar = 49, kKeyShiftL = 50,
  kKeyApostrophe = 51, kKeyComma = 59, kKeyPeriod = 60, kKeyMinus = 61, kKeyAltL = 64, kKeySpace = 65,
  kKeyF10 = 76, kKeyKp1 = 87, kKeyKpDecimal = 91, kKeyLess = 94, kKeyKpEnter = 104, kKeyAltGr = 108,
  kKeyHome = 110, kKeyF13 = 191,
};

// base is the keysym the key gives with no modifier held, keysym the one it gives under state.
// Press and autorepeat keep their defaults; Release and Repeat change them on a copy.
X11KeyEvent Press(unsigned long keysym, unsigned long base, unsigned keycode, unsigned state = 0) {
  X11KeyEvent e;
  e.keysym = keysym;
  e.baseKeysym = base;
  e.keycode = keycode;
  e.state = state;
  return e;
}

// Only the press flag changes. To release a modifier, the event passed in must already carry that
// modifier's mask in its state.
X11KeyEvent Release(X11KeyEvent e) {
  e.press = false;
  return e;
}

X11KeyEvent Repeat(X11KeyEvent e) {
  e.autorepeat = true;
  return e;
}

// ------------------------------------------------------------ one key

struct OneKey {
  // Printed with a failed expectation, to tell which row of the table it was.
  const char* what;
  X11KeyEvent event;
  UINT vk;
  // Expected characters as Windows-1252 bytes, so the euro sign is the single byte 0x80. Empty
  // when the key types nothing.
  std::string text;
  UINT scan;
  // Tells keys apart that share a scan code: Enter of the keypad has 0x1C with the flag set,
  // keypad 1 has 0x4F without it.
  bool extended = false;
};

TEST(X11KeysTest, EachKeyGivesItsVirtualKeyAndCharacter) {
  // The virtual key names the key and not its character: Shift+1 types "!" but stays '1'. Ctrl+C
  // types 0x03, the letter's place in the alphabet, while Ctrl with plain Alt types nothing. A
  // keysym above 0x1000000 holds a Unicode code point: 0x1002030 is U+2030, which is 0x89 in
  // Windows-1252, and U+03A9 has no place there and becomes "?". The last row has no virtual key
  // of its own, so it gets 0xE7 (VK_PACKET) with the character's code, 0xEF, as scan code.
  const std::vector<OneKey> cases = {
      {"æ", Press(XK_ae, XK_ae, kKeyAe), VK_OEM_7, "æ", 0x28},
      {"Shift+æ", Press(XK_AE, XK_ae, kKeyAe, kShift), VK_OEM_7, "Æ", 0x28},
      {"ø", Press(XK_oslash, XK_oslash, kKeyOslash), VK_OEM_3, "ø", 0x27},
      {"Shift+ø", Press(XK_Oslash, XK_oslash, kKeyOslash, kShift), VK_OEM_3, "Ø", 0x27},
      {"å", Press(XK_aring, XK_aring, kKeyAring), VK_OEM_6, "å", 0x1A},
      {"Shift+å", Press(XK_Aring, XK_aring, kKeyAring, kShift), VK_OEM_6, "Å", 0x1A},
      {"Caps Lock+å", Press(XK_Aring, XK_aring, kKeyAring, kLock), VK_OEM_6, "Å", 0x1A},
      {"AltGr+E", Press(XK_EuroSign, XK_e, kKeyE, kAltGr), 'E', "\x80", 0x12},
      {"a", Press(XK_a, XK_a, kKeyA), 'A', "a", 0x1E},
      {"Shift+a", Press(XK_A, XK_a, kKeyA, kShift), 'A', "A", 0x1E},
      {"Ctrl+C", Press(XK_c, XK_c, kKeyC, kCtrl), 'C', "\x03", 0x2E},
      {"Ctrl+Alt+C without AltGr", Press(XK_c, XK_c, kKeyC, kCtrl | kAlt), 'C', "", 0x2E},
      {"Alt+F", Press(XK_f, XK_f, kKeyF, kAlt), 'F', "f", 0x21},
      {"1", Press(XK_1, XK_1, kKey1), '1', "1", 0x02},
      {"Shift+1", Press(XK_exclam, XK_1, kKey1, kShift), '1', "!", 0x02},
      {"|", Press(XK_bar, XK_bar, kKeyBar), VK_OEM_5, "|", 0x29},
      {"Shift+|", Press(XK_section, XK_bar, kKeyBar, kShift), VK_OEM_5, "§", 0x29},
      {"+", Press(XK_plus, XK_plus, kKeyPlus), VK_OEM_PLUS, "+", 0x0C},
      {"Shift++", Press(XK_question, XK_plus, kKeyPlus, kShift), VK_OEM_PLUS, "?", 0x0C},
      {"\\", Press(XK_backslash, XK_backslash, kKeyBackslash), VK_OEM_4, "\\", 0x0D},
      {"'", Press(XK_apostrophe, XK_apostrophe, kKeyApostrophe), VK_OEM_2, "'", 0x2B},
      {"Shift+'", Press(XK_asterisk, XK_apostrophe, kKeyApostrophe, kShift), VK_OEM_2, "*", 0x2B},
      {"<", Press(XK_less, XK_less, kKeyLess), VK_OEM_102, "<", 0x56},
      {",", Press(XK_comma, XK_comma, kKeyComma), VK_OEM_COMMA, ",", 0x33},
      {".", Press(XK_period, XK_period, kKeyPeriod), VK_OEM_PERIOD, ".", 0x34},
      {"Shift+-", Press(XK_underscore, XK_minus, kKeyMinus, kShift), VK_OEM_MINUS, "_", 0x35},
      {"a Cyrillic letter", Press(XK_Cyrillic_zhe, XK_e, kKeyE, kAltGr), 'E', "?", 0x12},
      {"a Unicode keysym outside the code page", Press(0x10003A9, XK_q, kKeyQ, kAltGr), 'Q', "?", 0x10},
      {"a Unicode keysym inside it", Press(0x1002030, XK_q, kKeyQ, kAltGr), 'Q', "\x89", 0x10},
      {"F10", Press(XK_F10, XK_F10, kKeyF10), VK_F10, "", 0x44},
      {"F13", Press(XK_F13, XK_F13, kKeyF13), VK_F13, "", 0x64},
      {"space", Press(XK_space, XK_space, kKeySpace), VK_SPACE, " ", 0x39},
      {"Home", Press(XK_Home, XK_Home, kKeyHome), VK_HOME, "", 0x47, true},
      {"keypad 1", Press(XK_KP_End, XK_KP_End, kKeyKp1), VK_END, "", 0x4F},
      {"keypad 1 with NumLock", Press(XK_KP_1, XK_KP_End, kKeyKp1, kNumLock), VK_NUMPAD1, "1", 0x4F},
      {"keypad 1 with NumLock and Shift", Press(XK_KP_End, XK_KP_End, kKeyKp1, kNumLock | kShift), VK_END, "", 0x4F},
      {"keypad decimal with NumLock", Press(XK_KP_Separator, XK_KP_Delete, kKeyKpDecimal, kNumLock), VK_DECIMAL,
       ",", 0x53},
      {"keypad decimal", Press(XK_KP_Delete, XK_KP_Delete, kKeyKpDecimal), VK_DELETE, "", 0x53},
      {"keypad Enter", Press(XK_KP_Enter, XK_KP_Enter, kKeyKpEnter), VK_RETURN, "\r", 0x1C, true},
      {"a key of no table", Press(XK_idiaeresis, XK_idiaeresis, 0), 0xE7, "ï", 0xEF},
  };
  for (const auto& c : cases) {
    // A new translator for each row, so that no row depends on the keys before it.
    X11Keys keys;
    const auto strokes = keys.Translate(c.event);
    // Must be fatal, as strokes[0] is read next; it also ends the test, so the rows after a
    // failing one are not tried.
    ASSERT_EQ(strokes.size(), 1u) << c.what;
    const tv::KeyStroke& k = strokes[0];
    EXPECT_EQ(k.vk, c.vk) << c.what;
    EXPECT_TRUE(k.down) << c.what;
    EXPECT_EQ(k.text, c.text) << c.what;
    EXPECT_FALSE(k.dead) << c.what;
    EXPECT_EQ(k.scan, c.scan) << c.what;
    EXPECT_EQ(k.extended, c.extended) << c.what;
  }
}

// The two flags describe the keyboard after the event, while the X state describes it before. Alt
// going down arrives with state 0 and must show alt set; Alt coming up arrives with kAlt and must
// show it clear. AltGr sets both flags, since it stands for Ctrl and Alt together.
TEST(X11KeysTest, ModifiersShowInTheStrokeAsTheContextCodeNeedsThem) {
  struct Case {
    const char* what;
    X11KeyEvent event;
    bool control, alt;
  };
  const std::vector<Case> cases = {
      {"plain", Press(XK_f, XK_f, kKeyF), false, false},
      {"Alt held", Press(XK_f, XK_f, kKeyF, kAlt), false, true},
      {"Ctrl held", Press(XK_f, XK_f, kKeyF, kCtrl), true, false},
      {"AltGr held", Press(XK_EuroSign, XK_e, kKeyE, kAltGr), true, true},
      {"Alt itself going down", Press(XK_Alt_L, XK_Alt_L, kKeyAltL), false, true},
      {"Alt itself coming up", Release(Press(XK_Alt_L, XK_Alt_L, kKeyAltL, kAlt)), false, false},
  };
  for (const auto& c : cases) {
    X11Keys keys;
    const auto strokes = keys.Translate(c.event);
    ASSERT_EQ(strokes.size(), 1u) << c.what;
    EXPECT_EQ(strokes[0].control, c.control) << c.what;
    EXPECT_EQ(strokes[0].alt, c.alt) << c.what;
  }
}

// One X event yields two strokes here. The extended flag on VK_MENU is what makes it the right
// Alt, and the reversed order on release keeps Ctrl down for as long as Alt is.
TEST(X11KeysTest, AltGrIsCtrlAndRightAltDownInThatOrderAndUpTheOtherWay) {
  X11Keys keys;
  const auto down = keys.Translate(Press(XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, kKeyAltGr));
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0].vk, static_cast<UINT>(VK_CONTROL));
  EXPECT_EQ(down[1].vk, static_cast<UINT>(VK_MENU));
  EXPECT_TRUE(down[1].extended);
  EXPECT_TRUE(down[0].down && down[1].down);
  const auto up = keys.Translate(Release(Press(XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, kKeyAltGr, kAltGr)));
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0].vk, static_cast<UINT>(VK_MENU));
  EXPECT_EQ(up[1].vk, static_cast<UINT>(VK_CONTROL));
  EXPECT_FALSE(up[0].down || up[1].down);
}

// The release comes first, with no press before it, and still gives a stroke. The repeat mark must
// then come from the event's own autorepeat flag, as this translator has not seen the key go down.
TEST(X11KeysTest, ReleasesTypeNothingAndAutorepeatIsMarked) {
  X11Keys keys;
  const auto up = keys.Translate(Release(Press(XK_a, XK_a, kKeyA)));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_FALSE(up[0].down);
  EXPECT_TRUE(up[0].text.empty());
  const auto again = keys.Translate(Repeat(Press(XK_a, XK_a, kKeyA)));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(again[0].repeat);
  EXPECT_EQ(again[0].text, "a");
  // Unlike the key of no table that types "ï", this keysym stands for no character either, so
  // there is nothing to report and the result is empty.
  EXPECT_TRUE(keys.Translate(Press(0x1008FF11, 0x1008FF11, 0)).empty());  // a media key of no table
}

// ------------------------------------------------------------ dead keys

const X11KeyEvent kAcute = Press(XK_dead_acute, XK_backslash, kKeyBackslash, kAltGr);
// The same key as the acute, with Shift in place of AltGr. Its base keysym is the backslash, an
// ordinary character.
const X11KeyEvent kGrave = Press(XK_dead_grave, XK_backslash, kKeyBackslash, kShift);
// Here the base keysym is itself a dead one: the key types an accent with no modifier held, and
// the next two constants are its Shift and AltGr levels.
const X11KeyEvent kDiaeresis = Press(XK_dead_diaeresis, XK_dead_diaeresis, kKeyDiaeresis);
const X11KeyEvent kCircumflex = Press(XK_dead_circumflex, XK_dead_diaeresis, kKeyDiaeresis, kShift);
const X11KeyEvent kTilde = Press(XK_dead_tilde, XK_dead_diaeresis, kKeyDiaeresis, kAltGr);

// Each stroke that types, as "dead:" + accent or its characters.
std::vector<std::string> Typed(const std::vector<X11KeyEvent>& events) {
  // One translator for the whole sequence, because the accent waiting for its letter is kept in it
  // between events.
  X11Keys keys;
  std::vector<std::string> out;
  for (const auto& e : events)
    for (const auto& k : keys.Translate(e))
      if (!k.text.empty()) out.push_back((k.dead ? "dead:" : "") + k.text);
  return out;
}

// An accent and a letter that do not combine come out as two characters in one stroke, "´q", and a
// second acute gives "´´" and not another dead stroke. Shift going down and the release of the
// accent's own key leave the accent waiting. Once it has been used it is gone, so a second e is a
// plain "e".
TEST(X11KeysTest, DeadKeysComposeWithTheNextKey) {
  struct Case {
    const char* what;
    std::vector<X11KeyEvent> events;
    std::vector<std::string> typed;
  };
  const std::vector<Case> cases = {
      {"´ e", {kAcute, Press(XK_e, XK_e, kKeyE)}, {"dead:´", "é"}},
      {"´ space", {kAcute, Press(XK_space, XK_space, kKeySpace)}, {"dead:´", "´"}},
      {"´ q", {kAcute, Press(XK_q, XK_q, kKeyQ)}, {"dead:´", "´q"}},
      {"´ ´", {kAcute, kAcute}, {"dead:´", "´´"}},
      {"` E", {kGrave, Press(XK_E, XK_e, kKeyE, kShift)}, {"dead:`", "È"}},
      {"¨ a", {kDiaeresis, Press(XK_a, XK_a, kKeyA)}, {"dead:¨", "ä"}},
      {"^ Shift A", {kCircumflex, Press(XK_Shift_L, XK_Shift_L, kKeyShiftL), Press(XK_A, XK_a, kKeyA, kShift)},
       {"dead:^", "Â"}},
      {"~ n", {kTilde, Press(XK_n, XK_n, kKeyN)}, {"dead:~", "ñ"}},
      {"´ then a release, then e", {kAcute, Release(kAcute), Press(XK_e, XK_e, kKeyE)}, {"dead:´", "é"}},
      {"e after a composition", {kAcute, Press(XK_e, XK_e, kKeyE), Press(XK_e, XK_e, kKeyE)}, {"dead:´", "é", "e"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Typed(c.events), c.typed) << c.what;
}

// ------------------------------------------------- through a real window

struct Seen {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

// The window procedure is a plain callback with no way to the fixture, so it records into this
// shared list. The list outlives each test and has to be cleared by whoever starts a new
// recording.
std::vector<Seen>& Messages() {
  static std::vector<Seen> seen;
  return seen;
}

// The range takes in the WM_SYS... forms and the character messages too, so Alt and F10 are
// recorded like other keys.
bool IsKeyboardMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

LRESULT CALLBACK RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (IsKeyboardMessage(m)) {
    Messages().push_back({m, w, l});
    return 0;  // no menu loop or beep: only what arrives counts here
  }
  return DefWindowProc(h, m, w, l);
}

// Each test gets a new fixture, and with it a new window and translator. Run feeds events through
// the translator into the window's queue, pumps it, and hands back what RecordingProc wrote down.
class X11KeysWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "X11KeysRecorder";
    RegisterClass(&wc);
    hwnd_ = CreateWindowEx(0, "X11KeysRecorder", "taster", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                           nullptr, nullptr);
    // A fatal failure in SetUp keeps the test body from running without a window.
    ASSERT_TRUE(hwnd_);
    // Keyboard messages go to the window with the focus, so this must come before any key is
    // delivered. The list is cleared last, to start the test empty.
    SetFocus(hwnd_);
    Messages().clear();
  }
  void TearDown() override { tv::ResetWindowManager(); }

  // Delivers what the events give and pumps as a program's loop does.
  std::vector<Seen> Run(const std::vector<X11KeyEvent>& events) {
    // All strokes are queued before the first message is taken out, so a key's release is already
    // waiting when its press is translated. The tests still expect the character between the two.
    for (const auto& e : events)
      for (const auto& k : keys_.Translate(e)) tv::DeliverKey(k);
    MSG m;
    // PeekMessage returns false on an empty queue, which ends the loop; GetMessage would wait
    // there for ever.
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    // A copy of everything recorded since the last clear, not just this call's messages. Run does
    // not clear the list itself.
    return Messages();
  }

  HWND hwnd_ = nullptr;
  // Kept across calls of Run within a test, so an accent left waiting by one sequence would change
  // the next.
  X11Keys keys_;
};

// Leaves lParam out, so the message tables need not spell out scan codes and flags; the lParam
// test checks those.
std::vector<std::pair<UINT, WPARAM>> Kinds(const std::vector<Seen>& seen) {
  std::vector<std::pair<UINT, WPARAM>> out;
  for (const auto& s : seen) out.emplace_back(s.msg, s.wp);
  return out;
}

// Alt alone turns a key's messages into their WM_SYS... forms, but AltGr, being Ctrl and Alt,
// leaves them plain. F10 gets the system form with no Alt held. An accent arrives as WM_DEADCHAR,
// and "´q" as two WM_CHAR after a single WM_KEYDOWN.
TEST_F(X11KeysWindowTest, KeysReachTheWindowAsTheOriginalsMessages) {
  using M = std::vector<std::pair<UINT, WPARAM>>;
  struct Case {
    const char* what;
    std::vector<X11KeyEvent> events;
    M expected;
  };
  const X11KeyEvent ae = Press(XK_ae, XK_ae, kKeyAe);
  const X11KeyEvent altGr = Press(XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, kKeyAltGr);
  const X11KeyEvent euro = Press(XK_EuroSign, XK_e, kKeyE, kAltGr);
  const X11KeyEvent alt = Press(XK_Alt_L, XK_Alt_L, kKeyAltL);
  const X11KeyEvent altF = Press(XK_f, XK_f, kKeyF, kAlt);
  const X11KeyEvent e = Press(XK_e, XK_e, kKeyE);
  const X11KeyEvent f10 = Press(XK_F10, XK_F10, kKeyF10);
  const X11KeyEvent f13 = Press(XK_F13, XK_F13, kKeyF13);
  const X11KeyEvent shiftAe = Press(XK_AE, XK_ae, kKeyAe, kShift);
  const X11KeyEvent shift = Press(XK_Shift_L, XK_Shift_L, kKeyShiftL);
  const std::vector<Case> cases = {
      {"æ", {ae, Release(ae)}, M{{WM_KEYDOWN, VK_OEM_7}, {WM_CHAR, 0xE6}, {WM_KEYUP, VK_OEM_7}}},
      {"Shift+æ",
       {shift, shiftAe, Release(shiftAe), Release(Press(XK_Shift_L, XK_Shift_L, kKeyShiftL, kShift))},
       M{{WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, VK_OEM_7}, {WM_CHAR, 0xC6}, {WM_KEYUP, VK_OEM_7}, {WM_KEYUP, VK_SHIFT}}},
      {"AltGr+E",
       {altGr, euro, Release(euro), Release(Press(XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, kKeyAltGr, kAltGr))},
       M{{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_MENU}, {WM_KEYDOWN, 'E'}, {WM_CHAR, 0x80}, {WM_KEYUP, 'E'},
         {WM_KEYUP, VK_MENU}, {WM_KEYUP, VK_CONTROL}}},
      {"Alt+F",
       {alt, altF, Release(altF), Release(Press(XK_Alt_L, XK_Alt_L, kKeyAltL, kAlt))},
       M{{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'F'}, {WM_SYSCHAR, 'f'}, {WM_SYSKEYUP, 'F'},
         {WM_SYSKEYUP, VK_MENU}}},
      {"´ e", {kAcute, Release(kAcute), e, Release(e)},
       M{{WM_KEYDOWN, VK_OEM_4}, {WM_DEADCHAR, 0xB4}, {WM_KEYUP, VK_OEM_4}, {WM_KEYDOWN, 'E'}, {WM_CHAR, 0xE9},
         {WM_KEYUP, 'E'}}},
      {"´ space", {kAcute, Press(XK_space, XK_space, kKeySpace)},
       M{{WM_KEYDOWN, VK_OEM_4}, {WM_DEADCHAR, 0xB4}, {WM_KEYDOWN, VK_SPACE}, {WM_CHAR, 0xB4}}},
      {"´ q", {kAcute, Press(XK_q, XK_q, kKeyQ)},
       M{{WM_KEYDOWN, VK_OEM_4}, {WM_DEADCHAR, 0xB4}, {WM_KEYDOWN, 'Q'}, {WM_CHAR, 0xB4}, {WM_CHAR, 'q'}}},
      {"F10", {f10, Release(f10)}, M{{WM_SYSKEYDOWN, VK_F10}, {WM_SYSKEYUP, VK_F10}}},
      {"F13", {f13, Release(f13)}, M{{WM_KEYDOWN, VK_F13}, {WM_KEYUP, VK_F13}}},
  };
  for (const auto& c : cases) {
    // Needed because Run returns all that was recorded; without it each case would also see the
    // messages of those before it.
    Messages().clear();
    EXPECT_EQ(Kinds(Run(c.events)), c.expected) << c.what;
  }
}

TEST_F(X11KeysWindowTest, LParamCarriesScanCodeExtendedContextAndPreviousState) {
  const X11KeyEvent a = Press(XK_a, XK_a, kKeyA);
  const X11KeyEvent home = Press(XK_Home, XK_Home, kKeyHome);
  const X11KeyEvent q = Press(XK_q, XK_q, kKeyQ);
  // Alt+F is sent with only the Alt bit in its state, no Alt key having gone down, so the context
  // bit has to follow from the stroke. The last event repeats a key whose first press was never
  // delivered.
  const auto seen = Run({a, Repeat(a), Release(a), home, Press(XK_f, XK_f, kKeyF, kAlt), Repeat(q)});
  std::vector<LPARAM> downs;
  // Despite its name the list also takes the release of a. The six are a pressed, repeated and
  // released, then Home, F and q.
  for (const auto& s : seen)
    if (s.msg == WM_KEYDOWN || s.msg == WM_SYSKEYDOWN || s.msg == WM_KEYUP) downs.push_back(s.lp);
  ASSERT_EQ(downs.size(), 6u);
  // The low 16 bits hold the repeat count, here 1, and the scan code starts at bit 16. The release
  // of a is thus 0xC01E0001 and Alt+F 0x20210001. Where long has 64 bits, kUp is positive, so a
  // sign-extended lParam would not compare equal.
  constexpr LPARAM kExtended = 1L << 24, kContext = 1L << 29, kPrevious = 1L << 30, kUp = 1L << 31;
  EXPECT_EQ(downs[0], 1 | (0x1E << 16));                          // a: first press
  EXPECT_EQ(downs[1], 1 | (0x1E << 16) | kPrevious);              // held: autorepeat
  EXPECT_EQ(downs[2], 1 | (0x1E << 16) | kPrevious | kUp);        // released
  EXPECT_EQ(downs[3], 1 | (0x47 << 16) | kExtended);              // Home of the navigation block
  EXPECT_EQ(downs[4], 1 | (0x21 << 16) | kContext);               // Alt+F
  EXPECT_EQ(downs[5], 1 | (0x10 << 16) | kPrevious);              // held before the window heard it go down
  // The characters carry their key's lParam, as TranslateMessage gives it.
  int chars = 0;
  // The press and the repeat each type an "a" and the release types none, hence two. The
  // previous-state bit is masked out because it differs between them.
  for (const auto& s : seen) {
    if (s.msg != WM_CHAR || s.wp != 'a') continue;
    EXPECT_EQ(s.lp & ~kPrevious, 1 | (0x1E << 16));
    ++chars;
  }
  EXPECT_EQ(chars, 2);
}

}  // namespace
