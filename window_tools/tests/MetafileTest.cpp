// Metafile pictures: every form loads into one enhanced metafile, damaged
// and short ones are refused, the clipboard's picture is copied, and the
// placement table of AdjustRect.
#include <gtest/gtest.h>

#include "ostrel/DMetafile.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/SecondProcess.h"
#include "testsupport/TestEnv.h"
#include "win32/ByteIO.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs CDMetafile through its ways of loading (file, memory block, resource, clipboard) and then
// through its frame and placement arithmetic. Small helpers read fixtures, write altered copies or
// make enhanced metafiles with a chosen frame, and the tests feed these to a picture object.
// Results are read from its return codes, m_nKind, m_hEnhMetaFile and GetRect. A failed load must
// leave the object empty, even when it held a picture before, and several tests rest on that.
std::string Fixture(const char* name) { return tvtest::SourceDir() + "/window_tools/tests/resources/" + name; }

std::vector<BYTE> MetafileBytes(const std::string& path) {
  const std::string text = tvtest::Slurp(path);
  return std::vector<BYTE>(text.begin(), text.end());
}

std::string WriteFile(const std::string& name, const std::vector<BYTE>& bytes) {
  const std::string path = tvtest::Folder("pictures") + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

// An enhanced metafile file with the given frame (hundredths of a millimetre).
std::string WriteEmf(const std::string& name, RECT frame) {
  const std::string path = tvtest::Folder("pictures") + "/" + name;
  HDC dc = CreateEnhMetaFile(nullptr, path.c_str(), &frame, nullptr);
  Rectangle(dc, 0, 0, 50, 25);
  // Closing the metafile DC yields a handle; deleting that handle frees it but leaves the file on
  // disk for the test to load.
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
  return path;
}

// The protected memory loading, for byte images made by the tests.
class MemoryPicture : public CDMetafile {
 public:
  // The block's size goes along with the pointer, so the loader can check the sizes claimed inside
  // the data against it.
  int Load(const std::vector<BYTE>& bytes) { return InitFromMemory(bytes.data(), bytes.size()); }
};

// Starts from -1 in each field, so a side that GetRect left unset would show up in the comparison.
CRect RectOf(CDMetafile& picture) {
  CRect r(-1, -1, -1, -1);
  EXPECT_EQ(picture.GetRect(&r), 1);
  return r;
}

TEST(DMetafile, LoadsEachFileFormIntoOneEnhancedMetafile) {
  struct Case {
    std::string path;
    int kind;
    CRect frame;
  };
  // The second name checks that the extension's case does not matter. For the placeable file the
  // width is 2000 / 1000 * 2560 = 5120 and the height 1000 / 1000 * 2560 = 2560.
  const std::vector<Case> cases = {
      {WriteEmf("lower.emf", RECT{0, 0, 4000, 2000}), CDMetafile::kindEnhanced, CRect(0, 0, 4000, 2000)},
      {WriteEmf("UPPER.EMF", RECT{10, 20, 110, 220}), CDMetafile::kindEnhanced, CRect(10, 20, 110, 220)},
      {Fixture("picture.emf"), CDMetafile::kindEnhanced, CRect(0, 0, 3999, 1999)},
      // 2000 x 1000 units at 1000 per inch, with the factor 2560.
      {Fixture("placed.wmf"), CDMetafile::kindPlaceable, CRect(0, 0, 5120, 2560)},
  };
  for (const auto& c : cases) {
    CDMetafile picture;
    ASSERT_EQ(picture.GetFromFile(c.path.c_str()), 1) << c.path;
    EXPECT_EQ(picture.m_nKind, c.kind) << c.path;
    EXPECT_NE(picture.m_hEnhMetaFile, nullptr);
    EXPECT_EQ(RectOf(picture), c.frame) << c.path;
  }
  CDMetafile plain;
  ASSERT_EQ(plain.GetFromFile(Fixture("plain.wmf").c_str()), 1);
  EXPECT_EQ(plain.m_nKind, CDMetafile::kindWindows);
  CRect frame;
  EXPECT_EQ(plain.GetRect(&frame), 1);
  // A plain Windows metafile has no placeable header to state its size, so the test asks for some
  // positive width and no exact frame.
  EXPECT_GT(frame.Width(), 0);
}

TEST(DMetafile, APlainWindowsMetafilePlaysAsDrawn) {
  CDMetafile picture;
  ASSERT_EQ(picture.GetFromFile(Fixture("plain.wmf").c_str()), 1);
  tvtest::MemoryCanvas canvas(200, 100);
  RECT whole{0, 0, 200, 100};
  // Playing stretches the picture's frame over the whole canvas, so the pixel checked next is the
  // middle of the drawing.
  ASSERT_TRUE(PlayEnhMetaFile(canvas.dc(), picture.m_hEnhMetaFile, &whole));
  EXPECT_EQ(GetPixel(canvas.dc(), 100, 50), RGB(255, 0, 0));
}

TEST(DMetafile, TheScaleMultipliesTheFrameAndCutsTowardZero) {
  CDMetafile picture;
  ASSERT_EQ(picture.GetFromFile(WriteEmf("scaled.emf", RECT{-15, 0, 4005, 2000}).c_str()), 1);
  // -15 * 0.1 is -1.5 and becomes -1, not -2; 4005 * 0.1 is 400.5 and becomes 400.
  picture.SetWorldToLogic(0.1);
  EXPECT_EQ(RectOf(picture), CRect(-1, 0, 400, 200));
  // This is the inverse scale, so the frame is divided by 4: -15 / 4 = -3.75 gives -3 and 4005 / 4
  // = 1001.25 gives 1001. It replaces the 0.1 set before; the two do not multiply.
  picture.SetLogicToWorld(4);
  EXPECT_EQ(RectOf(picture), CRect(-3, 0, 1001, 500));
}

TEST(DMetafile, NamesWithoutAKnownExtensionLoadNothing) {
  const std::string emf = WriteEmf("real.emf", RECT{0, 0, 100, 100});
  std::ifstream in(emf, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration. The bytes are a valid enhanced metafile, so a refusal below comes from the name
  // and not from the contents.
  const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last extension decides: a.emf.txt counts as txt.
  for (const std::string& name : {std::string("picture"), std::string("picture.bmp"), std::string("a.emf.txt")}) {
    CDMetafile picture;
    EXPECT_EQ(picture.GetFromFile(WriteFile(name, bytes).c_str()), 0) << name;
    EXPECT_EQ(picture.m_hEnhMetaFile, nullptr);
  }
  // A dot in a folder's name is no extension.
  const std::string folder = tvtest::Folder("pictures.emf");
  std::ofstream(folder + "/picture", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             std::streamsize(bytes.size()));
  CDMetafile picture;
  EXPECT_EQ(picture.GetFromFile((folder + "/picture").c_str()), 0);
  EXPECT_EQ(picture.GetFromFile(nullptr), 0);
  // WriteFile creates this file with no bytes in it, so the extension is accepted and the empty
  // contents are refused.
  EXPECT_EQ(picture.GetFromFile(WriteFile("missing.emf", {}).c_str()), 0);
}

TEST(DMetafile, ShortOrDamagedWindowsMetafileFilesAreRefused) {
  const std::vector<BYTE> plain = MetafileBytes(Fixture("plain.wmf")), placed = MetafileBytes(Fixture("placed.wmf"));
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  };
  // A Windows metafile header is 18 bytes, so 10 bytes cannot hold one. The two cases with cut
  // records keep a whole header whose stated size is now larger than what follows.
  std::vector<Case> cases = {
      {"empty", {}},
      {"header cut", std::vector<BYTE>(plain.begin(), plain.begin() + 10)},
      {"records cut", std::vector<BYTE>(plain.begin(), plain.end() - 6)},
      {"placeable records cut", std::vector<BYTE>(placed.begin(), placed.end() - 2)},
  };
  Case huge{"size far beyond the file", plain};
  // The header's size field is 32 bits, low byte first, at offset 6, and counts 16-bit words.
  // Three bytes of 0xFF claim at least 0xFFFFFF words, about 32 MB.
  huge.bytes[6] = huge.bytes[7] = huge.bytes[8] = 0xFF;
  cases.push_back(huge);
  Case noInch{"placeable with 0 units per inch", placed};
  // The units per inch are a 16-bit field at offset 14 of the placeable header. The frame is
  // worked out by dividing by it, so zero gives no usable size.
  noInch.bytes[14] = noInch.bytes[15] = 0;
  cases.push_back(noInch);
  for (const auto& c : cases) {
    CDMetafile picture;
    // Each round overwrites the same damaged.wmf, which the stream truncates on opening.
    EXPECT_EQ(picture.GetFromFile(WriteFile("damaged.wmf", c.bytes).c_str()), 0) << c.what;
    EXPECT_EQ(picture.m_hEnhMetaFile, nullptr) << c.what;
    EXPECT_EQ(picture.m_nKind, CDMetafile::kindNone) << c.what;
    CRect r;
    EXPECT_EQ(picture.GetRect(&r), 0) << c.what;
  }
}

TEST(DMetafile, MemoryLoadingKeepsWithinTheBlock) {
  const std::vector<BYTE> emf = MetafileBytes(Fixture("picture.emf")), plain = MetafileBytes(Fixture("plain.wmf")),
                          placed = MetafileBytes(Fixture("placed.wmf"));
  // Takes the bytes by value, so the patch changes a copy and the fixture stays whole for the next
  // case. The patch overwrites in place and must fit within the bytes.
  auto with = [](std::vector<BYTE> bytes, size_t at, std::vector<BYTE> patch) {
    std::copy(patch.begin(), patch.end(), bytes.begin() + std::ptrdiff_t(at));
    return bytes;
  };
  auto cut = [](const std::vector<BYTE>& bytes, size_t size) { return std::vector<BYTE>(bytes.begin(), bytes.begin() + std::ptrdiff_t(size)); };
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    int expected;
  };
  // The offsets follow the file headers. An enhanced header has its signature at 40 and its total
  // size in bytes at 48, where the patch makes the low half 0x1000, at least 4096 bytes. A plain
  // header is 18 bytes, so 17 is one short, and 0x7FFF words at offset 6 claim 65534 bytes. A
  // placeable file puts 22 bytes before the plain header, so its size field is at 22 + 6, and a
  // cut at 30 leaves 8 of the 18 bytes.
  const std::vector<Case> cases = {
      {"enhanced", emf, 1},
      {"plain", plain, 1},
      {"placeable", placed, 1},
      {"three bytes", {1, 0, 0}, 0},
      {"enhanced header cut", cut(emf, 100), 0},
      {"enhanced without its signature", with(emf, 40, {'X'}), 0},
      {"enhanced total size beyond the block", with(emf, 48, {0x00, 0x10}), 0},
      {"enhanced cut after its header", cut(emf, 120), 0},
      {"plain size beyond the block", with(plain, 6, {0xFF, 0x7F}), 0},
      {"plain header cut", cut(plain, 17), 0},
      {"placeable size beyond the block", with(placed, 22 + 6, {0xFF, 0x7F}), 0},
      {"placeable with 0 units per inch", with(placed, 14, {0, 0}), 0},
      {"placeable header cut", cut(placed, 30), 0},
  };
  for (const auto& c : cases) {
    MemoryPicture picture;
    EXPECT_EQ(picture.Load(c.bytes), c.expected) << c.what;
    // The handle must be set exactly when loading succeeds, so a refused block leaves nothing half
    // loaded.
    EXPECT_EQ(picture.m_hEnhMetaFile != nullptr, c.expected == 1) << c.what;
  }
}

TEST(DMetafile, LoadsResourcesOfTheModules) {
  struct Case {
    const char* name;
    const char* type;
    int result;
    int kind;
  };
  const std::vector<Case> cases = {
      {"PLAIN", "WMF", 1, CDMetafile::kindWindows},
      {"placed", "wmf", 1, CDMetafile::kindPlaceable},
      {"PICTURE", "EMF", 1, CDMetafile::kindEnhanced},
      {"MISSING", "EMF", 0, CDMetafile::kindNone},
      {"SMALL", "DATA", 0, CDMetafile::kindNone},
  };
  for (const auto& c : cases) {
    CDMetafile picture;
    // Each case starts with a picture already loaded. The rows expecting kindNone thereby show
    // that a failed resource load also drops the old picture.
    ASSERT_EQ(picture.GetFromFile(Fixture("picture.emf").c_str()), 1);
    EXPECT_EQ(picture.GetFromResources(c.name, c.type), c.result) << c.name;
    EXPECT_EQ(picture.m_nKind, c.kind) << c.name;
  }
}

TEST(DMetafile, TheClipboardKeepsItsOwnPicture) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CDMetafile picture;
  ASSERT_EQ(picture.GetFromFile(Fixture("picture.emf").c_str()), 1);
  // The clipboard is open but empty; the call fails and the picture loaded from the file is gone
  // as well.
  EXPECT_EQ(picture.GetFromClipBoard(), 0);
  EXPECT_EQ(picture.m_hEnhMetaFile, nullptr);

  const RECT frame{0, 0, 1000, 500};
  HDC dc = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
  Rectangle(dc, 0, 0, 10, 10);
  // The clipboard owns the handle from here on, so the test must not delete it.
  SetClipboardData(CF_ENHMETAFILE, CloseEnhMetaFile(dc));
  HENHMETAFILE shared = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  ASSERT_NE(shared, nullptr);
  ASSERT_EQ(picture.GetFromClipBoard(), 1);
  EXPECT_EQ(picture.m_nKind, CDMetafile::kindEnhanced);
  // A different handle means the object holds its own copy. Deleting that copy below must leave
  // the clipboard's handle readable, which the header query then confirms.
  EXPECT_NE(picture.m_hEnhMetaFile, shared);
  EXPECT_EQ(RectOf(picture), CRect(0, 0, 1000, 500));
  picture.DeleteMetafile();
  ENHMETAHEADER header{};
  EXPECT_GT(GetEnhMetaFileHeader(shared, sizeof header, &header), 0u);
  CloseClipboard();
}

// With a size of 0 and no buffer, GetEnhMetaFileHeader returns the header's size for a live handle
// and 0 for a deleted one. The test uses it to ask whether a handle held earlier still exists.
TEST(DMetafile, EachLoadAndTheDestructorFreeWhatWasHeld) {
  HENHMETAFILE first = nullptr;
  {
    CDMetafile picture;
    ASSERT_EQ(picture.GetFromFile(Fixture("picture.emf").c_str()), 1);
    first = picture.m_hEnhMetaFile;
    ASSERT_EQ(picture.GetFromResources("PLACED", "WMF"), 1);
    EXPECT_EQ(GetEnhMetaFileHeader(first, 0, nullptr), 0u) << "the first picture is deleted";
    first = picture.m_hEnhMetaFile;
    EXPECT_EQ(picture.GetFromFile("missing.wmf"), 0);
    EXPECT_EQ(GetEnhMetaFileHeader(first, 0, nullptr), 0u);
    EXPECT_EQ(picture.m_nKind, CDMetafile::kindNone);
    ASSERT_EQ(picture.GetFromResources("PLAIN", "WMF"), 1);
    first = picture.m_hEnhMetaFile;
    // Checks that the handle is alive just before the block ends, so the 0 after it can be put
    // down to the destructor.
    EXPECT_GT(GetEnhMetaFileHeader(first, 0, nullptr), 0u);
  }
  EXPECT_EQ(GetEnhMetaFileHeader(first, 0, nullptr), 0u) << "deleted with its object";
}

TEST(DMetafile, AdjustRectPlacesThePicture) {
  CDMetafile picture;
  ASSERT_EQ(picture.GetFromFile(WriteEmf("wide.emf", RECT{0, 0, 4000, 2000}).c_str()), 1);
  picture.SetWorldToLogic(0.01);  // 40 x 20
  struct Case {
    CRect target;
    short mode;
    CRect expected;
  };
  // In these rows 0x30 fits the picture keeping its proportions: 100 / 40 = 2.5 gives 100 x 50,
  // centred at (100 - 50) / 2 = 25. 0x10 fills the target and 0x00 keeps 40 x 20. Bits 1, 2, 4 and
  // 8 move it to the left, right, top and bottom instead of the centre. Targets with swapped sides
  // give results swapped the same way. In the last row (21 - 40) / 2 = -9.5 is cut to -9 and (11 -
  // 20) / 2 = -4.5 to -4, so the picture overhangs.
  const std::vector<Case> cases = {
      {CRect(0, 0, 100, 100), 0x30, CRect(0, 25, 100, 75)},
      {CRect(100, 0, 0, 100), 0x30, CRect(100, 25, 0, 75)},
      {CRect(0, 100, 100, 0), 0x30, CRect(0, 75, 100, 25)},
      {CRect(0, 0, 100, 100), 0x34, CRect(0, 0, 100, 50)},
      {CRect(0, 0, 100, 100), 0x38, CRect(0, 50, 100, 100)},
      {CRect(0, 0, 100, 300), 0x32, CRect(0, 125, 100, 175)},
      {CRect(0, 0, 100, 100), 0x10, CRect(0, 0, 100, 100)},
      {CRect(100, 100, 0, 0), 0x10, CRect(100, 100, 0, 0)},
      {CRect(0, 0, 100, 100), 0x00, CRect(30, 40, 70, 60)},
      {CRect(0, 0, 100, 100), 0x05, CRect(0, 0, 40, 20)},
      {CRect(0, 0, 100, 100), 0x0A, CRect(60, 80, 100, 100)},
      {CRect(0, 0, 21, 11), 0x00, CRect(-9, -4, 31, 16)},
  };
  for (const auto& c : cases) {
    CRect out;
    EXPECT_EQ(picture.AdjustRect(c.target, &out, c.mode), 1);
    EXPECT_EQ(out, c.expected) << c.target.left << "," << c.target.top << "," << c.target.right << ","
                               << c.target.bottom << " mode " << c.mode;
  }
}

TEST(DMetafile, AdjustRectHandsBackTheTargetWithoutAPictureOrOfNoSize) {
  // Top is greater than bottom here, so the comparison also shows that the target comes back as
  // given, not normalized.
  const CRect target(10, 90, 50, 20);
  CDMetafile empty;
  CRect out;
  EXPECT_EQ(empty.AdjustRect(target, &out, 0x30), 1);
  EXPECT_EQ(out, target);

  CDMetafile flat;
  ASSERT_EQ(flat.GetFromFile(WriteEmf("flat.emf", RECT{0, 0, 4000, 2000}).c_str()), 1);
  // A scale of 0 makes the picture 0 x 0, which has no proportions to fit. The call still returns
  // 1 and hands back the target, in the fitting mode and at natural size alike.
  flat.SetWorldToLogic(0.0);
  for (short mode : {short(0x30), short(0x00), short(0x05)}) {
    EXPECT_EQ(flat.AdjustRect(target, &out, mode), 1);
    EXPECT_EQ(out, target) << mode;
  }
}

}  // namespace
