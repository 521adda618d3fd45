/*
 * Gives each test a fresh parent window and keeps what its child controls send to it. The window
 * procedure and the tests share the single record behind TheParent: notifications and command
 * codes are added to it, and its answer function decides the reply to WM_NOTIFY. The parent has to
 * be created before any child, since CreateChild takes its handle from that record. ControlTest
 * does this in SetUp and clears everything in TearDown.
 */
#include "CommonTestSupport.h"

namespace cctest {

namespace {

Note NoteOf(NMHDR* hdr) {
  Note note;
  note.code = hdr->code;
  const UINT code = hdr->code;
  const bool treeNote = code == TVN_SELCHANGING || code == TVN_SELCHANGED || code == TVN_ITEMEXPANDING ||
                        code == TVN_ITEMEXPANDED || code == TVN_DELETEITEM || code == TVN_BEGINDRAG;
  if (treeNote) {
    char cls[64] = {};
    GetClassName(hdr->hwndFrom, cls, sizeof(cls));
    // The header is read as an NMTREEVIEW only when the sender really is a tree view.
    if (std::string(cls) == WC_TREEVIEW) {
      auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
      note.action = nm->action;
      note.oldItem = nm->itemOld.hItem;
      note.newItem = nm->itemNew.hItem;
      // A deleted item is described in itemOld, so its lParam is taken from there.
      note.param = code == TVN_DELETEITEM ? nm->itemOld.lParam : nm->itemNew.lParam;
    }
  }
  return note;
}

LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Parent& p = TheParent();
  switch (m) {
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(l);
      // Custom draw notes are left out of the record but still reach the answer function.
      if (hdr->code != NM_CUSTOMDRAW) p.notes.push_back(NoteOf(hdr));
      return p.answer ? p.answer(hdr) : 0;
    }
    case WM_NOTIFYFORMAT: return p.notifyFormat;
    case WM_COMMAND: p.commands.push_back(HIWORD(w)); return 0;
  }
  return DefWindowProc(h, m, w, l);
}

}  // namespace

Parent& TheParent() {
  static Parent parent;
  return parent;
}

HWND CreateParent(int width, int height) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &ParentProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
  wc.lpszClassName = "CcTestParent";
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // From the second test on this fails because the class exists, and the window is made from the
  // first registration.
  RegisterClass(&wc);
  RECT rc{0, 0, width, height};
  AdjustWindowRect(&rc, WS_POPUP | WS_VISIBLE, FALSE);
  HWND h = CreateWindowEx(0, "CcTestParent", "Parent", WS_POPUP | WS_VISIBLE, 100, 100, rc.right - rc.left,
                          rc.bottom - rc.top, nullptr, nullptr, nullptr, nullptr);
  TheParent().hwnd = h;
  SetActiveWindow(h);
  Pump();
  return h;
}

HWND CreateChild(LPCSTR cls, DWORD style, int x, int y, int cx, int cy, int id) {
  HWND h = CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, TheParent().hwnd,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  Pump();
  return h;
}

int Count(const Parent& parent, UINT code) {
  int n = 0;
  for (const Note& note : parent.notes) n += note.code == code;
  return n;
}

void ControlTest::SetUp() {
  TheParent() = Parent{};
  CreateParent();
}

void ControlTest::TearDown() {
  // Destroyed before the reset, so that notes sent during destruction are dropped too.
  if (TheParent().hwnd) DestroyWindow(TheParent().hwnd);
  TheParent() = Parent{};
  tv::ResetWindowManager();
}

}  // namespace cctest
