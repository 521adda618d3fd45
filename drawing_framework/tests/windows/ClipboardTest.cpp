// The drawing view's clipboard and picture commands in a shown drawing
// child: copy, cut and paste between documents, paste of a metafile another
// program put on the clipboard, cut while another program holds it, and a
// picture file chosen in the file dialog and placed.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "controls/CommonDialogDriver.h"
#include "controls/DialogDriver.h"
#include "framont/FramontIds.h"
#include "fuzz/SeedMetaFile.h"
#include "plandor/MetaBrisel.h"
#include "plandor/PasteCursor.h"
#include "testsupport/SecondProcess.h"

namespace plandortest::clipboardtest {

std::string Helper() { return tvtest::BinaryDir() + "/bin/plandor_put_metafile"; }

// A Windows bitmap file of one colour, bottom-up, 24 bits.
void WriteBmp(const std::string& path, int width, int height, COLORREF colour) {
  const int row = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> bytes;
  tv::ByteWriter out(bytes);
  out.U16(0x4D42), out.U32(std::uint32_t(54 + row * height)), out.U32(0), out.U32(54);
  out.U32(40), out.I32(width), out.I32(height), out.U16(1), out.U16(24), out.U32(0), out.U32(std::uint32_t(row * height));
  out.I32(2835), out.I32(2835), out.U32(0), out.U32(0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out.U8(GetBValue(colour)), out.U8(GetGValue(colour)), out.U8(GetRValue(colour));
    out.Zeros(std::size_t(row - width * 3));
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class ViewClipboardTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    if (::OpenClipboard(nullptr)) {
      ::EmptyClipboard();
      ::CloseClipboard();
    }
    tv::ResetDialogDriver();
  }

  // The objects of the document's drawing: their types in label order.
  std::vector<int> Types() { return TypesOf(ObjectsOf(D().GetMGU())); }
  CPasteCursor* PasteTool() { return dynamic_cast<CPasteCursor*>(V().GetCurentCursor()); }
  RECT ToolDrawing() {
    RECT r{};
    if (CPasteCursor* tool = PasteTool()) SK_GetPackedSize(tool->GetPacked(), &r, 0xFFFFFFFF);
    return r;
  }
  // The pointer over the middle of the view, then a click there.
  void PlaceInTheMiddle() {
    CRect client;
    V().GetClientRect(&client);
    Move(client.Width() / 2 + 5, client.Height() / 2 + 5);
    app.Pump();
    Click(client.Width() / 2, client.Height() / 2);
  }
  void SetWork(LONG width, LONG height) {
    RECT work{-width / 2, height / 2, width - width / 2, -(height - height / 2)};
    SK_SetControl(D().GetMGU(), 25, &work);
  }
  int RunHelper(const std::string& args) { return std::system(("'" + Helper() + "' " + args).c_str()); }
  // The points of one object of the drawing at device points of the view.
  std::vector<CPoint> DevicePoints(WORD label) {
    tagCOMM comm{};
    tagBLOCK block{};
    std::vector<CPoint> out;
    if (!SK_DataComm(D().GetMGU(), label, &comm, &block)) return out;
    tv::ByteReader r(SK_GlobalLock(block.handle), block.capacity);
    for (int i = 0; i < comm.pointCount; ++i) {
      const LONG x = r.I32();
      CPoint p(x, r.I32());
      D().VirtualToLogicHalf(&p, 1);
      out.push_back(Device(p));
    }
    SK_GlobalFree(block.handle);
    return out;
  }
};

// Which 8 x 8 cells of a picture hold anything but white.
std::vector<bool> InkedCells(const std::vector<COLORREF>& pixels, int width, int height) {
  const int cw = (width + 7) / 8, ch = (height + 7) / 8;
  std::vector<bool> cells(std::size_t(cw * ch), false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixels[std::size_t(y * width + x)] != RGB(255, 255, 255)) cells[std::size_t(y / 8 * cw + x / 8)] = true;
  return cells;
}

// Whether cell i or one of its eight neighbours is inked.
bool InkedNear(const std::vector<bool>& cells, int columns, std::size_t i) {
  const int row = int(i) / columns, column = int(i) % columns, rows = int(cells.size()) / columns;
  for (int y = std::max(0, row - 1); y <= std::min(rows - 1, row + 1); ++y)
    for (int x = std::max(0, column - 1); x <= std::min(columns - 1, column + 1); ++x)
      if (cells[std::size_t(y * columns + x)]) return true;
  return false;
}

// A picture of COLORREFs saved as PNG, to be looked at beside the view's.
void SaveColours(const std::string& path, const std::vector<COLORREF>& pixels, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = pixels[std::size_t(y * width + x)];
      unsigned char* p = data + y * stride + 4 * x;
      p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c), p[3] = 255;
    }
  cairo_surface_mark_dirty(surface);
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
}

// The metafile played by the platform into a white picture of the view's
// size, its logical point (x, y) landing at (ax * x + bx, ay * y + by).
std::vector<COLORREF> Played(HENHMETAFILE metafile, int width, int height, double ax, double bx, double ay, double by) {
  ENHMETAHEADER h{};
  GetEnhMetaFileHeader(metafile, sizeof h, &h);
  const double pxX = double(h.szlDevice.cx) / (h.szlMillimeters.cx * 100.0);
  const double pxY = double(h.szlDevice.cy) / (h.szlMillimeters.cy * 100.0);
  const double left = h.rclFrame.left * pxX, top = h.rclFrame.top * pxY;
  const double right = h.rclFrame.right * pxX, bottom = h.rclFrame.bottom * pxY;
  const RECT dest{LONG(std::lround(ax * left + bx)), LONG(std::lround(ay * top + by)), LONG(std::lround(ax * right + bx)),
                  LONG(std::lround(ay * bottom + by))};
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  ::PatBlt(dc, 0, 0, width, height, WHITENESS);
  ::PlayEnhMetaFile(dc, metafile, &dest);
  std::vector<COLORREF> out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.push_back(::GetPixel(dc, x, y));
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  return out;
}

TEST_F(ViewClipboardTest, CopyPutsTheSelectionOnTheClipboardCentredAtTheOrigin) {
  Object(SK_RECTANGLE, {{1000, 3000}, {3000, 2000}});
  EXPECT_EQ(1, Update(ID_BRISEL_COPIER).enabled);
  Routed(ID_BRISEL_COPIER);
  ASSERT_TRUE(SK_IsClipboardAvailableEx());
  HPACKED packed = SK_GetPackedClipEx(nullptr);
  ASSERT_NE(nullptr, packed);
  RECT r{};
  SK_GetPackedSize(packed, &r, 0xFFFFFFFF);
  EXPECT_LE(std::abs(r.left + r.right), 1);
  EXPECT_LE(std::abs(r.top + r.bottom), 1);
  EXPECT_GE(r.right - r.left, 2000);
  SK_DestroyPacked(packed);
  EXPECT_EQ(std::vector<int>{SK_RECTANGLE}, Types());  // copy keeps the drawing
}

TEST_F(ViewClipboardTest, CopyAndCutWantASelection) {
  EXPECT_EQ(0, Update(ID_BRISEL_COPIER).enabled);
  EXPECT_EQ(0, Update(ID_BRISEL_COUPER).enabled);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::SetClipboardData(CF_TEXT, tv::GlobalBlockFromBytes(std::vector<BYTE>{'x', 0}));
  ::CloseClipboard();
  Routed(ID_BRISEL_COPIER);
  Routed(ID_BRISEL_COUPER);
  EXPECT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));  // nothing was put there
  EXPECT_FALSE(SK_IsClipboardAvailableEx());
  Object(SK_ELLIPSE, {{0, 0}, {500, 500}});
  EXPECT_EQ(1, Update(ID_BRISEL_COUPER).enabled);
}

TEST_F(ViewClipboardTest, CutAndPasteCarryObjectsToAnotherDocument) {
  Object(SK_RECTANGLE, {{-500, 500}, {500, -500}});
  Object(SK_ELLIPSE, {{-300, 300}, {300, -300}});
  SelectAllObjects();
  Routed(ID_BRISEL_COUPER);
  EXPECT_TRUE(Types().empty());
  ASSERT_TRUE(SK_IsClipboardAvailableEx());
  app.OpenDrawing();
  app.Pump();
  EXPECT_EQ(1, Update(ID_BRISEL_COLLER).enabled);
  EXPECT_EQ(0, Update(ID_BRISEL_COLLER).checked);
  Routed(ID_BRISEL_COLLER);
  ASSERT_NE(nullptr, PasteTool());
  EXPECT_EQ(ID_BRISEL_COLLER, V().GetActiveCommand());
  EXPECT_EQ(1, Update(ID_BRISEL_COLLER).checked);
  PlaceInTheMiddle();
  EXPECT_EQ((std::vector<int>{SK_RECTANGLE, SK_ELLIPSE}), Types());
}

TEST_F(ViewClipboardTest, CutWhileAnotherProgramHoldsTheClipboardDeletesNothing) {
  Object(SK_RECTANGLE, {{-500, 500}, {500, -500}});
  const std::string flag = tvtest::Folder("hold") + "/open";
  // The files of an earlier run in this process would answer for the helper.
  std::remove(flag.c_str());
  std::remove((flag + ".release").c_str());
  ASSERT_EQ(0, RunHelper("hold '" + flag + "' &"));
  ASSERT_EQ("open", tvtest::AwaitSecondProcess(flag));
  Routed(ID_BRISEL_COUPER);
  EXPECT_EQ(std::vector<int>{SK_RECTANGLE}, Types());
  std::ofstream(flag + ".release") << "go";
  bool free = false;
  for (int i = 0; i < 500 && !free; ++i) {
    free = ::OpenClipboard(nullptr);
    if (!free) usleep(10000);
  }
  if (free) ::CloseClipboard();
  EXPECT_TRUE(free);
}

TEST_F(ViewClipboardTest, PasteDisabledAndNoToolWithoutAnyForm) {
  const CmdState state = Update(ID_BRISEL_COLLER);
  EXPECT_EQ(0, state.enabled);
  EXPECT_EQ(0, state.checked);
  Routed(ID_BRISEL_COLLER);
  EXPECT_EQ(nullptr, PasteTool());
}

// Both forms put between one opening of the clipboard: the packed drawing wins.
TEST_F(ViewClipboardTest, PackedDrawingWinsOverTheMetafile) {
  Object(SK_POLYGON, {{0, 0}, {400, 0}, {0, 400}});
  SelectAllObjects();
  HPACKED packed = SK_CreatePackedEx(D().GetMGU(), '"');
  ASSERT_TRUE(SK_ConvertPackedExToClipboardFormatEx(packed));
  HENHMETAFILE metafile = metaseed::EmfBytes().Fields(EMR_ELLIPSE, {0, 0, 100, 100}).Make();
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::SetClipboardData(CF_ENHMETAFILE, metafile);
  {
    // The blocks the header names, each in its format (SkClipboard.h), the header last.
    auto header = tv::GlobalBlockBytes(packed);
    ASSERT_TRUE(header);
    tv::ByteReader r(header->data(), header->size());
    const std::pair<UINT, int> formats[] = {{SK_CF_OBJECTS, 1},   {SK_CF_RECTS, 3},    {SK_CF_RECORDS, 2},
                                            {SK_CF_COLOURS, 4},   {SK_CF_POINTS_X, 5}, {SK_CF_POINTS_Y, 6},
                                            {SK_CF_POINT_TAGS, 7}, {SK_CF_TEXT_RECORDS, 8}, {SK_CF_STRINGS, 9}};
    for (const auto& [format, block] : formats) {
      r.Seek(SK_PACKED_DESCRIPTORS + SK_PACKED_DESCRIPTOR_SIZE * block);
      if (const DWORD handle = r.U32()) ::SetClipboardData(format, DwordToHandle<HGLOBAL>(handle));
    }
  }
  ::SetClipboardData(SK_CF_PACKEX, packed);
  ::CloseClipboard();
  ASSERT_TRUE(::IsClipboardFormatAvailable(CF_ENHMETAFILE));
  D().OnNewDocument();
  Routed(ID_BRISEL_COLLER);
  ASSERT_NE(nullptr, PasteTool());
  PlaceInTheMiddle();
  EXPECT_EQ(std::vector<int>{SK_POLYGON}, Types());
}

// The test's picture put on the clipboard by another program: paste pushes
// the paste tool, a click places editable objects of every kind.
TEST_F(ViewClipboardTest, MetafileFromAnotherProgramBecomesEditableObjects) {
  ASSERT_EQ(0, RunHelper("put " + std::to_string(MM_TEXT)));
  ASSERT_TRUE(::IsClipboardFormatAvailable(CF_ENHMETAFILE));
  EXPECT_EQ(1, Update(ID_BRISEL_COLLER).enabled);
  Routed(ID_BRISEL_COLLER);
  ASSERT_NE(nullptr, PasteTool());
  EXPECT_EQ(1, Update(ID_BRISEL_COLLER).checked);
  PlaceInTheMiddle();
  const std::vector<int> expected{SK_RECTANGLE, SK_ELLIPSE, SK_ROUNDRECT, SK_ARC,     SK_CHORD,
                                  SK_PIE,       SK_POLYGON, SK_POLYLINE,  SK_POLYGON, SK_POLYGON,
                                  SK_POLYLINE,  SK_POLYLINE, SK_LINE,     SK_TEXT,    SK_TEXT};
  ASSERT_EQ(expected, Types());
  // The tool stays for another copy, its ghost drawn over the copy just
  // placed (lines of one colour cancel there); Escape ends it, as a user does.
  Key(VK_ESCAPE);
  app.Pump();
  ASSERT_EQ(nullptr, PasteTool());
  // Shown large and unselected: the converted picture beside the same
  // metafile played by the platform, aligned on the rectangle's corners.
  D().UnSelectAll();
  RECT all{};
  SK_GetControl(D().GetMGU(), 26, &all);
  CRect zoom(all);
  D().VirtualToLogicHalf(&zoom);
  zoom.InflateRect(zoom.Width() / 20, zoom.Height() / 20);
  Routed(ID_FRAMONT_ZOOM, &zoom);
  Repaint();
  SavePicture("clipboard-metafile");
  const std::vector<CPoint> corners = DevicePoints(1);
  ASSERT_EQ(2u, corners.size());
  const double ax = (corners[1].x - corners[0].x) / 200.0, ay = (corners[1].y - corners[0].y) / 100.0;
  const double bx = corners[0].x - 20 * ax, by = corners[0].y - 20 * ay;
  CRect client;
  V().GetClientRect(&client);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  const std::vector<COLORREF> played =
      Played(static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE)), client.Width(), client.Height(), ax, bx, ay, by);
  ::CloseClipboard();
  SaveColours(tvtest::Folder("png") + "/clipboard-metafile-played.png", played, client.Width(), client.Height());
  // The whole picture, cell by cell, a cell's neighbours counting as its
  // place: the platform draws the dashed pen wide and solid where the
  // engine draws it thin, and the bitmap is left out.
  const int columns = (client.Width() + 7) / 8;
  const std::vector<bool> a = InkedCells(Pixels(), client.Width(), client.Height());
  const std::vector<bool> b = InkedCells(played, client.Width(), client.Height());
  int inked = 0, apart = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    inked += a[i] || b[i];
    apart += (a[i] && !InkedNear(b, columns, i)) || (b[i] && !InkedNear(a, columns, i));
  }
  ASSERT_GT(inked, 200);
  EXPECT_LT(double(apart) / inked, 0.03) << apart << " of " << inked << " cells apart";
}

TEST_F(ViewClipboardTest, MetafileIsHalvedUntilItFitsTheWorkArea) {
  ASSERT_EQ(0, RunHelper("put " + std::to_string(MM_TEXT)));
  // The packed width of the picture, as the paste makes it.
  LONG width = 0, height = 0;
  {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    CMetaBrisel converter(static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE)));
    ::CloseClipboard();
    HPACKED packed = converter.CreatePackedEx();
    ASSERT_NE(nullptr, packed);
    RECT r{};
    SK_GetPackedSize(packed, &r, 0xFFFFFFFF);
    SK_DestroyPacked(packed);
    width = r.right - r.left, height = r.top - r.bottom;
  }
  struct Case {
    LONG workWidth;
    LONG expectedWidth, slack;
  };
  for (const Case c : {Case{width, width, 0}, Case{width / 2 + 4, width / 2, 4}}) {
    SetWork(c.workWidth, 4 * height);
    Routed(ID_BRISEL_COLLER);
    ASSERT_NE(nullptr, PasteTool()) << c.workWidth;
    const RECT r = ToolDrawing();
    EXPECT_NEAR(double(c.expectedWidth), double(r.right - r.left), double(c.slack)) << c.workWidth;
    V().ResetCursor(0);
  }
  SetWork(0, 0);
  Routed(ID_BRISEL_COLLER);
  EXPECT_EQ(nullptr, PasteTool());
}

// Picture insertion as a user does it: the dialog lists the formats the
// engine draws, a bitmap chosen there is placed by two clicks and shows.
TEST_F(ViewClipboardTest, ChosenBitmapIsPlacedAndShows) {
  const std::string folder = tvtest::Folder("pictures");
  const std::string path = folder + "/red.bmp";
  WriteBmp(path, 16, 16, RGB(255, 0, 0));
  std::vector<std::string> types;
  const std::string dialogPng = tvtest::Folder("png") + "/picture-dialog.png";
  tv::QueueDialogAction([&](HWND dialog) {
    HWND combo = ::GetDlgItem(dialog, 0x470);
    const int n = int(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[256] = {};
      ::SendMessage(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
      types.emplace_back(text);
    }
    tv::headless::SaveWindowPng(dialog, dialogPng.c_str());
    // Then the file's name typed in and OK, as a person does.
    tv::SetControlText(dialog, 0x480, path);
    tv::ClickControl(dialog, IDOK);
  });
  Routed(ID_BRISEL_IMAGE);
  EXPECT_EQ(std::vector<std::string>{"BMP (*.BMP;*.DIB;*.RLE)"}, types);
  ASSERT_EQ(ID_BRISEL_IMAGE, V().GetActiveCommand());
  CRect client;
  V().GetClientRect(&client);
  const CPoint a(client.Width() / 2 - 60, client.Height() / 2 - 60), b(client.Width() / 2 + 60, client.Height() / 2 + 60);
  Click(a.x, a.y);
  Move(b.x, b.y);
  app.Pump();
  Click(b.x, b.y);
  EXPECT_EQ(std::vector<int>{SK_BITMAP}, Types());
  V().ResetCursor(1);
  Repaint();
  EXPECT_EQ(RGB(255, 0, 0), Pixel(client.Width() / 2, client.Height() / 2));
  SavePicture("picture-placed");
}

TEST_F(ViewClipboardTest, PictureOfFourGigabytesStopsWithTheMessage) {
  const std::string path = tvtest::Folder("pictures") + "/huge.bmp";
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(0, ::ftruncate(fd, off_t(1) << 32));
  ::close(fd);
  tv::QueueFileDialogAnswer(path);
  Routed(ID_BRISEL_IMAGE);
  const std::vector<tv::ShownMessageBox> boxes = tv::ShownMessageBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(" Image trop grande", boxes[0].text);
  EXPECT_NE(ID_BRISEL_IMAGE, V().GetActiveCommand());
  ::unlink(path.c_str());
}

TEST_F(ViewClipboardTest, CancelledPictureDialogDoesNothing) {
  tv::QueueDialogAction([](HWND dialog) { ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
  Routed(ID_BRISEL_IMAGE);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  EXPECT_NE(ID_BRISEL_IMAGE, V().GetActiveCommand());
}

}  // namespace plandortest::clipboardtest
