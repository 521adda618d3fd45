// The clipboard as callers rely on it: who may open, empty and set it, who
// owns the handles, formats by number and by registered name, data that
// another process put there (and left behind), a damaged store refused
// cleanly.
#include <gtest/gtest.h>
#include <windows.h>

#include "ClipboardStore.h"
#include "testsupport/SecondProcess.h"
#include "WindowState.h"
#include "testsupport/TestEnv.h"
#include "win32/ByteIO.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace clipboard_test {

namespace {

std::vector<BYTE> Bytes(const std::string& s) { return std::vector<BYTE>(s.begin(), s.end()); }

HGLOBAL Block(const std::string& s) { return tv::GlobalBlockFromBytes(Bytes(s)); }

std::string Text(HANDLE h) {
  auto bytes = tv::GlobalBlockBytes(h);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<no block>");
}

std::string StorePath(const std::string& file) { return tv::wm::RuntimeFolder() + "/clipboard/" + file; }

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ClipOwner";
    RegisterClass(&wc);
    owner_ = CreateWindowEx(0, "ClipOwner", "eier", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
  }
  void TearDown() override {
    CloseClipboard();
    tv::ResetClipboard();
    tv::ResetWindowManager();
  }
  // Puts one text under `format` as the clipboard's only contents.
  void Put(UINT format, const std::string& text) {
    ASSERT_TRUE(OpenClipboard(owner_));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(format, Block(text)), nullptr);
    ASSERT_TRUE(CloseClipboard());
  }
  HWND owner_ = nullptr;
};

TEST_F(ClipboardTest, TextSetIsReadBackAndTheClipboardOwnsTheBlock) {
  ASSERT_TRUE(OpenClipboard(owner_));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL mine = Block("Hei på deg");
  EXPECT_EQ(SetClipboardData(CF_TEXT, mine), mine);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardOwner(), owner_);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(CountClipboardFormats(), 1);

  ASSERT_TRUE(OpenClipboard(nullptr));
  // Within the process that set it, the clipboard hands back the same block.
  EXPECT_EQ(GetClipboardData(CF_TEXT), mine);
  EXPECT_EQ(Text(GetClipboardData(CF_TEXT)), "Hei på deg");
  EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
  const size_t before = tv::GlobalBlockCount();
  ASSERT_TRUE(EmptyClipboard());
  // Emptying frees the block the clipboard owned.
  EXPECT_EQ(tv::GlobalBlockCount(), before - 1);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardOwner(), nullptr);  // opened for no window
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, CallsOutOfTurnAreRefused) {
  HGLOBAL block = Block("x");
  struct Case {
    const char* what;
    std::function<bool()> call;
    DWORD error;
  };
  const std::vector<Case> closed = {
      {"set", [&] { return SetClipboardData(CF_TEXT, block) != nullptr; }, ERROR_CLIPBOARD_NOT_OPEN},
      {"get", [] { return GetClipboardData(CF_TEXT) != nullptr; }, ERROR_CLIPBOARD_NOT_OPEN},
      {"empty", [] { return EmptyClipboard() != FALSE; }, ERROR_CLIPBOARD_NOT_OPEN},
      {"close", [] { return CloseClipboard() != FALSE; }, ERROR_CLIPBOARD_NOT_OPEN},
      {"enum", [] { return EnumClipboardFormats(0) != 0; }, ERROR_CLIPBOARD_NOT_OPEN},
      {"open for no window", [] { return OpenClipboard(DwordToHandle<HWND>(0x12345)) != FALSE; },
       ERROR_INVALID_WINDOW_HANDLE},
  };
  for (const auto& c : closed) {
    SetLastError(0);
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // Open but not emptied: nothing may be set.
  ASSERT_TRUE(OpenClipboard(owner_));
  SetLastError(0);
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(0x7777)), nullptr);  // not a block
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetOpenClipboardWindow(), owner_);

  // Another thread may neither open nor use it meanwhile.
  BOOL opened = TRUE, emptied = TRUE;
  DWORD error = 0;
  std::thread([&] {
    opened = OpenClipboard(nullptr);
    error = GetLastError();
    emptied = EmptyClipboard();
  }).join();
  EXPECT_FALSE(opened);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(emptied);
  EXPECT_TRUE(OpenClipboard(owner_));  // the thread that has it may open it again
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  GlobalFree(block);
}

TEST_F(ClipboardTest, FormatsAreListedInTheOrderSetAndPrivateOnesByNumber) {
  const UINT registered = RegisterClipboardFormat("Ulvarn Reference");
  ASSERT_TRUE(OpenClipboard(owner_));
  ASSERT_TRUE(EmptyClipboard());
  for (UINT f : {0x251u, 0x250u, registered, static_cast<UINT>(CF_TEXT)})
    ASSERT_NE(SetClipboardData(f, Block("f" + std::to_string(f))), nullptr);
  // Setting a format again replaces its data and keeps its place.
  ASSERT_NE(SetClipboardData(0x250, Block("header")), nullptr);
  std::vector<UINT> order;
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) order.push_back(f);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(order, (std::vector<UINT>{0x251, 0x250, registered, CF_TEXT}));
  EXPECT_EQ(Text(GetClipboardData(0x250)), "header");
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(CountClipboardFormats(), 4);
  EXPECT_FALSE(IsClipboardFormatAvailable(0x25A));
}

TEST_F(ClipboardTest, RegisteredFormatsShareNamesWithRegisteredMessages) {
  const UINT a = RegisterClipboardFormat("Ulvarn Reference key");
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormat("ULVARN REFERENCE KEY"), a);
  EXPECT_EQ(RegisterWindowMessage("Ulvarn Reference key"), a);
  EXPECT_NE(RegisterClipboardFormat("Ulvarn Extended Reference"), a);
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);

  char name[64];
  EXPECT_EQ(GetClipboardFormatName(a, name, sizeof name), 20);
  EXPECT_STREQ(name, "Ulvarn Reference key");
  EXPECT_EQ(GetClipboardFormatName(a, name, 7), 6);  // cut to fit with its NUL
  EXPECT_STREQ(name, "Ulvarn");
  EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);  // predefined: no name
  EXPECT_EQ(GetClipboardFormatName(0xC000 + 0x3FFF, name, sizeof name), 0);
}

TEST_F(ClipboardTest, BitmapsAndEnhancedMetafilesComeBackAsObjectsOfTheirOwn) {
  const DWORD pixels[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
  HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, pixels);
  HDC rec = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  Rectangle(rec, 1, 2, 30, 40);
  HENHMETAFILE picture = CloseEnhMetaFile(rec);
  std::vector<BYTE> pictureBytes(GetEnhMetaFileBits(picture, 0, nullptr));
  GetEnhMetaFileBits(picture, static_cast<UINT>(pictureBytes.size()), pictureBytes.data());
  ASSERT_FALSE(pictureBytes.empty());

  ASSERT_TRUE(OpenClipboard(owner_));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
  ASSERT_EQ(SetClipboardData(CF_ENHMETAFILE, picture), picture);
  ASSERT_TRUE(CloseClipboard());
  // Forgetting this process's handles makes it read like another process.
  tv::ResetClipboard();
  ASSERT_TRUE(OpenClipboard(nullptr));
  auto* got = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(GetObjectType(got), static_cast<DWORD>(OBJ_BITMAP));
  DWORD back[6] = {};
  EXPECT_EQ(GetBitmapBits(got, sizeof back, back), static_cast<LONG>(sizeof back));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(back[i] & 0xFFFFFF, pixels[i]) << i;
  auto* gotPicture = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  ASSERT_NE(gotPicture, nullptr);
  std::vector<BYTE> gotBytes(GetEnhMetaFileBits(gotPicture, 0, nullptr));
  GetEnhMetaFileBits(gotPicture, static_cast<UINT>(gotBytes.size()), gotBytes.data());
  EXPECT_EQ(gotBytes, pictureBytes);
  EXPECT_EQ(GetClipboardData(CF_BITMAP), got);  // asked again: the same object
  EXPECT_TRUE(CloseClipboard());
}

LRESULT CALLBACK RenderingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_RENDERFORMAT) {
    SetClipboardData(static_cast<UINT>(w), tv::GlobalBlockFromBytes(Bytes("rendered late")));
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

TEST_F(ClipboardTest, ADelayedFormatIsRenderedByItsOwnerWhenAskedFor) {
  SetWindowLongPtr(owner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RenderingProc));
  ASSERT_TRUE(OpenClipboard(owner_));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(0x240, nullptr), nullptr);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(0x240));
  std::string got;
  std::atomic<bool> done{false};
  // Asked for from another thread: the owner's thread renders it meanwhile.
  std::thread reader([&] {
    if (OpenClipboard(nullptr)) {
      got = Text(GetClipboardData(0x240));
      CloseClipboard();
    }
    done = true;
  });
  const DWORD start = GetTickCount();
  while (!done && GetTickCount() - start < 5000) {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    Sleep(2);
  }
  reader.join();
  EXPECT_EQ(got, "rendered late");
}

TEST_F(ClipboardTest, ABlockItsSetterFreedAfterAllIsMadeAgainFromTheStore) {
  ASSERT_TRUE(OpenClipboard(owner_));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL block = Block("tekst");
  ASSERT_EQ(SetClipboardData(CF_TEXT, block), block);
  GlobalFree(block);  // not allowed, but done
  HANDLE got = GetClipboardData(CF_TEXT);
  EXPECT_NE(got, block);
  EXPECT_EQ(Text(got), "tekst");
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, ADamagedStoreIsRefusedCleanly) {
  Put(0x250, "header bytes");
  tv::ResetClipboard();
  // A data file whose size does not match what the state says: no data.
  { std::ofstream(StorePath("format-" + std::to_string(0x250)), std::ios::trunc) << "short"; }
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(0x250));
  EXPECT_EQ(GetClipboardData(0x250), nullptr);
  ASSERT_TRUE(CloseClipboard());
  // Objects whose stored bytes are junk of the right length: refused.
  ASSERT_TRUE(OpenClipboard(owner_));
  ASSERT_TRUE(EmptyClipboard());
  HDC rec = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  Rectangle(rec, 0, 0, 5, 5);
  ASSERT_NE(SetClipboardData(CF_ENHMETAFILE, CloseEnhMetaFile(rec)), nullptr);
  ASSERT_NE(SetClipboardData(CF_BITMAP, CreateBitmap(2, 2, 1, 32, nullptr)), nullptr);
  ASSERT_TRUE(CloseClipboard());
  tv::ResetClipboard();
  for (UINT f : {static_cast<UINT>(CF_ENHMETAFILE), static_cast<UINT>(CF_BITMAP)}) {
    const std::string path = StorePath("format-" + std::to_string(f));
    const auto size = std::filesystem::file_size(path);
    std::ofstream(path, std::ios::trunc | std::ios::binary) << std::string(size, '\xFF');
  }
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(CF_ENHMETAFILE), nullptr);
  EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
  ASSERT_TRUE(CloseClipboard());
  // A state file that is not one: the clipboard is empty and usable.
  for (const std::string& junk : {std::string("TVCB"), std::string(5000, '\xFF'), std::string()}) {
    { std::ofstream(StorePath("state"), std::ios::trunc | std::ios::binary) << junk; }
    EXPECT_EQ(CountClipboardFormats(), 0);
    Put(CF_TEXT, "igjen");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  }
  // A state that lists more formats than it holds is refused as a whole.
  tv::clip::State s;
  s.entries.push_back({CF_TEXT, tv::clip::Kind::Memory, 3, 1});
  auto bytes = tv::clip::EncodeState(s);
  EXPECT_TRUE(tv::clip::DecodeState(bytes).has_value());
  bytes[bytes.size() - 24] = 2;  // the count of entries
  EXPECT_FALSE(tv::clip::DecodeState(bytes).has_value());
  bytes.resize(bytes.size() - 1);
  EXPECT_FALSE(tv::clip::DecodeState(bytes).has_value());
}

// ------------------------------------------------------- a second process

// Run in the second process only: puts text and a registered format on the
// clipboard and exits with the clipboard still open, as a program that
// crashes would.
TEST(ClipboardHelper, PutAndExit) {
  if (!tvtest::HelperOut()) GTEST_SKIP() << "helper of the cross-process test";
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_NE(SetClipboardData(CF_TEXT, Block("fra det andre programmet")), nullptr);
  ASSERT_NE(SetClipboardData(RegisterClipboardFormat("Tovren Clip Test"), Block(std::string("\0\1\2\3", 4))), nullptr);
  ASSERT_TRUE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  std::_Exit(0);
}

TEST(ClipboardRemote, DataOfAnotherProcessOutlivesItAndItsOpenClipboard) {
  const pid_t child = tvtest::StartSecondProcess("ClipboardHelper.PutAndExit", tvtest::Folder("second"));
  ASSERT_GT(child, 0);
  ASSERT_EQ(tvtest::WaitSecondProcess(child), 0);

  // The number was handed out by the other process; the name is shared.
  const UINT format = RegisterClipboardFormat("Tovren Clip Test");
  char name[32];
  EXPECT_EQ(GetClipboardFormatName(format, name, sizeof name), 16);
  EXPECT_TRUE(IsClipboardFormatAvailable(format));
  EXPECT_EQ(CountClipboardFormats(), 2);
  // Its thread is gone, so the clipboard it left open is closed.
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(Text(GetClipboardData(CF_TEXT)), "fra det andre programmet");
  EXPECT_EQ(Text(GetClipboardData(format)), std::string("\0\1\2\3", 4));
  const size_t before = tv::GlobalBlockCount();
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(tv::GlobalBlockCount(), before - 2);  // the copies made here belonged to the clipboard
  EXPECT_TRUE(CloseClipboard());
  tv::ResetClipboard();
}

}  // namespace

}  // namespace clipboard_test
