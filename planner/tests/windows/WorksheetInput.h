#pragma once
// The worksheet tests' input: a new Zelvor N project in the running
// planner, worked as a user works it. Points are aimed through the view's
// transform, the mouse moves and buttons go through the headless input,
// and the view is handed the mouse focus as the planner's message loop
// hands it when the pointer enters (the tests pump by themselves).
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "PlannerApp.h"
#include "ZelvorProject.h"
#include "framont/BaseApp.h"
#include "layout/TovrenLayout.h"
#include "view/TovrenToolState.h"

namespace plannertest::worksheet {

// The planner that can hand the mouse focus to a window.
class CFocusApp : public CPlannerApp {
 public:
  void GiveMouseFocus(HWND hwnd) {
    const HWND old = m_hMouseFocus;
    ::SendMessage(hwnd, CBaseApp::WM_SETMOUSEFOCUS, reinterpret_cast<WPARAM>(old), 0);
    if (old && ::IsWindow(old)) ::SendMessage(old, CBaseApp::WM_KILLMOUSEFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    m_hMouseFocus = hwnd;
  }
};

// The view's client area as its backing image holds it.
inline std::vector<std::uint32_t> ClientImage(CWnd* wnd) {
  std::vector<std::uint32_t> pixels;
  RECT part{};
  cairo_surface_t* image = tv::WindowBackingImage(wnd->m_hWnd, &part);
  if (!image) return pixels;
  RECT window{}, client{};
  ::GetWindowRect(wnd->m_hWnd, &window);
  ::GetClientRect(wnd->m_hWnd, &client);
  POINT origin{0, 0};
  ::ClientToScreen(wnd->m_hWnd, &origin);
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < client.bottom; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + (part.top + origin.y - window.top + y) * stride);
    for (int x = 0; x < client.right; ++x) pixels.push_back(row[part.left + origin.x - window.left + x] & 0xFFFFFF);
  }
  return pixels;
}

// The planner with a new Zelvor N project painted in its view; the tools'
// shared state starts and ends clean, whatever a test left waiting.
class CWorksheetTest : public zelvorproject::CZelvorProject<CFocusApp> {
 protected:
  void SetUp() override {
    CTovrenToolState::Get().Reset();
    CZelvorProject::SetUp();
    viewWindow_ = view_ ? view_->m_hWnd : nullptr;
    if (!HasFatalFailure()) Repaint();
  }
  void TearDown() override {
    // A drag the test leaves running ends as the user's close ends it: the
    // board it carries goes back to the sheet, else no tree would own it.
    // Not when the test closed the project: its view is gone with it.
    if (view_ && viewWindow_ && CWnd::FromHandlePermanent(viewWindow_) == view_) view_->CancelDrags();
    CZelvorProject::TearDown();
    CTovrenToolState::Get().Reset();
  }
  HWND viewWindow_ = nullptr;  // the view's window, to know it still lives

  void Repaint() {
    view_->Invalidate(TRUE);
    view_->UpdateWindow();
  }
  // The pointer over a worksheet point and the view holding the mouse
  // focus, as after the user moved into it.
  void Enter(CPoint worksheet) {
    MoveTo(Screen(worksheet));
    app_.GiveMouseFocus(view_->m_hWnd);
    Pump();
  }
  // The board's worksheet rectangle, normalised.
  CRect BoardOnSheet() const { return OnSheet(board_); }
  static CRect OnSheet(CSymbol* symbol) {
    CRect extent;
    symbol->GetRect(&extent);
    CRect sheet = symbol->RectToAbsolute(extent);
    sheet.NormalizeRect();
    return sheet;
  }
  // A worksheet point as a screen point through the view's transform.
  CPoint Screen(CPoint worksheet) const {
    CPoint point = view_->WorksheetToClient(worksheet);
    view_->ClientToScreen(&point);
    return point;
  }
  // Where a client pixel lands on the worksheet, as the tools take it.
  CPoint SheetAt(CPoint screen) const {
    view_->ScreenToClient(&screen);
    return view_->ClientToWorksheet(screen);
  }
  static void MoveTo(CPoint screen) {
    tv::headless::MoveMouse(screen.x, screen.y);
    Pump();
  }
  static void Press(CPoint screen, int button = VK_LBUTTON) {
    MoveTo(screen);
    tv::headless::PressMouse(button);
    Pump();
  }
  static void Release(CPoint screen, int button = VK_LBUTTON) {
    MoveTo(screen);
    tv::headless::ReleaseMouse(button);
    Pump();
  }
  void Click(CPoint screen) {
    Press(screen);
    Release(screen);
  }
  // A key pressed and released with the view holding the focus (Escape,
  // Delete, an accelerator).
  void Key(UINT vk) {
    app_.GiveMouseFocus(view_->m_hWnd);
    view_->SetFocus();
    tv::headless::PressKey(vk);
    tv::headless::ReleaseKey(vk);
    Pump();
  }
  CObList& Selection() { return doc_->GetLayout()->GetSelection(); }
};

}  // namespace plannertest::worksheet
