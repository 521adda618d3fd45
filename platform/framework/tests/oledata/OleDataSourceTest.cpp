// Data sources on the clipboard within one process: cached data copied onto
// it, promises rendered when asked for (once), the source released exactly
// once by whoever empties the clipboard, flushed before the program ends,
// and failures (a clipboard held by another thread, a rendering that fails,
// a source deleted by its caller) met cleanly.
#include <gtest/gtest.h>

#include <afxadv.h>
#include <afxole.h>
#include <framework/OleException.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string BlockText(HANDLE h) {
  // Checked before the bytes are read, so that an empty block gives "" and stays distinct from
  // "<no block>".
  if (h && GlobalFlags(h) != GMEM_INVALID_HANDLE && (GlobalFlags(h) & GMEM_DISCARDED)) return "";  // an empty block
  auto bytes = tv::GlobalBlockBytes(h);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<no block>");
}

// Takes the string's full size, embedded nulls included, and adds no terminator: "x" becomes one
// byte.
HGLOBAL Block(const std::string& s) { return tv::GlobalBlockFromBytes(std::vector<BYTE>(s.begin(), s.end())); }

// Counts what happens to it; renders "<name> <n>" for the formats it promised
// through OnRenderGlobalData, the file format through OnRenderFileData.
struct Counts {
  int renders = 0;
  // Raised by the source's destructor and kept outside the source, so a test can still read it
  // after the source is gone.
  int released = 0;
};

constexpr CLIPFORMAT kFileFormat = 0x280;
// Both render functions return FALSE for this one, so its promise is never met.
constexpr CLIPFORMAT kRefused = 0x281;
constexpr CLIPFORMAT kEmpty = 0x282;

class CountingSource : public COleDataSource {
 public:
  explicit CountingSource(Counts& counts) : counts_(counts) {}
  ~CountingSource() override { ++counts_.released; }

  BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) override {
    // Refusing the file format here lets the framework go on to OnRenderFileData, which accepts
    // it.
    if (lpFormatEtc->cfFormat == kFileFormat || lpFormatEtc->cfFormat == kRefused) return FALSE;
    // Writes go to a growing global block. Detach hands that block to the caller; otherwise the
    // file's destructor would free it.
    CSharedFile file;
    if (lpFormatEtc->cfFormat != kEmpty) {
      // Counted before the text is made, so the first rendering says "rendered 1" and a repeated
      // one would show itself as "rendered 2".
      ++counts_.renders;
      const std::string text = "rendered " + std::to_string(counts_.renders);
      // The terminating null is written too: "rendered 1" takes 11 bytes.
      file.Write(text.c_str(), static_cast<UINT>(text.size() + 1));
    }
    *phGlobal = file.Detach();
    return TRUE;
  }
  BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile) override {
    if (lpFormatEtc->cfFormat != kFileFormat) return FALSE;
    ++counts_.renders;
    CArchive ar(pFile, CArchive::store);
    ar << CString("fil");
    // Closing flushes the archive's buffer into pFile before success is reported. The file then
    // holds the length byte 3 and the three letters.
    ar.Close();
    return TRUE;
  }

 private:
  Counts& counts_;
};

// Gives each test a started OLE and a second window, reader_, that plays the other user of the
// clipboard.
class OleDataSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AfxOleInit());
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "OleReader";
    RegisterClass(&wc);
    reader_ = CreateWindowEx(0, "OleReader", "leser", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(reader_, nullptr);
  }
  void TearDown() override {
    // A failed assertion in EmptyAsAnotherWindow can leave the clipboard open, so it is closed
    // before the rest is reset.
    CloseClipboard();
    AfxOleTerm(FALSE);
    tv::ResetOle();
    tv::ResetClipboard();
    tv::ResetWindowManager();
  }

 public:
  // The text of a format, read as another window of the program reads it.
  std::string Read(UINT format) {
    if (!OpenClipboard(reader_)) return "<not opened>";
    HANDLE h = GetClipboardData(format);
    // The handle belongs to the clipboard, so its text is copied out before the clipboard is
    // closed.
    const std::string text = h ? BlockText(h) : "<none>";
    CloseClipboard();
    return text;
  }
  // EmptyClipboard tells the previous owner that its data is gone, which is what makes a source
  // let go. This is public because the displace lambdas call it through an OleDataSourceTest
  // reference, which protected access would not allow from a derived test.
  void EmptyAsAnotherWindow() {
    ASSERT_TRUE(OpenClipboard(reader_));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
  }
  HWND reader_ = nullptr;
};

TEST_F(OleDataSourceTest, CachedDataGoesOnTheClipboardAsACopyAndPromisesRenderOnce) {
  Counts counts;
  auto* source = new CountingSource(counts);
  // The explicit length 5 keeps the null after "fast", which a plain literal conversion would
  // drop.
  HGLOBAL cached = Block(std::string("fast\0", 5));
  source->CacheGlobalData(CF_TEXT, cached);
  source->DelayRenderData(0x290);
  source->SetClipboard();
  EXPECT_EQ(COleDataSource::GetClipboardOwner(), source);
  EXPECT_EQ(counts.renders, 0);  // nothing rendered yet

  EXPECT_EQ(Read(CF_TEXT), std::string("fast\0", 5));
  EXPECT_EQ(BlockText(cached), std::string("fast\0", 5));  // the source keeps its own block
  EXPECT_EQ(Read(0x290), std::string("rendered 1\0", 11));
  // The second read must find the data left by the first; another rendering would return "rendered
  // 2".
  EXPECT_EQ(Read(0x290), std::string("rendered 1\0", 11));
  EXPECT_EQ(counts.renders, 1);
  EXPECT_EQ(counts.released, 0);
}

TEST_F(OleDataSourceTest, TheSourceIsReleasedExactlyOnceByWhoeverEmptiesTheClipboard) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and get the fixture and the second
    // counter as arguments.
    void (*displace)(OleDataSourceTest&, Counts&);
    int otherReleased;  // the displacing source, once the clipboard is emptied at the end
  };
  const std::vector<Case> cases = {
      {"another window empties it", [](OleDataSourceTest& t, Counts&) { t.EmptyAsAnotherWindow(); }, 0},
      {"another source is set",
       [](OleDataSourceTest&, Counts& other) {
         auto* next = new CountingSource(other);
         next->DelayRenderData(0x291);
         next->SetClipboard();
       },
       1},
  };
  for (const Case& c : cases) {
    Counts counts, other;
    auto* source = new CountingSource(counts);
    source->DelayRenderData(0x290);
    source->SetClipboard();
    c.displace(*this, other);
    EXPECT_EQ(counts.released, 1) << c.what;
    EXPECT_NE(COleDataSource::GetClipboardOwner(), source) << c.what;
    // Emptying once more must leave the first source's count at 1. In the second case it also
    // releases the displacing source, taking its count from 0 to 1.
    EmptyAsAnotherWindow();
    EXPECT_EQ(counts.released, 1) << c.what;
    EXPECT_EQ(other.released, c.otherReleased) << c.what;
  }
}

TEST_F(OleDataSourceTest, OfferingTheSameSourceAgainKeepsIt) {
  Counts counts;
  auto* source = new CountingSource(counts);
  source->DelayRenderData(0x290);
  source->SetClipboard();
  // Setting a source normally displaces the one before it; here both are the same object, which
  // must survive.
  source->SetClipboard();
  EXPECT_EQ(counts.released, 0);
  EXPECT_EQ(Read(0x290), std::string("rendered 1\0", 11));
  EmptyAsAnotherWindow();
  EXPECT_EQ(counts.released, 1);
}

TEST_F(OleDataSourceTest, FormatsRenderThroughAFileOrAsAnEmptyBlockAndARefusalGivesNothing) {
  Counts counts;
  auto* source = new CountingSource(counts);
  source->DelayRenderFileData(kFileFormat);
  source->DelayRenderData(kRefused);
  source->DelayRenderData(kEmpty);
  source->SetClipboard();
  // The literal is split because "f" is a hex digit: written together, the escape would be read as
  // \x03f.
  EXPECT_EQ(Read(kFileFormat), "\x03" "fil");
  EXPECT_EQ(Read(kRefused), "<none>");
  EXPECT_TRUE(IsClipboardFormatAvailable(kRefused));  // still promised: it may be asked again
  EXPECT_EQ(Read(kEmpty), "");
}

TEST_F(OleDataSourceTest, FlushRendersEveryPromiseAndReleasesTheSource) {
  Counts counts;
  auto* source = new CountingSource(counts);
  source->DelayRenderData(0x290);
  source->DelayRenderData(kRefused);
  source->SetClipboard();
  COleDataSource::FlushClipboard();
  EXPECT_EQ(counts.released, 1);
  // Only the promise for 0x290 counts as a rendering; the refused format returns before the
  // counter.
  EXPECT_EQ(counts.renders, 1);
  EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
  EXPECT_EQ(Read(0x290), std::string("rendered 1\0", 11));
  // Ending OLE destroys the clipboard's window: the promise no one could
  // render is dropped, the rendered data stays.
  AfxOleTerm(FALSE);
  EXPECT_FALSE(IsClipboardFormatAvailable(kRefused));
  EXPECT_EQ(Read(0x290), std::string("rendered 1\0", 11));
  EXPECT_EQ(counts.released, 1);
}

TEST_F(OleDataSourceTest, ASourceItsCallerDeletedRendersNothingAndIsNotReleasedAgain) {
  Counts counts;
  auto* source = new CountingSource(counts);
  source->DelayRenderData(0x290);
  source->SetClipboard();
  // Deleted while still on the clipboard, so the owner must be forgotten and the open promise must
  // yield nothing.
  delete source;
  EXPECT_EQ(counts.released, 1);
  EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
  EXPECT_EQ(Read(0x290), "<none>");
  EmptyAsAnotherWindow();
  EXPECT_EQ(counts.released, 1);
}

TEST_F(OleDataSourceTest, AClipboardHeldByAnotherThreadRefusesTheSourceWithAnOleException) {
  Counts counts;
  auto* source = new CountingSource(counts);
  source->DelayRenderData(0x290);
  // 0 while the holder starts, 1 once it has the clipboard, -1 if it could not open it, 2 when it
  // may let go.
  std::atomic<int> step{0};
  std::thread holder([&] {
    if (OpenClipboard(nullptr)) step = 1;
    else step = -1;
    while (step == 1) Sleep(2);
    // Closed on the thread that opened it, after the main thread has moved step on from 1.
    CloseClipboard();
  });
  while (step == 0) Sleep(2);
  ASSERT_EQ(step, 1);
  SCODE sc = S_OK;
  try {
    source->SetClipboard();
  } catch (COleException* e) {
    sc = e->m_sc;
    // MFC exceptions are thrown by pointer, and the catcher disposes of them with Delete.
    e->Delete();
  }
  // Must come before join, since the holder loops for as long as step is 1.
  step = 2;
  holder.join();
  EXPECT_EQ(sc, CLIPBRD_E_CANT_OPEN);
  delete source;  // as the callers do when SetClipboard throws
  EXPECT_EQ(counts.released, 1);
}

TEST(OleFunctions, StartUpSucceedsOnEveryCall) {
  EXPECT_TRUE(AfxOleInit());
  EXPECT_TRUE(AfxOleInit());
  AfxOleTerm(FALSE);
  tv::ResetOle();
}

TEST(OleFunctions, ReleasingAMediumFreesWhatItHoldsUnlessAnotherObjectOwnsIt) {
  // Zeroing leaves pUnkForRelease null, so ReleaseStgMedium frees the block itself.
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = Block("x");
  // Kept aside because the release resets the medium, and the old handle is needed to see that the
  // block is gone.
  HGLOBAL block = medium.hGlobal;
  ReleaseStgMedium(&medium);
  EXPECT_EQ(GlobalFlags(block), static_cast<UINT>(GMEM_INVALID_HANDLE));
  EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_NULL));
  ReleaseStgMedium(nullptr);  // harmless
}

}  // namespace
