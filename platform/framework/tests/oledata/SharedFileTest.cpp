// The shared-memory file as the data sources use it: written through an
// archive and handed over as one block holding exactly what was written;
// a block given to it read back, kept at its size when asked, and freed
// with the file unless detached first.
#include <gtest/gtest.h>

#include <afxadv.h>
#include <afxwin.h>

#include <string>
#include <vector>

namespace shared_file_test {

namespace {

std::string BlockText(HGLOBAL h) {
  auto bytes = tv::GlobalBlockBytes(h);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<no block>");
}

TEST(SharedFile, DetachGivesABlockOfExactlyTheBytesWritten) {
  struct Case {
    const char* what;
    std::string written;
    UINT growBytes;
  };
  const std::vector<Case> cases = {
      {"nothing", "", 4096},
      {"a few bytes", "Tovren", 4096},
      {"several growth steps", std::string(10000, 'x'), 4096},
      {"growth of one byte", std::string(37, 'y'), 1},
  };
  for (const Case& c : cases) {
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, c.growBytes);
    file.Write(c.written.data(), static_cast<UINT>(c.written.size()));
    HGLOBAL block = file.Detach();
    ASSERT_NE(block, nullptr) << c.what;
    EXPECT_EQ(GlobalSize(block), c.written.size()) << c.what;
    EXPECT_NE(GlobalFlags(block), static_cast<UINT>(GMEM_INVALID_HANDLE)) << c.what;
    if (!c.written.empty()) {
      EXPECT_EQ(BlockText(block), c.written) << c.what;
    }
    EXPECT_EQ(file.GetLength(), 0u) << c.what;  // the file is empty after
    GlobalFree(block);
  }
}

TEST(SharedFile, AnArchiveStoredIntoItIsTheBlocksContent) {
  CSharedFile file(GMEM_MOVEABLE, 4096);
  {
    CArchive ar(&file, CArchive::store, 4096);
    ar << CString("1/P1/Cat1/A:1");
    ar << static_cast<WORD>(0x1234);
    ar.Close();
  }
  HGLOBAL block = file.Detach();
  EXPECT_EQ(BlockText(block), std::string("\x0d" "1/P1/Cat1/A:1" "\x34\x12", 16));

  // Read back through a file that takes the block.
  CSharedFile reader;
  reader.SetHandle(block, FALSE);
  CArchive ar(&reader, CArchive::load);
  CString text;
  WORD word = 0;
  ar >> text >> word;
  EXPECT_STREQ(text, "1/P1/Cat1/A:1");
  EXPECT_EQ(word, 0x1234);
}

TEST(SharedFile, AGivenBlockIsReadWholeKeptAtItsSizeAndFreedWithTheFile) {
  HGLOBAL block = tv::GlobalBlockFromBytes(std::vector<BYTE>{'a', 'b', 'c'});
  {
    CSharedFile file;
    file.SetHandle(block, FALSE);
    EXPECT_EQ(file.GetLength(), 3u);
    char got[3] = {};
    EXPECT_EQ(file.Read(got, 3), 3u);
    EXPECT_EQ(std::string(got, 3), "abc");
    file.SeekToBegin();
    file.Write("xyz", 3);  // within the block: allowed
    EXPECT_THROW(
        {
          try {
            file.Write("!", 1);
          } catch (CMemoryException* e) {
            e->Delete();
            throw 1;
          }
        },
        int);
    EXPECT_EQ(BlockText(block), "xyz");
  }
  // The file owned it, as the original's does.
  EXPECT_EQ(GlobalFlags(block), static_cast<UINT>(GMEM_INVALID_HANDLE));

  // Growing allowed; detached first, it stays with the caller.
  HGLOBAL kept = tv::GlobalBlockFromBytes(std::vector<BYTE>{'1'});
  HGLOBAL detached = nullptr;
  {
    CSharedFile file;
    file.SetHandle(kept, TRUE);
    file.SeekToEnd();
    file.Write("23", 2);
    detached = file.Detach();
  }
  EXPECT_EQ(BlockText(detached), "123");
  GlobalFree(detached);
}

TEST(SharedFile, AnEmptyBlockGivenToItCanBeWrittenInto) {
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  CSharedFile file;
  file.SetHandle(empty, TRUE);
  EXPECT_EQ(file.GetLength(), 0u);
  file.Write("abc", 3);
  HGLOBAL block = file.Detach();
  EXPECT_EQ(BlockText(block), "abc");
  GlobalFree(block);
}

}  // namespace

}  // namespace shared_file_test
