// The MDI application's editing: the breaker block dragged with the view's
// tracker by the mouse, the cabinet copied to the clipboard and read by
// another program (rendered once, when asked), and the circuit list in the
// hosted control filled and read through its dispatch interface.
#include "MdiAppFixture.h"

#include <display/Headless.h>

#include <functional>
#include <iomanip>
#include <sstream>

#include "../support/ScriptedInput.h"
#include "testsupport/SecondProcess.h"
#include "testsupport/TestEnv.h"

namespace mdiapp {
namespace {

// ---- Mouse input while the tracker runs its own loop ----

using tvtest::Script;

CPoint OnScreen(CWnd* pWnd, CPoint point) {
  pWnd->ClientToScreen(&point);
  return point;
}

TEST_F(MdiAppTest, BreakerBlockIsSizedByDraggingItsTrackerHandle) {
  Command(ID_FILE_NEW);
  Pump();
  CCabinetView* pView = ActiveView();
  ASSERT_NE(pView, nullptr);
  CBlockTracker& tracker = pView->m_tracker;
  const CRect before = tracker.m_rect;
  // The bottom-right handle lies just outside the block's corner.
  const CPoint handle(before.right + 2, before.bottom + 2);
  ASSERT_EQ(tracker.HitTest(handle), CRectTracker::hitBottomRight);
  const CPoint start = OnScreen(pView, handle);
  tv::headless::MoveMouse(start.x, start.y);
  Pump();
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZENWSE));  // the view's cursor over the handle
  tv::headless::PressMouse(VK_LBUTTON);
  int nFramePixels = 0;  // of the dragged frame's right edge, beside the block
  Script({[&] { tv::headless::MoveMouse(start.x + 20, start.y + 10); },
          [&] { tv::headless::MoveMouse(start.x + 40, start.y + 30); },
          [&] {
            HDC dc = ::GetDC(pView->m_hWnd);
            for (int y = before.top + 4; y < before.bottom - 4; ++y)
              for (int x = before.right + 36; x < before.right + 44; ++x)
                nFramePixels += ::GetPixel(dc, x, y) != RGB(255, 255, 255);
            ::ReleaseDC(pView->m_hWnd, dc);
            SavePng(pView->m_hWnd, "tracker_dragging.png");
          },
          [&] { tv::headless::ReleaseMouse(VK_LBUTTON); }});
  Pump();  // the button press starts the tracker's loop, which ends at the release
  EXPECT_EQ(tracker.m_rect, CRect(before.left, before.top, before.right + 40, before.bottom + 30));
  EXPECT_EQ(tracker.m_nChanges, 3);  // two moves and the release
  EXPECT_GT(nFramePixels, 10);
  EXPECT_EQ(::GetCapture(), nullptr);
  Pump();
  SavePng(pView->m_hWnd, "tracker_block.png");
  // The view painted the block at its new size.
  HDC dc = ::GetDC(pView->m_hWnd);
  EXPECT_EQ(::GetPixel(dc, before.right + 30, before.bottom + 20), RGB(160, 160, 160));
  EXPECT_EQ(::GetPixel(dc, before.right + 50, before.bottom + 40), RGB(255, 255, 255));
  ::ReleaseDC(pView->m_hWnd, dc);

  // Esc in the middle of a drag puts the block back.
  const CRect sized = tracker.m_rect;
  const CPoint middle = OnScreen(pView, sized.CenterPoint());
  tv::headless::MoveMouse(middle.x, middle.y);
  tv::headless::PressMouse(VK_LBUTTON);
  Script({[&] { tv::headless::MoveMouse(middle.x + 50, middle.y); },
          [] {
            tv::headless::PressKey(VK_ESCAPE);
            tv::headless::ReleaseKey(VK_ESCAPE);
          }});
  Pump();
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  EXPECT_EQ(tracker.m_rect, sized);
}

// ---- The clipboard read by another program ----

UINT CabinetFormat() { return ::RegisterClipboardFormat(kCabinetFormat); }

std::string Hex(const std::vector<unsigned char>& bytes) {
  std::ostringstream out;
  for (unsigned char b : bytes) out << std::hex << std::setw(2) << std::setfill('0') << int(b);
  return out.str();
}

// What the clipboard holds in the cabinet's format, as hex.
std::string ReadCabinetFormat() {
  if (!::OpenClipboard(nullptr)) return "<not opened>";
  auto bytes = tv::GlobalBlockBytes(::GetClipboardData(CabinetFormat()));
  ::CloseClipboard();
  return bytes ? Hex(*bytes) : "<none>";
}

// Run in the second process only: reads the cabinet twice and tells what it got.
TEST(MdiAppHelper, ReadsTheCopiedCabinet) {
  const char* out = tvtest::HelperOut();
  if (!out) GTEST_SKIP() << "helper of the clipboard test of the MDI application";
  const bool available = ::IsClipboardFormatAvailable(CabinetFormat());
  const std::string first = ReadCabinetFormat();
  const std::string second = ReadCabinetFormat();
  tvtest::TellFirstProcess(out, std::string(available ? "available" : "missing") + "\n" + first + "\n" + second);
}

// Pumps (the program answers the other's requests for its data) until the
// file has something in it; empty after 10 s.
std::string AwaitWhilePumping(const std::string& path) {
  for (int i = 0; i < 1000 && tvtest::Slurp(path).empty(); ++i) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump();
  }
  return tvtest::Slurp(path);
}

TEST_F(MdiAppTest, CopiedCabinetIsRenderedOnceWhenAnotherProgramReadsIt) {
  Command(ID_FILE_NEW);
  CCabinetDoc* pDoc = ActiveCabinet();
  ASSERT_NE(pDoc, nullptr);
  pDoc->m_name = "Kjeller";
  pDoc->m_nRows = 3;
  Command(ID_CABINET_COPY);
  EXPECT_EQ(CCabinetSource::s_nRenders, 0);  // a promise until someone asks
  EXPECT_TRUE(::IsClipboardFormatAvailable(CabinetFormat()));
  pDoc->m_name = "Endret etter kopien";  // the copy keeps what was copied

  const std::string out = tvtest::Folder("clipboard") + "/reader.txt";
  const pid_t child = tvtest::StartSecondProcess("MdiAppHelper.ReadsTheCopiedCabinet", out);
  ASSERT_GT(child, 0);
  const std::string answer = AwaitWhilePumping(out);
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  const std::string expected = Hex(CabinetArchive("Kjeller", 3, 63));
  EXPECT_EQ(answer, "available\n" + expected + "\n" + expected);
  EXPECT_EQ(CCabinetSource::s_nRenders, 1);
  EXPECT_EQ(ReadCabinetFormat(), expected);  // here too, without rendering again
  EXPECT_EQ(CCabinetSource::s_nRenders, 1);

  // A second copy replaces the first, which is released once.
  Command(ID_CABINET_COPY);
  EXPECT_EQ(CCabinetSource::s_nReleased, 1);
}

// ---- The hosted control ----

TEST_F(MdiAppTest, CircuitListControlAnswersInvokeHelper) {
  Command(ID_FILE_NEW);
  CCabinetDoc* pDoc = ActiveCabinet();
  ASSERT_NE(pDoc, nullptr);
  pDoc->m_nRows = 3;
  pDoc->m_nAmps = 63;
  Command(ID_CABINET_CIRCUITS);
  CCabinetView* pView = ActiveView();
  ASSERT_NE(pView->m_pCircuits, nullptr);
  CCircuitSheet& list = pView->m_pCircuits->m_list;
  ASSERT_NE(list.GetControlUnknown(), nullptr);
  ASSERT_NE(dynamic_cast<CCircuitList*>(tv::FindActiveXControl(list.m_hWnd)), nullptr);
  // Filled by the dialog from the cabinet: one circuit per row.
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_STREQ(list.GetCircuitName(2), "Kurs 2");
  EXPECT_EQ(list.GetCircuitAmps(3), 21);
  EXPECT_EQ(list.AddCircuit("Varmekabel bad", 16), 4);
  LONG count = 0;
  list.GetProperty(1, VT_I4, &count);
  EXPECT_EQ(count, 4);
  EXPECT_STREQ(list.GetCircuitName(4), "Varmekabel bad");
  // An index the list does not have is the control's refusal.
  bool refused = false;
  try {
    list.GetCircuitName(9);
  } catch (COleException* e) {
    refused = e->m_sc == DISP_E_BADINDEX;
    e->Delete();
  }
  EXPECT_TRUE(refused);
  pView->m_pCircuits->UpdateWindow();
  SavePng(pView->m_pCircuits->m_hWnd, "circuits_dialog.png");
  HDC dc = ::GetDC(list.m_hWnd);
  int nInk = 0;
  for (int x = 0; x < 120; ++x) nInk += ::GetPixel(dc, x, 8) != RGB(255, 255, 255);
  ::ReleaseDC(list.m_hWnd, dc);
  EXPECT_GT(nInk, 10);  // the first line of the list
  pView->m_pCircuits->DestroyWindow();
}

}  // namespace
}  // namespace mdiapp
