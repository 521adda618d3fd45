// The edit control's keyboard, mouse and clipboard handling.
#include <algorithm>
#include <cstring>

#include "EditState.h"

namespace tv::edit {

namespace {

// Turns keys, typed characters, mouse events and clipboard requests into changes of the caret,
// anchor and text in EditState. Keyboard and mouse moves end in MoveCaret, which clamps the
// position and either drags the selection along or collapses it. Edits end in ReplaceSelection,
// which replaces what lies between anchor and caret, so a deletion without a selection first
// spreads the two apart. ReplaceSelection does not test the read-only style, so each path here
// that edits has to do so first.
bool Down(int vk) { return GetKeyState(vk) < 0; }
bool ReadOnly(HWND hwnd) { return StyleOf(hwnd) & ES_READONLY; }

// The reference points into s.lines and is good only until the next Layout, which clears that
// vector.
const Line& LineAt(const EditState& s, int index) { return s.lines[static_cast<size_t>(LineOfChar(s, index))]; }

// The caret one visual line up or down, keeping its x where it can.
int VerticalMove(HWND hwnd, EditState& s, int lines) {
  const int line = LineOfChar(s, s.caret);
  const int target = std::clamp(line + lines, 0, static_cast<int>(s.lines.size()) - 1);
  // No line lies further that way: up goes to the start of the first line, down leaves the caret
  // where it is.
  if (target == line) return lines < 0 ? s.lines[static_cast<size_t>(line)].start : s.caret;
  POINT p = PosFromChar(hwnd, s, s.caret);
  // The row is counted from the first visible line: target 12 with firstLine 10 and a height of 16
  // lies 32 below the top.
  p.y = s.format.top + (target - s.firstLine) * s.lineHeight;
  return CharFromPos(hwnd, s, p);
}

void DeleteForward(HWND hwnd, EditState& s) {
  if (s.anchor == s.caret) {
    if (s.caret >= static_cast<int>(s.text.size())) return;
    // A line break goes as one.
    const bool crlf = s.text.compare(static_cast<size_t>(s.caret), 2, "\r\n") == 0;
    // Moving the caret past the character selects it, so ReplaceSelection with an empty text
    // removes it.
    s.caret += crlf ? 2 : 1;
  }
  ReplaceSelection(hwnd, s, "", true, false, true);
}

void DeleteBack(HWND hwnd, EditState& s) {
  if (s.anchor == s.caret) {
    if (s.caret == 0) return;
    const bool crlf = s.caret >= 2 && s.text.compare(static_cast<size_t>(s.caret - 2), 2, "\r\n") == 0;
    // With the caret at 4 in "ab\r\n" the anchor goes to 2 and both characters of the break are
    // removed.
    s.anchor = s.caret - (crlf ? 2 : 1);
  }
  ReplaceSelection(hwnd, s, "", true, false, true);
}

std::string ClipboardText(HWND hwnd) {
  std::string text;
  if (!OpenClipboard(hwnd)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    const SIZE_T size = GlobalSize(data);
    if (auto* p = static_cast<const char*>(GlobalLock(data))) {
      // GlobalSize bounds the search, so data without a terminator is not read past its end. The
      // text is copied because the handle stays with the clipboard.
      text.assign(p, strnlen(p, size));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace

void MoveCaret(HWND hwnd, EditState& s, int index, bool extend) {
  // The clamp lets callers pass one step too far, such as -1 from the left key at the start.
  s.caret = std::clamp(index, 0, static_cast<int>(s.text.size()));
  if (!extend) s.anchor = s.caret;
  s.typing = false;
  ShowCaretPlace(hwnd, s);
}

void KeyDown(HWND hwnd, EditState& s, WPARAM vk) {
  const bool shift = Down(VK_SHIFT), ctrl = Down(VK_CONTROL);
  const bool multi = IsMultiLine(hwnd);
  const int n = static_cast<int>(s.text.size());
  switch (vk) {
    case VK_LEFT: {
      // A plain step must not stop inside a line break: in "a\r\nb" from 3, to is 2, the pair at 1
      // matches and to becomes 1. With a selection and neither Shift nor Ctrl, the caret only goes
      // to its left edge.
      int to = ctrl ? WordLeft(s, s.caret) : s.caret - 1;
      if (!ctrl && !shift && s.anchor != s.caret) to = SelMin(s);
      else if (!ctrl && to > 0 && s.text.compare(static_cast<size_t>(to - 1), 2, "\r\n") == 0) --to;
      MoveCaret(hwnd, s, to, shift);
      break;
    }
    case VK_RIGHT: {
      // The mirror of the left key: in "a\r\nb" a step from 1 lands on 3.
      int to = ctrl ? WordRight(s, s.caret) : s.caret + 1;
      if (!ctrl && !shift && s.anchor != s.caret) to = SelMax(s);
      else if (!ctrl && s.text.compare(static_cast<size_t>(s.caret), 2, "\r\n") == 0) ++to;
      MoveCaret(hwnd, s, to, shift);
      break;
    }
    case VK_UP: case VK_DOWN:
      // A single-line edit has no line above or below, so the up and down keys act as left and
      // right.
      if (multi) MoveCaret(hwnd, s, VerticalMove(hwnd, s, vk == VK_UP ? -1 : 1), shift);
      else KeyDown(hwnd, s, vk == VK_UP ? VK_LEFT : VK_RIGHT);
      break;
    case VK_PRIOR: case VK_NEXT:
      if (multi) MoveCaret(hwnd, s, VerticalMove(hwnd, s, (vk == VK_PRIOR ? -1 : 1) * VisibleLines(s)), shift);
      break;
    case VK_HOME: MoveCaret(hwnd, s, ctrl ? 0 : LineAt(s, s.caret).start, shift); break;
    case VK_END: MoveCaret(hwnd, s, ctrl ? n : LineAt(s, s.caret).end, shift); break;
    case VK_DELETE:
      if (ReadOnly(hwnd)) break;
      if (shift) Cut(hwnd, s);
      else DeleteForward(hwnd, s);
      break;
    case VK_INSERT:
      if (ctrl) Copy(hwnd, s);
      else if (shift && !ReadOnly(hwnd)) Paste(hwnd, s);
      break;
  }
}

void Char(HWND hwnd, EditState& s, char ch) {
  const DWORD style = StyleOf(hwnd);
  const bool multi = style & ES_MULTILINE;
  // As a signed char, bytes from 0x80 up would be negative and the control character test below
  // would drop them.
  const auto c = static_cast<unsigned char>(ch);
  switch (c) {
    // Ctrl with a letter arrives as the letter's place in the alphabet: C is 3, V 22, X 24 and Z
    // 26. Copy alone needs no read-only test, as it changes nothing.
    case 0x03: Copy(hwnd, s); return;
    case 0x16: if (!ReadOnly(hwnd)) Paste(hwnd, s); return;
    case 0x18: if (!ReadOnly(hwnd)) Cut(hwnd, s); return;
    case 0x1A: if (!ReadOnly(hwnd)) Undo(hwnd, s); return;
    case 0x08: if (!ReadOnly(hwnd)) DeleteBack(hwnd, s); return;
  }
  if (ReadOnly(hwnd)) return;
  if (c == '\r' || c == '\n') {
    // A dialog keeps Enter for itself unless the edit wants it (see the
    // dialog code); what arrives breaks the line, Ctrl+Enter included
    // (typed as a carriage return or a line feed).
    if (multi) ReplaceSelection(hwnd, s, "\r\n", true, false, true);
    return;
  }
  if (c == '\t') {
    if (multi) ReplaceSelection(hwnd, s, "\t", true, true, true);
    return;
  }
  if (c < 0x20 || c == 0x7F) return;
  if ((style & ES_NUMBER) && !(c >= '0' && c <= '9')) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  // False means that the limit left no room and no selected text was there to remove.
  if (!ReplaceSelection(hwnd, s, std::string(1, ch), true, true, true)) MessageBeep(static_cast<UINT>(-1));
}

void Mouse(HWND hwnd, EditState& s, UINT msg, WPARAM wp, LPARAM lp) {
  const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      SetCapture(hwnd);
      s.captured = true;
      // With Shift held the old anchor stays and the selection grows or shrinks to the click.
      MoveCaret(hwnd, s, CharFromPos(hwnd, s, p), wp & MK_SHIFT);
      break;
    }
    case WM_MOUSEMOVE:
      if (s.captured) {
        const int at = CharFromPos(hwnd, s, p);
        if (at != s.caret) MoveCaret(hwnd, s, at, true);
      }
      break;
    case WM_LBUTTONUP:
      if (s.captured) {
        // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED back to this window.
        s.captured = false;
        ReleaseCapture();
      }
      break;
    case WM_LBUTTONDBLCLK: {
      // The word under the pointer, with the blanks after it.
      const int at = CharFromPos(hwnd, s, p);
      // The extra 1 makes a click on a word's first letter find that word: in "one two" at 4,
      // WordLeft from 5 gives 4, but from 4 it would give 0.
      const int start = WordLeft(s, std::min(at + 1, static_cast<int>(s.text.size())));
      s.anchor = start;
      MoveCaret(hwnd, s, WordRight(s, start), true);
      break;
    }
  }
}

void Copy(HWND hwnd, EditState& s) {
  if (s.passwordChar || s.anchor == s.caret) return;
  const std::string text = s.text.substr(static_cast<size_t>(SelMin(s)), static_cast<size_t>(SelMax(s) - SelMin(s)));
  if (!OpenClipboard(hwnd)) return;
  EmptyClipboard();
  if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (auto* p = static_cast<char*>(GlobalLock(mem))) {
      // The extra byte carries the terminator that CF_TEXT data must have.
      std::memcpy(p, text.c_str(), text.size() + 1);
      GlobalUnlock(mem);
      // Once this succeeds the system owns the block, so it must not be freed here.
      SetClipboardData(CF_TEXT, mem);
    }
  }
  CloseClipboard();
}

void Clear(HWND hwnd, EditState& s) {
  if (s.anchor == s.caret || ReadOnly(hwnd)) return;
  ReplaceSelection(hwnd, s, "", true, false, true);
}

void Cut(HWND hwnd, EditState& s) {
  // Copy does nothing for a password, so going on to Clear would delete text that was never
  // copied.
  if (s.passwordChar) return;
  Copy(hwnd, s);
  Clear(hwnd, s);
}

void Paste(HWND hwnd, EditState& s) {
  if (ReadOnly(hwnd)) return;
  std::string text = ClipboardText(hwnd);
  if (!IsMultiLine(hwnd)) {
    // One line takes the text up to its first line break.
    const auto br = text.find_first_of("\r\n");
    // "one\r\ntwo" becomes "one"; text that starts with a break becomes empty, and the selection
    // is then left alone.
    if (br != std::string::npos) text.resize(br);
  }
  if (text.empty()) return;
  ReplaceSelection(hwnd, s, text, true, false, true);
}

}  // namespace tv::edit
