#pragma once
// The fixture of the tool tests: a drawing view shown in its child, the
// mouse and keys injected at device points of the view, what its backing
// image shows, and the commands the tools sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BriselApp.h"
#include "PlandorTestSupport.h"
#include "display/Headless.h"
#include "framont/Cursor.h"
#include "plandor/DecorData.h"
#include "plandor/PlandorIds.h"
#include "plandor/SelectRectTracker.h"
#include "testsupport/PngCompare.h"
#include "testsupport/TestEnv.h"
#include "win32/WinMessageBox.h"

namespace plandortest {

// The check mark and enabling an update handler gives; -1 where it gave none.
struct CmdState : CCmdUI {
  int enabled = -1;
  int checked = -1;
  void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
  void SetCheck(int nCheck) override { checked = nCheck; }
};

class ToolFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::ResetMessageBoxes();
    CLayerDoc::s_superScaleHalf = 1.0f;
    CLayerDoc::s_refusePaste = false;
    tv::MessageBeeps();
    ASSERT_TRUE(Start());
    V().SetFocus();
    app.GiveMouseFocus(V().m_hWnd);
    Repaint();
    V().sent.clear();
  }
  void TearDown() override {
    ::ClipCursor(nullptr);
    app.Stop();
  }
  virtual bool Start() { return app.Start(RUNTIME_CLASS(CLayerDoc)); }

  CTestBriselView& V() { return *app.View(); }
  CBriselDoc& D() { return *app.Doc(); }
  BOOL Routed(UINT id, void* record = nullptr) { return app.m_pMainWnd->OnCmdMsg(id, CN_COMMAND, record, nullptr); }
  // What the view's update handler says of a command.
  CmdState Update(UINT id) {
    CmdState state;
    state.m_nID = id;
    state.DoUpdate(&V(), FALSE);
    return state;
  }
  WORD Object(int kind, std::vector<POINT> points, const char* text = nullptr) {
    return WORD(CreateWith([&](SDecorData* r) { return Routed(ID_BRISEL_CREATE, r); }, kind, std::move(points), text));
  }

  CPoint Logical(int x, int y) const {
    CPoint p(x, y);
    app.View()->GetViewContext().D2L(&p);
    return p;
  }
  CPoint Device(CPoint logical) const {
    app.View()->GetViewContext().L2D(&logical);
    return logical;
  }
  CRect DeviceRect(CRect logical) const {
    app.View()->GetViewContext().L2D(&logical, 1);
    logical.NormalizeRect();
    return logical;
  }
  POINT Screen(int x, int y) const {
    POINT p{x, y};
    ::ClientToScreen(app.View()->m_hWnd, &p);
    return p;
  }
  // Injected input at device points of the view; Pump delivers it.
  void Move(int x, int y) {
    const POINT s = Screen(x, y);
    tv::headless::MoveMouse(s.x, s.y);
  }
  void Press(int x, int y, int button = VK_LBUTTON) {
    Move(x, y);
    tv::headless::PressMouse(button);
  }
  void Release(int x, int y, int button = VK_LBUTTON) {
    Move(x, y);
    tv::headless::ReleaseMouse(button);
  }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
    app.Pump();
  }
  void Key(UINT vk) {
    tv::headless::PressKey(vk);
    tv::headless::ReleaseKey(vk);
  }
  // A drag from a to b in a few moves, delivered. The queue keeps only the
  // latest of adjacent moves: `separate` puts a key release of no key
  // between them, so that a tracker's loop sees every step.
  void Drag(CPoint a, CPoint b, int steps = 4, bool separate = false) {
    Press(a.x, a.y);
    for (int i = 1; i <= steps; ++i) {
      if (separate && i > 1) tv::headless::ReleaseKey(VK_F24);
      Move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
    }
    Release(b.x, b.y);
    app.Pump();
  }

  // The view's backing image, pixel by pixel.
  std::vector<COLORREF> Pixels() {
    CRect client;
    V().GetClientRect(&client);
    std::vector<COLORREF> out;
    CClientDC dc(&V());
    for (int y = 0; y < client.Height(); ++y)
      for (int x = 0; x < client.Width(); ++x) out.push_back(dc.GetPixel(x, y));
    return out;
  }
  COLORREF Pixel(int x, int y) {
    CClientDC dc(&V());
    return dc.GetPixel(x, y);
  }
  // The view repainted now, with nothing pending.
  void Repaint() {
    V().Invalidate(TRUE);
    V().UpdateWindow();
    app.Pump();
  }
  // The view saved as PNG, against the stored picture tests/data/<name>.png
  // (TOVREN_UPDATE_PICTURES=1 stores it anew).
  std::string SavePicture(const std::string& name) {
    const std::string path = tvtest::Folder("png") + "/" + name + ".png";
    EXPECT_TRUE(tv::headless::SaveWindowPng(V().m_hWnd, path.c_str()));
    return path;
  }
  void ExpectPicture(const std::string& name, double share = 0.002) { ExpectStored(SavePicture(name), name, share); }
  // A picture made elsewhere (a dialog, a control) against tests/data/<name>.png.
  static void ExpectStored(const std::string& made, const std::string& name, double share = 0.002) {
    EXPECT_LT(tvtest::PixelsApart(made, tvtest::StoredPicture("drawing_framework", name, made), 24), share) << made;
  }

  // Decor-editing mode on a new multi-object.
  void EnterDecor() {
    V().OnEditDecor(0, 0);
    app.Pump();
    ASSERT_TRUE(V().IsEditDecor());
  }
  void SelectAllObjects() {
    SelectAll(D());
    app.Pump();
  }

  CBriselTestApp app;
};

}  // namespace plandortest
