// The clipboard bridge under an Xvfb of the test's own: text and pictures
// cross to and from xclip, large data in INCR steps both ways, and what
// another program sends is checked before it is used.
// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>
#include <windows.h>

#include "XServer.h"
#include "display/DesktopClipboard.h"
#include "display/Display.h"

#include <X11/Xatom.h>
#include <cairo.h>
#include <testsupport/TestEnv.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace x11test;

// Blocks the calling thread until the command closes its output, so a caller whose message loop
// must run meanwhile calls it from a second thread. The bytes are appended by count, which keeps
// zero bytes such as those in a PNG. The exit status is dropped: a command that fails or times out
// shows only as empty or short output.
std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
  const std::string path = tvtest::Folder("clip") + "/" + name;
  // The stream is a temporary that is flushed and closed at the end of this statement, so the file
  // is complete before its path reaches another program.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The timeout ends an xclip whose request is never answered, so that the test fails instead of
// hanging. Tests append "-t" and a target to ask for something other than the default text.
const std::string kXclipOut = "timeout 5 xclip -selection clipboard -o";

// Puts memory formats on the clipboard as a program does.
void Copy(HWND owner, const std::vector<std::pair<UINT, std::string>>& formats) {
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  for (const auto& [format, bytes] : formats) {
    // The block is exactly as long as the given bytes. A text therefore has to bring its own
    // terminating zero, as in std::string("ny\0", 3).
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    // From here the clipboard owns the memory, which is why it is not freed here.
    SetClipboardData(format, h);
  }
  CloseClipboard();
}

// Returns the whole memory block, so a text comes back with its terminating zero and expected
// values must include it. A format that yields no data gives an empty string. The bytes are copied
// before the clipboard closes because the handle stays the clipboard's.
std::string Paste(UINT format) {
  if (!OpenClipboard(nullptr)) return "(not opened)";
  std::string out;
  if (HANDLE h = GetClipboardData(format)) {
    out.assign(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return out;
}

// Until the window of this process holds the CLIPBOARD selection.
bool HoldsSelection() {
  Display* dpy = Connection();
  return PumpUntil([&] {
    const Window owner = XGetSelectionOwner(dpy, XInternAtom(dpy, "CLIPBOARD", False));
    if (!owner) return false;
    const std::string pid = Property(owner, "_TOVREN_CLIPBOARD", "CARDINAL");
    // Xlib hands out 32-bit property items as C longs, so one CARDINAL fills sizeof(long) bytes, 8
    // on 64-bit Linux. The length is checked before the cast reads the value.
    return pid.size() == sizeof(long) && *reinterpret_cast<const long*>(pid.data()) == getpid();
  });
}

// Until xclip (or another program) holds it and the clipboard shows its text.
bool ForeignTextIs(const std::string& text) {
  // The holder is tested first, so text still on our own clipboard cannot pass for the other
  // program's. The expected text needs its terminating zero, as Paste returns it.
  return PumpUntil([&] { return tv::DesktopClipboardHolder() != 0 && Paste(CF_TEXT) == text; });
}

// Draws the picture by writing 0xRRGGBB words straight into the surface. Cairo needs the flush
// before such writes and the mark_dirty after them, and rows are found by the stride, which may
// exceed width * 4.
std::vector<BYTE> Png(int width, int height, std::uint32_t (*colour)(int x, int y)) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_surface_flush(s);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x] =
          colour(x, y);
  cairo_surface_mark_dirty(s);
  std::vector<BYTE> png;
  // Cairo delivers the PNG in pieces, and each call appends its piece to the vector passed as
  // closure.
  cairo_surface_write_to_png_stream(
      s,
      [](void* out, const unsigned char* data, unsigned int n) {
        auto* v = static_cast<std::vector<BYTE>*>(out);
        v->insert(v->end(), data, data + n);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(s);
  return png;
}

// The first two columns differ from the rest and each row adds its number to the blue byte, so a
// mirrored or upside-down picture shows. Pattern(0, 2) is 0xC81E3E and Pattern(3, 0) is 0x1478DC.
std::uint32_t Pattern(int x, int y) { return (x < 2 ? 0xC81E3C : 0x1478DC) + static_cast<std::uint32_t>(y); }

class X11Clipboard : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(StartServer(&error)) << error;
    ASSERT_STREQ(tv::DisplayBackend(), "x11");
    owner_ = CreateWindow("STATIC", "Eier", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  }
  // GoogleTest runs this even after an assertion in SetUp has failed; owner_ is then still null.
  void TearDown() override { DestroyWindow(owner_); }
  HWND owner_ = nullptr;
};

TEST_F(X11Clipboard, CopiedTextReadsInXclipWithLfLineEnds) {
  const UINT mine = RegisterClipboardFormat("Tovren tavle");
  // The explicit length 7 keeps the terminating zero in the string. Read as UTF-8, the three
  // letters become two bytes each, CR LF becomes LF and the zero is dropped, which leaves 8 bytes;
  // as STRING the letters stay single bytes, which leaves 5.
  Copy(owner_, {{CF_TEXT, std::string("\xE6\xF8\xE5\r\nx\0", 7)}, {mine, "privat"}});
  ASSERT_TRUE(HoldsSelection());
  EXPECT_EQ(Output(kXclipOut), "\xC3\xA6\xC3\xB8\xC3\xA5\nx");
  EXPECT_EQ(Output(kXclipOut + " -t STRING"), "\xE6\xF8\xE5\nx");  // Latin-1
  const std::string targets = Output(kXclipOut + " -t TARGETS");
  EXPECT_NE(targets.find("UTF8_STRING\n"), std::string::npos) << targets;
  EXPECT_NE(targets.find("TIMESTAMP\n"), std::string::npos) << targets;
  EXPECT_EQ(targets.find("image/png"), std::string::npos) << targets;  // no picture, no private format
  EXPECT_EQ(targets.find("Tovren"), std::string::npos) << targets;
  // What nobody can answer is refused, at once.
  EXPECT_EQ(Output(kXclipOut + " -t application/x-tovren 2>/dev/null"), "");
}

// An owner that renders CF_TEXT only when it is asked for.
LRESULT CALLBACK RenderingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The clipboard is already open for whoever asked when this message arrives, so the data is set
  // without OpenClipboard. sizeof text counts the terminating zero.
  if (msg == WM_RENDERFORMAT && wp == CF_TEXT) {
    const char text[] = "levert ved behov";
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    std::memcpy(GlobalLock(h), text, sizeof text);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

TEST_F(X11Clipboard, ADelayedFormatIsRenderedByItsOwnerForXclip) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &RenderingProc;
  wc.lpszClassName = "TovrenRenderer";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND renderer = CreateWindow("TovrenRenderer", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(OpenClipboard(renderer));
  EmptyClipboard();
  // A null handle announces the format without data; the owner window gets WM_RENDERFORMAT once
  // somebody wants it.
  SetClipboardData(CF_TEXT, nullptr);
  CloseClipboard();
  ASSERT_TRUE(HoldsSelection());
  // The owner's thread renders it while xclip waits for the answer.
  std::string out;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    out = Output(kXclipOut);
    done = true;
  });
  // This thread created the renderer window, so it must pump messages for the rendering to happen,
  // and xclip has to be read on another thread. The 8 seconds outlast xclip's own limit of 5, so
  // the reader normally ends first. out is read only after the join.
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 8000));
  reader.join();
  EXPECT_EQ(out, "levert ved behov");
  DestroyWindow(renderer);
}

TEST_F(X11Clipboard, XclipsTextPastesAsCfTextAndHidesOurPrivateFormats) {
  const UINT mine = RegisterClipboardFormat("Tovren tavle");
  Copy(owner_, {{CF_TEXT, std::string("gammel\0", 7)}, {mine, "privat"}});
  ASSERT_TRUE(HoldsSelection());
  const std::string file = WriteFile("text", "linje 1\nlinje 2 \xC3\xA6\xE2\x82\xAC \xCE\xA9\n");
  // xclip puts itself in the background to serve the selection, so system returns while the text
  // is still on offer.
  ASSERT_EQ(std::system(("xclip -selection clipboard -i " + file).c_str()), 0);
  // Each LF becomes CR LF, the two-byte letter becomes E6, the euro sign becomes 80 as in
  // Windows-1252, and the omega, which that code page lacks, becomes a question mark. A
  // terminating zero is added.
  EXPECT_TRUE(ForeignTextIs(std::string("linje 1\r\nlinje 2 \xE6\x80 ?\r\n") + std::string(1, '\0'))) << Paste(CF_TEXT);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(mine));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(CountClipboardFormats(), 1);
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  // Copying again takes it back, with our formats.
  Copy(owner_, {{CF_TEXT, std::string("ny\0", 3)}, {mine, "privat"}});
  EXPECT_EQ(Paste(CF_TEXT), std::string("ny\0", 3));
  EXPECT_TRUE(IsClipboardFormatAvailable(mine));
  ASSERT_TRUE(HoldsSelection());
  EXPECT_EQ(Output(kXclipOut), "ny");
}

TEST_F(X11Clipboard, FiveMegabytesOfTextCrossBothWays) {
  std::string big(5 << 20, 'a');
  // Every thousandth byte is a letter that follows its block number: B at 1000, Z at 25000, A
  // again at 26000. Increments lost or swapped on the way then show in the content as well as in
  // the size.
  for (size_t i = 0; i < big.size(); i += 1000) big[i] = static_cast<char>('A' + (i / 1000) % 26);
  Copy(owner_, {{CF_TEXT, big + std::string(1, '\0')}});
  ASSERT_TRUE(HoldsSelection());
  // Five megabytes go over in increments, each a round trip to the owner:
  // on a loaded machine, under the sanitisers, that takes more than the
  // few seconds a small text is given.
  const std::string out = Output("timeout 60 xclip -selection clipboard -o");
  EXPECT_EQ(out.size(), big.size());
  // Compared as a bool, so that a failure does not print two strings of five megabytes.
  EXPECT_TRUE(out == big);

  std::string theirs = big;
  // One changed byte tells this text from the one we copied ourselves, so stale data cannot
  // satisfy the check below.
  theirs[1] = 'z';
  ASSERT_EQ(std::system(("xclip -selection clipboard -i " + WriteFile("big", theirs)).c_str()), 0);
  EXPECT_TRUE(ForeignTextIs(theirs + std::string(1, '\0')));
}

TEST_F(X11Clipboard, APictureFromXclipPastesAsCfDibAndOursReadsAsPng) {
  const auto png = Png(4, 3, &Pattern);
  const std::string file = WriteFile("in.png", std::string(png.begin(), png.end()));
  ASSERT_EQ(std::system(("xclip -selection clipboard -t image/png -i " + file).c_str()), 0);
  ASSERT_TRUE(PumpUntil([] { return IsClipboardFormatAvailable(CF_DIB) != FALSE; }));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  const std::string dib = Paste(CF_DIB);
  // A 40-byte header and 12 pixels of 4 bytes make 88 bytes; rows of 32-bit pixels need no
  // padding.
  ASSERT_EQ(dib.size(), 40u + 4 * 3 * 4);
  BITMAPINFOHEADER h{};
  std::memcpy(&h, dib.data(), sizeof h);
  EXPECT_EQ(h.biWidth, 4);
  EXPECT_EQ(h.biHeight, 3);
  EXPECT_EQ(h.biBitCount, 32);
  // Bottom-up: the first row of bits is the picture's last.
  std::uint32_t first = 0;
  // The pixels start right after the header. With a positive height the first one is x 0 of row 2,
  // expected as 0xC81E3E; the mask drops the byte above the colour.
  std::memcpy(&first, dib.data() + 40, 4);
  EXPECT_EQ(first & 0xFFFFFF, Pattern(0, 2));

  // The same DIB copied by us reads as the same PNG pixels in xclip.
  Copy(owner_, {{CF_DIB, dib}});
  ASSERT_TRUE(HoldsSelection());
  const std::string out = Output(kXclipOut + " -t image/png");
  ASSERT_GT(out.size(), 8u);
  const std::string back = WriteFile("out.png", out);
  cairo_surface_t* s = cairo_image_surface_create_from_png(back.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(s), 4);
  ASSERT_EQ(cairo_image_surface_get_height(s), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                       y * cairo_image_surface_get_stride(s))[x] & 0xFFFFFF,
                Pattern(x, y));
  cairo_surface_destroy(s);
}

// Another program holding the selection, on a connection and thread of its
// own: it offers UTF8_STRING and image/png and answers as told.
class Holder {
 public:
  // Never leaves a data request without any notification, HugeIncr announces a transfer but sends
  // no increments, and Bytes sends the given bytes unchanged under whatever target was asked for.
  enum class Answer { Never, HugeIncr, Bytes };
  Holder(Answer answer, std::string bytes) : answer_(answer), bytes_(std::move(bytes)) {
    dpy_ = XOpenDisplay(nullptr);
    window_ = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(dpy_, XInternAtom(dpy_, "CLIPBOARD", False), window_, CurrentTime);
    // The server has handled the ownership change when this returns. The thread starts only
    // afterwards, and from then on it alone uses the connection until the destructor has joined
    // it.
    XSync(dpy_, False);
    thread_ = std::thread([this] { Serve(); });
  }
  ~Holder() {
    stop_ = true;
    // The thread must be finished before its connection is closed. Closing destroys the window,
    // and the selection loses its owner with it.
    thread_.join();
    XCloseDisplay(dpy_);
  }

 private:
  void Serve() {
    while (!stop_) {
      // Polling with XPending instead of blocking in XNextEvent lets the loop notice stop_ within
      // a few milliseconds even when no event comes.
      while (XPending(dpy_)) {
        XEvent e;
        XNextEvent(dpy_, &e);
        if (e.type == SelectionRequest) Reply(e.xselectionrequest);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  void Reply(const XSelectionRequestEvent& r) {
    const Atom targets = XInternAtom(dpy_, "TARGETS", False);
    XEvent n{};
    n.xselection = XSelectionEvent{SelectionNotify, 0, True, dpy_, r.requestor, r.selection, r.target, r.property, r.time};
    // TARGETS is answered in every mode, even Never. The formats thus appear as available, and it
    // is the fetching of the data that each case puts to the test.
    if (r.target == targets) {
      const Atom offered[] = {XInternAtom(dpy_, "UTF8_STRING", False), XInternAtom(dpy_, "image/png", False)};
      XChangeProperty(dpy_, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
    } else if (answer_ == Answer::Never) {
      // Returning before XSendEvent leaves the requestor waiting until it gives up by itself.
      return;
    } else if (answer_ == Answer::HugeIncr) {
      const long size = 0x7FFFFFFF;  // 2 GB promised
      XChangeProperty(dpy_, r.requestor, r.property, XInternAtom(dpy_, "INCR", False), 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&size), 1);
    } else {
      XChangeProperty(dpy_, r.requestor, r.property, r.target, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(bytes_.data()), static_cast<int>(bytes_.size()));
    }
    XSendEvent(dpy_, r.requestor, False, NoEventMask, &n);
    XFlush(dpy_);
  }

  Answer answer_;
  std::string bytes_;
  Display* dpy_ = nullptr;
  Window window_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(X11Clipboard, WhatAnotherProgramSendsIsCheckedAndASilentOneCostsASecond) {
  const auto small = Png(2, 2, &Pattern);
  std::string huge(small.begin(), small.end());
  // A PNG has 8 signature bytes, then a 4-byte length and the 4 letters IHDR, so the width lies at
  // offset 16 and the height at 20, both big-endian: 00 01 00 00 is 65536.
  huge.replace(16, 8, std::string("\x00\x01\x00\x00\x00\x01\x00\x00", 8));  // 65536 x 65536
  struct Case {
    Holder::Answer answer;
    std::string bytes;
    UINT format;
    const char* what;
  };
  const Case cases[] = {
      {Holder::Answer::HugeIncr, "", CF_TEXT, "an INCR of 2 GB"},
      {Holder::Answer::Bytes, huge, CF_DIB, "a PNG of 65536 x 65536"},
      {Holder::Answer::Bytes, "no png", CF_BITMAP, "no PNG at all"},
      {Holder::Answer::Never, "", CF_TEXT, "no answer"},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = tv::DesktopClipboardHolder();
    Holder holder(c.answer, c.bytes);
    // Waits for a holder that is neither none nor the one seen before, so the Holder of the
    // previous case is not mistaken for this one.
    ASSERT_TRUE(PumpUntil([&] { return tv::DesktopClipboardHolder() != before && tv::DesktopClipboardHolder(); }));
    ASSERT_TRUE(IsClipboardFormatAvailable(c.format)) << c.what;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(c.format), nullptr) << c.what;
    CloseClipboard();
    const auto took = std::chrono::steady_clock::now() - start;
    // Bad answers must be turned down within half a second. For the INCR case, where no increment
    // ever follows, this means refusing at the announcement. Silence has to cost between 900 and
    // 1500 milliseconds.
    EXPECT_LT(took, std::chrono::milliseconds(c.answer == Holder::Answer::Never ? 1500 : 500)) << c.what;
    if (c.answer == Holder::Answer::Never) {
      EXPECT_GE(took, std::chrono::milliseconds(900));
    }
  }
}

}  // namespace
