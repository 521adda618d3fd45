#pragma once
// The "Edit" control's state and the operations its message handling,
// input and painting share. Text is kept whole, lines separated by CR LF;
// the layout splits it into visual lines (word wrap in a multi-line edit
// without horizontal scrolling).
#include <windows.h>

#include <string>
#include <vector>

namespace tv::edit {

struct Line {
  int start = 0;  // first character
  int end = 0;    // one past its last visible character
  int next = 0;   // start of the next line (after CR LF or the wrap)
};

struct EditState {
  std::string text;
  int anchor = 0;  // the selection runs from anchor to caret
  int caret = 0;
  UINT limit = 32767;
  bool modified = false;
  // One level of undo: the text and selection before the last edit.
  bool canUndo = false;
  std::string undoText;
  int undoAnchor = 0, undoCaret = 0;
  bool typing = false;  // the last edit was typing at the caret: typing on joins it
  char passwordChar = 0;
  HFONT font = nullptr;
  int leftMargin = 1, rightMargin = 1;
  bool customRect = false;  // EM_SETRECT gave the format rectangle
  RECT format{};
  int firstLine = 0;  // multi-line: the top visible line
  int xOffset = 0;    // pixels scrolled to the left
  bool focus = false;
  bool captured = false;
  std::vector<Line> lines;
  int lineHeight = 13;
  int avgCharWidth = 6;
};

EditState* StateOf(HWND hwnd);
DWORD StyleOf(HWND hwnd);
bool IsMultiLine(HWND hwnd);

// --- Model (EditModel.cpp) ------------------------------------------------
int SelMin(const EditState& s);
int SelMax(const EditState& s);
// The text shown: password characters instead of the letters.
std::string DisplayText(const EditState& s, int from, int to);
// The width of characters [from, to) as shown.
int TextWidth(HDC hdc, const EditState& s, int from, int to);
// Recomputes the format rectangle, metrics and lines.
void Layout(HWND hwnd, EditState& s);
int LineOfChar(const EditState& s, int index);
// Applies ES_UPPERCASE / ES_LOWERCASE to text (Windows-1252 letters too).
void FoldCase(DWORD style, std::string& text);
// Replaces the selection with text within the limit; EN_MAXTEXT when the
// limit cut it. Saves the undo state first unless `typing` joins the last
// typing. Sends EN_UPDATE and EN_CHANGE when notify is set. False when
// nothing changed.
bool ReplaceSelection(HWND hwnd, EditState& s, std::string text, bool canUndo, bool typing, bool notify);
void Undo(HWND hwnd, EditState& s);
void SetText(HWND hwnd, EditState& s, const char* text);
// Word boundaries for Ctrl+arrows and double clicks.
int WordLeft(const EditState& s, int index);
int WordRight(const EditState& s, int index);

// --- Painting and view (EditPaint.cpp) --------------------------------------
void Paint(HWND hwnd, HDC hdc);
void Redraw(HWND hwnd);
POINT PosFromChar(HWND hwnd, EditState& s, int index);
int CharFromPos(HWND hwnd, EditState& s, POINT p);
// Scrolls so that the caret can be seen, places the caret and repaints.
void ShowCaretPlace(HWND hwnd, EditState& s);
void PlaceCaret(HWND hwnd, EditState& s);
void ScrollLines(HWND hwnd, EditState& s, int lines);
void UpdateScrollBars(HWND hwnd, EditState& s);
int VisibleLines(const EditState& s);

// --- Input (EditInput.cpp) --------------------------------------------------
void KeyDown(HWND hwnd, EditState& s, WPARAM vk);
void Char(HWND hwnd, EditState& s, char ch);
void Mouse(HWND hwnd, EditState& s, UINT msg, WPARAM wp, LPARAM lp);
void Copy(HWND hwnd, EditState& s);
void Cut(HWND hwnd, EditState& s);
void Paste(HWND hwnd, EditState& s);
void Clear(HWND hwnd, EditState& s);
// Moves the caret (with Shift: extends the selection) and shows it.
void MoveCaret(HWND hwnd, EditState& s, int index, bool extend);

void Notify(HWND hwnd, UINT code);

}  // namespace tv::edit
