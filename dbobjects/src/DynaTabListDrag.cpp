// The multi-column list's row drag: outlines that follow the pointer, a
// marker at the drop position, scrolling while the pointer is above or
// below the list. All drawing is inverting (NOT-XOR) on the screen, so
// drawing a shape twice leaves no trace.
#include "DynaTabList.h"

#include "ListSelection.h"

#include <memory>

namespace {

enum class Direction { none, up, down };

}  // namespace

// The drag info's m_nItem means two things in turn: the row under the pointer at DTL_BEGINDRAG,
// the drop position at DTL_DROPPED. The selection object lives only as long as this call, so
// m_pSelection is cleared before it goes.
void CDynaTabList::RunDrag(CPoint point) {
  auto selection = std::make_unique<CListSelection>(this);
  m_dragInfo.m_pSelection = selection.get();
  m_dragInfo.m_nItem = ItemAt(point);
  Notify(DTL_BEGINDRAG);
  const int drop = DragLoop(point);
  if (m_bDropAccepted) {
    m_dragInfo.m_nItem = drop;
    // Redrawing is off while the owner handles the drop, so that its changes to the rows are not
    // painted one by one.
    SendMessage(WM_SETREDRAW, FALSE);
    Notify(DTL_DROPPED);
    SendMessage(WM_SETREDRAW, TRUE);
  }
  m_dragInfo.m_pSelection = nullptr;
  m_bDragArmed = FALSE;
}

// A position equal to the row count has no row of its own; it gets the last row's rectangle moved
// down by one height. With 5 rows of 20 pixels, position 5 starts at 100 in client coordinates.
void CDynaTabList::CellRectOnScreen(int item, CRect& rect) {
  const int count = GetCount();
  const bool after = item >= count;
  GetCellRect(after ? count - 1 : item, 0, &rect);
  if (after) rect.OffsetRect(0, rect.Height());
  ClientToScreen(&rect);
}

// The image is painted, not inverted, so a second call does not remove it; EraseDropMarker
// repaints the cells beneath. It starts 8 pixels above the row's top edge.
void CDynaTabList::DrawDropMarker(CDC* dc, int position, int count) {
  if (position < 0 || count == 0) return;
  CRect cell;
  CellRectOnScreen(position, cell);
  const CPoint at(cell.left + cell.Width() / 2, cell.top - 8);
  m_markers.Draw(dc, 0, at, ILD_TRANSPARENT);
}

void CDynaTabList::RepaintFirstCell(CDC* dc, int item) {
  CField* row = nullptr;
  if (GetField(item, row) < 0) return;
  CRect cell;
  CellRectOnScreen(item, cell);
  const BOOL selected = GetSel(item) > 0;
  // The grid lines need the plain pen mode; NOT-XOR is put back at the end because the whole drag
  // draws with this DC.
  dc->SetROP2(R2_COPYPEN);
  CRect text(cell.left + 16, cell.top, cell.right, cell.bottom);
  dc->FillSolidRect(&text, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (m_bGrid) {
    CPen grid(PS_SOLID, 1, RGB(192, 192, 192));
    CPen* old = dc->SelectObject(&grid);
    dc->MoveTo(cell.left, cell.top);
    dc->LineTo(cell.right, cell.top);
    dc->LineTo(cell.right, cell.bottom);
    dc->LineTo(cell.left, cell.bottom);
    dc->SelectObject(old);
  }
  dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // Draw places the image 16 pixels left of the text rectangle.
  row->Draw(this, dc, 0, &text);
  dc->SetROP2(R2_NOTXORPEN);
}

void CDynaTabList::EraseDropMarker(CDC* dc, int position, int count) {
  if (position < 0) return;
  // The marker reaches over the edge between two rows, so both are repainted: position 3 touches
  // rows 3 and 2, position 0 only row 0, and the position after the last row only that row.
  if (position < count) RepaintFirstCell(dc, position);
  if (position > 0) RepaintFirstCell(dc, position - 1);
}

// The first call collects the selected rows' client rectangles; later calls reuse them with the
// given offset, so scrolling the list does not move the outlines. DrawFocusRect is an XOR, which
// is why a second call with the same offset erases.
void CDynaTabList::DrawDragRects(CDC* dc, POINT* offset, CPtrList* rects, BOOL first) {
  if (first) {
    while (!rects->IsEmpty()) delete static_cast<CRect*>(rects->RemoveHead());
    CListSelection selection(this);
    for (int i = 0; i < selection.GetCount(); ++i) {
      auto* r = new CRect;
      GetItemRect(selection.GetAt(i), r);
      rects->AddTail(r);
    }
  }
  for (POSITION pos = rects->GetHeadPosition(); pos;) {
    CRect r = *static_cast<CRect*>(rects->GetNext(pos));
    r.OffsetRect(*offset);
    ClientToScreen(&r);
    const CRect square(r.left, r.top, r.left + 16, r.bottom);
    const int middle = r.top + r.Height() / 2;
    const CRect bar(r.left + 16, middle - 1, r.left + 16 + r.Width() / 2, middle + 1);
    dc->DrawFocusRect(&square);
    dc->DrawFocusRect(&bar);
  }
}

// Runs a message loop of its own; RunDrag uses the returned position only when m_bDropAccepted is
// set.
int CDynaTabList::DragLoop(CPoint point) {
  bool scrolling = false;
  UINT interval = 250;
  Direction direction = Direction::none;
  SetCapture();
  CRect client;
  GetClientRect(&client);
  CRect clientScreen = client;
  ClientToScreen(&clientScreen);
  CPoint start = point;
  ClientToScreen(&start);
  CDC* dc = CDC::FromHandle(::GetDC(nullptr));
  dc->SetROP2(R2_NOTXORPEN);
  CFont* oldFont = m_pFont ? dc->SelectObject(m_pFont) : nullptr;
  const int n = GetCount();
  int drop = ItemAt(point);
  if (drop >= 0) DrawDropMarker(dc, drop, n);
  CPoint offset(0, 0);
  DrawDragRects(dc, &offset, &m_dragRects, TRUE);
  m_bDropAccepted = FALSE;

  // The area below the last row up to one pixel past it, where a drop
  // after the last row is marked.
  const auto clipFor = [&](int position) {
    CRect clip = clientScreen;
    if (position == n && n > 0) {
      CRect last;
      GetItemRect(n - 1, &last);
      ClientToScreen(&last);
      clip.bottom = std::min(clip.bottom, last.bottom + 1);
    }
    return clip;
  };
  const auto withClip = [&](const CRect& clip, auto&& draw) {
    CRgn region;
    region.CreateRectRgnIndirect(&clip);
    dc->SelectClipRgn(&region);
    draw();
    dc->SelectClipRgn(nullptr);
  };
  const auto stopScroll = [&] {
    if (scrolling) KillTimer(kDragScrollTimer);
    scrolling = false;
  };
  const auto endAt = [&] {
    // The outlines go first, at the offset they were last drawn with; repainting cells beneath
    // them would spoil the inversion.
    DrawDragRects(dc, &offset, &m_dragRects, FALSE);
    CRect clip = clientScreen;
    if (n > 0) {
      CRect last;
      GetItemRect(n - 1, &last);
      ClientToScreen(&last);
      clip.bottom = last.bottom + 1;
    }
    withClip(clip, [&] { EraseDropMarker(dc, drop, n); });
    ::ReleaseCapture();
    stopScroll();
  };

  bool quit = false;
  WPARAM quitCode = 0;
  for (bool running = true; running;) {
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
      quit = true;
      quitCode = msg.wParam;
      endAt();
      break;
    }
    switch (msg.message) {
      case WM_TIMER:
        // Only the list's own scroll timer scrolls; the thread's other
        // timers (the tooltip's, for one) are only dispatched.
        if (msg.hwnd == m_hWnd && msg.wParam == kDragScrollTimer && scrolling) {
          // The first scroll step comes after 250 ms, later ones every 50 ms; setting a timer with
          // the same id replaces it.
          if (interval == 250) {
            interval = 50;
            SetTimer(kDragScrollTimer, interval, nullptr);
          }
          // The outlines must be off the screen while rows scroll and repaint, or the next
          // inversion would leave traces. UpdateWindow therefore comes before they are drawn
          // again.
          DrawDragRects(dc, &offset, &m_dragRects, FALSE);
          const int top = GetTopIndex();
          if (direction == Direction::down) {
            SetTopIndex(top + 1);
          } else if (direction == Direction::up && top > 0) {
            SetTopIndex(top - 1);
            RepaintFirstCell(dc, top);
          }
          UpdateWindow();
          DrawDragRects(dc, &offset, &m_dragRects, FALSE);
        }
        break;
      case WM_KEYDOWN:
        if (msg.wParam == VK_ESCAPE) {
          endAt();
          running = false;
        }
        break;
      case WM_MOUSEMOVE: {
        // Erase with the old offset before it changes; the outlines return only after the marker
        // has been moved.
        DrawDragRects(dc, &offset, &m_dragRects, FALSE);
        const CPoint screen = msg.pt;
        offset = screen - start;
        if (clientScreen.PtInRect(screen)) {
          CListSelection selection(this);
          // A position is refused on a selected row and right behind the last selected one: with
          // rows 2 and 3 selected, that is 2, 3 and 4.
          const bool accepted = drop >= 0 && !selection.Contains(drop) && selection.GetLast() != drop - 1;
          ::SetCursor(DynaTabListCursor(accepted ? 16203 : 16205));
          m_bDropAccepted = accepted;
          stopScroll();
          interval = 250;
          direction = Direction::none;
        } else {
          ::SetCursor(DynaTabListCursor(16205));
          m_bDropAccepted = FALSE;
          if (screen.y >= clientScreen.bottom || screen.y < clientScreen.top) {
            direction = screen.y >= clientScreen.bottom ? Direction::down : Direction::up;
            if (!scrolling) SetTimer(kDragScrollTimer, interval, nullptr);
            scrolling = true;
          }
        }
        CPoint inList = screen;
        ScreenToClient(&inList);
        int next = ItemAt(inList);
        // When no row is hit, the place after the last row counts only if the client area extends
        // below that row. Five rows of 20 pixels end at 100, so in a client height of 150 next
        // becomes 5. Otherwise the earlier position stays.
        if (next < 0 && direction != Direction::up && n > 0) {
          CRect last;
          GetItemRect(n - 1, &last);
          if (last.bottom < client.bottom) next = n;
        }
        if (next >= 0 && next != drop) {
          withClip(clipFor(next), [&] {
            EraseDropMarker(dc, drop, n);
            DrawDropMarker(dc, next, n);
          });
          drop = next;
        }
        DrawDragRects(dc, &offset, &m_dragRects, FALSE);
        break;
      }
      case WM_LBUTTONUP:
        endAt();
        running = false;
        break;
      default:
        break;
    }
    ::DispatchMessage(&msg);
  }

  if (oldFont) dc->SelectObject(oldFont);
  ::ReleaseDC(nullptr, dc->GetSafeHdc());
  ::ReleaseCapture();
  while (!m_dragRects.IsEmpty()) delete static_cast<CRect*>(m_dragRects.RemoveHead());
  stopScroll();
  // A quit message taken here still ends the thread's loop.
  if (quit) ::PostQuitMessage((int)quitCode);
  return drop;
}
