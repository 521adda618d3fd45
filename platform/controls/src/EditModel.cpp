// The edit control's text, selection, lines and undo.
#include <algorithm>

#include "EditState.h"
#include "StdControlHelpers.h"

namespace tv::edit {

// Keeps the text, selection, line table and undo state of an edit in step with each other.
// ReplaceSelection, Undo and SetText change s.text and then run Layout, which rebuilds s.lines for
// LineOfChar and the other line lookups. Positions are byte offsets into s.text; anchor is the end
// of the selection that stays put and caret the end that moves, so either may be the smaller. Text
// has its case folded before it is laid out.
EditState* StateOf(HWND hwnd) { return tv::ctl::StateOf<EditState>(hwnd); }
DWORD StyleOf(HWND hwnd) { return tv::ctl::StyleOf(hwnd); }
bool IsMultiLine(HWND hwnd) { return StyleOf(hwnd) & ES_MULTILINE; }

void Notify(HWND hwnd, UINT code) { tv::ctl::NotifyParent(hwnd, code); }

int SelMin(const EditState& s) { return std::min(s.anchor, s.caret); }
int SelMax(const EditState& s) { return std::max(s.anchor, s.caret); }

std::string DisplayText(const EditState& s, int from, int to) {
  if (to <= from) return {};
  // The mask has one character for each hidden one, so offsets into the shown text still match
  // s.text.
  if (s.passwordChar) return std::string(static_cast<size_t>(to - from), s.passwordChar);
  return s.text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

int TextWidth(HDC hdc, const EditState& s, int from, int to) {
  const std::string shown = DisplayText(s, from, to);
  SIZE size{};
  GetTextExtentPoint32(hdc, shown.c_str(), static_cast<int>(shown.size()), &size);
  return size.cx;
}

namespace {

int Width(HDC hdc, const EditState& s, int from, int to) { return TextWidth(hdc, s, from, to); }

// Breaks one hard line [from, to) into lines no wider than width, at the
// last blank that fits (or anywhere when a word is longer than the line).
void WrapLine(HDC hdc, const EditState& s, int from, int to, int next, int width, std::vector<Line>& out) {
  int start = from;
  // Stops when the rest fits or one character is left. In "aa bb cc" with room for five equal
  // characters, fit reaches 5, the search back finds the blank at 2, and the line is cut at 3 as
  // "aa ". Since fit starts at start + 1, each round moves on even when nothing fits.
  while (Width(hdc, s, start, to) > width && to - start > 1) {
    int fit = start + 1;
    while (fit < to && Width(hdc, s, start, fit + 1) <= width) ++fit;
    int cut = fit;
    for (int i = fit; i > start; --i) {
      if (s.text[static_cast<size_t>(i - 1)] == ' ') {
        cut = i;
        break;
      }
    }
    // A soft break removes no characters, so end and next are equal; only the last piece below has
    // a next beyond the hard break.
    out.push_back(Line{start, cut, cut});
    start = cut;
  }
  out.push_back(Line{start, to, next});
}

}  // namespace

void Layout(HWND hwnd, EditState& s) {
  RECT client{};
  GetClientRect(hwnd, &client);
  HDC hdc = GetDC(hwnd);
  // The font must be selected before anything is measured, and the old one goes back before the DC
  // is released.
  HGDIOBJ old = tv::ctl::UseFont(hdc, s.font);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  s.lineHeight = std::max<int>(1, tm.tmHeight);
  s.avgCharWidth = std::max<int>(1, tm.tmAveCharWidth);
  const bool multi = IsMultiLine(hwnd);
  if (!s.customRect) {
    s.format = client;
    s.format.left += s.leftMargin;
    s.format.right -= s.rightMargin;
    if (!multi) s.format.top += 1;
    // Margins wider than the window would turn the rectangle inside out; one pixel of width always
    // remains.
    s.format.right = std::max(s.format.right, s.format.left + 1);
  }
  s.lines.clear();
  const int n = static_cast<int>(s.text.size());
  if (!multi) {
    s.lines.push_back(Line{0, n, n});
  } else {
    const DWORD style = StyleOf(hwnd);
    // An edit that can scroll sideways does not wrap.
    const bool wrap = !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
    int start = 0;
    // Runs once more after the last break, so "ab\r\n" gives {0, 2, 4} and an empty line {4, 4,
    // 4}. Empty text still gives one line, so s.lines is never empty after Layout.
    for (;;) {
      const auto crlf = s.text.find("\r\n", static_cast<size_t>(start));
      const int end = crlf == std::string::npos ? n : static_cast<int>(crlf);
      const int next = crlf == std::string::npos ? n : end + 2;
      if (wrap) WrapLine(hdc, s, start, end, next, s.format.right - s.format.left, s.lines);
      else s.lines.push_back(Line{start, end, next});
      if (crlf == std::string::npos) break;
      start = next;
    }
  }
  SelectObject(hdc, old);
  ReleaseDC(hwnd, hdc);
  // The text may have lost lines, and firstLine must still name one that exists.
  s.firstLine = std::clamp(s.firstLine, 0, std::max(0, static_cast<int>(s.lines.size()) - 1));
}

int LineOfChar(const EditState& s, int index) {
  for (size_t i = 0; i < s.lines.size(); ++i) {
    const Line& l = s.lines[i];
    // Testing next rather than end keeps positions inside a line break on the line it closes. The
    // last line takes whatever lies beyond.
    if (index < l.next || i + 1 == s.lines.size()) {
      // A wrapped line's end belongs to the next line (the caret goes there).
      return static_cast<int>(i);
    }
  }
  return 0;
}

void FoldCase(DWORD style, std::string& text) {
  if (text.empty()) return;
  if (style & ES_UPPERCASE) CharUpperBuff(text.data(), static_cast<DWORD>(text.size()));
  else if (style & ES_LOWERCASE) CharLowerBuff(text.data(), static_cast<DWORD>(text.size()));
}

namespace {

void SaveUndo(EditState& s) {
  // There is a single level of undo, holding the whole text, so this must run before the change.
  s.undoText = s.text;
  s.undoAnchor = s.anchor;
  s.undoCaret = s.caret;
  s.canUndo = true;
}

}  // namespace

bool ReplaceSelection(HWND hwnd, EditState& s, std::string text, bool canUndo, bool typing, bool notify) {
  FoldCase(StyleOf(hwnd), text);
  const int from = SelMin(s), to = SelMax(s);
  const size_t kept = s.text.size() - static_cast<size_t>(to - from);
  // Selected characters free their space: a limit of 10, 8 characters and 3 selected leave 5 kept
  // and room for 5. The comparison keeps the unsigned subtraction from wrapping when SetText has
  // stored more than the limit.
  const size_t room = s.limit > kept ? s.limit - kept : 0;
  bool cut = false;
  if (text.size() > room) {
    text.resize(room);
    cut = true;
  }
  // Nothing to insert and nothing to remove, so the text, undo snapshot and modified flag stay as
  // they are.
  if (text.empty() && from == to) {
    if (cut && notify) Notify(hwnd, EN_MAXTEXT);
    return false;
  }
  // Characters typed in a row share the snapshot taken before the first, so one undo removes the
  // whole run.
  if (canUndo && !(typing && s.typing)) SaveUndo(s);
  // The old snapshot no longer fits the text after a change that was not recorded.
  if (!canUndo) s.canUndo = false;
  s.typing = typing;
  s.text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), text);
  s.anchor = s.caret = from + static_cast<int>(text.size());
  s.modified = true;
  Layout(hwnd, s);
  // Layout has already run, so a parent that asks about lines while handling this gets the new
  // ones.
  if (notify) Notify(hwnd, EN_UPDATE);
  ShowCaretPlace(hwnd, s);
  if (notify) Notify(hwnd, EN_CHANGE);
  if (cut && notify) Notify(hwnd, EN_MAXTEXT);
  return true;
}

void Undo(HWND hwnd, EditState& s) {
  if (!s.canUndo) return;
  // Undoing twice brings the edit back: the states trade places.
  std::swap(s.text, s.undoText);
  std::swap(s.anchor, s.undoAnchor);
  std::swap(s.caret, s.undoCaret);
  const int n = static_cast<int>(s.text.size());
  s.anchor = std::clamp(s.anchor, 0, n);
  s.caret = std::clamp(s.caret, 0, n);
  s.typing = false;
  s.modified = true;
  Layout(hwnd, s);
  Notify(hwnd, EN_UPDATE);
  ShowCaretPlace(hwnd, s);
  Notify(hwnd, EN_CHANGE);
}

void SetText(HWND hwnd, EditState& s, const char* text) {
  // The limit is not applied and the parent is not told; repainting and notifications are left to
  // the caller, as WM_SETTEXT does.
  s.text = text ? text : "";
  FoldCase(StyleOf(hwnd), s.text);
  s.anchor = s.caret = 0;
  s.firstLine = 0;
  s.xOffset = 0;
  s.modified = false;
  s.canUndo = false;
  s.typing = false;
  Layout(hwnd, s);
}

namespace {
bool IsWordChar(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }
}  // namespace

// Skips blanks to the left, then the word before them: in "one two" index 4 goes to 0. Line breaks
// count as blanks, so the move crosses lines.
int WordLeft(const EditState& s, int index) {
  int i = std::clamp(index, 0, static_cast<int>(s.text.size()));
  while (i > 0 && !IsWordChar(s.text[static_cast<size_t>(i - 1)])) --i;
  while (i > 0 && IsWordChar(s.text[static_cast<size_t>(i - 1)])) --i;
  return i;
}

// Skips the rest of the word and then the blanks, landing on the next word's start or the end of
// the text: in "one two" index 0 goes to 4.
int WordRight(const EditState& s, int index) {
  const int n = static_cast<int>(s.text.size());
  int i = std::clamp(index, 0, n);
  while (i < n && IsWordChar(s.text[static_cast<size_t>(i)])) ++i;
  while (i < n && !IsWordChar(s.text[static_cast<size_t>(i)])) ++i;
  return i;
}

}  // namespace tv::edit
