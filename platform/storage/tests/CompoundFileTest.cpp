/*
 * Exercises the structured storage functions on real files: written data must read back, here and
 * in olefile, and damaged or locked files must be refused. WriteSample builds the common fixture,
 * and tests rebuild the expected bytes from the same sizes and seeds, so a change to the sample
 * must be followed in those expectations and in the damage test's offsets. Later tests watch the
 * file from outside, by inode, time stamp and folder listing, to tell a commit that replaces it
 * from one that doesn't.
 */
#include "storage/ObjBase.h"

#include "StorageModes.h"

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace storagetest;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string FilePath(const std::string& name) { return tvtest::Folder("files") + "/" + name; }

// Byte i is (i * 31 + seed) mod 256, so expected content can be rebuilt from size and seed:
// Pattern(3, 1) is 1, 32, 63. Two different seeds below 256 differ at each position.
std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed) {
  std::vector<std::uint8_t> v(size);
  for (std::size_t i = 0; i < size; ++i) v[i] = static_cast<std::uint8_t>((i * 31 + seed) & 0xFF);
  return v;
}

// STGM_CREATE makes this replace a stream of the same name, length included, where WriteStream
// writes over the bytes already there. A failed ASSERT leaves only this helper; the calling test
// runs on.
void PutStream(IStorage* stg, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  IStream* s = nullptr;
  ASSERT_EQ(stg->CreateStream(Wide(name).c_str(), kChild | STGM_CREATE, 0, 0, &s), S_OK);
  ULONG written = 0;
  ASSERT_EQ(s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
  EXPECT_EQ(written, bytes.size());
  s->Release();
}

// An absent stream and an empty one both give an empty vector. The buffer is sized from Stat and
// then cut to the count really read, so a short read shows up as a length mismatch.
std::vector<std::uint8_t> GetStream(IStorage* stg, const std::string& name) {
  IStream* s = nullptr;
  if (stg->OpenStream(Wide(name).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s) != S_OK) return {};
  STATSTG st{};
  s->Stat(&st, STATFLAG_NONAME);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.cbSize.QuadPart));
  ULONG read = 0;
  s->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  s->Release();
  bytes.resize(read);
  return bytes;
}

std::vector<std::string> Names(IStorage* stg) {
  std::vector<std::string> names;
  IEnumSTATSTG* e = nullptr;
  EXPECT_EQ(stg->EnumElements(0, nullptr, 0, &e), S_OK);
  STATSTG st{};
  // Next hands out one element at a time and stops giving S_OK at the end. The name is memory the
  // caller owns, so it must be freed before the next round overwrites the pointer.
  while (e->Next(1, &st, nullptr) == S_OK) {
    std::string name;
    for (const OLECHAR* p = st.pwcsName; *p; ++p) name.push_back(static_cast<char>(*p));
    CoTaskMemFree(st.pwcsName);
    names.push_back(name);
  }
  e->Release();
  return names;
}

// A file with a small, a large and an empty stream and a sub-storage.
void WriteSample(const std::string& path) {
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(Wide(path).c_str(), kCreate, 0, &root), S_OK);
  PutStream(root, "Small", Pattern(10, 1));
  // 5000 bytes lie above the format's 4096-byte limit for the mini stream, so Large gets ten
  // 512-byte sectors of its own, while the streams of 10 and 100 bytes go into the mini stream.
  // DamagedFilesAreRefused counts on those ten sectors.
  PutStream(root, "Large", Pattern(5000, 2));
  PutStream(root, "Empty", {});
  IStorage* sub = nullptr;
  ASSERT_EQ(root->CreateStorage(L"Sub", kChild, 0, 0, &sub), S_OK);
  PutStream(sub, "Inner", Pattern(100, 3));
  sub->Release();
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();
}


void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The temporary stream truncates the file on opening and closes it at the end of this statement,
  // so no tail of a longer earlier file remains.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(CompoundFile, WrittenFileReadsBack) {
  const std::string path = FilePath("sample.stg");
  WriteSample(path);
  EXPECT_EQ(StgIsStorageFile(Wide(path).c_str()), S_OK);

  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "Small"), Pattern(10, 1));
  EXPECT_EQ(GetStream(root, "LARGE"), Pattern(5000, 2));  // names compare without case
  EXPECT_TRUE(GetStream(root, "Empty").empty());
  // Enumeration follows the format's order: shorter names first.
  EXPECT_EQ(Names(root), (std::vector<std::string>{"Sub", "Empty", "Large", "Small"}));
  IStorage* sub = nullptr;
  ASSERT_EQ(root->OpenStorage(L"Sub", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &sub), S_OK);
  EXPECT_EQ(GetStream(sub, "Inner"), Pattern(100, 3));
  sub->Release();
  root->Release();
}

// olefile is an independent reader, so a mistake shared by our writer and reader would still show.
// Its listdir gives streams only, which is why Sub appears just as a prefix.
TEST(CompoundFile, OtherToolsReadWhatWeWrite) {
  const std::string path = FilePath("olefile.stg");
  WriteSample(path);
  const std::string out = tvtest::RunPython(
      "import sys, olefile\n"
      "ole = olefile.OleFileIO(sys.argv[1])\n"
      "for e in sorted(ole.listdir()):\n"
      "    print('/'.join(e), len(ole.openstream(e).read()))\n",
      path);
  EXPECT_EQ(out, "Empty 0\nLarge 5000\nSmall 10\nSub/Inner 100\n");
}

TEST(CompoundFile, ReadsFileWrittenByAnotherTool) {
  const std::string folder = tvtest::Folder("gsf");
  WriteBytes(folder + "/a.txt", Pattern(6, 7));
  WriteBytes(folder + "/big.bin", Pattern(5000, 8));
  const std::string path = folder + "/other.ole";
  // Running inside the folder keeps paths out of the arguments, and the bare file names are the
  // stream names looked up below.
  const std::string cmd = "cd '" + folder + "' && gsf createole other.ole a.txt big.bin >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "gsf is not installed";
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "a.txt"), Pattern(6, 7));
  EXPECT_EQ(GetStream(root, "big.bin"), Pattern(5000, 8));
  root->Release();
}

TEST(CompoundFile, LargeFileUsesTheDifat) {
  // Over 109 FAT sectors (about 7 MB) the FAT sectors are listed in DIFAT sectors.
  const std::string path = FilePath("big.stg");
  // 8 MB take 16384 sectors of 512 bytes, and one FAT sector maps 128 of them, so at least 128 FAT
  // sectors are needed, 19 more than the 109 that the header can list.
  const auto big = Pattern(8 * 1024 * 1024, 5);
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(Wide(path).c_str(), kCreate, 0, &root), S_OK);
  PutStream(root, "Big", big);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "Big"), big);
  root->Release();
  EXPECT_EQ(tvtest::RunPython("import sys, olefile\nprint(olefile.OleFileIO(sys.argv[1]).get_size('Big'))\n", path),
            "8388608\n");
}

TEST(CompoundFile, TransactedChangesWaitForCommit) {
  const std::string path = FilePath("tx.stg");
  WriteSample(path);
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &root), S_OK);
  PutStream(root, "Small", Pattern(20, 9));
  // Held open across the revert: reading it must then fail with STG_E_REVERTED, yet its reference
  // still has to be released.
  IStream* open = nullptr;
  ASSERT_EQ(root->OpenStream(L"Large", nullptr, kChild, 0, &open), S_OK);

  // Revert drops the change and reverts what was open on the old state.
  ASSERT_EQ(root->Revert(), S_OK);
  EXPECT_EQ(GetStream(root, "Small"), Pattern(10, 1));
  ULONG n = 0;
  char byte = 0;
  EXPECT_EQ(open->Read(&byte, 1, &n), STG_E_REVERTED);
  open->Release();

  // Released without a commit: nothing reaches the file.
  ASSERT_EQ(root->DestroyElement(L"Small"), S_OK);
  root->Release();
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "Small"), Pattern(10, 1));
  ASSERT_EQ(root->DestroyElement(L"Small"), S_OK);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &root), S_OK);
  EXPECT_TRUE(GetStream(root, "Small").empty());
  // GetStream returns nothing for an empty stream too, so this listing is what proves that Small
  // is gone.
  EXPECT_EQ(Names(root), (std::vector<std::string>{"Sub", "Empty", "Large"}));
  root->Release();
}

TEST(CompoundFile, ShareExclusiveRefusesASecondOpener) {
  const std::string path = FilePath("lock.stg");
  WriteSample(path);
  IStorage* first = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &first), S_OK);
  IStorage* second = nullptr;
  EXPECT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &second), STG_E_SHAREVIOLATION);
  EXPECT_EQ(second, nullptr);
  // The lock follows the file across a commit, which replaces it.
  PutStream(first, "Added", Pattern(20, 4));
  ASSERT_EQ(first->Commit(STGC_DEFAULT), S_OK);
  // Even a reader that denies nothing to others is refused, since the first opener shares with no
  // one.
  EXPECT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_NONE, nullptr, 0, &second),
            STG_E_SHAREVIOLATION);
  first->Release();
  EXPECT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &second), S_OK);
  second->Release();
}

TEST(CompoundFile, ElementRules) {
  const std::string path = FilePath("rules.stg");
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(Wide(path).c_str(), kCreate, 0, &root), S_OK);
  IStream* s = nullptr;
  EXPECT_EQ(root->CreateStream(L"a/b", kChild, 0, 0, &s), STG_E_INVALIDNAME);
  // 32 characters, one more than allowed: a directory entry has room for 32 UTF-16 units, and the
  // last is the terminating zero.
  EXPECT_EQ(root->CreateStream(L"12345678901234567890123456789012", kChild, 0, 0, &s), STG_E_INVALIDNAME);
  ASSERT_EQ(root->CreateStream(L"Data", kChild, 0, 0, &s), S_OK);
  IStream* again = nullptr;
  EXPECT_EQ(root->CreateStream(L"DATA", kChild, 0, 0, &again), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(root->OpenStream(L"Data", nullptr, kChild, 0, &again), STG_E_ACCESSDENIED);  // already open
  s->Release();
  EXPECT_EQ(root->OpenStream(L"Missing", nullptr, kChild, 0, &again), STG_E_FILENOTFOUND);
  EXPECT_EQ(root->RenameElement(L"Data", L"Other"), S_OK);
  EXPECT_EQ(root->DestroyElement(L"Data"), STG_E_FILENOTFOUND);
  root->Release();
  EXPECT_EQ(StgCreateDocfile(Wide(path).c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root),
            STG_E_FILEALREADYEXISTS);
}

TEST(CompoundFile, DamagedFilesAreRefused) {
  const std::string good = FilePath("good.stg");
  WriteSample(good);
  const auto bytes = ReadBytes(good);
  // Takes the bytes by value and returns the changed copy, so each patched case is the good file
  // with one field altered. The value is stored low byte first: 0x00FFFFFF becomes FF FF FF 00.
  auto put32 = [](std::vector<std::uint8_t> b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
  };
  const std::uint32_t firstDir = bytes[48] | bytes[49] << 8 | bytes[50] << 16 | bytes[51] << 24;
  const std::uint32_t firstFat = bytes[76] | bytes[77] << 8 | bytes[78] << 16 | bytes[79] << 24;
  // Sector 0 begins after the 512-byte header, so sector n is at (n + 1) * 512; sector 3, for
  // example, is at 2048.
  const std::size_t dirOffset = (firstDir + 1) * 512;  // entries: root, Sub, Empty, Large, Small, Inner
  const std::size_t fatOffset = (firstFat + 1) * 512;
  // The large stream's ten sectors lie one after the other: its chain is
  // read a stretch at a time, and a loop back into it must still show.
  const std::size_t largeStart = dirOffset + 3 * 128 + 0x74;
  // Large is entry 3 at 128 bytes each, with its first sector number at 0x74: 384 + 116 = 500, so
  // the field still lies within the first 512-byte directory sector, as does the size at 0x78 that
  // one case overwrites.
  const std::uint32_t large = bytes[largeStart] | bytes[largeStart + 1] << 8 | bytes[largeStart + 2] << 16 |
                              bytes[largeStart + 3] << 24;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    HRESULT expected;
  };
  // 300 bytes keep the signature at the front but not the whole 512-byte header, so the expected
  // answer is a corrupt file, not a foreign one.
  std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + 300);
  // FAT entry n names the sector that follows n, so a write at fatOffset + n * 4 redirects the
  // chain after n. Sending large + 4 to large + 2 makes sectors 2, 3 and 4 of the stream repeat;
  // ending the chain at large + 5 leaves six sectors, 3072 bytes, for a size of 5000. The root is
  // directory entry 0, so a child of 0 makes it its own child.
  const Case cases[] = {
      {"not a compound file", std::vector<std::uint8_t>(600, 'x'), STG_E_FILEALREADYEXISTS},
      {"header cut short", truncated, STG_E_DOCFILECORRUPT},
      {"FAT sector past the end", put32(bytes, 76, 0x00FFFFFF), STG_E_DOCFILECORRUPT},
      {"directory chain loops", put32(bytes, fatOffset + firstDir * 4, firstDir), STG_E_DOCFILECORRUPT},
      {"directory child points at the root", put32(bytes, dirOffset + 0x4C, 0), STG_E_DOCFILECORRUPT},
      {"stream size past the end", put32(bytes, dirOffset + 3 * 128 + 0x78, 0x7FFFFFF0), STG_E_DOCFILECORRUPT},
      {"large stream's last sector leads back to its first", put32(bytes, fatOffset + (large + 9) * 4, large),
       STG_E_DOCFILECORRUPT},
      {"large stream's chain turns back inside itself", put32(bytes, fatOffset + (large + 4) * 4, large + 2),
       STG_E_DOCFILECORRUPT},
      {"large stream's sector leads to itself", put32(bytes, fatOffset + (large + 9) * 4, large + 9),
       STG_E_DOCFILECORRUPT},
      {"large stream's chain ends before its size", put32(bytes, fatOffset + (large + 5) * 4, 0xFFFFFFFE),
       STG_E_DOCFILECORRUPT},
  };
  for (const Case& c : cases) {
    const std::string path = FilePath("bad.stg");
    WriteBytes(path, c.bytes);
    // Must still be null after the refused open, so there is nothing to release before the next
    // case overwrites the same file.
    IStorage* root = nullptr;
    EXPECT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root),
              c.expected)
        << c.what;
    EXPECT_EQ(root, nullptr) << c.what;
  }
  EXPECT_EQ(StgIsStorageFile(Wide(FilePath("missing.stg")).c_str()), STG_E_FILENOTFOUND);
}

namespace {

constexpr DWORD kSharedUntilChange = 0x10022;  // transacted, read-write, deny-write

// The inode (a commit renames a new file over the old) and the time stamp.
std::pair<ino_t, std::int64_t> Identity(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  // Seconds and nanoseconds join into one number: 2 s and 5 ns give 2000000005. The inode reveals
  // a replaced file, the time one written in place.
  return {st.st_ino, std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::size_t FilesIn(const std::string& folder) {
  return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Returns the error instead of asserting, so tests can expect a refusal from either the open or
// the write. It writes from the start without truncating: 10 bytes over a 10-byte stream keep its
// length.
HRESULT WriteStream(IStorage* stg, const char* name, const std::vector<std::uint8_t>& bytes) {
  IStream* s = nullptr;
  if (HRESULT hr = stg->OpenStream(Wide(name).c_str(), nullptr, kChild, 0, &s); FAILED(hr)) return hr;
  const HRESULT hr = s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  s->Release();
  return hr;
}

}  // namespace

// A commit with nothing changed, or after writing back the bytes a stream
// holds, leaves the file as it is: same inode, same time, no new file.
TEST(CompoundFile, CommitWithoutAChangeLeavesTheFileAsItIs) {
  const std::string path = FilePath("unchanged.stg");
  WriteSample(path);
  const auto before = Identity(path);
  const std::size_t files = FilesIn(tvtest::Folder("files"));
  // Both passes compare with the same identity, so the second also relies on the first having left
  // the file alone.
  for (const DWORD mode : {kOpen, kSharedUntilChange}) {
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, mode, nullptr, 0, &root), S_OK);
    EXPECT_EQ(GetStream(root, "Large"), Pattern(5000, 2));
    EXPECT_EQ(WriteStream(root, "Small", Pattern(10, 1)), S_OK);
    EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    root->Release();
    EXPECT_EQ(Identity(path), before) << std::hex << mode;
    EXPECT_EQ(FilesIn(tvtest::Folder("files")), files);
  }
}

// Transacted read-write deny-write: shared with readers until its first
// change, which is refused while another opener holds the file; then the
// writer holds it alone and its commit reaches the file.
TEST(CompoundFile, ReadWriteDenyWriteSharesTheFileUntilItsFirstChange) {
  const std::string path = FilePath("shared.stg");
  WriteSample(path);
  IStorage* writer = nullptr;
  IStorage* other = nullptr;
  IStorage* reader = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kSharedUntilChange, nullptr, 0, &writer), S_OK);
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kSharedUntilChange, nullptr, 0, &other), S_OK);
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &reader), S_OK);
  // Refused, and nothing changed: the stream still holds its bytes.
  EXPECT_EQ(WriteStream(writer, "Small", Pattern(10, 9)), STG_E_SHAREVIOLATION);
  EXPECT_EQ(writer->DestroyElement(L"Large"), STG_E_SHAREVIOLATION);
  EXPECT_EQ(GetStream(writer, "Small"), Pattern(10, 1));
  other->Release();
  // One opener is gone but the reader remains, and a plain reader is enough to block the change.
  EXPECT_EQ(WriteStream(writer, "Small", Pattern(10, 9)), STG_E_SHAREVIOLATION);
  reader->Release();
  EXPECT_EQ(WriteStream(writer, "Small", Pattern(10, 9)), S_OK);
  // Now held alone.
  EXPECT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_NONE, nullptr, 0, &reader),
            STG_E_SHAREVIOLATION);
  ASSERT_EQ(writer->Commit(STGC_DEFAULT), S_OK);
  writer->Release();
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &reader), S_OK);
  EXPECT_EQ(GetStream(reader, "Small"), Pattern(10, 9));
  reader->Release();
}

// A file without write permission (or on a read-only medium: the file is
// only read through its descriptor) opens shared and refuses a change, for
// root too.
TEST(CompoundFile, ReadWriteDenyWriteOpensAReadOnlyFileAndRefusesItsChange) {
  const std::string path = FilePath("readonly.stg");
  WriteSample(path);
  std::filesystem::permissions(path, std::filesystem::perms(0444));
  const auto before = Identity(path);
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kSharedUntilChange, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "Small"), Pattern(10, 1));
  EXPECT_EQ(WriteStream(root, "Small", Pattern(10, 9)), STG_E_ACCESSDENIED);
  // The refused write left nothing pending, so the commit has nothing to do and succeeds even on a
  // read-only file.
  EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();
  EXPECT_EQ(Identity(path), before);
}

// A file named in another case than on the disk is found, and its commit
// replaces it under its own name: no second file beside it.
TEST(CompoundFile, AFileNamedInAnotherCaseIsCommittedUnderItsOwnName) {
  const std::string folder = tvtest::Folder("case") + "/Lib";
  std::filesystem::create_directories(folder);
  WriteSample(folder + "/plan.stg");
  // Differs from the real path in both folder and file name, so each part has to be matched
  // without case.
  const std::string other = tvtest::Folder("case") + "/LIB/Plan.STG";
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(other).c_str(), nullptr, kOpen, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "Small"), Pattern(10, 1));
  // A real change is needed here, since a commit with nothing changed would leave the file alone
  // and prove nothing about its name.
  PutStream(root, "Small", Pattern(12, 5));
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"plan.stg"});
  ASSERT_EQ(StgOpenStorage(Wide(folder + "/plan.stg").c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr,
                           0, &root),
            S_OK);
  EXPECT_EQ(GetStream(root, "Small"), Pattern(12, 5));
  root->Release();
}
