// Large streams written to a file open for writing go into the file the
// next commit puts in place, not into memory: what they hold before and
// after the commit, what a revert, a failed commit and a killed process
// leave, and what other readers see of the result.
#include "storage/ObjBase.h"

#include "StorageModes.h"

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pending_stream_test {

namespace {

using namespace storagetest;
constexpr std::size_t kMegabyte = 1 << 20;

using Bytes = std::vector<std::uint8_t>;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

Bytes Pattern(std::size_t size, unsigned seed) {
  Bytes v(size);
  for (std::size_t i = 0; i < size; ++i) v[i] = static_cast<std::uint8_t>((i * 31 + seed + i / 509) & 0xFF);
  return v;
}

Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

IStream* Create(IStorage* stg, const std::string& name) {
  IStream* s = nullptr;
  EXPECT_EQ(stg->CreateStream(Wide(name).c_str(), kChild | STGM_CREATE, 0, 0, &s), S_OK);
  return s;
}

IStream* Open(IStorage* stg, const std::string& name) {
  IStream* s = nullptr;
  EXPECT_EQ(stg->OpenStream(Wide(name).c_str(), nullptr, kChild, 0, &s), S_OK);
  return s;
}

void WriteAt(IStream* s, std::uint64_t at, const Bytes& bytes, std::size_t piece = 65536) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(at);
  ASSERT_EQ(s->Seek(to, STREAM_SEEK_SET, nullptr), S_OK);
  for (std::size_t done = 0; done < bytes.size(); done += piece)
    ASSERT_EQ(s->Write(bytes.data() + done, static_cast<ULONG>(std::min(piece, bytes.size() - done)), nullptr), S_OK);
}

void PutStream(IStorage* stg, const std::string& name, const Bytes& bytes) {
  IStream* s = Create(stg, name);
  ASSERT_NE(s, nullptr);
  WriteAt(s, 0, bytes);
  s->Release();
}

Bytes ReadAll(IStream* s) {
  LARGE_INTEGER start{};
  EXPECT_EQ(s->Seek(start, STREAM_SEEK_SET, nullptr), S_OK);
  Bytes all, buffer(100000);
  for (;;) {
    ULONG got = 0;
    EXPECT_EQ(s->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &got), S_OK);
    if (got == 0) break;
    all.insert(all.end(), buffer.begin(), buffer.begin() + got);
  }
  return all;
}

Bytes GetStream(IStorage* stg, const std::string& name) {
  IStream* s = nullptr;
  if (stg->OpenStream(Wide(name).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s) != S_OK) return {};
  Bytes bytes = ReadAll(s);
  s->Release();
  return bytes;
}

void SetSize(IStream* s, std::uint64_t size) {
  ULARGE_INTEGER to{};
  to.QuadPart = size;
  ASSERT_EQ(s->SetSize(to), S_OK);
}

// A committed file of one large stream "Old".
void WriteOld(const std::string& path, const Bytes& old) {
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(Wide(path).c_str(), kCreate, 0, &root), S_OK);
  PutStream(root, "Old", old);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();
}

}  // namespace

// Two large streams written in turns (their sectors interleave in the
// file), one changed in its middle, cut short and grown again: before the
// commit the streams read back as written while the file on disk is still
// the old one; after it, we and another tool read exactly those bytes.
TEST(PendingStream, InterleavedLargeStreamsReadBackBeforeAndAfterTheCommit) {
  const std::string folder = tvtest::Folder("pending-interleaved");
  const std::string path = folder + "/two.stg";
  const Bytes old = Pattern(kMegabyte + 3000, 1);
  WriteOld(path, old);
  const Bytes before = FileBytes(path);

  const Bytes a = Pattern(3 * kMegabyte + 123, 2), b = Pattern(2 * kMegabyte + 4567, 3);
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &root), S_OK);
  IStream* sa = Create(root, "A");
  IStream* sb = Create(root, "B");
  ASSERT_TRUE(sa && sb);
  // Pieces that end inside sectors, in turns.
  constexpr std::size_t kPiece = 100001;
  for (std::size_t done = 0; done < std::max(a.size(), b.size()); done += kPiece) {
    if (done < a.size()) WriteAt(sa, done, Bytes(a.begin() + done, a.begin() + std::min(a.size(), done + kPiece)));
    if (done < b.size()) WriteAt(sb, done, Bytes(b.begin() + done, b.begin() + std::min(b.size(), done + kPiece)));
  }
  Bytes expectedA = a;
  const Bytes patch = Pattern(70000, 4);
  WriteAt(sa, 1500000, patch, 999);
  std::copy(patch.begin(), patch.end(), expectedA.begin() + 1500000);
  // B cut inside a sector and grown again: what was cut off reads as zeros.
  Bytes expectedB(b.begin(), b.begin() + kMegabyte + 1234);
  SetSize(sb, expectedB.size());
  SetSize(sb, 2 * kMegabyte);
  expectedB.resize(2 * kMegabyte, 0);
  WriteAt(sb, 2 * kMegabyte + 10, Bytes{7, 8, 9});
  expectedB.resize(2 * kMegabyte + 10, 0);
  expectedB.insert(expectedB.end(), {7, 8, 9});

  EXPECT_EQ(ReadAll(sa), expectedA);
  EXPECT_EQ(ReadAll(sb), expectedB);
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"two.stg"});
  sa->Release();
  sb->Release();
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"two.stg"});
  // After the commit the streams are read from the new file.
  EXPECT_EQ(GetStream(root, "A"), expectedA);
  EXPECT_EQ(GetStream(root, "B"), expectedB);
  EXPECT_EQ(GetStream(root, "Old"), old);
  root->Release();

  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kReader, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "A"), expectedA);
  EXPECT_EQ(GetStream(root, "B"), expectedB);
  EXPECT_EQ(GetStream(root, "Old"), old);
  root->Release();
  // Another tool reads the same bytes: each stream beside a plain file of
  // what it must hold.
  const auto expect = [&](const std::string& name, const Bytes& bytes) {
    std::ofstream(folder + "/" + name + ".expected", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  expect("A", expectedA), expect("B", expectedB), expect("Old", old);
  const std::string out = tvtest::RunPython(
      "import sys, os, olefile\n"
      "ole = olefile.OleFileIO(sys.argv[1])\n"
      "folder = os.path.dirname(sys.argv[1])\n"
      "for e in sorted(ole.listdir()):\n"
      "    data = ole.openstream(e).read()\n"
      "    same = data == open(os.path.join(folder, e[0] + '.expected'), 'rb').read()\n"
      "    print(e[0], len(data), 'same' if same else 'different')\n",
      path);
  EXPECT_EQ(out, "A " + std::to_string(expectedA.size()) + " same\nB " + std::to_string(expectedB.size()) +
                     " same\nOld " + std::to_string(old.size()) + " same\n");
}

// A large stream changed after a commit (its bytes are in the committed
// file then), committed again, and one cut to a small size: each lands
// where it belongs, the small one in the mini stream.
TEST(PendingStream, ASecondCommitAfterChangesOfCommittedLargeStreams) {
  const std::string path = tvtest::Folder("pending-second") + "/again.stg";
  const Bytes big = Pattern(2 * kMegabyte + 77, 5), other = Pattern(3 * kMegabyte, 6);
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(Wide(path).c_str(), kCreate, 0, &root), S_OK);
  PutStream(root, "Big", big);
  PutStream(root, "Other", other);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);

  IStream* s = Open(root, "Big");
  ASSERT_NE(s, nullptr);
  const Bytes patch = Pattern(5000, 7);
  WriteAt(s, kMegabyte - 100, patch);
  s->Release();
  s = Open(root, "Other");
  ASSERT_NE(s, nullptr);
  SetSize(s, 3000);
  s->Release();
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();

  Bytes expected = big;
  std::copy(patch.begin(), patch.end(), expected.begin() + kMegabyte - 100);
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kReader, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "Big"), expected);
  EXPECT_EQ(GetStream(root, "Other"), Bytes(other.begin(), other.begin() + 3000));
  root->Release();
}

// A revert drops the large streams written since the commit, and a file
// released without a commit stays as it was, with nothing left beside it.
TEST(PendingStream, ARevertOrAReleaseWithoutCommitDropsTheLargeStreams) {
  const std::string folder = tvtest::Folder("pending-revert");
  const std::string path = folder + "/revert.stg";
  const Bytes old = Pattern(2 * kMegabyte, 8);
  WriteOld(path, old);
  const Bytes before = FileBytes(path);
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &root), S_OK);
  PutStream(root, "New", Pattern(3 * kMegabyte, 9));
  IStream* s = Open(root, "Old");
  ASSERT_NE(s, nullptr);
  WriteAt(s, 10, Pattern(2 * kMegabyte, 10));
  s->Release();
  ASSERT_EQ(root->Revert(), S_OK);
  EXPECT_TRUE(GetStream(root, "New").empty());
  EXPECT_EQ(GetStream(root, "Old"), old);
  PutStream(root, "New", Pattern(3 * kMegabyte, 11));
  root->Release();
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"revert.stg"});
}

// A commit whose rename fails (a folder stands where the file was) leaves
// that folder and reports the failure; the changes stay pending, and the
// next commit puts every byte in place.
TEST(PendingStream, AFailedCommitKeepsItsChangesForTheNext) {
  const std::string folder = tvtest::Folder("pending-failed");
  const std::string path = folder + "/failed.stg";
  WriteOld(path, Pattern(kMegabyte + 1, 12));
  const Bytes big = Pattern(4 * kMegabyte + 5, 13);
  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &root), S_OK);
  PutStream(root, "Big", big);
  PutStream(root, "Small", Pattern(300, 14));
  std::filesystem::remove(path);
  std::filesystem::create_directories(path + "/blocker");
  EXPECT_EQ(root->Commit(STGC_DEFAULT), STG_E_WRITEFAULT);
  EXPECT_TRUE(std::filesystem::is_directory(path + "/blocker"));
  EXPECT_EQ(GetStream(root, "Big"), big);
  std::filesystem::remove_all(path);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"failed.stg"});
  ASSERT_EQ(StgOpenStorage(Wide(path).c_str(), nullptr, kReader, nullptr, 0, &root), S_OK);
  EXPECT_EQ(GetStream(root, "Big"), big);
  EXPECT_EQ(GetStream(root, "Small"), Pattern(300, 14));
  EXPECT_EQ(GetStream(root, "Old"), Pattern(kMegabyte + 1, 12));
  root->Release();
}

// A process killed while it writes large streams, before its commit,
// leaves the old file whole and no other file in its folder.
TEST(PendingStream, AKilledWriterLeavesTheOldFileAlone) {
  const std::string folder = tvtest::Folder("pending-killed");
  const std::string path = folder + "/killed.stg";
  WriteOld(path, Pattern(kMegabyte + 500, 15));
  const Bytes before = FileBytes(path);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    IStorage* root = nullptr;
    if (StgOpenStorage(Wide(path).c_str(), nullptr, kOpen, nullptr, 0, &root) != S_OK) ::_exit(1);
    IStream* s = nullptr;
    if (root->CreateStream(L"New", kChild | STGM_CREATE, 0, 0, &s) != S_OK) ::_exit(1);
    const Bytes bytes = Pattern(3 * kMegabyte, 16);
    if (s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr) != S_OK) ::_exit(1);
    if (::write(ready[1], "w", 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"killed.stg"});
}

// Megabytes written to a large stream before its commit do not stay in
// the process's memory.
TEST(PendingStream, LargeStreamsAreNotHeldInMemory) {
  const std::string path = tvtest::Folder("pending-memory") + "/memory.stg";
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(Wide(path).c_str(), kCreate, 0, &root), S_OK);
  const Bytes piece = Pattern(65536, 17);
  const auto heap = [] {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
  };
  const std::size_t start = heap();
  IStream* s = Create(root, "Big");
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < 32 * 16; ++i) ASSERT_EQ(s->Write(piece.data(), static_cast<ULONG>(piece.size()), nullptr), S_OK);
  // 32 MB written
  EXPECT_LT(static_cast<long long>(heap()) - static_cast<long long>(start), static_cast<long long>(4 * kMegabyte));
  s->Release();
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  STATSTG stat{};
  ASSERT_EQ(root->OpenStream(L"Big", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), S_OK);
  ASSERT_EQ(s->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 32u * kMegabyte);
  s->Release();
  root->Release();
}

}  // namespace pending_stream_test
