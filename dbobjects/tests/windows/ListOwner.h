#pragma once
// The owner window of the list tests: a top-level window holding one
// multi-column list. It records every notification the list sends, with a
// copy of the target item (and of the drag information), answers 1036 from
// a table of answers, and arms the drag over the rows it is told to.
#include "ComboInLine.h"
#include "DynaTabList.h"
#include "EditInLine.h"
#include "ListSelection.h"

#include <afxwin.h>

#include <gtest/gtest.h>

#include "display/Headless.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace listtest {

constexpr int kListId = 1000;
constexpr UINT kKillListTimer = WM_APP + 1;

struct Note {
  WORD code = 0;
  int item = -1;
  int column = -1;
  std::string oldText, newText;
  std::vector<int> dragged;  // 1033, 1034: the selection
  int dragItem = -1;         // 1033 the pressed item, 1034 the drop position
};

struct Answer {
  BOOL accepted = TRUE;
  std::optional<std::string> rewrite;
};

class COwner : public CWnd {
 public:
  CDynaTabList m_list;
  std::vector<Note> notes;
  std::deque<Answer> answers;  // for 1036, in order; empty: no answer given
  std::set<int> armOver;       // rows over which 1032 arms the drag
  std::function<void(WORD)> onNote;

  // A visible owner at (40, 40) and a list of the given client size.
  void Open(DWORD listStyle, int clientWidth, int clientHeight, int columns = 3) {
    CreateEx(0, AfxRegisterWndClass(0), "Liste", WS_POPUP | WS_VISIBLE | WS_CAPTION, 40, 40, clientWidth + 80,
             clientHeight + 120, nullptr, nullptr);
    if (!(listStyle & LBS_OWNERDRAWVARIABLE)) listStyle |= LBS_OWNERDRAWFIXED;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | listStyle;
    CRect rect(10, 10, 10 + clientWidth + 2, 10 + clientHeight + 2 + 17);
    m_list.Create(style, rect, this, kListId);
    m_list.InitColumns(columns);
  }
  std::vector<WORD> Codes() const {
    std::vector<WORD> out;
    for (const auto& n : notes) out.push_back(n.code);
    return out;
  }
  int Count(WORD code) const {
    int n = 0;
    for (const auto& note : notes) n += note.code == code;
    return n;
  }
  const Note* Last(WORD code) const {
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
      if (it->code == code) return &*it;
    return nullptr;
  }

 protected:
  // Posted by tests behind scroll ticks they post: kills the list's real
  // scroll timer before it can tick (a timer comes only when the queue is
  // empty), so that only the posted ticks scroll.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kKillListTimer) {
      ::KillTimer(m_list.m_hWnd, (UINT_PTR)wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if ((HWND)lParam != m_list.m_hWnd || LOWORD(wParam) != kListId) return CWnd::OnCommand(wParam, lParam);
    const WORD code = HIWORD(wParam);
    if (code < 1024) return CWnd::OnCommand(wParam, lParam);  // the list box's own LBN_ codes
    CTargetItem& target = *m_list.GetTargetItem();
    Note note;
    note.code = code;
    note.item = target.m_nItem;
    note.column = target.m_nColumn;
    note.oldText = (LPCSTR)target.m_strOldText;
    note.newText = (LPCSTR)target.m_strNewText;
    if (code == DTL_BEGINDRAG || code == DTL_DROPPED) {
      const CDragInfo& drag = m_list.m_dragInfo;
      for (int i = 0; drag.m_pSelection && i < drag.m_pSelection->GetCount(); ++i)
        note.dragged.push_back(drag.m_pSelection->GetAt(i));
      note.dragItem = drag.m_nItem;
    }
    if (code == DTL_VALIDATE && !answers.empty()) {
      const Answer a = answers.front();
      answers.pop_front();
      target.m_bAccepted = a.accepted;
      if (a.rewrite) target.m_strNewText = a.rewrite->c_str();
    }
    if (code == DTL_OVERSELECTION && armOver.count(target.m_nItem)) m_list.m_bDragArmed = TRUE;
    notes.push_back(note);
    if (onNote) onNote(code);
    return TRUE;
  }
};

// Handles what is queued (bounded: a message that posts itself again must
// not hang a test).
inline void Pump() {
  MSG msg;
  for (int i = 0; i < 2000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// Runs steps one at a time, each when the thread's queue has drained (a
// thread timer of 0 ms comes last in the queue's order). Steps also run
// inside the list's own modal loops, which dispatch the thread's timers.
class Steps {
 public:
  explicit Steps(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {}
  int quitCode = -1;  // the code of a quit message that ended the run
  void Run() {
    current_ = this;
    timer_ = ::SetTimer(nullptr, 0, 0, &Steps::Tick);
    MSG msg;
    for (int i = 0; next_ <= steps_.size() && i < 100000; ++i) {
      if (!::GetMessage(&msg, nullptr, 0, 0)) {
        quitCode = (int)msg.wParam;
        break;
      }
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    ::KillTimer(nullptr, timer_);
    current_ = nullptr;
    Pump();
  }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Steps* self = current_;
    if (!self) return;
    if (self->next_ < self->steps_.size()) {
      auto step = self->steps_[self->next_++];
      step();
    } else {
      ++self->next_;
    }
  }
  static inline Steps* current_ = nullptr;
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  UINT_PTR timer_ = 0;
};

// Screen point of a client point of the list.
inline POINT OnScreen(CWnd& wnd, int x, int y) {
  POINT p{x, y};
  wnd.ClientToScreen(&p);
  return p;
}

// The middle of a cell of the list, on the screen.
inline POINT CellPoint(CDynaTabList& list, int item, int col) {
  CRect cell;
  list.GetCellRect(item, col, &cell);
  return OnScreen(list, cell.CenterPoint().x, cell.CenterPoint().y);
}

inline void Click(POINT p, int button = VK_LBUTTON) {
  tv::headless::ClickMouse(p.x, p.y, button);
  Pump();
}

inline void Key(UINT vk) {
  tv::headless::PressKey(vk);
  tv::headless::ReleaseKey(vk);
  Pump();
}

inline std::string Cell(CDynaTabList& list, int item, int col) {
  CString text;
  list.GetCellText(item, col, text);
  return (LPCSTR)text;
}

// A cursor of the list told by its hot spot: drag (16, 8), caption
// (10, 4), no drop (15, 15), divider (15, 14).
using Spot = std::pair<int, int>;
inline Spot HotSpot(HCURSOR cursor) {
  ICONINFO info{};
  if (!cursor || !::GetIconInfo((HICON)cursor, &info)) return Spot{-1, -1};
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  return Spot{(int)info.xHotspot, (int)info.yHotspot};
}
inline const Spot kDragCursor{16, 8}, kTitleCursor{10, 4}, kNoDropCursor{15, 15}, kDividerCursor{15, 14};

inline int Width(CDynaTabList& list, int col) { return LOWORD(list.m_columns[col]); }

// Saves a window as PNG into the test folder.
inline void SavePng(HWND hwnd, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name + ".png";
  EXPECT_TRUE(tv::headless::SaveWindowPng(hwnd, path.c_str())) << path;
  tvtest::KeepForReview(path);
}

}  // namespace listtest
