// Large streams read from the file they are in: in pieces across scattered
// sectors, after the file was replaced or cut short under an open storage,
// through a commit that changes other streams, and grown piece by piece.
#include "storage/ObjBase.h"

#include "StorageModes.h"

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace stored_stream_test {

namespace {

using namespace storagetest;
constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;

using Bytes = std::vector<std::uint8_t>;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string FilePath(const std::string& name) { return tvtest::Folder("stored") + "/" + name; }

Bytes Pattern(std::size_t size, unsigned seed) {
  Bytes v(size);
  for (std::size_t i = 0; i < size; ++i) v[i] = static_cast<std::uint8_t>((i * 13 + seed + i / 251) & 0xFF);
  return v;
}

void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v), b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A directory entry of the format at `at`: name, type, siblings, child,
// first sector and size.
void PutEntry(Bytes& b, std::size_t at, const std::u16string& name, std::uint8_t type, std::uint32_t right,
              std::uint32_t child, std::uint32_t start, std::uint32_t size) {
  for (std::size_t i = 0; i < name.size(); ++i) Put16(b, at + 2 * i, name[i]);
  Put16(b, at + 64, static_cast<std::uint16_t>((name.size() + 1) * 2));
  b[at + 66] = type;
  b[at + 67] = 1;  // black
  Put32(b, at + 68, kFree);
  Put32(b, at + 72, right);
  Put32(b, at + 76, child);
  Put32(b, at + 116, start);
  Put32(b, at + 120, size);
}

// A version 3 file as another writer may leave it: two large streams "A"
// and "B" whose sectors alternate (A in the even sectors 0..16, B in the
// odd ones 1..17), then the directory (18) and the FAT (19).
Bytes Interleaved(const Bytes& a, const Bytes& b) {
  Bytes file(512 * 21, 0);
  const std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::copy(signature, signature + 8, file.begin());
  Put16(file, 24, 0x3E), Put16(file, 26, 3), Put16(file, 28, 0xFFFE), Put16(file, 30, 9), Put16(file, 32, 6);
  Put32(file, 44, 1);      // one FAT sector
  Put32(file, 48, 18);     // the directory
  Put32(file, 56, 4096);   // mini stream cutoff
  Put32(file, 60, kEnd);   // no mini FAT
  Put32(file, 68, kEnd);   // no DIFAT sectors
  for (std::size_t i = 0; i < 109; ++i) Put32(file, 76 + 4 * i, i == 0 ? 19 : kFree);
  const auto sector = [](std::uint32_t id) { return (std::size_t{id} + 1) * 512; };
  for (std::size_t i = 0; i < a.size(); ++i) file[sector(static_cast<std::uint32_t>(i / 512 * 2)) + i % 512] = a[i];
  for (std::size_t i = 0; i < b.size(); ++i) file[sector(static_cast<std::uint32_t>(i / 512 * 2 + 1)) + i % 512] = b[i];
  PutEntry(file, sector(18), u"Root Entry", 5, kFree, 1, kEnd, 0);
  PutEntry(file, sector(18) + 128, u"A", 2, 2, kFree, 0, static_cast<std::uint32_t>(a.size()));
  PutEntry(file, sector(18) + 256, u"B", 2, kFree, kFree, 1, static_cast<std::uint32_t>(b.size()));
  for (std::size_t k = 0; k < 128; ++k) Put32(file, sector(19) + 4 * k, kFree);
  for (std::uint32_t s = 0; s < 18; ++s) Put32(file, sector(19) + 4 * s, s + 2 < 18 ? s + 2 : kEnd);
  Put32(file, sector(19) + 4 * 18, kEnd);
  Put32(file, sector(19) + 4 * 19, kFatSector);
  return file;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PutStream(IStorage* stg, const std::string& name, const Bytes& bytes) {
  IStream* s = nullptr;
  ASSERT_EQ(stg->CreateStream(Wide(name).c_str(), kChild | STGM_CREATE, 0, 0, &s), S_OK);
  ASSERT_EQ(s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr), S_OK);
  s->Release();
}

// The whole stream read `piece` bytes a call.
Bytes ReadInPieces(IStream* s, std::size_t piece) {
  Bytes all, buffer(piece);
  for (;;) {
    ULONG got = 0;
    EXPECT_EQ(s->Read(buffer.data(), static_cast<ULONG>(piece), &got), S_OK);
    if (got == 0) break;
    all.insert(all.end(), buffer.begin(), buffer.begin() + got);
  }
  return all;
}

Bytes GetStream(IStorage* stg, const std::string& name, std::size_t piece = 1 << 16) {
  IStream* s = nullptr;
  if (stg->OpenStream(Wide(name).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s) != S_OK) return {};
  Bytes bytes = ReadInPieces(s, piece);
  s->Release();
  return bytes;
}

void WriteTwoStreams(const std::string& path, const Bytes& big, const Bytes& small) {
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(Wide(path).c_str(), kCreate, 0, &root), S_OK);
  PutStream(root, "Big", big);
  PutStream(root, "Small", small);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();
}

}  // namespace

// Scattered sectors read whole, in pieces that end inside a sector, and
// from a position sought into the middle.
TEST(StoredStream, ScatteredSectorsReadInAnyPieces) {
  const Bytes a = Pattern(9 * 512 - 200, 1), b = Pattern(4096 + 300, 2);
  const std::string path = FilePath("interleaved.stg");
  WriteFile(path, Interleaved(a, b));
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kReader, nullptr, 0, &root), S_OK);
  for (std::size_t piece : {std::size_t{1}, std::size_t{511}, std::size_t{700}, std::size_t{5000}}) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(GetStream(root, "A", piece), a);
    EXPECT_EQ(GetStream(root, "B", piece), b);
  }
  IStream* s = nullptr;
  ASSERT_EQ(root->OpenStream(L"A", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), S_OK);
  STATSTG stat{};
  ASSERT_EQ(s->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, a.size());
  LARGE_INTEGER to{};
  to.QuadPart = 1000;
  ASSERT_EQ(s->Seek(to, STREAM_SEEK_SET, nullptr), S_OK);
  Bytes middle(1200);
  ULONG got = 0;
  ASSERT_EQ(s->Read(middle.data(), static_cast<ULONG>(middle.size()), &got), S_OK);
  ASSERT_EQ(got, middle.size());
  EXPECT_EQ(middle, Bytes(a.begin() + 1000, a.begin() + 2200));
  // Back before what the last read fetched.
  to.QuadPart = 10;
  ASSERT_EQ(s->Seek(to, STREAM_SEEK_SET, nullptr), S_OK);
  Bytes early(100);
  ASSERT_EQ(s->Read(early.data(), static_cast<ULONG>(early.size()), &got), S_OK);
  EXPECT_EQ(early, Bytes(a.begin() + 10, a.begin() + 110));
  // Past the end: nothing, and no failure.
  to.QuadPart = static_cast<LONGLONG>(a.size()) + 10;
  ASSERT_EQ(s->Seek(to, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(s->Read(middle.data(), 10, &got), S_OK);
  EXPECT_EQ(got, 0u);
  s->Release();
  root->Release();
}

// Our writer lays the FAT's sectors one after another at the file's end,
// where an open uses them as they lie; a FAT whose sectors lie apart (as
// another writer may leave them) is read sector by sector. Both give the
// same streams.
TEST(StoredStream, AFatWhoseSectorsLieApartReadsAsOneInARow) {
  const Bytes big = Pattern(100000, 4), small = Pattern(300, 5);
  const std::string path = FilePath("fat-apart.stg");
  WriteTwoStreams(path, big, small);
  std::ifstream in(path, std::ios::binary);
  Bytes file((std::istreambuf_iterator<char>(in)), {});
  const auto word = [&](std::size_t at) {
    return std::uint32_t{file[at]} | std::uint32_t{file[at + 1]} << 8 | std::uint32_t{file[at + 2]} << 16 |
           std::uint32_t{file[at + 3]} << 24;
  };
  ASSERT_EQ(word(44), 2u);  // two FAT sectors,
  ASSERT_EQ(word(80), word(76) + 1);  // one after the other
  for (const bool apart : {false, true}) {
    SCOPED_TRACE(apart);
    Bytes changed = file;
    if (apart) {
      // The second FAT sector copied to a new last sector, which the header
      // names instead.
      const std::size_t second = (std::size_t{word(80)} + 1) * 512;
      const auto id = static_cast<std::uint32_t>(changed.size() / 512 - 1);
      changed.insert(changed.end(), file.begin() + static_cast<std::ptrdiff_t>(second),
                     file.begin() + static_cast<std::ptrdiff_t>(second + 512));
      Put32(changed, 80, id);
    }
    WriteFile(path, changed);
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kReader, nullptr, 0, &root), S_OK);
    EXPECT_EQ(GetStream(root, "Big"), big);
    EXPECT_EQ(GetStream(root, "Small"), small);
    root->Release();
  }
}

// A scattered stream changed in its middle and committed: the new file
// holds the change and the other stream as it was.
TEST(StoredStream, AChangeInsideAStoredStreamIsCommitted) {
  const Bytes a = Pattern(9 * 512 - 200, 3), b = Pattern(4096 + 300, 4);
  const std::string path = FilePath("changed.stg");
  WriteFile(path, Interleaved(a, b));
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &root), S_OK);
  IStream* s = nullptr;
  ASSERT_EQ(root->OpenStream(L"A", nullptr, kChild, 0, &s), S_OK);
  // A small read first, so that the stream holds bytes read ahead.
  Bytes head(600);
  ULONG got = 0;
  ASSERT_EQ(s->Read(head.data(), static_cast<ULONG>(head.size()), &got), S_OK);
  EXPECT_EQ(head, Bytes(a.begin(), a.begin() + 600));
  const Bytes patch = Pattern(50, 99);
  ASSERT_EQ(s->Write(patch.data(), static_cast<ULONG>(patch.size()), nullptr), S_OK);
  LARGE_INTEGER to{};
  to.QuadPart = 590;
  ASSERT_EQ(s->Seek(to, STREAM_SEEK_SET, nullptr), S_OK);
  Bytes around(70);
  ASSERT_EQ(s->Read(around.data(), static_cast<ULONG>(around.size()), &got), S_OK);
  Bytes expectedAround(a.begin() + 590, a.begin() + 660);
  std::copy(patch.begin(), patch.end(), expectedAround.begin() + 10);
  EXPECT_EQ(around, expectedAround);
  s->Release();
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  Bytes expected = a;
  std::copy(patch.begin(), patch.end(), expected.begin() + 600);
  EXPECT_EQ(GetStream(root, "A"), expected);
  EXPECT_EQ(GetStream(root, "B"), b);
  root->Release();
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kReader, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "A"), expected);
  EXPECT_EQ(GetStream(root, "B"), b);
  root->Release();
}

// A commit that changes only a small stream keeps the large one, whose
// bytes were never read before it; so does a second commit.
TEST(StoredStream, ACommitKeepsTheStreamsItDidNotRead) {
  const std::string path = FilePath("kept.stg");
  const Bytes big = Pattern(300000, 5);
  WriteTwoStreams(path, big, Pattern(100, 6));
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &root), S_OK);
  PutStream(root, "Small", Pattern(120, 7));
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  PutStream(root, "Small", Pattern(140, 8));
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  EXPECT_EQ(GetStream(root, "Big"), big);
  root->Release();
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kReader, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "Big"), big);
  EXPECT_EQ(GetStream(root, "Small"), Pattern(140, 8));
  root->Release();
}

// Another writer renames a new file over the path while a storage is
// open: the storage goes on reading the file it opened.
TEST(StoredStream, AFileReplacedUnderAnOpenStorageReadsAsItWasOpened) {
  const std::string path = FilePath("replaced.stg"), other = FilePath("other.stg");
  const Bytes before = Pattern(50000, 9), after = Pattern(50000, 10);
  WriteTwoStreams(path, before, Pattern(10, 1));
  WriteTwoStreams(other, after, Pattern(10, 2));
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kReader, nullptr, 0, &root), S_OK);
  std::filesystem::rename(other, path);
  EXPECT_EQ(GetStream(root, "Big"), before);
  root->Release();
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kReader, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "Big"), after);
  root->Release();
}

// A file cut short under an open storage: its reads fail, nothing crashes,
// and what was read before stays read.
TEST(StoredStream, AFileCutShortUnderAnOpenStorageFailsItsReads) {
  const std::string path = FilePath("cut.stg");
  const Bytes big = Pattern(50000, 11);
  WriteTwoStreams(path, big, Pattern(10, 3));
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_NONE, nullptr, 0, &root), S_OK);
  std::filesystem::resize_file(path, 2048);
  IStream* s = nullptr;
  ASSERT_EQ(root->OpenStream(L"Big", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), S_OK);
  Bytes buffer(big.size());
  ULONG got = 1;
  EXPECT_EQ(s->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &got), STG_E_READFAULT);
  EXPECT_EQ(got, 0u);
  s->Release();
  EXPECT_EQ(GetStream(root, "Small"), Pattern(10, 3));
  root->Release();
}

// An enumerator kept after its storage is released holds no part of the
// file: the next exclusive opener gets it.
TEST(StoredStream, AnEnumeratorKeptLongerHoldsNoLockOnTheFile) {
  const std::string path = FilePath("enum.stg");
  WriteTwoStreams(path, Pattern(20000, 12), Pattern(10, 4));
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &root), S_OK);
  IEnumSTATSTG* elements = nullptr;
  ASSERT_EQ(root->EnumElements(0, nullptr, 0, &elements), S_OK);
  root->Release();
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &root), S_OK);
  root->Release();
  STATSTG stat{};
  ASSERT_EQ(elements->Next(1, &stat, nullptr), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 20000u);  // "Big" first: shorter names come first
  CoTaskMemFree(stat.pwcsName);
  ASSERT_EQ(elements->Next(1, &stat, nullptr), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 10u);
  CoTaskMemFree(stat.pwcsName);
  elements->Release();
}

// A stream written a few bytes at a time, grown by SetSize and written
// past its end after a seek: every byte where it was put, zeros between.
TEST(StoredStream, AStreamGrownPieceByPieceHoldsEveryByte) {
  const std::string path = FilePath("grown.stg");
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(Wide(path).c_str(), kCreate, 0, &root), S_OK);
  IStream* s = nullptr;
  ASSERT_EQ(root->CreateStream(L"Grown", kChild | STGM_CREATE, 0, 0, &s), S_OK);
  const Bytes pattern = Pattern(200000, 13);
  for (std::size_t done = 0; done < pattern.size(); done += 777)
    ASSERT_EQ(s->Write(pattern.data() + done, static_cast<ULONG>(std::min<std::size_t>(777, pattern.size() - done)),
                       nullptr),
              S_OK);
  ULARGE_INTEGER size{};
  size.QuadPart = 250000;
  ASSERT_EQ(s->SetSize(size), S_OK);
  LARGE_INTEGER to{};
  to.QuadPart = 300000;
  ASSERT_EQ(s->Seek(to, STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(s->Write("end", 3, nullptr), S_OK);
  s->Release();
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();
  Bytes expected = pattern;
  expected.resize(300000, 0);
  expected.insert(expected.end(), {'e', 'n', 'd'});
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kReader, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "Grown"), expected);
  root->Release();
}

}  // namespace stored_stream_test
