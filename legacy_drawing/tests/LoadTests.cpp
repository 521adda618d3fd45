// Creating, loading and destroying containers and packed drawings, and the
// refusal of damaged and foreign files.
#include "LegacySupport.h"

#include "grafex/Grafex.h"

#include <cstring>
#include <functional>

using namespace legacytest;
using namespace vimbrel;

namespace {

// The same text is expected for each refused load, whether the file is damaged, foreign or
// missing.
const char* const kVersionText = "Versjon ikke kompatibel!";

// Two layers, a text, an image between two lines, a polyline and a
// multi-object: every kind of record a loader follows.
legacytest::Drawing Sample() {
  // The damage table uses fixed offsets into this drawing: records at 0 (line), 10 (image), 20
  // (line), 30 (text) and 40 (polyline). Changing the order or adding an object in between makes
  // those changes hit other fields.
  legacytest::Drawing d;
  d.objects.push_back(Line({{0, 0}, {100, 50}}));
  Object image = Shape(14, {});
  image.image = {1, 2, 3, 4, 5};
  d.objects.push_back(image);
  d.objects.push_back(Line({{10, 10}, {20, 20}}, 1));
  d.objects.push_back(Text("Hei", {5, 5}));
  d.objects.push_back(Shape(2, {{0, 0}, {10, 0}, {10, 10}}, 1));
  d.mobjects.push_back({0, {1, 3}});
  return d;
}

// Neither text nor extra data, so a packed form of it leaves out blocks 8, 9 and 12.
legacytest::Drawing Lines() {
  legacytest::Drawing d;
  d.objects.push_back(Line({{0, 0}, {100, 50}}));
  d.objects.push_back(Line({{-10, 10}, {20, 0}}));
  return d;
}

// Turns an offset within a block into one within the whole image. The block must be a stored one,
// as at[] is npos for the others.
std::size_t Rec(const Image& img, int block, std::size_t o) { return img.at[block] + o; }

void ExpectRefused(HGLOBAL h) {
  EXPECT_EQ(nullptr, h);
  // Exactly one box may have been shown since the last reset, so a test that expects two refusals
  // has to reset in between. The ASSERT also guards the index below.
  ASSERT_EQ(1u, tv::ShownMessageBoxes().size());
  const tv::ShownMessageBox box = tv::ShownMessageBoxes()[0];
  EXPECT_EQ(kVersionText, box.text);
  EXPECT_EQ("Error librairie grafex", box.caption);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONWARNING), box.type);
}

// One field of a good container file changed.
struct Damage {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  std::function<void(Image&)> change;
};

// Many values sit just past a limit of Sample(). The string block holds "Hei" and its NUL, so
// offset 4 is the first outside; five entries of 10 bytes make 50 the first entry offset outside;
// 64 is one past the last face; six image bytes are asked for where five remain. 1028 lies inside
// the link at 1024. ChainLoop points the next word of the second link back to 1024, so that chain
// would never end.
const Damage kContainerDamage[] = {
    {"EngineMagic", [](Image& i) { std::memcpy(i.bytes.data(), "QUIVEX", 6); }},
    {"Version1", [](Image& i) { PutU8(i.bytes, 7, 1); }},
    {"Subversion1", [](Image& i) { PutU8(i.bytes, 8, 1); }},
    {"UsedOverAllocated", [](Image& i) { PutU16(i.bytes, i.usedWord(2) + 2, 16); }},
    {"AllocatedOverLimit", [](Image& i) { PutU16(i.bytes, i.usedWord(5) + 2, 65535); }},
    {"FileShorterThanBlocks", [](Image& i) { i.bytes.resize(i.at[9] + 2); }},
    {"TableNotWholeEntries", [](Image& i) { PutU16(i.bytes, i.usedWord(1), static_cast<WORD>(GetU16(i.bytes, i.usedWord(1)) - 5)); }},
    {"ChainBlockWithoutHeads", [](Image& i) { PutU16(i.bytes, i.usedWord(10), 1000); }},
    {"RecordOffsetNotItsOwn", [](Image& i) { PutU16(i.bytes, Rec(i, 1, 10 + 6), 0); }},
    {"PointOffsetPastBlock", [](Image& i) { PutU16(i.bytes, Rec(i, 2, 4), GetU16(i.bytes, i.usedWord(5))); }},
    {"PointCountPastBlock", [](Image& i) { PutU16(i.bytes, Rec(i, 2, 40 + 2), 200); }},
    {"TextRecordPastBlock", [](Image& i) { PutU16(i.bytes, Rec(i, 2, 30 + 6), 4); }},
    {"StringOffsetPastBlock", [](Image& i) { PutU16(i.bytes, Rec(i, 2, 30 + 8), 4); }},
    {"StringWithoutNul", [](Image& i) { PutU8(i.bytes, Rec(i, 9, 3), 'x'); }},
    {"FaceNumberPastTable", [](Image& i) { PutU8(i.bytes, Rec(i, 8, 6), 64); }},
    {"ChainLinkPastBlock", [](Image& i) { PutU16(i.bytes, Rec(i, 10, 0), GetU16(i.bytes, i.usedWord(10))); }},
    {"ChainLinkBetweenLinks", [](Image& i) { PutU16(i.bytes, Rec(i, 10, 0), 1028); }},
    {"ChainLoop", [](Image& i) { PutU16(i.bytes, Rec(i, 10, 1024 + 8 + 4), 1024); }},
    {"LinkEntryPastTable", [](Image& i) { PutU16(i.bytes, Rec(i, 10, 1024 + 2), 50); }},
    {"MemberCountPastBlock", [](Image& i) { PutU16(i.bytes, Rec(i, 0, 4), 100); }},
    {"ImageSizePastFile", [](Image& i) { PutU16(i.bytes, Rec(i, 2, 20), 6); }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Damage.
// Failures then show the name instead of raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// Joins the shared fixture with a parameter, so each damage case starts from the same reset state.
class ContainerDamage : public LegacyTest, public ::testing::WithParamInterface<Damage> {};

}  // namespace

TEST_F(LegacyTest, CreatedContainerHoldsTheCreationValues) {
  HGLOBAL h = VBL_CreateBrisel(0);
  ASSERT_NE(nullptr, h);
  Inside(h, [](const vimbrel::Drawing& d) {
    // Seven bytes are compared, so the NUL after the magic counts too.
    EXPECT_EQ(0, std::memcmp(d.header.data(), "QUIVEX", 7));
    EXPECT_EQ(2552u, d.header.size());
    EXPECT_EQ(1, d.header.U8(hdr::kScale));
    EXPECT_EQ(1, d.header.U8(hdr::kLayers + 200));
    EXPECT_EQ(1, d.header.U8(hdr::kBStyle));
    EXPECT_EQ(100, d.header.U16(hdr::kFHeight));
    EXPECT_EQ(0x22, d.header.U8(hdr::kFFamPitch));
    EXPECT_EQ(4, d.header.U16(hdr::kFontBits));
    EXPECT_EQ(255, d.header.U8(hdr::kFBkColor + 2));
    EXPECT_EQ(1, d.header.U16(hdr::kNextLabel));
    EXPECT_EQ(-32767, d.Rect(hdr::kWorkRect).left);
    EXPECT_EQ(32767, d.Rect(hdr::kViewRect).top);
    EXPECT_EQ("Arial", d.header.Reader(hdr::kFaces, 32).FixedString(32));
    for (int i = 0; i < kBlocks; ++i) {
      // An empty container already uses 1024 bytes of the chain block: the heads of 256 layers at
      // 4 bytes each. The other blocks use nothing but have 512 bytes allocated.
      EXPECT_EQ(i == kChains ? 1024 : 0, d.Used(i)) << i;
      EXPECT_EQ(i == kChains ? 1536 : 512, d.Allocated(i)) << i;
      EXPECT_EQ(d.Allocated(i), d.blocks[i].size()) << i;
    }
  });
  EXPECT_EQ(1, VBL_DestroyBrisel(h));
  ExpectNoBlocksLeft();
}

// A created container carries the engine's magic, so its own bytes are not
// taken back as an old-format file.
TEST_F(LegacyTest, ContainerMadeByCreateIsRefusedByLoad) {
  HGLOBAL h = VBL_CreateBrisel(0);
  std::vector<BYTE> file;
  Inside(h, [&](const vimbrel::Drawing& d) {
    // Builds the file the way ContainerFile does, header first and then the used part of each
    // stored block, so that the layout is not what gets it refused.
    file = d.header.Copy(0, d.header.size());
    for (int i : kContainerFileBlocks) {
      const auto bytes = d.blocks[i].Copy(0, d.Used(i));
      file.insert(file.end(), bytes.begin(), bytes.end());
    }
  });
  VBL_DestroyBrisel(h);
  ExpectRefused(VBL_LoadBrisel(WriteFile("created.drw", file).c_str(), '3', 0));
  ExpectNoBlocksLeft();
}

TEST_F(LegacyTest, ProfileKeysOverTheCreationValuesAndMissingKeysKeepThem) {
  const std::string folder = tvtest::Folder("data");
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", 0, nullptr, 0,
                                          KEY_ALL_ACCESS, nullptr, &key, nullptr));
  // The size of a REG_SZ value includes its terminating NUL, hence the + 1.
  RegSetValueEx(key, "DataPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()), DWORD(folder.size() + 1));
  RegCloseKey(key);
  // The temporary stream closes at the end of this statement, so the profile is fully written
  // before the container is created.
  std::ofstream(folder + "/KZQ.INI") << "[VIEW]\r\nSCALE=3\r\nLAYER5=0\r\n[DEFAULT]\r\nFWEIGHT=7\r\nFITALIC=1\r\n"
                                        "FHEIGHT=-120\r\n[CONTROL]\r\nFNAME1=Courier New\r\nBORGX=-5\r\n";
  HGLOBAL h = VBL_CreateBrisel('T');
  ASSERT_NE(nullptr, h);
  Inside(h, [](const vimbrel::Drawing& d) {
    EXPECT_EQ(3, d.header.U8(hdr::kScale));
    EXPECT_EQ(0, d.header.U8(hdr::kLayers + 5));
    EXPECT_EQ(1, d.header.U8(hdr::kLayers + 4));
    // Two keys meet in one word: weight 7 in the low bits and italic at bit 4 give 0x17, replacing
    // the creation value 4.
    EXPECT_EQ(0x17, d.header.U16(hdr::kFontBits));
    EXPECT_EQ(-120, d.header.I16(hdr::kFHeight));
    EXPECT_EQ(-5, d.header.I16(hdr::kBorgX));
    // The profile has no key for this field or the next, so both keep their creation values.
    EXPECT_EQ(1, d.header.U8(hdr::kBStyle));
    EXPECT_EQ(2, d.header.U8(hdr::kBkMode));
    EXPECT_EQ("Arial", d.header.Reader(hdr::kFaces, 32).FixedString(32));
    // FNAME1 fills the second place, 32 bytes into the table; the first place keeps Arial.
    EXPECT_EQ("Courier New", d.header.Reader(hdr::kFaces + 32, 32).FixedString(32));
  });
  VBL_DestroyBrisel(h);
}

// The installation's profile says one thing, the folder given to the engine
// another: both libraries take the same file, the one the engine names.
TEST_F(LegacyTest, ModeTReadsTheProfileTheEngineReadsWhenItsFolderIsSet) {
  const std::string installed = tvtest::Folder("installed"), given = tvtest::Folder("given");
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", 0, nullptr, 0,
                                          KEY_ALL_ACCESS, nullptr, &key, nullptr));
  RegSetValueEx(key, "DataPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(installed.c_str()),
                DWORD(installed.size() + 1));
  RegCloseKey(key);
  // The two profiles differ in each key, so each check tells which file was read: scale 2 against
  // 5, hidden layer 7 against 5, Arial Narrow against Courier New.
  std::ofstream(installed + "/KZQ.INI") << "[VIEW]\r\nSCALE=2\r\nLAYER7=0\r\n[CONTROL]\r\nFNAME1=Arial Narrow\r\n";
  std::ofstream(given + "/KZQ.INI") << "[VIEW]\r\nSCALE=5\r\nLAYER5=0\r\n[CONTROL]\r\nFNAME1=Courier New\r\n";
  // Has to come before both create calls, since mode 'T' reads the profile while creating.
  SK_SetProfileFolder(given.c_str());
  HMGU engine = SK_CreateBrisel('T');
  HGLOBAL legacy = VBL_CreateBrisel('T');
  ASSERT_NE(nullptr, engine);
  ASSERT_NE(nullptr, legacy);
  BYTE scale = 0, layers[256] = {};
  char face[32] = {};
  SK_GetView(engine, 8, &scale);
  SK_GetView(engine, 9, layers);
  SK_TableFontNames(engine, 1, face, 0);
  EXPECT_EQ(5, scale);
  EXPECT_EQ(0, layers[5]);
  EXPECT_EQ(1, layers[7]);
  EXPECT_STREQ("Courier New", face);
  Inside(legacy, [](const vimbrel::Drawing& d) {
    EXPECT_EQ(5, d.header.U8(hdr::kScale));
    EXPECT_EQ(0, d.header.U8(hdr::kLayers + 5));
    EXPECT_EQ(1, d.header.U8(hdr::kLayers + 7));
    EXPECT_EQ("Courier New", d.header.Reader(hdr::kFaces + 32, 32).FixedString(32));
  });
  VBL_DestroyBrisel(legacy);
  SK_DestroyBrisel(engine);
  // The folder belongs to no drawing and outlives both handles, so it is cleared for the tests
  // that follow.
  SK_SetProfileFolder(nullptr);
}

TEST_F(LegacyTest, WithoutAProfileModeTKeepsVisibleLayersScaleOneAndArial) {
  HGLOBAL h = VBL_CreateBrisel('T');
  Inside(h, [](const vimbrel::Drawing& d) {
    EXPECT_EQ(1, d.header.U8(hdr::kScale));
    // A failing ASSERT leaves only the lambda. Inside() still unlocks the container, and one
    // report appears instead of up to 256.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(1, d.header.U8(hdr::kLayers + i)) << i;
    EXPECT_EQ("Arial", d.header.Reader(hdr::kFaces, 32).FixedString(32));
  });
  VBL_DestroyBrisel(h);
}

TEST_F(LegacyTest, LoadedContainerGetsNewHandlesItsImageAndAnEmptySelectionList) {
  const Image img = ContainerFile(Sample());
  HGLOBAL h = VBL_LoadBrisel(WriteFile("sample.drw", img.bytes).c_str(), '3', 0);
  ASSERT_NE(nullptr, h);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  Inside(h, [](const vimbrel::Drawing& d) {
    // The writer puts the same stale handle value into each descriptor, so a loader that kept one
    // would be caught here.
    for (int i = 0; i < kBlocks; ++i) EXPECT_NE(kStaleHandle, HandleValue(d.Handle(i))) << i;
    // The file's descriptor claims 8 used bytes for this block although no data is stored for it;
    // loading has to drop that claim.
    EXPECT_EQ(0, d.Used(kSelection));
    EXPECT_EQ(512, d.Allocated(kSelection));
    EXPECT_EQ(1536u, d.blocks[kChains].size());  // allocated, whatever is used
    // The heads plus one link of 8 bytes for each of the five objects, 1064 in all.
    EXPECT_EQ(1024 + 5 * 8, d.Used(kChains));
    // Offset 10 is the record of the second object, the image.
    HGLOBAL image = HandleFromValue(ReadRecord(d, 10).image());
    ASSERT_TRUE(IsOurs(image, Kind::kImage));
    ASSERT_EQ(5u, GlobalSize(image));
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(image));
    EXPECT_EQ(0, std::memcmp(bytes, "\1\2\3\4\5", 5));
    GlobalUnlock(image);
  });
  EXPECT_EQ(1, VBL_DestroyBrisel(h));
  // Passes only if destroying the container frees the separately allocated image too.
  ExpectNoBlocksLeft();
}

TEST_P(ContainerDamage, IsRefusedWithNothingLeftAndTheFileClosed) {
  Image img = ContainerFile(Sample());
  // Loading the unchanged image first shows that a later refusal comes from the one changed field.
  HGLOBAL good = VBL_LoadBrisel(WriteFile("good.drw", img.bytes).c_str(), '3', 0);
  ASSERT_NE(nullptr, good) << "the good file loads";
  VBL_DestroyBrisel(good);
  tv::ResetMessageBoxes();
  // Counted after the good container is gone, so any difference comes from the refused load.
  const std::size_t before = tv::GlobalBlockCount();
  GetParam().change(img);
  const std::string path = WriteFile("damaged.drw", img.bytes);
  ExpectRefused(VBL_LoadBrisel(path.c_str(), '3', 0));
  EXPECT_EQ(before, tv::GlobalBlockCount());
  // Share mode 0 asks for sole access, which fails while another handle to the file is open.
  HANDLE f = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(INVALID_HANDLE_VALUE, f) << "the file is still open";
  CloseHandle(f);
}

INSTANTIATE_TEST_SUITE_P(Legacy, ContainerDamage, ::testing::ValuesIn(kContainerDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegacyTest, MissingFileIsRefused) {
  ExpectRefused(VBL_LoadBrisel((tvtest::Folder("legacy") + "/none.drw").c_str(), '3', 0));
  tv::ResetMessageBoxes();
  // In '^' mode the first argument is the drawing's memory; a null pointer is refused like a
  // missing file.
  ExpectRefused(VBL_LoadPacked(nullptr, '^', 0));
}

TEST_F(LegacyTest, PackedWithoutTextsAndExtraHasNoSuchBlocksAndFreesBlocksOneToSeven) {
  const Image img = PackedFile(Lines());
  const std::size_t before = tv::GlobalBlockCount();
  HGLOBAL p = VBL_LoadPacked(const_cast<char*>(WriteFile("lines.pkd", img.bytes).c_str()), '3', 0);
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(before + 8, tv::GlobalBlockCount());  // the header and blocks 1 to 7
  {
    // The lock lives in its own scope so that it is released before the drawing is destroyed.
    const PackedLock lock(p);
    for (int i : {0, 8, 9, 10, 11, 12}) EXPECT_EQ(nullptr, lock.drawing().Handle(i)) << i;
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(IsOurs(lock.drawing().Handle(i), Kind::kBlock)) << i;
  }
  EXPECT_EQ(1, VBL_DestroyPacked(p));
  EXPECT_EQ(before, tv::GlobalBlockCount());
}

// Each source of a packed drawing, good and with one field changed.
TEST_F(LegacyTest, PackedLoadsFromEverySourceAndRefusesDamage) {
  // A text and extra data bring in blocks 8, 9 and 12, so each block a packed drawing can store is
  // present.
  legacytest::Drawing d = Lines();
  d.objects.push_back(Text("Tekst", {0, 0}));
  d.extra = {9, 8, 7};
  // The offsets fit this drawing of three objects: the text's record starts at 20, "Tekst" with
  // its NUL fills 6 bytes, so string offset 6 is outside, and a count of 4 is one more than the
  // table holds. The count's place depends on the form, 124 in a file and 96 in memory.
  const std::vector<std::pair<const char*, std::function<void(Image&)>>> damage = {
      {"magic", [](Image& i) { PutU8(i.bytes, 0, 'X'); }},
      {"used over allocated", [](Image& i) { PutU16(i.bytes, i.usedWord(3) + 2, 16); }},
      {"string offset", [](Image& i) { PutU16(i.bytes, Rec(i, 2, 20 + 8), 6); }},
      {"count past table", [](Image& i) { PutU16(i.bytes, i.descriptorStep == 8 ? 124 : 96, 4); }},
      {"short", [](Image& i) { i.bytes.pop_back(); }},
  };
  using Loader = std::function<HGLOBAL(Image&)>;
  // Wraps the three ways of loading in one signature, so each damage runs through all of them.
  const std::vector<std::pair<const char*, Loader>> loaders = {
      {"path", [](Image& i) { return VBL_LoadPacked(const_cast<char*>(WriteFile("p.pkd", i.bytes).c_str()), '3', 0); }},
      {"open file",
       [](Image& i) {
         const std::string path = WriteFile("p.pkd", i.bytes);
         HANDLE f = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
         HGLOBAL h = VBL_LoadPacked(nullptr, 0, FileInt(f));
         // The loader does not close a handle it was given, so the test does, also after a
         // refusal.
         CloseHandle(f);
         return h;
       }},
      {"memory", [](Image& i) { return VBL_LoadPacked(reinterpret_cast<char*>(i.bytes.data()), '^', 0, DWORD(i.bytes.size())); }},
  };
  for (const auto& [source, load] : loaders) {
    // Memory has a layout of its own with smaller descriptors; path and open file share the file
    // form.
    Image good = std::string(source) == "memory" ? PackedMemory(d) : PackedFile(d);
    HGLOBAL p = load(good);
    ASSERT_NE(nullptr, p) << source;
    {
      const PackedLock lock(p);
      EXPECT_EQ(3, lock.drawing().Used(kExtra)) << source;
      EXPECT_EQ("Tekst", ReadString(lock.drawing(), 0)) << source;
    }
    VBL_DestroyPacked(p);
    for (const auto& [what, change] : damage) {
      tv::ResetMessageBoxes();
      const std::size_t before = tv::GlobalBlockCount();
      // A fresh copy for each case keeps the changes from adding up.
      Image bad = good;
      change(bad);
      EXPECT_EQ(nullptr, load(bad)) << source << ": " << what;
      EXPECT_EQ(std::vector<std::string>{kVersionText}, BoxTexts()) << source << ": " << what;
      EXPECT_EQ(before, tv::GlobalBlockCount()) << source << ": " << what;
    }
  }
}

// Without a length the memory form is read as far as its sizes say.
TEST_F(LegacyTest, MemoryFormWithoutALengthIsReadByItsSizes) {
  Image img = PackedMemory(Lines());
  HGLOBAL p = VBL_LoadPacked(reinterpret_cast<char*>(img.bytes.data()), '^', 0);
  ASSERT_NE(nullptr, p);
  VBL_DestroyPacked(p);
  // Four points use 8 bytes of block 5. With 0 allocated the sizes contradict each other, which is
  // refused even when no length is given.
  PutU16(img.bytes, img.usedWord(5) + 2, 0);  // used over allocated
  EXPECT_EQ(nullptr, VBL_LoadPacked(reinterpret_cast<char*>(img.bytes.data()), '^', 0));
  EXPECT_EQ(std::vector<std::string>{kVersionText}, BoxTexts());
}

// An open file is read from where it stands and left open for the next read.
TEST_F(LegacyTest, OpenFileIsReadFromItsPositionAndLeftOpen) {
  std::vector<BYTE> bytes = {'x', 'y', 'z'};
  const Image c = ContainerFile(Sample()), p = PackedFile(Lines());
  bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
  bytes.insert(bytes.end(), p.bytes.begin(), p.bytes.end());
  HANDLE f = CreateFile(WriteFile("both.bin", bytes).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Skips the three leading bytes, so a loader that went back to the start of the file would not
  // find the magic.
  SetFilePointer(f, 3, nullptr, FILE_BEGIN);
  // The order matters: the packed load starts where the container load stopped. A container load
  // that read a byte too many or too few, image included, would make the second one fail.
  HGLOBAL container = VBL_LoadBrisel(nullptr, 0, FileInt(f));
  HGLOBAL packed = VBL_LoadPacked(nullptr, 0, FileInt(f));
  EXPECT_NE(nullptr, container);
  EXPECT_NE(nullptr, packed);
  // Both loads together must have used up exactly the rest of the file.
  EXPECT_EQ(bytes.size(), SetFilePointer(f, 0, nullptr, FILE_CURRENT));
  EXPECT_TRUE(CloseHandle(f));
  VBL_DestroyBrisel(container);
  VBL_DestroyPacked(packed);
  ExpectNoBlocksLeft();
}

TEST_F(LegacyTest, DestroyRefusesWhatTheLibraryDidNotMake) {
  // Has the size of a container header, so size alone must not be what the library goes by.
  HGLOBAL foreign = GlobalAlloc(GMEM_MOVEABLE, 2552);
  EXPECT_EQ(0, VBL_DestroyBrisel(foreign));
  EXPECT_EQ(0, VBL_DestroyPacked(foreign));
  EXPECT_EQ(2u, BoxTexts().size());
  // Both refusals must have left the block alone, as it still belongs to the test.
  GlobalFree(foreign);
}
