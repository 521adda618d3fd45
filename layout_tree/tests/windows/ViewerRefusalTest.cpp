// Viewer starts refused before any process: a file name with a double
// quote, with a parent (an exception) and modal (the failure box).
#include "ArbolinTestSupport.h"

#include "arbolin/Arbolin.h"

#include "win32/WinMessageBox.h"

using namespace arbolintest;

TEST(ViewerStart, AQuotedFileNameNeverReachesTheViewer) {
  OpenTestLibrary();
  CArbolin a(Mutable("Tavle 1"), Mutable("Anlegg"), Rules(), T_Rectangular_Zones_Rules{0, 0}, T_Axial_Zones_Rules{2, 0},
             E_Undefined_Orientation, Mutable(""), Mutable(""), Mutable(""));
  a.Save((tvtest::Folder("work") + "/temp.av1").c_str(), false);
  CBib* before = CBib_InterfaceVisu::OpenedBib();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(MessageOf([&] { a.Export(HWND(1), CArbolin::E_Dxf, "out\" /p \"x", 0); }),
            "CArbolin::Export - can not launch viewer");
  EXPECT_FALSE(a.Viewer_Running());
  EXPECT_NE(CBib_InterfaceVisu::OpenedBib(), nullptr);
  // Modal: the failure box, then a normal return with the library open again.
  tv::ResetMessageBoxes();
  a.Export(nullptr, CArbolin::E_Dxf, "out\".dxf", 0);
  EXPECT_FALSE(a.Viewer_Running());
  EXPECT_NE(CBib_InterfaceVisu::OpenedBib(), nullptr);
  const auto boxes = tv::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Ikke mulig"), std::string::npos);
  // Nothing was locked: nothing is locked after.
  EXPECT_EQ(CBib_InterfaceVisu::LockedBib(), nullptr);
}
