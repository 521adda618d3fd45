// The viewer program started by the facade: the planner's modal showing,
// the exports (DXF, EMF) and the printed page, and the sample sheet drawn
// with the whole-sheet drawing against its stored picture.
#include "ArbolinTestSupport.h"

#include "arbolin/Arbolin.h"
#include "arbolin/ArbolinSymbolDescriptionExtension.h"

#include "gdi/GdiSupport.h"
#include "ostrel/FormatText.h"
#include "gdi/WinMetaFile.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/SecondProcess.h"
#include "vostic/Bib.h"

#include <cairo/cairo.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace arbolintest;

namespace {

// A caller's own extension, carrying one number through the layout file. The serial macros let the
// archive create the object by its class when a file is read, which needs the default constructor;
// Serialize then fills in the article.
class CPlannerExtension : public CArbolinSymbolDescriptionExtension {
  DECLARE_SERIAL(CPlannerExtension)

 public:
  CPlannerExtension() = default;
  explicit CPlannerExtension(long v) : article(v) {}
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      // Stored as 32 bits whatever the width of long, so the reading branch has to take the same
      // type from the archive.
      ar << std::int32_t(article);
    } else {
      std::int32_t v = 0;
      ar >> v;
      article = v;
    }
  }
  long article = 0;
};
IMPLEMENT_SERIAL(CPlannerExtension, CArbolinSymbolDescriptionExtension, 1)

std::string SampleCopy() {
  const std::string path = tvtest::Folder("library") + "/symbols.bdb";
  std::filesystem::copy_file(tvtest::BinaryDir() + "/data/symbols.bdb", path,
                             std::filesystem::copy_options::overwrite_existing);
  return path;
}

// A cabinet built as the planner builds one.
std::unique_ptr<CArbolin> PlannerTree() {
  // Builds root, cabinet, plate and rail, each inside the one before, and two devices side by side
  // on the rail: six nodes with the root. The articles run from 1 to 5 in order of insertion,
  // which the modal test relies on when it looks for the breaker's article 4.
  auto tree = std::make_unique<CArbolin>(Mutable("Tavle 1"), Mutable("Anlegg"), T_Female_Zones_Rules{0, 0, 0, 1},
                                         T_Rectangular_Zones_Rules{0, 2}, T_Axial_Zones_Rules{2, 0},
                                         E_Undefined_Orientation, Mutable(""), Mutable(""), Mutable("Planlagt"));
  auto add = [&tree](std::uint32_t father, const char* symbol, const char* function, long article,
                     unsigned length = 0) {
    return tree->Insert_Node(E_Last_In_Childs, father, symbol, function, "REF", 0, 0, length, E_Rotation_0,
                             E_Rotation_0, false, new CPlannerExtension(article), false);
  };
  const std::uint32_t cabinet = add(tree->Root_Identifier(), "ARM1", "=A1", 1);
  const std::uint32_t plate = add(cabinet, "PLAQ1", "", 2);
  const std::uint32_t rail = add(plate, "RAIL35", "", 3);
  const std::uint32_t breaker = add(rail, "QDISJ1M", "Q1", 4);
  add(rail, "QDIFF2M", "Q2", 5);
  CFormatText text(0, 10, "Arial", 0, 0xFFFFFF, 0x109, "Hovedtavle", 0, nullptr, nullptr);
  tree->AddTextInArbolin(breaker, &text, 0.0, 1.0);
  return tree;
}

class Viewer : public ::testing::Test {
 protected:
  // The working folder is changed because the tests save to the relative name "temp.av1" and then
  // look for it under work. A failed assertion here keeps the test body from running.
  void SetUp() override {
    library = SampleCopy();
    CBib_InterfaceVisu::Open_Bib(library.data());
    work = tvtest::Folder("work");
    ASSERT_EQ(chdir(work.c_str()), 0);
  }
  // The opened library is reached through static calls and not held by the fixture, so it has to
  // be reset between tests.
  void TearDown() override { CBib_InterfaceVisu::ResetState(); }
  std::string library, work;
};

// Finds the viewer's window, keeps its process id and closes it; kills the
// process when it does not end after that.
class WindowCloser {
 public:
  // The watch runs on a thread of its own because a modal Display blocks the caller until the
  // viewer ends. The title is kept as a bare pointer and must outlive the thread.
  explicit WindowCloser(const char* title) : thread_([this, title] { Run(title); }) {}
  ~WindowCloser() {
    // Set before the join, so that both waiting loops stop at their next turn instead of running
    // out their time.
    done_ = true;
    thread_.join();
  }
  bool Found() const { return found_; }

 private:
  void Run(const char* title) {
    HWND window = nullptr;
    // At most 400 waits of 25 ms, about 10 seconds, for the viewer to show its window. Without
    // one, Found stays false and nothing is closed.
    for (int i = 0; i < 400 && !window && !done_; ++i) {
      window = FindWindowA("ArbolinViewer", title);
      if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (!window) return;
    // Set before the close is posted, so a caller released by the viewer's end already sees it.
    found_ = true;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    PostMessageA(window, WM_CLOSE, 0, 0);
    // Another 10 seconds or so for the caller to come back and destroy this object, which is what
    // sets done_.
    for (int i = 0; i < 400 && !done_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // A process id of 0 must not reach kill, which would then signal the test's own process group.
    if (!done_ && pid) kill(pid_t(pid), SIGKILL);
  }
  std::atomic<bool> done_{false};
  std::atomic<bool> found_{false};
  // Declared last so that both flags are initialised before the thread that uses them starts.
  std::thread thread_;
};

}  // namespace

TEST_F(Viewer, ThePlannersModalShowingReturnsWhenTheViewerCloses) {
  auto tree = PlannerTree();
  tree->Save("temp.av1", false);
  ASSERT_TRUE(std::filesystem::exists(work + "/temp.av1"));
  // The name is kept, not the pointer: the check below asks for the same library by name, not for
  // the same object.
  const CString before = CBib_InterfaceVisu::OpenedBib()->GetBibName();
  {
    // The closer has to exist before Display blocks. Found proves that a viewer window really came
    // up and that Display did not just return at once.
    WindowCloser closer("temp.av1");
    tree->Display(nullptr, 1, true);
    EXPECT_TRUE(closer.Found());
  }
  EXPECT_FALSE(tree->Viewer_Running());
  ASSERT_NE(CBib_InterfaceVisu::OpenedBib(), nullptr);
  EXPECT_EQ(CBib_InterfaceVisu::OpenedBib()->GetBibName(), before);
  EXPECT_EQ(CBib_InterfaceVisu::LockedBib(), nullptr);
  // The first tree is gone before the file is read, so what follows is checked on the saved file
  // alone.
  tree.reset();
  CBib_InterfaceVisu::Open_Bib(library.data());
  CArbolinDescription read((work + "/temp.av1").c_str(), true);
  EXPECT_EQ(read.number_of_nodes(), 6u);
  // Node 5 is the breaker, counting the root as 1, cabinet 2, plate 3 and rail 4; its article is
  // therefore 4.
  auto* extension = dynamic_cast<CPlannerExtension*>(read.Description_Extension(5));
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(extension->article, 4);
}

// With a parent window Export returns while the viewer still runs. Until Release_Viewer the
// library stays closed and further Display and Save calls are refused with an exception.
TEST_F(Viewer, ASecondStartWaitsForTheRelease) {
  auto tree = PlannerTree();
  tree->Save("temp.av1", false);
  // A real window, never shown, owned by this thread so that the viewer's message arrives in the
  // queue polled below.
  HWND parent = CreateWindowA("STATIC", "caller", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const std::string out = work + "/parent.dxf";
  tree->Export(parent, CArbolin::E_Dxf, out.c_str(), 0);
  EXPECT_TRUE(tree->Viewer_Running());
  EXPECT_EQ(CBib_InterfaceVisu::OpenedBib(), nullptr);
  EXPECT_EQ(MessageOf([&] { tree->Display(parent, 1, true); }), "CArbolin::Display - viewer is already invoked");
  EXPECT_EQ(MessageOf([&] { tree->Save(false); }), "CArbolin::Save - viewer is invoked");
  // The viewer tells the parent when it ends.
  const UINT quit = RegisterWindowMessageA("ARBOLINVIEWER_QUIT_MESSAGE");
  bool told = false;
  // Up to 600 rounds of 20 ms, about 12 seconds. Each round empties the queue, and told stays true
  // once the quit message has been seen.
  for (int i = 0; i < 600 && !told; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) told = told || msg.message == quit;
    if (!told) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(told);
  tree->Release_Viewer();
  EXPECT_FALSE(tree->Viewer_Running());
  EXPECT_NE(CBib_InterfaceVisu::OpenedBib(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(out));
  DestroyWindow(parent);
}

TEST_F(Viewer, ExportsALayeredDrawingThatAuditsClean) {
  auto tree = PlannerTree();
  tree->Save("temp.av1", false);
  const std::string out = work + "/sheet.dxf";
  tree->Export(nullptr, CArbolin::E_Dxf, out.c_str(), 300);
  ASSERT_TRUE(std::filesystem::exists(out));
  // Layers are gathered from the block definitions as well as the model space, since an entity
  // drawn inside a block does not appear in the model space itself.
  const std::string report = tvtest::RunPython(
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "auditor = doc.audit()\n"
      "print('errors', len(auditor.errors))\n"
      "layers = set(e.dxf.layer for e in doc.modelspace())\n"
      "for b in doc.blocks:\n"
      "    layers |= set(e.dxf.layer for e in b)\n"
      "print('sheet', '001 - Sheet' in layers)\n"
      "print('attributes', '002 - Attributs' in layers)\n",
      out);
  EXPECT_NE(report.find("errors 0"), std::string::npos) << report;
  EXPECT_NE(report.find("sheet True"), std::string::npos) << report;
  EXPECT_NE(report.find("attributes True"), std::string::npos) << report;
}

TEST_F(Viewer, ExportsAMetafileAndPrintsAPage) {
  // Checked first, so without pdfinfo the metafile half is skipped too.
  if (!std::filesystem::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
  auto tree = PlannerTree();
  tree->Save("temp.av1", false);
  const std::string emf = work + "/sheet.emf";
  tree->Export(nullptr, CArbolin::E_Emf, emf.c_str(), 0);
  HENHMETAFILE picture = GetEnhMetaFile(emf.c_str());
  ASSERT_NE(picture, nullptr);
  ENHMETAHEADER header{};
  EXPECT_GT(GetEnhMetaFileHeader(picture, sizeof header, &header), 0u);
  EXPECT_EQ(header.iType, DWORD(EMR_HEADER));
  EXPECT_GT(header.nRecords, 10u);
  DeleteEnhMetaFile(picture);
  const std::string pdf = work + "/printed.pdf";
  // Set before Print, so that a process started by it inherits the path where the page is
  // expected.
  setenv("TOVREN_PRINT_FILE", pdf.c_str(), 1);
  tree->Print(nullptr, 1);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string info = tvtest::RunPython(
      "import subprocess, sys\nprint(subprocess.run(['/usr/bin/pdfinfo', sys.argv[1]], capture_output=True, "
      "text=True).stdout)\n",
      pdf);
  const std::size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  // "Pages:" is 6 characters long, so the search starts behind the colon and skips the padding.
  // Comparing two characters includes the line end: "1\n" passes, while a count of 12 gives "12"
  // and fails.
  const std::size_t count = info.find_first_not_of(' ', pages + 6);
  EXPECT_EQ(info.substr(count, 2), "1\n") << info;
}

namespace {

// Pixels whose channels differ by more than 48 between two PNG files; -1
// when either cannot be read or their sizes differ.
long DifferingPixels(const std::string& a, const std::string& b) {
  // On failure cairo returns a surface in an error state and not null, so both can be tested by
  // status and destroyed in every case.
  cairo_surface_t* x = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* y = cairo_image_surface_create_from_png(b.c_str());
  long count = -1;
  if (cairo_surface_status(x) == CAIRO_STATUS_SUCCESS && cairo_surface_status(y) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_width(x) == cairo_image_surface_get_width(y) &&
      cairo_image_surface_get_height(x) == cairo_image_surface_get_height(y)) {
    count = 0;
    cairo_surface_flush(x), cairo_surface_flush(y);
    const int w = cairo_image_surface_get_width(x), h = cairo_image_surface_get_height(x);
    for (int row = 0; row < h; ++row) {
      // Rows are addressed in bytes through the stride, which may be wider than the pixels of a
      // row.
      const auto* p = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(x) + row * cairo_image_surface_get_stride(x));
      const auto* q = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(y) + row * cairo_image_surface_get_stride(y));
      // Shifts 0, 8 and 16 compare the three colour channels and leave out the top byte. A
      // difference of 48 is still accepted, 49 is not, and the break counts a pixel once however
      // many channels differ.
      for (int col = 0; col < w; ++col)
        for (int shift = 0; shift < 24; shift += 8)
          if (std::abs(int((p[col] >> shift) & 0xFF) - int((q[col] >> shift) & 0xFF)) > 48) {
            ++count;
            break;
          }
    }
  }
  cairo_surface_destroy(x);
  cairo_surface_destroy(y);
  return count;
}

}  // namespace

constexpr long kSampleSheetSlack = 40;

TEST_F(Viewer, TheSampleSheetMatchesItsStoredPicture) {
  auto tree = PlannerTree();
  tree->Save("temp.av1", false);
  CArbolinDescription& d = *tree->Description();
  CRect page;
  d.get_page_rectangle(page);
  // The page's right and bottom are used as width and height, and top and bottom are swapped so
  // that y grows upwards. A page of 0, 0, 4200, 2970 gives top 2970 and bottom 0, hence a Height
  // of -2970.
  const CRect sheet(page.left, page.top + page.bottom, page.left + page.right, page.top);
  tvtest::MemoryCanvas canvas(594, 420);
  CDC dc;
  dc.Attach(canvas.dc());
  // The mode comes first because the fixed mapping modes ignore the extents. With the page above,
  // y 2970 falls on pixel row 0 and y 0 on row 420.
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowOrg(sheet.left, sheet.top);
  dc.SetWindowExt(sheet.Width(), sheet.Height());
  dc.SetViewportOrg(0, 0);
  dc.SetViewportExt(canvas.width(), canvas.height());
  d.Draw(&dc, nullptr, 1, sheet, false, sheet, true);
  // The device context belongs to the canvas; left attached, it would be deleted by the CDC's
  // destructor.
  dc.Detach();
  const std::string png = tvtest::Folder("pictures") + "/sample_sheet.png";
  ASSERT_TRUE(tv::SaveBitmapPng(canvas.bitmap(), png));
  tvtest::KeepForReview(png);
  const std::string stored = tvtest::TestData("layout_tree") + "/sample_sheet.png";
  ASSERT_TRUE(std::filesystem::exists(stored)) << "no stored picture " << stored;
  const long differing = DifferingPixels(png, stored);
  // The -1 of a failed comparison has to be caught here, as it would pass the upper limit below.
  ASSERT_GE(differing, 0);
  // The drawing is the platform's own, the same on every run: only a few
  // pixels of anti-aliased text may differ, far fewer than the smallest
  // device covers, so a device not drawn (or drawn elsewhere) fails.
  EXPECT_LT(differing, kSampleSheetSlack) << differing << " pixels differ";
}
