#pragma once
// The X11 back end's keyboard: an X key event (its keysyms and modifier
// state) becomes the key strokes the window manager gets, with the virtual
// keys of the Norwegian layout and the Windows-1252 characters they type.
// Dead keys compose by our own table, so the process's locale and the X
// input method are never involved. Only keysym values cross this interface:
// the display thread, which owns the connection, reads the events.
#include "display/Display.h"

#include <vector>

namespace tv {

// The modifier bits of an X event's state, with X's values.
inline constexpr unsigned kX11ShiftMask = 1u << 0;
inline constexpr unsigned kX11LockMask = 1u << 1;
inline constexpr unsigned kX11ControlMask = 1u << 2;
inline constexpr unsigned kX11AltMask = 1u << 3;      // Mod1
inline constexpr unsigned kX11NumLockMask = 1u << 4;  // Mod2
inline constexpr unsigned kX11AltGrMask = 1u << 7;    // Mod5, ISO_Level3_Shift

// A key event as the display thread reads it.
struct X11KeyEvent {
  unsigned long keysym = 0;      // what the key gives with the event's state (XLookupString's)
  unsigned long baseKeysym = 0;  // the key's first level (XLookupKeysym(event, 0)); 0: as keysym
  unsigned keycode = 0;          // the event's keycode; evdev's are the scan code + 8
  unsigned state = 0;            // modifiers before the event (the kX11...Mask bits)
  bool press = true;
  bool autorepeat = false;  // a press of a key already down
  DWORD time = 0;           // in GetTickCount's milliseconds; 0 for now
};

// One keyboard's translation; it remembers a dead key until the next key
// that types.
class X11Keys {
 public:
  // What the event gives, in order (AltGr gives Ctrl and Alt; a key that
  // is neither in the table nor types anything gives nothing).
  std::vector<KeyStroke> Translate(const X11KeyEvent& event);

 private:
  std::string Compose(unsigned long keysym, std::string typed, bool& dead);

  unsigned long pendingDead_ = 0;  // the dead keysym waiting for its letter
};

}  // namespace tv
