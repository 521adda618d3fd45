// The "Edit" control's window procedure: its messages and notifications.
#include <algorithm>
#include <cstring>

#include "EditState.h"
#include "StdControlHelpers.h"
#include "win32/SystemClasses.h"

namespace tv::edit {

namespace {

// Answers the messages sent to an Edit window. RegisterEditClass ties the class name to Message,
// which handles a message in place or passes it to the helpers above it and to the layout, input
// and text functions, all working on one EditState. Line queries index s.lines, so whatever
// changes the text, font or format rectangle has to run Layout before they are asked again.
// Messages without a case go to DefWindowProc.
constexpr UINT kSingleLineMax = 0x7FFFFFFE;
constexpr UINT kMultiLineMax = 0xFFFFFFFF;

int LineIndex(EditState& s, WPARAM wp) {
  const int line = static_cast<int>(wp) == -1 ? LineOfChar(s, s.caret) : static_cast<int>(wp);
  if (line < 0 || line >= static_cast<int>(s.lines.size())) return -1;
  return s.lines[static_cast<size_t>(line)].start;
}

int LineLength(EditState& s, WPARAM wp) {
  if (static_cast<int>(wp) == -1) {
    // The characters of the selection's lines that are not selected.
    const Line& a = s.lines[static_cast<size_t>(LineOfChar(s, SelMin(s)))];
    const Line& b = s.lines[static_cast<size_t>(LineOfChar(s, SelMax(s)))];
    // In "hello\r\nworld" with 2 to 9 selected, this gives (2 - 0) + (12 - 9) = 5. The min matters
    // when the selection ends inside a line break: position 6 lies past the line's end at 5 and
    // would count as -1.
    return (SelMin(s) - a.start) + (b.end - std::min(SelMax(s), b.end));
  }
  // Here wp is a character index, not a line number; the line that holds it is measured without
  // its break.
  const int index = std::clamp(static_cast<int>(wp), 0, static_cast<int>(s.text.size()));
  const Line& l = s.lines[static_cast<size_t>(LineOfChar(s, index))];
  return l.end - l.start;
}

LRESULT GetLine(HWND hwnd, EditState& s, WPARAM wp, LPARAM lp) {
  auto* buffer = reinterpret_cast<char*>(lp);
  if (!buffer) return 0;
  // The buffer's first WORD holds its size in characters.
  WORD size = 0;
  // The size has to be read before the text is copied over it, and memcpy makes no demand on the
  // buffer's alignment.
  std::memcpy(&size, buffer, sizeof size);
  const int line = IsMultiLine(hwnd) ? static_cast<int>(wp) : 0;
  if (line < 0 || line >= static_cast<int>(s.lines.size())) return 0;
  const Line& l = s.lines[static_cast<size_t>(line)];
  // With a size of 5, a line of five characters fills the buffer and gets no terminator; with a
  // size of 8 the zero goes to index 5.
  const int count = std::min(l.end - l.start, static_cast<int>(size));
  std::memcpy(buffer, s.text.data() + l.start, static_cast<size_t>(count));
  // A copy shorter than the buffer ends with a terminator, as callers expect.
  if (count < size) buffer[count] = '\0';
  return count;
}

LRESULT SetSel(HWND hwnd, EditState& s, WPARAM wp, LPARAM lp) {
  const int n = static_cast<int>(s.text.size());
  int start = static_cast<int>(wp), end = static_cast<int>(lp);
  // A start of -1 drops the selection where the caret stands and ignores the end.
  if (start == -1) {
    s.anchor = s.caret;
  } else {
    // A negative or too large end means the end of the text, so 0 and -1 select everything, with
    // the caret last.
    if (end < 0 || end > n) end = n;
    s.anchor = std::clamp(start, 0, n);
    s.caret = std::clamp(end, 0, n);
  }
  // Ends the typing run, so the next typed character takes a fresh undo snapshot.
  s.typing = false;
  if (!IsMultiLine(hwnd)) ShowCaretPlace(hwnd, s);
  else {
    Redraw(hwnd);
    PlaceCaret(hwnd, s);
  }
  return 0;
}

LRESULT GetSel(const EditState& s, WPARAM wp, LPARAM lp) {
  if (wp) *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(SelMin(s));
  if (lp) *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(SelMax(s));
  // Each half of the result holds 16 bits, so an offset of 70000 is reported as 65535 here and in
  // full only through the pointers.
  return MAKELONG(std::min(SelMin(s), 0xFFFF), std::min(SelMax(s), 0xFFFF));
}

LRESULT DialogCode(HWND hwnd, LPARAM lp) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  const DWORD style = StyleOf(hwnd);
  if (!(style & ES_MULTILINE)) return code;
  // Claimed by default and given back below for single keys; a query that carries no key message
  // keeps it.
  code |= DLGC_WANTALLKEYS;
  // Asked about a key: Enter (without ES_WANTRETURN and without Ctrl),
  // Escape and Tab stay with the dialog; Ctrl+Enter still breaks the line.
  if (auto* m = reinterpret_cast<const MSG*>(lp); m && (m->message == WM_KEYDOWN || m->message == WM_CHAR)) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if ((m->wParam == VK_RETURN && !(style & ES_WANTRETURN) && !ctrl) || m->wParam == VK_ESCAPE ||
        (m->wParam == VK_TAB && !ctrl))
      code &= ~DLGC_WANTALLKEYS;
  }
  return code;
}

void Focus(HWND hwnd, EditState& s, bool gained) {
  s.focus = gained;
  if (gained) {
    CreateCaret(hwnd, nullptr, 1, s.lineHeight);
    PlaceCaret(hwnd, s);
    ShowCaret(hwnd);
  } else {
    DestroyCaret();
  }
  // With ES_NOHIDESEL the selection looks the same with and without the focus, so nothing needs
  // redrawing.
  if (s.anchor != s.caret && !(StyleOf(hwnd) & ES_NOHIDESEL)) Redraw(hwnd);
  Notify(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

void SetMargins(HWND hwnd, EditState& s, WPARAM which, LPARAM lp) {
  // EC_USEFONTINFO takes the margin from the font measured by the last Layout: an average width of
  // 7 gives 7 / 3 + 1 = 3.
  auto margin = [&](WORD value) { return value == EC_USEFONTINFO ? s.avgCharWidth / 3 + 1 : static_cast<int>(value); };
  if (which & EC_LEFTMARGIN) s.leftMargin = margin(LOWORD(lp));
  if (which & EC_RIGHTMARGIN) s.rightMargin = margin(HIWORD(lp));
  Layout(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Turns each scroll code into a relative move for ScrollLines, then compares firstLine with its
// old value. The parent is told only if the view moved, and the low word of the result is the
// number of lines moved, negative for up.
LRESULT Scroll(HWND hwnd, EditState& s, WPARAM code) {
  const int before = s.firstLine;
  switch (LOWORD(code)) {
    case SB_LINEUP: ScrollLines(hwnd, s, -1); break;
    case SB_LINEDOWN: ScrollLines(hwnd, s, 1); break;
    case SB_PAGEUP: ScrollLines(hwnd, s, -VisibleLines(s)); break;
    case SB_PAGEDOWN: ScrollLines(hwnd, s, VisibleLines(s)); break;
    case SB_TOP: ScrollLines(hwnd, s, -s.firstLine); break;
    case SB_BOTTOM: ScrollLines(hwnd, s, static_cast<int>(s.lines.size())); break;
    // The thumb position is absolute: 12 with firstLine at 5 becomes a move of 7.
    case SB_THUMBTRACK: case SB_THUMBPOSITION: ScrollLines(hwnd, s, static_cast<int>(HIWORD(code)) - s.firstLine); break;
  }
  if (s.firstLine != before) Notify(hwnd, EN_VSCROLL);
  return MAKELONG(s.firstLine - before, TRUE);
}

LRESULT Message(HWND hwnd, EditState& s, UINT msg, WPARAM wp, LPARAM lp) {
  const bool multi = IsMultiLine(hwnd);
  switch (msg) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
      if (StyleOf(hwnd) & ES_PASSWORD && !multi) s.passwordChar = '*';
      // The name may be null or an integer id instead of a pointer; IS_INTRESOURCE catches both
      // and the edit starts empty.
      SetText(hwnd, s, cs && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : "");
      UpdateScrollBars(hwnd, s);
      return 0;
    }
    case WM_PAINT: tv::ctl::PaintWith(hwnd, &Paint); return 0;
    case WM_PRINTCLIENT: Paint(hwnd, reinterpret_cast<HDC>(wp)); return 0;
    // Reporting the background as erased keeps DefWindowProc from filling it with the class brush.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: Layout(hwnd, s); UpdateScrollBars(hwnd, s); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETTEXT:
      SetText(hwnd, s, reinterpret_cast<const char*>(lp));
      // Only a single-line edit tells its parent about text set this way: EN_UPDATE before the
      // repaint request, EN_CHANGE after it.
      if (!multi) Notify(hwnd, EN_UPDATE);
      UpdateScrollBars(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      PlaceCaret(hwnd, s);
      if (!multi) Notify(hwnd, EN_CHANGE);
      return TRUE;
    case WM_GETTEXT: {
      if (!lp || wp == 0) return 0;
      // wp counts the terminator: with wp at 4, "hello" yields "hel" and a zero, and the result is
      // 3.
      const size_t count = std::min(s.text.size(), static_cast<size_t>(wp) - 1);
      std::memcpy(reinterpret_cast<char*>(lp), s.text.data(), count);
      reinterpret_cast<char*>(lp)[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s.text.size());
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wp);
      // Layout comes first because it measures the new font; Focus then creates a caret of the new
      // lineHeight.
      Layout(hwnd, s);
      if (s.focus) Focus(hwnd, s, true);
      if (lp) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_GETDLGCODE: return DialogCode(hwnd, lp);
    case WM_SETFOCUS: Focus(hwnd, s, true); return 0;
    case WM_KILLFOCUS: Focus(hwnd, s, false); return 0;
    case WM_KEYDOWN: KeyDown(hwnd, s, wp); return 0;
    case WM_CHAR: Char(hwnd, s, static_cast<char>(wp)); return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_MOUSEMOVE: case WM_LBUTTONDBLCLK:
      Mouse(hwnd, s, msg, wp, lp);
      return 0;
    // Once the capture is gone, mouse moves must no longer extend the selection.
    case WM_CAPTURECHANGED: s.captured = false; return 0;
    case WM_VSCROLL: if (multi) Scroll(hwnd, s, wp); return 0;
    case WM_COPY: Copy(hwnd, s); return 0;
    case WM_CUT: Cut(hwnd, s); return 0;
    case WM_PASTE: Paste(hwnd, s); return 0;
    case WM_CLEAR: Clear(hwnd, s); return 0;
    // Undo leaves canUndo as it found it, so the result also says whether there was anything to
    // undo.
    case WM_UNDO: case EM_UNDO: Undo(hwnd, s); return s.canUndo;
    case EM_CANUNDO: return s.canUndo;
    case EM_EMPTYUNDOBUFFER: s.canUndo = false; return 0;
    case EM_GETSEL: return GetSel(s, wp, lp);
    case EM_SETSEL: return SetSel(hwnd, s, wp, lp);
    case EM_REPLACESEL: {
      const char* text = reinterpret_cast<const char*>(lp);
      // A zero wp makes the change final and drops any earlier undo snapshot. The read-only style
      // is not tested on this path, so a program can still replace text in a read-only edit.
      ReplaceSelection(hwnd, s, text ? text : "", wp != 0, false, true);
      return 0;
    }
    case EM_GETLINECOUNT: return static_cast<LRESULT>(s.lines.size());
    case EM_LINEINDEX: return LineIndex(s, wp);
    case EM_LINELENGTH: return LineLength(s, wp);
    case EM_GETLINE: return GetLine(hwnd, s, wp, lp);
    case EM_LINEFROMCHAR:
      // A wp of -1 asks for the line where the selection starts; an index past the text counts as
      // its end.
      return LineOfChar(s, static_cast<int>(wp) == -1 ? SelMin(s) : std::min(static_cast<int>(wp), static_cast<int>(s.text.size())));
    case EM_LINESCROLL:
      if (!multi) return FALSE;
      // wp counts characters, turned into pixels by the average width: 3 at a width of 8 moves by
      // 24. The offset stops at 0.
      s.xOffset = std::max(0, s.xOffset + static_cast<int>(wp) * s.avgCharWidth);
      ScrollLines(hwnd, s, static_cast<int>(lp));
      Redraw(hwnd);
      return TRUE;
    case EM_SCROLL: return multi ? Scroll(hwnd, s, wp) : FALSE;
    case EM_SCROLLCARET: ShowCaretPlace(hwnd, s); return TRUE;
    case EM_GETFIRSTVISIBLELINE:
      return multi ? s.firstLine : CharFromPos(hwnd, s, POINT{s.format.left, s.format.top});
    case EM_SETREADONLY: {
      const DWORD style = StyleOf(hwnd);
      // ReadOnly in the input code looks at this style bit each time, so no copy in EditState has
      // to follow.
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wp ? style | ES_READONLY : style & ~ES_READONLY));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_LIMITTEXT:
      // Zero stands for the largest limit of the edit's kind. The limit binds ReplaceSelection but
      // not SetText, so longer text that is already there stays.
      s.limit = wp ? static_cast<UINT>(wp) : multi ? kMultiLineMax : kSingleLineMax;
      return 0;
    case EM_GETLIMITTEXT: return s.limit;
    case EM_GETMODIFY: return s.modified;
    case EM_SETMODIFY: s.modified = wp != 0; return 0;
    case EM_SETPASSWORDCHAR:
      if (multi) return 0;
      s.passwordChar = static_cast<char>(wp);
      Layout(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(s.passwordChar);
    case EM_SETMARGINS: SetMargins(hwnd, s, wp, lp); return 0;
    case EM_GETMARGINS: return MAKELONG(s.leftMargin, s.rightMargin);
    case EM_POSFROMCHAR: {
      if (static_cast<int>(wp) < 0 || static_cast<int>(wp) >= static_cast<int>(s.text.size())) return -1;
      const POINT p = PosFromChar(hwnd, s, static_cast<int>(wp));
      return MAKELONG(p.x, p.y);
    }
    case EM_CHARFROMPOS: {
      const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      const int index = CharFromPos(hwnd, s, p);
      return MAKELONG(index, LineOfChar(s, index));
    }
    case EM_GETRECT: if (lp) *reinterpret_cast<RECT*>(lp) = s.format; return 0;
    case EM_SETRECT: case EM_SETRECTNP:
      if (lp) {
        // customRect makes Layout keep this rectangle instead of deriving one from the client area
        // and margins; a null lp goes back to the derived one.
        s.format = *reinterpret_cast<const RECT*>(lp);
        s.customRect = true;
      } else {
        s.customRect = false;
      }
      Layout(hwnd, s);
      if (msg == EM_SETRECT) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case EM_SETTABSTOPS: return TRUE;
    case EM_FMTLINES: return FALSE;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

void RegisterEditClass() {
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive, which Mouse uses to select a word.
  tv::ctl::RegisterControlClass("Edit", &tv::ctl::StateProc<EditState, &Message>, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM);
}

// The initialiser does the work by handing over the registrar; the value itself is not read here.
const bool kEditClassRegistered = tv::AddSystemClassRegistrar(&RegisterEditClass);

}  // namespace

}  // namespace tv::edit
