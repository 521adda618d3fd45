// A data source read by another process: the program that set it renders a
// promise when the other asks (once), renders what it still promises when
// it ends, and releases its source exactly once, also when another process
// empties the clipboard.
#include <gtest/gtest.h>

#include <afxadv.h>
#include <afxole.h>

#include "testsupport/SecondProcess.h"
#include "testsupport/TestEnv.h"

#include <string>
#include <vector>

namespace ole_remote_test {

namespace {

using tvtest::Slurp;

std::string BlockText(HANDLE h) {
  auto bytes = tv::GlobalBlockBytes(h);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// Registering the same string gives the same number in both processes, so neither has to pass it
// to the other.
UINT KeyFormat() { return RegisterClipboardFormat("Ulvarn Functional Group string key"); }
UINT ByeMessage() { return RegisterWindowMessage("TovrenOleRemoteBye"); }

// ---- The source's side (second process) ----

class NotingSource : public COleDataSource {
 public:
  explicit NotingSource(std::string out) : out_(std::move(out)) {}
  // Each release appends a line, so a second release would show as a second line in the file.
  ~NotingSource() override { tvtest::Note(out_ + ".released", "released"); }

  BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) override {
    CSharedFile file(GMEM_MOVEABLE, 4096);
    CArchive ar(&file, CArchive::store, 4096);
    // Seven bytes: the six letters and the closing zero that text on the clipboard carries. The
    // other format is archived as a string, a length byte 6 and then the letters, without a zero.
    if (lpFormatEtc->cfFormat == CF_TEXT) ar.Write("Ulvarn", 7);
    else ar << CString("Ulvarn");
    // Closing flushes what the archive still buffers into the file; detached before that, the
    // block would lack those bytes.
    ar.Close();
    *phGlobal = file.Detach();
    tvtest::Note(out_ + ".renders", std::to_string(lpFormatEtc->cfFormat == CF_TEXT ? 1 : 2));
    return TRUE;
  }

 private:
  std::string out_;
};

// Run in the second process only: sets the source, pumps until told to end,
// then ends (OLE's shut-down renders the rest).
TEST(OleRemoteHelper, Source) {
  const char* out = tvtest::HelperOut();
  if (!out) GTEST_SKIP() << "helper of the cross-process data-source tests";
  ASSERT_TRUE(AfxOleInit());
  auto* source = new NotingSource(out);
  source->DelayRenderData(CF_TEXT);
  source->DelayRenderData(static_cast<CLIPFORMAT>(KeyFormat()));
  // The clipboard holds the source from here on, so the test does not delete it. "ready" is told
  // only afterwards, so the reader cannot look before both promises are offered.
  source->SetClipboard();
  tvtest::TellFirstProcess(out, "ready");
  // The limit lets the helper end by itself if no message comes. The unsigned difference stays
  // right when the tick count wraps.
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 10000) {
    // The program behind a promise must keep serving messages for another process to get it
    // rendered.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == ByeMessage()) return;
      DispatchMessage(&m);
    }
  }
}

// ---- The reader's side ----

class OleRemoteTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // A failed assertion can leave a test with the clipboard still open, so it is closed before
    // the reset.
    CloseClipboard();
    tv::ResetClipboard();
    tv::ResetWindowManager();
  }
  static std::string Read(UINT format) {
    if (!OpenClipboard(nullptr)) return "<not opened>";
    // The block belongs to the clipboard, so its bytes are copied out before closing.
    const std::string text = BlockText(GetClipboardData(format));
    CloseClipboard();
    return text;
  }
  pid_t StartSource(const std::string& out) {
    const pid_t child = tvtest::StartSecondProcess("OleRemoteHelper.Source", out);
    // There is nothing to wait for when the start failed; the caller's assertion on the returned
    // id reports that.
    if (child > 0) tvtest::AwaitSecondProcess(out);
    return child;
  }
};

TEST_F(OleRemoteTest, APromiseReadFromAnotherProcessRendersOnceAndTheRestWhenTheSourcesProgramEnds) {
  const std::string out = tvtest::Folder("source") + "/helper.txt";
  const pid_t child = StartSource(out);
  ASSERT_GT(child, 0);
  ASSERT_EQ(Slurp(out), "ready");

  EXPECT_EQ(Read(CF_TEXT), std::string("Ulvarn\0", 7));
  // The second read must be served from the block already rendered: the notes below still hold a
  // single 1.
  EXPECT_EQ(Read(CF_TEXT), std::string("Ulvarn\0", 7));
  EXPECT_EQ(Slurp(out + ".renders"), "1\n");
  // This only asks whether the format is on offer; fetching it would render the promise that has
  // to wait for the program's end.
  EXPECT_TRUE(IsClipboardFormatAvailable(KeyFormat()));

  ASSERT_TRUE(PostMessage(HWND_BROADCAST, ByeMessage(), 0, 0));
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  EXPECT_EQ(Slurp(out + ".renders"), "1\n2\n");
  EXPECT_EQ(Slurp(out + ".released"), "released\n");
  // Its data outlives it.
  EXPECT_EQ(Read(KeyFormat()), "\x06Ulvarn");
  EXPECT_EQ(Read(CF_TEXT), std::string("Ulvarn\0", 7));
}

TEST_F(OleRemoteTest, EmptyingTheClipboardHereReleasesTheSourceInTheOtherProcessOnce) {
  const std::string out = tvtest::Folder("emptied") + "/helper.txt";
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "OleTaker";
  RegisterClass(&wc);
  // Emptying makes the window given to OpenClipboard the new owner, so this process needs one of
  // its own.
  HWND mine = CreateWindowEx(0, "OleTaker", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const pid_t child = StartSource(out);
  ASSERT_GT(child, 0);

  ASSERT_TRUE(OpenClipboard(mine));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(CloseClipboard());
  // Waiting here, before the helper is told to end, ties the release to the emptying and not to
  // the shut-down. The same file is compared again after the exit to catch a second release.
  EXPECT_EQ(tvtest::AwaitSecondProcess(out + ".released"), "released\n");

  ASSERT_TRUE(PostMessage(HWND_BROADCAST, ByeMessage(), 0, 0));
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  EXPECT_EQ(Slurp(out + ".released"), "released\n");
  // Slurp gives an empty string for a file that was never made: no promise was rendered, not even
  // at the end.
  EXPECT_EQ(Slurp(out + ".renders"), "");
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

}  // namespace

}  // namespace ole_remote_test
