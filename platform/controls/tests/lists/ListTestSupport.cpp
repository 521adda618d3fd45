/*
 * Builds the top-level window and the child controls for a test and keeps one process-wide record
 * of what the children send to it. The window procedure appends to that record and takes its
 * preset answers from it, while Codes, OfMessage and ClearLog read or empty it. MakeParent has to
 * run before MakeControl, which creates its child under the stored handle. Before each case the
 * old window is destroyed and the record starts afresh.
 */
#include "ListTestSupport.h"

#include "testsupport/TestEnv.h"

namespace listtest {

namespace {

void LogItemMessage(Parent& p, UINT msg, LPARAM lp) {
  switch (msg) {
    case WM_DRAWITEM: {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      p.log.push_back({msg, dis->itemID, (dis->itemAction << 16) | dis->itemState, dis->itemData, dis->hwndItem});
      // Draw something a person can see: the item id in the rectangle.
      FillRect(dis->hDC, &dis->rcItem, GetSysColorBrush((dis->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      const std::string text = "item " + std::to_string(static_cast<int>(dis->itemID));
      RECT r = dis->rcItem;
      SetBkMode(dis->hDC, TRANSPARENT);
      DrawText(dis->hDC, text.c_str(), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      break;
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      // MEASUREITEMSTRUCT carries no window handle, so this entry cannot be matched to a control
      // by its from field.
      p.log.push_back({msg, mis->itemID, mis->CtlType, mis->itemData, nullptr});
      if (p.measureHeight) mis->itemHeight = p.measureHeight;
      break;
    }
    case WM_DELETEITEM: {
      const auto* dis = reinterpret_cast<const DELETEITEMSTRUCT*>(lp);
      p.log.push_back({msg, dis->itemID, dis->CtlType, dis->itemData, dis->hwndItem});
      break;
    }
  }
}

LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Parent& p = TheParent();
  switch (m) {
    case WM_COMMAND:
      p.log.push_back({m, HIWORD(w), LOWORD(w), 0, reinterpret_cast<HWND>(l)});
      return 0;
    case WM_DRAWITEM: case WM_MEASUREITEM: case WM_DELETEITEM:
      LogItemMessage(p, m, l);
      return TRUE;
    case WM_COMPAREITEM: {
      const auto* cis = reinterpret_cast<const COMPAREITEMSTRUCT*>(l);
      p.log.push_back({m, cis->itemID2, 0, cis->itemData1, cis->hwndItem});
      // Items without strings carry small numbers: compare them.
      return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
    }
    case WM_VKEYTOITEM:
      p.log.push_back({m, LOWORD(w), HIWORD(w), 0, reinterpret_cast<HWND>(l)});
      // -1 lets the list do its default action for the key, -2 means the parent has handled it,
      // and 0 or more names the item to act on.
      return p.vkeyAnswer;
    case WM_CHARTOITEM:
      p.log.push_back({m, LOWORD(w), HIWORD(w), 0, reinterpret_cast<HWND>(l)});
      return p.charAnswer;
    case WM_CTLCOLORLISTBOX: case WM_CTLCOLOREDIT:
      p.colorAsked.push_back(reinterpret_cast<HWND>(l));
      p.colorMessages.push_back(m);
      if (m == WM_CTLCOLORLISTBOX && p.listBrush) return reinterpret_cast<LRESULT>(p.listBrush);
      break;
  }
  return DefWindowProc(h, m, w, l);
}

}  // namespace

Parent& TheParent() {
  static Parent parent;
  return parent;
}

namespace {

// A case's parent and its lists are destroyed before the next case of the
// process, so that the lists free their states (the platform's reset
// between cases forgets windows without a message), and the record of
// what the parent was sent starts empty.
void DestroyTheParent() {
  Parent& p = TheParent();
  // Destroying the window comes first because the children's WM_DELETEITEM messages still go into
  // the record; the assignment after it then wipes them, along with the handle and the preset
  // answers.
  if (p.hwnd && IsWindow(p.hwnd)) DestroyWindow(p.hwnd);
  p = Parent{};
}

[[maybe_unused]] const bool kParentDestroyedEachCase = tvtest::ResetBeforeEachCase(&DestroyTheParent);

}  // namespace

HWND MakeParent(int width, int height) {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &ParentProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = "ListTestParent";
  // The result is ignored: a repeated call fails on the existing class name, and CreateWindowEx
  // then uses that class.
  RegisterClass(&wc);
  HWND hwnd = CreateWindowEx(0, "ListTestParent", "Lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height,
                             nullptr, nullptr, nullptr, nullptr);
  TheParent().hwnd = hwnd;
  Pump();
  return hwnd;
}

// An owner-drawn control can ask for its measure while CreateWindowEx runs, so measureHeight must
// be set before this call.
HWND MakeControl(const char* cls, DWORD style, int x, int y, int cx, int cy, int id, DWORD exStyle) {
  HWND hwnd = CreateWindowEx(exStyle, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, TheParent().hwnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  Pump();
  return hwnd;
}

void DoubleClick(HWND hwnd, int x, int y) {
  Click(hwnd, x, y);
  Click(hwnd, x, y);
}

// The modifier is pumped before the click so that the click finds it held, and it is released only
// afterwards.
void ClickWith(UINT modifierVk, HWND hwnd, int x, int y) {
  tv::headless::PressKey(modifierVk);
  Pump();
  Click(hwnd, x, y);
  tv::headless::ReleaseKey(modifierVk);
  Pump();
}

POINT ItemCenter(HWND list, int index) {
  RECT r{};
  // An item from 19 to 38 gives y = 57 / 2 = 28.
  SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::vector<UINT> Codes(HWND from) {
  std::vector<UINT> codes;
  for (const Logged& l : TheParent().log)
    if (l.msg == WM_COMMAND && l.from == from) codes.push_back(l.code);
  return codes;
}

std::vector<Logged> OfMessage(UINT msg) {
  std::vector<Logged> out;
  for (const Logged& l : TheParent().log)
    if (l.msg == msg) out.push_back(l);
  return out;
}

// The window handle and the preset answers stay, so a test can clear between steps.
void ClearLog() {
  TheParent().log.clear();
  TheParent().colorAsked.clear();
  TheParent().colorMessages.clear();
}

bool SavePng(HWND hwnd, const std::string& name) {
  return ctltest::SavePng(GetAncestor(hwnd, GA_ROOT), name);
}

}  // namespace listtest
