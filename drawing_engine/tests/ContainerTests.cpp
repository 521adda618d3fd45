// Engine blocks, the header of a new container, labels, layer chains,
// compaction, files and damaged files.
#include "EngineTestSupport.h"

#include <cstdio>
#include <fstream>
#include <iterator>

using namespace grafextest;
using namespace grafex;

namespace {

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty vector.
std::vector<BYTE> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

// The stream is closed when the function returns, so a load that follows sees all the bytes.
void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The buffer has exactly the size SK_GetFileSize announces, so a save that needs more than that
// fails here.
std::vector<BYTE> SavedImage(HMGU h) {
  std::vector<BYTE> buffer(SK_GetFileSize(h));
  EXPECT_EQ(1, SK_SaveBrisel(h, '^', reinterpret_cast<char*>(buffer.data()), 0, static_cast<DWORD>(buffer.size())));
  return buffer;
}

}  // namespace

TEST(EngineBlock, RoundsUpToTheNextStepAboveTheRequest) {
  EXPECT_EQ(nullptr, EngineAlloc(0));
  // The step is 512 and a request already on a step still goes to the next: 512 gives 1024. 2640
  // lies between 2560 and 3072 and gives 3072.
  for (auto [request, real] : {std::pair{1, 512}, {511, 512}, {512, 1024}, {2640, 3072}}) {
    HGLOBAL h = EngineAlloc(request);
    EXPECT_EQ(static_cast<unsigned long>(real), SK_GlobalSize(h)) << request;
    SK_GlobalFree(h);
  }
  // A handle the engine never gave out is answered quietly: unlocking reports 1, locking gives
  // null.
  EXPECT_EQ(1, SK_GlobalUnlock(reinterpret_cast<HGLOBAL>(12345)));
  EXPECT_EQ(nullptr, SK_GlobalLock(reinterpret_cast<HGLOBAL>(12345)));
  EXPECT_EQ(0u, SK_GlobalSize(nullptr));
}

TEST(Container, NewContainerHasTheCreationLayout) {
  Drawing d;
  Inside(d, [] {
    // Nine bytes are compared: the six letters and three zeros. Bytes 7 and 8 are the version
    // bytes that DamagedFilesAreRefused alters.
    EXPECT_EQ(0, std::memcmp(Header().data(), "QUIVEX\0\0\0", 9));
    for (int i = 0; i < kBlocks; ++i) {
      // Only the layer chain block starts with content, the 1024 bytes of its heads; that is why
      // it also starts with a larger allocation.
      EXPECT_EQ(i == kLayerChains ? 1024 : 0, Used(i)) << i;
      EXPECT_EQ(i == kLayerChains ? 2048 : 1024, Allocated(i)) << i;
    }
    EXPECT_EQ(1, Header().U16(hdr::kNextLabel));
    EXPECT_EQ(1, Header().U16(hdr::kNextMLabel));
    // Six bytes take in the name and its closing zero, which the string constructor needs to stop.
    EXPECT_EQ("Arial", std::string(reinterpret_cast<const char*>(Header().At(hdr::kFontTable, 6))));
  });
}

TEST(Labels, ObjectsAndMultiObjectsCountApartAndStartAtOne) {
  Drawing d;
  EXPECT_EQ(1, Line(d, {0, 0}, {10, 10}, 1));
  EXPECT_EQ(2, Line(d, {0, 0}, {20, 10}));
  // The multi-object gets 1 although two objects already exist, since its labels have their own
  // counter.
  EXPECT_EQ(1, SK_CreateMObject(d, nullptr, 0, 0, 0));
  Inside(d, [] {
    const ObjectEntry first = ReadEntry(0);
    EXPECT_EQ(0, first.record);
    EXPECT_EQ(0, first.rect);
    // Links are stored behind the 1024 bytes of heads, so the first link of the container lies at
    // 1024.
    EXPECT_EQ(1024, ChainFirst(0));
  });
}

TEST(Labels, CounterRefusesANewObjectBeforeItWraps) {
  Drawing d;
  // Setting the counter by hand saves creating tens of thousands of objects. 0xFFFE is still given
  // out; the next creation is refused with 0 and adds no entry.
  Inside(d, [] { Header().SetU16(hdr::kNextLabel, 0xFFFE); });
  EXPECT_EQ(0xFFFE, Line(d, {0, 0}, {1, 1}));
  EXPECT_EQ(0, Line(d, {0, 0}, {1, 1}));
  Inside(d, [] { EXPECT_EQ(kEntrySize, Used(kObjects)); });
}

TEST(Labels, FindObjectAnswersAndRefusesByRange) {
  Drawing d;
  for (int i = 0; i < 4; ++i) Line(d, {0, 0}, {10, i});
  ASSERT_EQ(1, SK_DestroyObject(d, '"', 2, nullptr));
  Inside(d, [] {
    EXPECT_EQ(SK_NOLABEL, FindObject(2));
    // The destroyed entry still takes its place until compaction, so label 3 stays in the third
    // entry. Label 5 was never given out and throws, whereas the destroyed label 2 answers
    // SK_NOLABEL.
    EXPECT_EQ(2 * kEntrySize, FindObject(3));
    EXPECT_THROW(FindObject(5), CBriselException);
  });
}

TEST(LayerChains, TwoObjectsOnLayerSevenLinkBothWays) {
  Drawing d;
  // The default is set first because it applies to the objects created after it.
  SetDefaultByte(d, 10, 7);
  Line(d, {0, 0}, {1, 1});
  Line(d, {0, 0}, {2, 2});
  Inside(d, [] {
    EXPECT_EQ(1024, ChainFirst(7));
    // A link takes 8 bytes, so the second one follows at 1032.
    EXPECT_EQ(1032, ChainLast(7));
    const Link a = ReadLink(1024), b = ReadLink(1032);
    // The first link points on to 1032 and has no predecessor; the second points back to 1024 and
    // names the entry at 14, one entry size further. Zero can mark an end because offset 0 belongs
    // to the heads and never to a link.
    EXPECT_EQ((std::vector<WORD>{1, 0, 1032, 0}), (std::vector<WORD>{a.label, a.entry, a.next, a.prev}));
    EXPECT_EQ((std::vector<WORD>{2, 14, 0, 1024}), (std::vector<WORD>{b.label, b.entry, b.next, b.prev}));
  });
}

TEST(Compaction, KeepsLabelsOrderTextsAndSelection) {
  Drawing d;
  Line(d, {0, 0}, {10, 0});
  Line(d, {0, 0}, {20, 0});
  char text[] = "abc";
  POINT at{100, 100};
  SK_CreateObject(d, SK_TEXT, 1, &at, text, 0, nullptr, 0);
  Line(d, {5, 5}, {40, 5});
  ASSERT_EQ(1, SK_DestroyObject(d, '"', 2, nullptr));
  // Selecting label 4 before compaction lets the test check that the selection follows the object
  // to its new entry.
  ASSERT_EQ(4, SK_GetObject(d, '"', nullptr, nullptr, nullptr, 4, 0, 0, 0));
  Inside(d, [] {
    CompactContainer();
    // Without label 2 the entries close up: label 3 moves from offset 28 to 14 and label 4 from 42
    // to 28.
    ASSERT_EQ(3 * kEntrySize, Used(kObjects));
    EXPECT_EQ(1, ReadEntry(0).label);
    EXPECT_EQ(3, ReadEntry(14).label);
    EXPECT_EQ(4, ReadEntry(28).label);
    const auto pts = ObjectPoints(ReadEntry(28));
    EXPECT_EQ(40, pts[1].x);
    const ObjectRecord text = ReadRecord(ReadEntry(14).record);
    // Four bytes, so that the closing zero after "abc" is read as well.
    EXPECT_EQ("abc", std::string(reinterpret_cast<const char*>(Block(kStrings).At(text.string(), 4))));
    // The lambda is called on the spot: it walks the chain of layer 0 and turns the entry offsets
    // back into labels, which must keep their drawing order.
    EXPECT_EQ((std::vector<WORD>{1, 3, 4}), [] {
      std::vector<WORD> labels;
      for (WORD o : ChainEntries(0)) labels.push_back(ReadEntry(o).label);
      return labels;
    }());
    // The second half of a selection entry is the object's offset in the table and must be updated
    // when the entry moves.
    EXPECT_EQ(28, SelectionEntries().at(0).second);
    EXPECT_EQ(0, Header().U16(hdr::kDestroyed));
  });
  // Labels are not reused or renumbered: the counter goes on after 4.
  EXPECT_EQ(5, Line(d, {0, 0}, {1, 1}));
}

TEST(RoomCheck, FullObjectTableCompactsOnlyAboveTwentyDestroyed) {
  // One case on each side of the threshold: 21 destroyed objects make the table compact in place,
  // 20 make it grow.
  for (auto [destroyed, grows] : {std::pair{21, false}, {20, true}}) {
    Drawing d;
    // 73 entries fill the table's 1024 bytes up to the last 2.
    for (int i = 0; i < 73; ++i) Line(d, {0, 0}, {i, 1});
    for (int i = 1; i <= destroyed; ++i) SK_DestroyObject(d, '"', static_cast<WORD>(i), nullptr);
    Inside(d, [&] {
      ASSERT_EQ(1022, Used(kObjects));
      // 1022 used and 14 wanted make 1036, more than the 1024 allocated, so something has to give
      // way in both cases.
      EXPECT_EQ(1, RoomInBlock(kObjects, 14, true));
      // Growth asks for 512 more, and the engine rounds one step above that.
      EXPECT_EQ(grows ? 2048 : 1024, Allocated(kObjects)) << destroyed;
      // Compaction clears the count of destroyed objects; growth leaves it alone.
      EXPECT_EQ(grows ? destroyed : 0, Header().U16(hdr::kDestroyed));
    });
  }
}

TEST(RoomCheck, NoBlockIsUsedBeyondTheLimit) {
  Drawing d;
  Inside(d, [] {
    // The used size is only claimed, not filled: 63990 and 11 more are refused even though growth
    // is allowed.
    SetUsed(kExtra, 63990);
    EXPECT_EQ(0, RoomInBlock(kExtra, 11, true));
    // Put back before the container is destroyed, since the block does not really hold 63990
    // bytes.
    SetUsed(kExtra, 0);
  });
}

TEST(Files, NewContainerSavesHeaderAndChainHeadsAndReloadsIdentical) {
  Drawing d;
  const std::string path = tvtest::Folder("files") + "/new.qvx";
  ASSERT_EQ(1, SK_SaveBrisel(d, '3', path.c_str(), 0));
  // A new container saves its 2640 header bytes and the 1024 bytes of chain heads; empty blocks
  // add nothing.
  EXPECT_EQ(2640u + 1024u, FileBytes(path).size());
  HMGU loaded = SK_LoadBrisel(path.c_str(), '3', 0);
  ASSERT_NE(nullptr, loaded);
  EXPECT_EQ(1, SK_IsIdentical(d, loaded));
  SK_DestroyBrisel(loaded);
}

TEST(Files, DrawingWithObjectsReloadsIdenticalFromFileBufferAndHandle) {
  Drawing d;
  Line(d, {0, 0}, {100, 50}, 1);
  Shape(d, SK_POLYGON, {{0, 0}, {50, 80}, {90, 10}});
  char text[] = "Tavle";
  POINT at{10, 300};
  SK_CreateObject(d, SK_TEXT, 1, &at, text, 0, nullptr, 0);
  // A destroyed object is left in on purpose: the container is saved without compaction first and
  // must still reload identical.
  SK_DestroyObject(d, '"', 2, nullptr);
  SK_CreateMObject(d, nullptr, 5, 0, 0);
  const DWORD size = SK_GetFileSize(d);
  const std::vector<BYTE> image = SavedImage(d);
  EXPECT_EQ(size, image.size());

  HMGU fromBuffer = SK_LoadBrisel(reinterpret_cast<const char*>(image.data()), '^', 0, size);
  ASSERT_NE(nullptr, fromBuffer);
  EXPECT_EQ(1, SK_IsIdentical(d, fromBuffer));

  const std::string path = tvtest::Folder("files") + "/handle.qvx";
  // Mode 0 takes no path; the open file handle travels in the integer argument instead, for saving
  // as for loading.
  HANDLE out = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_EQ(1, SK_SaveBrisel(d, 0, nullptr, static_cast<int>(reinterpret_cast<std::uintptr_t>(out))));
  CloseHandle(out);
  HANDLE in = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  HMGU fromHandle = SK_LoadBrisel(nullptr, 0, static_cast<int>(reinterpret_cast<std::uintptr_t>(in)));
  CloseHandle(in);
  ASSERT_NE(nullptr, fromHandle);
  EXPECT_EQ(1, SK_IsIdentical(d, fromHandle));
  // Labels 1 to 3 are taken, the destroyed 2 included, so the new line gets 4.
  EXPECT_EQ(3, Line(fromHandle, {0, 0}, {1, 1}) - 1);  // labels go on after 3
  SK_DestroyBrisel(fromBuffer);
  SK_DestroyBrisel(fromHandle);
}

// Containers written one after the other to an open file load back one
// after the other from it: each load takes its own bytes and leaves the
// file at the next; a second one cut short is refused.
TEST(Files, ContainersOneAfterAnotherInAnOpenFileLoadInTurn) {
  Drawing first, second;
  Line(first, {0, 0}, {100, 50});
  Shape(second, SK_POLYGON, {{0, 0}, {50, 80}, {90, 10}});
  Line(second, {5, 5}, {6, 6});
  const std::string path = tvtest::Folder("files") + "/two.qvx";
  HANDLE out = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  const int outFile = static_cast<int>(reinterpret_cast<std::uintptr_t>(out));
  ASSERT_EQ(1, SK_SaveBrisel(first, 0, nullptr, outFile));
  ASSERT_EQ(1, SK_SaveBrisel(second, 0, nullptr, outFile));
  DWORD written = 0;
  // The three trailing bytes show whether the second load reads past its own container: if it did,
  // they would no longer be there to read.
  ASSERT_TRUE(WriteFile(out, "END", 3, &written, nullptr));
  CloseHandle(out);
  // Loads two containers through one handle and then reads what is left, so the file position
  // after the second load is checked as well.
  const auto loadBoth = [&](const std::string& from, HMGU& a, HMGU& b, std::string& rest) {
    HANDLE in = CreateFile(from.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const int inFile = static_cast<int>(reinterpret_cast<std::uintptr_t>(in));
    a = SK_LoadBrisel(nullptr, 0, inFile);
    b = SK_LoadBrisel(nullptr, 0, inFile);
    char tail[8] = {};
    DWORD got = 0;
    ReadFile(in, tail, sizeof tail, &got, nullptr);
    rest.assign(tail, got);
    CloseHandle(in);
  };
  HMGU a = nullptr, b = nullptr;
  std::string rest;
  loadBoth(path, a, b, rest);
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(1, SK_IsIdentical(first, a));
  EXPECT_EQ(1, SK_IsIdentical(second, b));
  EXPECT_EQ("END", rest);
  SK_DestroyBrisel(a);
  SK_DestroyBrisel(b);

  std::vector<BYTE> bytes = FileBytes(path);
  // Takes off the 3 trailing bytes and the last 10 of the second container; the first stays whole
  // and must still load.
  bytes.resize(bytes.size() - 3 - 10);
  const std::string cut = tvtest::Folder("files") + "/two-cut.qvx";
  WriteBytes(cut, bytes);
  loadBoth(cut, a, b, rest);
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(1, SK_IsIdentical(first, a));
  EXPECT_EQ(nullptr, b);
  SK_DestroyBrisel(a);
}

TEST(Files, DamagedFilesAreRefused) {
  Drawing d;
  Line(d, {0, 0}, {100, 50});
  const std::vector<BYTE> good = SavedImage(d);
  struct Damage {
    const char* what;
    std::function<void(std::vector<BYTE>&)> apply;
  };
  // The offsets count from the start of the saved image. The entry of block n lies at 12 + 8 * n,
  // with its used size 4 bytes in, low byte first: 0xFF and 0x05 make 1535, more than the 1024
  // allocated. The objects' table starts at 2640, straight after the header.
  const std::vector<Damage> damages = {
      {"version 1", [](auto& b) { b[7] = 1; }},
      {"subversion 1", [](auto& b) { b[8] = 1; }},
      {"magic", [](auto& b) { b[0] = 'B'; }},
      {"cut short", [](auto& b) { b.resize(b.size() - 1); }},
      {"header only", [](auto& b) { b.resize(2000); }},
      {"used above allocated", [](auto& b) { b[12 + 8 + 4] = 0xFF, b[12 + 8 + 5] = 0x05; }},
      {"no chain heads", [](auto& b) { b[12 + 80 + 4] = 0, b[12 + 80 + 5] = 0; }},
      {"entry naming a record outside its block", [](auto& b) { b[2640 + 6] = 0xF0, b[2640 + 7] = 0xFF; }},
  };
  const std::string path = tvtest::Folder("files") + "/damaged.qvx";
  for (const auto& damage : damages) {
    // Each case damages a fresh copy, so one damage never hides another.
    std::vector<BYTE> bytes = good;
    damage.apply(bytes);
    WriteBytes(path, bytes);
    HMGU fromFile = SK_LoadBrisel(path.c_str(), '3', 0);
    HMGU fromBuffer = SK_LoadBrisel(reinterpret_cast<const char*>(bytes.data()), '^', 0, static_cast<DWORD>(bytes.size()));
    // The exception is picked by the word "outside" in its description, so rewording that
    // description changes what is expected of it.
    if (std::string(damage.what).find("outside") != std::string::npos) {
      // Loads, but every use of the bad record is refused.
      ASSERT_NE(nullptr, fromFile);
      tagCOMM comm;
      EXPECT_EQ(0, SK_DataComm(fromFile, 1, &comm, nullptr));
      SK_DestroyBrisel(fromFile);
      SK_DestroyBrisel(fromBuffer);
      continue;
    }
    EXPECT_EQ(nullptr, fromFile) << damage.what;
    EXPECT_EQ(nullptr, fromBuffer) << damage.what;
  }
  EXPECT_EQ(nullptr, SK_LoadBrisel((tvtest::Folder("files") + "/missing.qvx").c_str(), '3', 0));
}

TEST(Files, ABufferTooSmallOrAnUnwritablePathIsAFailure) {
  Drawing d;
  std::vector<char> small(100);
  // 100 bytes cannot even hold the 2640-byte header.
  EXPECT_EQ(0, SK_SaveBrisel(d, '^', small.data(), 0, static_cast<DWORD>(small.size())));
  EXPECT_EQ(0, SK_SaveBrisel(d, '3', (tvtest::Folder("files") + "/no/such/folder/x.qvx").c_str(), 0));
}

TEST(Files, BlocksStoredOneByOneRebuildAnIdenticalContainer) {
  Drawing d;
  Line(d, {0, 0}, {100, 50});
  Shape(d, SK_RECTANGLE, {{-10, 10}, {10, -10}});
  std::vector<std::vector<BYTE>> stored;
  // Index 0 is the header, and 1 to 12 are the blocks behind it.
  for (UINT i = 0; i <= 12; ++i) {
    void* handle = nullptr;
    const DWORD size = SK_GetBlock(d, i, &handle);
    const BYTE* p = static_cast<const BYTE*>(SK_GlobalLock(static_cast<HGLOBAL>(handle)));
    // The bytes are copied, so the stored blocks do not depend on the source container's memory.
    stored.emplace_back(p, p + size);
  }
  EXPECT_EQ(2640u, stored[0].size());
  HMGU rebuilt = SK_GetNewBlock(nullptr, 0, 0);
  std::memcpy(SK_GlobalLock(rebuilt), stored[0].data(), 2640);
  for (UINT i = 1; i <= 12; ++i) {
    HGLOBAL b = SK_GetNewBlock(rebuilt, i, static_cast<DWORD>(stored[i].size()));
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (!stored[i].empty()) std::memcpy(SK_GlobalLock(b), stored[i].data(), stored[i].size());
  }
  SK_GetNewBlock(rebuilt, 13, 0);
  SK_UpdateHandleSize(rebuilt);
  EXPECT_EQ(1, SK_IsIdentical(d, rebuilt));
  // The label counter came over with the header: after two objects the next label is 3.
  EXPECT_EQ(3, Line(rebuilt, {0, 0}, {1, 1}));
  SK_DestroyBrisel(rebuilt);
}

TEST(Duplicate, CopyIsIdenticalAndSettingsCopyKeepsTargetLabels) {
  Drawing d, target;
  Line(d, {0, 0}, {100, 50});
  HMGU copy = SK_DuplicateBrisel(d, '!', nullptr);
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(1, SK_IsIdentical(d, copy));
  SK_DestroyBrisel(copy);

  Line(target, {0, 0}, {1, 1});
  Line(target, {0, 0}, {1, 1});
  BYTE factor = 9;
  SK_SetView(d, 1, &factor);
  // In this mode the result is the number 1 cast to a handle, not a new container, so it must not
  // be destroyed.
  EXPECT_EQ(reinterpret_cast<HMGU>(1), SK_DuplicateBrisel(d, ',', target));
  BYTE got = 0;
  SK_GetView(target, 1, &got);
  EXPECT_EQ(9, got);
  // The target had two lines of its own and goes on with 3; had the source's counter come over,
  // this would be 2.
  EXPECT_EQ(3, Line(target, {0, 0}, {1, 1}));
  EXPECT_EQ(nullptr, SK_DuplicateBrisel(d, 'x', target));
}
