// The file form of packed drawings: round trips from a path, a buffer and an
// open file, damaged input refused, short writes reported.
#include "PackedTestSupport.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>

using namespace grafextest;
using namespace grafex;

namespace {

// The save and load calls take an open file as an int. The detour over uintptr_t is needed because
// a pointer can't be cast directly to a narrower integer type; INVALID_HANDLE_VALUE becomes -1.
int FileInt(HANDLE h) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(h)); }

// Opening truncates the file, so each damaged version replaces the one before. The temporary
// stream closes at the end of the statement, and the file is complete when it is loaded next.
void WritePackedBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<BYTE> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(PackedFile, LayoutIsTheHeaderThenTheUsedBytesOfEachBlock) {
  Drawing d;
  FourObjects(d);
  Packed p(SK_CreatePacked(d, '!'));
  const std::vector<BYTE> bytes = SavedPacked(p);
  const PackedView view(p);
  ASSERT_EQ(SK_GetSavedPackedSize(p), bytes.size());
  EXPECT_EQ(0, std::memcmp(bytes.data(), "QUIVEX", 7));
  EXPECT_EQ(4, U16At(bytes, 132));
  // The blocks start right after the 136 header bytes and follow each other in number order
  // without gaps, so the running offset has to end exactly at the file's size.
  std::size_t at = 136;
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) {
    ASSERT_EQ(view.used(i), UsedOf(bytes, i)) << i;
    ASSERT_LE(at + view.used(i), bytes.size());
    // An empty block may have no memory, and memcmp needs valid pointers even for a length of
    // zero.
    if (view.used(i)) {
      EXPECT_EQ(0, std::memcmp(bytes.data() + at, view.block(i).data(), view.used(i))) << i;
    }
    at += view.used(i);
  }
  EXPECT_EQ(bytes.size(), at);
  // The slots run from byte 12 to 115, thirteen of 8 bytes. The first four bytes of a slot hold a
  // memory handle while loaded; a handle means nothing to a later reader, so it is written as
  // zero.
  for (std::size_t o = 12; o < 116; o += 8) EXPECT_EQ(0, U16At(bytes, o) | U16At(bytes, o + 2)) << "handle at " << o;
}

TEST(PackedFile, RoundTripsFromAPathABufferAndAnOpenFile) {
  Drawing d;
  FourObjects(d);
  Packed p(SK_CreatePacked(d, '!'));
  const std::string expected = Describe(p);

  const std::string path = tvtest::Folder("packed") + "/four.pkd";
  // The second argument picks the target: '3' a path, '^' a buffer in memory, and 0 the open file
  // given last.
  ASSERT_EQ(1, SK_SavePacked(p, '3', path.c_str(), 0));
  Packed fromPath(SK_LoadPacked(path.c_str(), '3', 0));
  ASSERT_NE(nullptr, fromPath.get());
  EXPECT_EQ(expected, Describe(fromPath));

  Packed fromBuffer(LoadBuffer(SavedPacked(p)));
  ASSERT_NE(nullptr, fromBuffer.get());
  EXPECT_EQ(expected, Describe(fromBuffer));

  // Two drawings one after the other in one open file.
  const std::string both = tvtest::Folder("packed") + "/both.pkd";
  HANDLE out = CreateFile(both.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_EQ(1, SK_SavePacked(p, 0, nullptr, FileInt(out)));
  ASSERT_EQ(1, SK_SavePacked(fromPath, 0, nullptr, FileInt(out)));
  CloseHandle(out);
  HANDLE in = CreateFile(both.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Each load has to take exactly one drawing's bytes from the file. If it read further, the
  // second would start in the wrong place. The third finds the end of the file and gives null.
  Packed first(SK_LoadPacked(nullptr, 0, FileInt(in)));
  Packed second(SK_LoadPacked(nullptr, 0, FileInt(in)));
  Packed none(SK_LoadPacked(nullptr, 0, FileInt(in)));
  CloseHandle(in);
  ASSERT_NE(nullptr, first.get());
  ASSERT_NE(nullptr, second.get());
  EXPECT_EQ(nullptr, none.get());
  EXPECT_EQ(expected, Describe(first));
  EXPECT_EQ(expected, Describe(second));
  // Saving what was loaded gives the same bytes again, so nothing is lost or reordered on the way
  // through the file.
  EXPECT_EQ(SavedPacked(p), SavedPacked(second));
}

TEST(PackedFile, DamagedInputIsRefused) {
  Drawing d;
  FourObjects(d);
  Packed p(SK_CreatePacked(d, '!'));
  const std::vector<BYTE> good = SavedPacked(p);
  // The object table begins behind the header and the records behind the table, whose length is
  // the used size of block 1.
  const std::size_t entries = 136, records = entries + UsedOf(good, 1);
  struct Damage {
    const char* what;
    std::function<void(std::vector<BYTE>&)> apply;
  };
  // The count must match the table's four objects exactly, so both 5 and 3 are refused. In the
  // first entry the type is at byte 0, the record offset at 6 and the rectangle offset at 8. The
  // file's last byte is the closing zero of the text's string.
  const std::vector<Damage> damages = {
      {"magic", [](auto& b) { b[0] = 'Z'; }},
      {"extended form", [](auto& b) { std::memcpy(b.data(), "PACKEX", 7); }},
      {"version 1", [](auto& b) { b[7] = 1; }},
      {"subversion 1", [](auto& b) { b[8] = 1; }},
      {"header cut short", [](auto& b) { b.resize(100); }},
      {"last block cut short", [](auto& b) { b.pop_back(); }},
      {"count above the table", [](auto& b) { SetU16At(b, 132, 5); }},
      {"count below the table", [](auto& b) { SetU16At(b, 132, 3); }},
      {"used beyond the block limit", [](auto& b) { SetU16At(b, 12 + 8 * 2 + 4, 65000); }},
      {"record offset outside", [=](auto& b) { SetU16At(b, entries + 6, 0x7FF0); }},
      {"rectangle offset outside", [=](auto& b) { SetU16At(b, entries + 8, 400); }},
      {"object type 0", [=](auto& b) { b[entries] = 0; }},
      {"multi-object in the table", [=](auto& b) { b[entries] = SK_MOBJECT; }},
      {"points outside", [=](auto& b) { SetU16At(b, records + 2, 9000); }},
      {"string without its zero", [=](auto& b) { b.back() = 'x'; }},
      {"text without a text block", [=](auto& b) {
         // The text's blocks 8 and 9 said to be empty: their bytes are gone.
         const WORD t = UsedOf(b, 8), s = UsedOf(b, 9);
         // The lengths are read before the slots are cleared. Bytes and lengths are removed
         // together, so the file's size still agrees with its header, and the refusal has to come
         // from the text object that no longer has a text.
         b.erase(b.end() - (t + s), b.end());
         SetU16At(b, 12 + 8 * 8 + 4, 0), SetU16At(b, 12 + 8 * 9 + 4, 0);
       }},
  };
  const std::string path = tvtest::Folder("packed") + "/damaged.pkd";
  for (const Damage& damage : damages) {
    std::vector<BYTE> bytes = good;
    damage.apply(bytes);
    WritePackedBytes(path, bytes);
    // The same bytes go in by path and by buffer, so the checks have to hold for both ways of
    // reading.
    EXPECT_EQ(nullptr, SK_LoadPacked(path.c_str(), '3', 0)) << damage.what;
    EXPECT_EQ(nullptr, LoadBuffer(bytes)) << damage.what;
  }
  EXPECT_EQ(nullptr, SK_LoadPacked((tvtest::Folder("packed") + "/missing.pkd").c_str(), '3', 0));
  EXPECT_EQ(nullptr, SK_LoadPacked(nullptr, '^', 0, 500));
  EXPECT_EQ(nullptr, SK_LoadPacked(nullptr, '3', 0));
  const std::size_t blocks = tv::GlobalBlockCount();
  EXPECT_EQ(nullptr, LoadBuffer(std::vector<BYTE>(good.begin(), good.end() - 1)));
  EXPECT_EQ(blocks, tv::GlobalBlockCount());  // a refused load keeps nothing
}

TEST(PackedFile, WritesThatCannotBeWholeFail) {
  Drawing d;
  FourObjects(d);
  Packed p(SK_CreatePacked(d, '!'));
  const DWORD size = SK_GetSavedPackedSize(p);
  // Eight bytes more than needed, filled with a mark that shows any write past the end.
  std::vector<char> buffer(size + 8, '#');
  // One byte too few is refused before anything is written: the first mark is still there.
  EXPECT_EQ(0, SK_SavePacked(p, '^', buffer.data(), 0, size - 1));
  EXPECT_EQ('#', buffer[0]);
  EXPECT_EQ(1, SK_SavePacked(p, '^', buffer.data(), 0, size));
  // An exact fit succeeds and leaves the byte right behind it alone.
  EXPECT_EQ('#', buffer[size]);
  EXPECT_EQ(0, SK_SavePacked(p, '^', nullptr, 0));
  EXPECT_EQ(0, SK_SavePacked(p, '3', (tvtest::Folder("packed") + "/no/such/dir/x.pkd").c_str(), 0));
  EXPECT_EQ(0, SK_SavePacked(p, 0, nullptr, FileInt(INVALID_HANDLE_VALUE)));

  const std::string path = tvtest::Folder("packed") + "/readonly.pkd";
  WritePackedBytes(path, {});
  HANDLE readOnly = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // The file was opened for reading, so writing through this handle fails and the call has to
  // report it.
  EXPECT_EQ(0, SK_SavePacked(p, 0, nullptr, FileInt(readOnly)));
  CloseHandle(readOnly);
  EXPECT_TRUE(ReadBytes(path).empty());
}
