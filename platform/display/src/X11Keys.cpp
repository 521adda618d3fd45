// The X11 back end's key translation: fixed tables of the Norwegian layout
// as the original's keyboard driver gives it, and our own dead-key table.
#include "X11Keys.h"

#ifndef XK_PUBLISHING
#define XK_PUBLISHING
#endif
#ifndef XK_CURRENCY
#define XK_CURRENCY
#endif
#include <X11/keysym.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

namespace tv {

namespace {

constexpr UINT kPacketKey = 0xE7;  // VK_PACKET: a character without a key of its own

struct KeyInfo {
  unsigned long keysym;
  UINT vk;
  bool extended;
};

// Keys by their first-level keysym. Letters, digits and F1-F24 are ranges
// (see KeyOf); the keypad has its own table.
constexpr KeyInfo kKeys[] = {
    {XK_BackSpace, VK_BACK, false},     {XK_Tab, VK_TAB, false},
    {XK_ISO_Left_Tab, VK_TAB, false},   {XK_Return, VK_RETURN, false},
    {XK_Escape, VK_ESCAPE, false},      {XK_space, VK_SPACE, false},
    {XK_Pause, VK_PAUSE, false},        {XK_Print, VK_SNAPSHOT, true},
    {XK_Scroll_Lock, VK_SCROLL, false}, {XK_Num_Lock, VK_NUMLOCK, true},
    {XK_Caps_Lock, VK_CAPITAL, false},  {XK_Menu, VK_APPS, true},
    {XK_Super_L, VK_LWIN, true},        {XK_Super_R, VK_RWIN, true},
    {XK_Shift_L, VK_SHIFT, false},      {XK_Shift_R, VK_SHIFT, false},
    {XK_Control_L, VK_CONTROL, false},  {XK_Control_R, VK_CONTROL, true},
    {XK_Alt_L, VK_MENU, false},         {XK_Meta_L, VK_MENU, false},
    {XK_Alt_R, VK_MENU, true},          {XK_Meta_R, VK_MENU, true},
    // The navigation block (the keypad's copies are not extended).
    {XK_Insert, VK_INSERT, true},       {XK_Delete, VK_DELETE, true},
    {XK_Home, VK_HOME, true},           {XK_End, VK_END, true},
    {XK_Prior, VK_PRIOR, true},         {XK_Next, VK_NEXT, true},
    {XK_Left, VK_LEFT, true},           {XK_Up, VK_UP, true},
    {XK_Right, VK_RIGHT, true},         {XK_Down, VK_DOWN, true},
    // The keypad's operators, the same with and without NumLock.
    {XK_KP_Divide, VK_DIVIDE, true},    {XK_KP_Multiply, VK_MULTIPLY, false},
    {XK_KP_Subtract, VK_SUBTRACT, false}, {XK_KP_Add, VK_ADD, false},
    {XK_KP_Enter, VK_RETURN, true},
    // The Norwegian layout's punctuation keys, left to right, top to bottom.
    {XK_bar, VK_OEM_5, false},          {XK_plus, VK_OEM_PLUS, false},
    {XK_backslash, VK_OEM_4, false},    {XK_aring, VK_OEM_6, false},
    {XK_dead_diaeresis, VK_OEM_1, false}, {XK_oslash, VK_OEM_3, false},
    {XK_ae, VK_OEM_7, false},           {XK_apostrophe, VK_OEM_2, false},
    {XK_less, VK_OEM_102, false},       {XK_comma, VK_OEM_COMMA, false},
    {XK_period, VK_OEM_PERIOD, false},  {XK_minus, VK_OEM_MINUS, false},
    // Their other levels, for a display thread that has only the one keysym.
    {XK_AE, VK_OEM_7, false},           {XK_Oslash, VK_OEM_3, false},
    {XK_Aring, VK_OEM_6, false},
};

// A keypad key: what it is without NumLock (or with Shift), and with it.
struct PadKey {
  unsigned long nav;
  UINT navVk;
  unsigned long num;
  UINT numVk;
  char ch;
};

constexpr PadKey kPad[] = {
    {XK_KP_Insert, VK_INSERT, XK_KP_0, VK_NUMPAD0, '0'}, {XK_KP_End, VK_END, XK_KP_1, VK_NUMPAD1, '1'},
    {XK_KP_Down, VK_DOWN, XK_KP_2, VK_NUMPAD2, '2'},     {XK_KP_Next, VK_NEXT, XK_KP_3, VK_NUMPAD3, '3'},
    {XK_KP_Left, VK_LEFT, XK_KP_4, VK_NUMPAD4, '4'},     {XK_KP_Begin, VK_CLEAR, XK_KP_5, VK_NUMPAD5, '5'},
    {XK_KP_Right, VK_RIGHT, XK_KP_6, VK_NUMPAD6, '6'},   {XK_KP_Home, VK_HOME, XK_KP_7, VK_NUMPAD7, '7'},
    {XK_KP_Up, VK_UP, XK_KP_8, VK_NUMPAD8, '8'},         {XK_KP_Prior, VK_PRIOR, XK_KP_9, VK_NUMPAD9, '9'},
    // The Norwegian layout's decimal key types a comma.
    {XK_KP_Delete, VK_DELETE, XK_KP_Separator, VK_DECIMAL, ','},
};

// Dead keys: the accent alone, and the letters it composes with.
struct DeadKey {
  unsigned long keysym;
  char accent;
  std::string_view bases;
  std::string_view composed;
};

constexpr DeadKey kDeadKeys[] = {
    {XK_dead_acute, '´', "aeiouyAEIOUY", "áéíóúýÁÉÍÓÚÝ"},
    {XK_dead_grave, '`', "aeiouAEIOU", "àèìòùÀÈÌÒÙ"},
    {XK_dead_circumflex, '^', "aeiouAEIOU", "âêîôûÂÊÎÔÛ"},
    {XK_dead_diaeresis, '¨', "aeiouyAEIOUY", "äëïöüÿÄËÏÖÜŸ"},
    {XK_dead_tilde, '~', "anoANO", "ãñõÃÑÕ"},
};

// Keysyms outside Latin-1 whose characters Windows-1252 holds.
constexpr std::pair<unsigned long, char32_t> kLegacyKeysyms[] = {
    {XK_EuroSign, 0x20AC},           {XK_Scaron, 0x160},
    {XK_scaron, 0x161},              {XK_Zcaron, 0x17D},
    {XK_zcaron, 0x17E},              {XK_OE, 0x152},
    {XK_oe, 0x153},                  {XK_Ydiaeresis, 0x178},
    {XK_emdash, 0x2014},             {XK_endash, 0x2013},
    {XK_ellipsis, 0x2026},           {XK_permille, 0x2030},
    {XK_leftsinglequotemark, 0x2018}, {XK_rightsinglequotemark, 0x2019},
    {XK_leftdoublequotemark, 0x201C}, {XK_rightdoublequotemark, 0x201D},
    {XK_singlelowquotemark, 0x201A}, {XK_doublelowquotemark, 0x201E},
    {XK_dagger, 0x2020},             {XK_doubledagger, 0x2021},
    {XK_trademark, 0x2122},          {XK_enfilledcircbullet, 0x2022},
};

const DeadKey* DeadKeyOf(unsigned long keysym) {
  auto it = std::find_if(std::begin(kDeadKeys), std::end(kDeadKeys),
                         [&](const DeadKey& d) { return d.keysym == keysym; });
  return it == std::end(kDeadKeys) ? nullptr : it;
}

const PadKey* PadKeyOf(unsigned long keysym) {
  auto it = std::find_if(std::begin(kPad), std::end(kPad),
                         [&](const PadKey& p) { return p.nav == keysym || p.num == keysym; });
  return it == std::end(kPad) ? nullptr : it;
}

std::optional<KeyInfo> KeyOf(unsigned long keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return KeyInfo{keysym, static_cast<UINT>('A' + (keysym - XK_a)), false};
  if (keysym >= XK_A && keysym <= XK_Z) return KeyInfo{keysym, static_cast<UINT>(keysym), false};
  if (keysym >= XK_0 && keysym <= XK_9) return KeyInfo{keysym, static_cast<UINT>(keysym), false};
  if (keysym >= XK_F1 && keysym <= XK_F24) return KeyInfo{keysym, static_cast<UINT>(VK_F1 + (keysym - XK_F1)), false};
  auto it = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyInfo& k) { return k.keysym == keysym; });
  if (it == std::end(kKeys)) return std::nullopt;
  return *it;
}

// The character a keysym types in Windows-1252: none for function keys and
// dead keys, '?' for a character outside the code page.
std::string CharOf(unsigned long keysym) {
  char32_t code = 0;
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) code = static_cast<char32_t>(keysym);
  else if (keysym >= 0x1000100 && keysym <= 0x110FFFF) code = static_cast<char32_t>(keysym - 0x1000000);
  else if (keysym == XK_BackSpace || keysym == XK_Tab || keysym == XK_Return || keysym == XK_Escape)
    code = static_cast<char32_t>(keysym & 0xFF);  // their keysyms carry the control code
  else if (keysym == XK_ISO_Left_Tab) code = '\t';
  else if (keysym == XK_KP_Space) code = ' ';
  else if (keysym == XK_KP_Enter) code = '\r';
  else if (keysym == XK_KP_Equal || (keysym >= XK_KP_Multiply && keysym <= XK_KP_9))
    code = static_cast<char32_t>(keysym - XK_KP_Space);  // the keypad's keysyms are 0xFF80 + ASCII
  else if (auto it = std::find_if(std::begin(kLegacyKeysyms), std::end(kLegacyKeysyms),
                                  [&](const auto& k) { return k.first == keysym; });
           it != std::end(kLegacyKeysyms))
    code = it->second;
  else if (keysym < 0xFE00) return "?";  // a character of another script
  if (!code) return {};
  char ansi = 0;
  return std::string(1, UnicodeToAnsi(code, ansi) ? ansi : '?');
}

// With Ctrl (and not AltGr), as the original: letters give their control
// codes and a few keys their own; everything else types nothing.
std::string ControlCharOf(UINT vk) {
  if (vk >= 'A' && vk <= 'Z') return std::string(1, static_cast<char>(vk - 'A' + 1));
  if (vk == VK_RETURN) return "\n";
  if (vk == VK_BACK) return "\x7F";
  if (vk == VK_SPACE) return " ";
  return {};
}

// evdev's keycodes are the scan codes + 8 up to F12; beyond, the keys the
// original reads with an E0 prefix (or as F13-F24) have their own codes.
UINT ScanOf(unsigned keycode) {
  if (keycode < 8) return 0;
  const unsigned code = keycode - 8;
  if (code <= 88) return code;
  static constexpr std::pair<unsigned, UINT> kFar[] = {
      {96, 0x1C},  {97, 0x1D},  {98, 0x35},  {99, 0x37},  {100, 0x38}, {102, 0x47}, {103, 0x48}, {104, 0x49},
      {105, 0x4B}, {106, 0x4D}, {107, 0x4F}, {108, 0x50}, {109, 0x51}, {110, 0x52}, {111, 0x53}, {119, 0x45},
      {125, 0x5B}, {126, 0x5C}, {127, 0x5D}, {183, 0x64}, {184, 0x65}, {185, 0x66}, {186, 0x67}, {187, 0x68},
      {188, 0x69}, {189, 0x6A}, {190, 0x6B}, {191, 0x6C}, {192, 0x6D}, {193, 0x6E}, {194, 0x76},
  };
  auto it = std::find_if(std::begin(kFar), std::end(kFar), [&](const auto& k) { return k.first == code; });
  return it == std::end(kFar) ? 0 : it->second;
}

bool IsAltGrKey(unsigned long keysym) { return keysym == XK_ISO_Level3_Shift || keysym == XK_Mode_switch; }

// A stroke of the event's key, its modifier state still to be set.
KeyStroke StrokeOf(const X11KeyEvent& event, UINT vk, UINT scan) {
  KeyStroke key;
  key.vk = vk;
  key.down = event.press;
  key.repeat = event.autorepeat;
  key.scan = scan;
  key.time = event.time;
  return key;
}

// AltGr is Ctrl and (right) Alt to the original's programs: down in that
// order, up in the other, so Alt never comes up alone and opens the menu.
std::vector<KeyStroke> AltGrStrokes(const X11KeyEvent& event) {
  KeyStroke ctrl = StrokeOf(event, VK_CONTROL, 0x1D);
  ctrl.control = event.press;
  KeyStroke alt = StrokeOf(event, VK_MENU, 0x38);
  alt.extended = true;
  alt.control = true;
  alt.alt = event.press;
  if (event.press) return {ctrl, alt};
  return {alt, ctrl};
}

}  // namespace

std::vector<KeyStroke> X11Keys::Translate(const X11KeyEvent& event) {
  const unsigned long base = event.baseKeysym ? event.baseKeysym : event.keysym;
  if (IsAltGrKey(base)) return AltGrStrokes(event);
  const bool shift = event.state & kX11ShiftMask;
  const bool altGr = event.state & kX11AltGrMask;
  const bool control = event.state & kX11ControlMask;
  const bool alt = event.state & kX11AltMask;

  KeyStroke key = StrokeOf(event, 0, ScanOf(event.keycode));
  key.control = control || altGr;
  key.alt = alt || altGr;
  std::string typed = CharOf(event.keysym);
  if (const PadKey* pad = PadKeyOf(base)) {
    // Shift turns NumLock round for the keypad, as on the original.
    const bool numeric = base == pad->num || (static_cast<bool>(event.state & kX11NumLockMask) != shift);
    key.vk = numeric ? pad->numVk : pad->navVk;
    if (!numeric) typed.clear();
    else if (event.keysym != pad->num) typed = std::string(1, pad->ch);  // X looked it up without NumLock
  } else if (const auto info = KeyOf(base)) {
    key.vk = info->vk;
    key.extended = info->extended;
  } else if (!typed.empty()) {
    // A key the table does not know still types its character.
    key.vk = kPacketKey;
    key.scan = static_cast<unsigned char>(typed[0]);
  } else {
    return {};
  }
  if (control && !altGr) typed = alt ? std::string() : ControlCharOf(key.vk);  // Ctrl+Alt without AltGr types nothing
  // The modifier's own stroke shows it held, as the original's context code does.
  if (key.vk == VK_MENU) key.alt = event.press;
  if (key.vk == VK_CONTROL) key.control = event.press;
  if (!event.press) return {key};

  if (!(control && !altGr)) typed = Compose(event.keysym, std::move(typed), key.dead);
  key.text = std::move(typed);
  return {key};
}

// A dead key waits (dead is set and its accent returned); the next key that
// types takes it: the composed letter, the accent alone for a space, else
// the accent followed by what the key types.
std::string X11Keys::Compose(unsigned long keysym, std::string typed, bool& dead) {
  const DeadKey* now = DeadKeyOf(keysym);
  const DeadKey* pending = DeadKeyOf(pendingDead_);
  if (!pending) {
    if (!now) return typed;
    pendingDead_ = keysym;
    dead = true;
    return std::string(1, now->accent);
  }
  if (now) {
    pendingDead_ = 0;
    return std::string{pending->accent, now->accent};
  }
  if (typed.empty()) return typed;  // Shift, arrows and the like leave it waiting
  pendingDead_ = 0;
  if (typed == " ") return std::string(1, pending->accent);
  if (typed.size() == 1) {
    const auto at = pending->bases.find(typed[0]);
    if (at != std::string_view::npos) return std::string(1, pending->composed[at]);
  }
  return pending->accent + typed;
}

}  // namespace tv
