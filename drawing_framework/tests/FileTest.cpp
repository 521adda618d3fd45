// The drawing part of a project file: its byte layout, round trips through
// memory, a plain file and a compound-file stream, and damaged copies.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "PlandorTestSupport.h"
#include "ostrel/Storage.h"
#include "ostrel/Stream.h"
#include "testsupport/TestEnv.h"

using namespace plandortest;

namespace {

// Joins four bytes low byte first, whatever the alignment of the offset: 50 0A 00 00 gives 0x0A50,
// or 2640. Reading through at() makes an offset past the end throw, so a part that is too short
// fails the test instead of reading stray memory.
DWORD U32At(const std::vector<BYTE>& b, std::size_t at) {
  return DWORD(b.at(at)) | DWORD(b.at(at + 1)) << 8 | DWORD(b.at(at + 2)) << 16 | DWORD(b.at(at + 3)) << 24;
}
WORD U16At(const std::vector<BYTE>& b, std::size_t at) { return WORD(b.at(at) | b.at(at + 1) << 8); }
// Overwrites four bytes in place, low byte first, and never lengthens the buffer. 2639 becomes 4F
// 0A 00 00.
void PutU32At(std::vector<BYTE>& b, std::size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = BYTE(v >> (8 * i));
}

// The offset after the 13 size-prefixed blocks.
std::size_t AfterBlocks(const std::vector<BYTE>& bytes) {
  std::size_t at = 0;
  // An empty block still has its 4-byte prefix, so sizes of 2640 and then 0 move the offset from 0
  // to 2644 and on to 2648.
  for (int i = 0; i < 13; ++i) at += 4 + U32At(bytes, at);
  return at;
}

// Takes no drawing handle, so the caller must first make a call on the drawing it means. Pictures
// count from 1, and one the engine does not have comes back as an empty vector.
std::vector<BYTE> Image(int k) {
  const UINT size = SK_IMAGE_GetTailleImage(k);
  const auto* p = static_cast<const BYTE*>(SK_IMAGE_GetImage(k));
  return p ? std::vector<BYTE>(p, p + size) : std::vector<BYTE>{};
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<BYTE> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(DrawingPart, WithoutPicturesItIsTheThirteenSizePrefixedBlocks) {
  DocFixture f;
  Create(f.doc, SK_RECTANGLE, {{0, 100}, {50, 60}});
  Create(f.doc, SK_TEXT, {{0, 0}, {80, -20}}, "Tavle");
  const std::vector<BYTE> bytes = StoreBytes(f.doc);
  // The first block is the 2640-byte header. The damaged copies below build their offsets on this
  // size, so the two must change together.
  ASSERT_EQ(2640u, U32At(bytes, 0));
  std::size_t at = 0;
  for (UINT i = 0; i <= 12; ++i) {
    void* block = nullptr;
    const DWORD size = SK_GetBlock(f.D(), i, &block);
    ASSERT_EQ(size, U32At(bytes, at)) << i;
    // An empty block has no data to lock or compare; only its prefix is checked.
    if (size) {
      EXPECT_EQ(0, std::memcmp(bytes.data() + at + 4, SK_GlobalLock(static_cast<HGLOBAL>(block)), size)) << i;
    }
    at += 4 + size;
  }
  EXPECT_EQ(at, bytes.size());
}

TEST(DrawingPart, PicturesFollowTheBlocksInEngineOrderWithoutACount) {
  DocFixture f;
  const auto pictures = BuildDrawing(f.doc, tvtest::Folder("pictures"));
  const std::vector<BYTE> bytes = StoreBytes(f.doc);
  std::size_t at = AfterBlocks(bytes);
  for (const std::vector<BYTE>& picture : pictures) {
    // Each picture is a 2-byte descriptor size, the 16-byte descriptor, a 4-byte image size and
    // the image. The image length thus stands twice, at offset 4 of the descriptor and just before
    // the image. A 1000-byte picture moves the offset by 1022.
    ASSERT_EQ(16, U16At(bytes, at));
    EXPECT_EQ(picture.size(), U32At(bytes, at + 2 + 4));  // the descriptor's image length
    ASSERT_EQ(picture.size(), U32At(bytes, at + 2 + 16));
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), bytes.begin() + long(at + 2 + 16 + 4)));
    at += 2 + 16 + 4 + picture.size();
  }
  // With no count in the part, the end of the bytes is what ends the list of pictures, so nothing
  // may follow the last one.
  EXPECT_EQ(at, bytes.size());
}

TEST(DrawingPart, StoringClearsTheSelection) {
  DocFixture f;
  Create(f.doc, SK_RECTANGLE, {{0, 100}, {50, 60}});
  // The object just made is selected; without this check the last line could pass with nothing to
  // clear.
  ASSERT_TRUE(SK_GetControl(f.D(), 66, nullptr));
  StoreBytes(f.doc);
  EXPECT_FALSE(SK_GetControl(f.D(), 66, nullptr));
}

TEST(DrawingPart, RoundTripGivesAnIdenticalDrawingAndEqualPictures) {
  DocFixture f;
  const auto pictures = BuildDrawing(f.doc, tvtest::Folder("pictures"));
  const std::vector<BYTE> bytes = StoreBytes(f.doc);
  DocFixture loaded;
  // -1 means the load raised no exception; the damaged copies below expect 0 or more.
  ASSERT_EQ(-1, LoadBytes(loaded.doc, bytes));
  EXPECT_TRUE(EngineIdentical(f.D(), loaded.D()));
  SK_GetControl(loaded.D(), 23, nullptr);  // the picture calls address the latest container
  ASSERT_EQ(2u, SK_IMAGE_GetNombreImages());
  EXPECT_EQ(pictures[0], Image(1));
  EXPECT_EQ(pictures[1], Image(2));
  EXPECT_EQ(0, SK_GetControl(loaded.D(), 66, nullptr));  // an empty selection list
  // Storing clears the selection, so this has to come after the check of the loaded selection.
  EXPECT_EQ(bytes.size(), StoreBytes(loaded.doc).size());
}

// Each damaged copy is refused with the archive exception, and the document
// keeps no half-made drawing.
TEST(DrawingPart, DamagedPartsAreRefused) {
  DocFixture f;
  BuildDrawing(f.doc, tvtest::Folder("pictures"));
  const std::vector<BYTE> good = StoreBytes(f.doc);
  const std::size_t pictures = AfterBlocks(good);
  struct Case {
    const char* what;
    std::function<void(std::vector<BYTE>&)> damage;
  } cases[] = {
      {"header of 2639 bytes", [](auto& b) { PutU32At(b, 0, 2639); }},
      {"cut inside the header", [](auto& b) { b.resize(1000); }},
      {"foreign magic", [](auto& b) { b[4] = 'X'; }},
      {"block size past the end",
       [](auto& b) {  // the header and the archive agree on a block longer than what follows
         // The leading 4 skips the header's own prefix. The bytes 60 EA are 60000 low byte first,
         // written at header offsets 16 and 18, and the next line puts 60000 in the second block's
         // prefix. Since the two places agree, comparing them cannot reveal the damage; only the
         // number of bytes left can.
         b[4 + 12 + 4] = 0x60, b[4 + 12 + 5] = 0xEA, b[4 + 12 + 6] = 0x60, b[4 + 12 + 7] = 0xEA;
         PutU32At(b, 4 + 2640, 60000);
       }},
      {"block larger than any engine block", [](auto& b) { PutU32At(b, 4 + 2640, 0x7FFFFFFF); }},
      {"block size unlike the header's",
       [](auto& b) {
         // Steps over the header and the second block, each with its prefix, to the prefix of the
         // third block. Only that prefix is lowered, by 8, so it no longer matches the header.
         const std::size_t objects = 4 + 2640 + 4 + U32At(b, 4 + 2640);
         PutU32At(b, objects, U32At(b, objects) - 8);
       }},
      {"cut inside a block", [](auto& b) { b.resize(4 + 2640 + 4 + U32At(b, 4 + 2640) + 4 + 5); }},
      {"descriptor of 15 bytes", [pictures](auto& b) { b[pictures] = 15; }},
      {"image size that lies", [pictures](auto& b) { PutU32At(b, pictures + 2 + 16, 0x7FFFFFF0); }},
      {"image size and descriptor lie alike",
       [pictures](auto& b) {
         // Both copies of the length get the same value, so a check that they are equal passes and
         // the size itself has to be refused.
         PutU32At(b, pictures + 2 + 4, 0x7FFFFFF0);
         PutU32At(b, pictures + 2 + 16, 0x7FFFFFF0);
       }},
      {"second picture cut short", [](auto& b) { b.resize(b.size() - 3); }},
      {"no pictures", [pictures](auto& b) { b.resize(pictures); }},
      {"picture record outside its block",
       [](auto& b) {  // object entries of 14 bytes: the record offset at 6
         // Unlike the offset two cases up, this one includes the third block's prefix and points
         // at its first entry; the size is therefore read back at objects - 4.
         const std::size_t objects = 4 + 2640 + 4 + U32At(b, 4 + 2640) + 4;
         // The bound leaves out an incomplete entry at the end. In each bitmap entry the record
         // offset becomes 0xFFF0, or 65520.
         for (std::size_t e = objects; e + 14 <= objects + U32At(b, objects - 4); e += 14)
           if (b[e] == SK_BITMAP) b[e + 6] = 0xF0, b[e + 7] = 0xFF;
       }},
  };
  for (const Case& c : cases) {
    // Every case starts from the intact bytes, so damages do not add up.
    std::vector<BYTE> bytes = good;
    c.damage(bytes);
    CBriselDoc doc;
    // The document lives on the stack, so the framework must not delete it.
    doc.m_bAutoDelete = FALSE;
    EXPECT_GE(LoadBytes(doc, bytes), 0) << c.what;
    EXPECT_EQ(nullptr, doc.GetMGU()) << c.what;
  }
}

TEST(DrawingPart, PlainFileWithCArchiveReadsBack) {
  DocFixture f;
  BuildDrawing(f.doc, tvtest::Folder("pictures"));
  const std::string path = tvtest::Folder("files") + "/part.bin";
  {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    f.doc.Serialize(ar);
    // Closing the archive flushes its buffer while the file is still open. The scope then closes
    // the file before it is opened again for reading.
    ar.Close();
  }
  DocFixture loaded;
  {
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    loaded.doc.Serialize(ar);
    ar.Close();
  }
  EXPECT_TRUE(EngineIdentical(f.D(), loaded.D()));
  EXPECT_EQ(FileBytes(path).size(), StoreBytes(loaded.doc).size());
}

// ---------------------------------------------------------------- compound files

TEST(CompoundFile, SavedStreamOpensInANewDocument) {
  const std::string path = tvtest::Folder("cfb") + "/project.tvr";
  DocFixture f;
  BuildDrawing(f.doc, tvtest::Folder("pictures"));
  const std::vector<BYTE> expected = StoreBytes(f.doc);  // saving clears the modified flag it holds
  {
    // The scope ends this storage before the Python script and the second storage open the same
    // file.
    CStorage storage(path.c_str());
    ASSERT_NE(nullptr, storage.CreateStorage());
    ASSERT_TRUE(f.doc.OnSaveDocument(&storage, "Brisel"));
    EXPECT_FALSE(f.doc.IsModified());
    ASSERT_EQ(1, storage.Commit());
  }
  // Another tool reads the stream's bytes: the drawing part as the archive writes it.
  const std::string out = tvtest::RunPython(
      "import sys, olefile\n"
      "ole = olefile.OleFileIO(sys.argv[1])\n"
      "data = ole.openstream('Brisel').read()\n"
      "open(sys.argv[1] + '.stream', 'wb').write(data)\n"
      "print(len(data))\n",
      path);
  // print adds the newline. Comparing the length first gives a readable failure before the byte
  // comparison.
  EXPECT_EQ(std::to_string(expected.size()) + "\n", out);
  EXPECT_EQ(expected, FileBytes(path + ".stream"));
  CStorage storage(path.c_str());
  ASSERT_NE(nullptr, storage.GetStorage());
  DocFixture opened;
  ASSERT_TRUE(opened.doc.OnOpenDocument(&storage, "Brisel"));  // the list did not know the stream
  EXPECT_FALSE(opened.doc.IsModified());
  EXPECT_TRUE(EngineIdentical(f.D(), opened.D()));
}

// A missing stream is no error: the new empty drawing is stored in it.
TEST(CompoundFile, MissingStreamGetsANewEmptyDrawing) {
  const std::string path = tvtest::Folder("cfb") + "/project.tvr";
  CStorage storage(path.c_str());
  ASSERT_NE(nullptr, storage.CreateStorage());
  DocFixture f;
  ASSERT_TRUE(f.doc.OnOpenDocument(&storage, "Brisel"));
  ASSERT_NE(nullptr, f.D());
  // Control 28 answers 1 for a drawing without objects.
  EXPECT_EQ(1, SK_GetControl(f.D(), 28, nullptr));
  CStream* stream = storage.GetStreamList()->FindStream("Brisel");
  ASSERT_NE(nullptr, stream);
  // The header alone takes 2640 bytes, so a larger stream shows that a drawing part was really
  // written.
  EXPECT_GT(stream->GetSize(), 2640u);
  DocFixture again;
  EXPECT_TRUE(again.doc.LoadCompoundFile(&storage, "Brisel"));
}

// A stream that is there but cannot be read fails the open and stays as it was.
TEST(CompoundFile, UnreadableStreamFailsAndStaysUntouched) {
  const std::string path = tvtest::Folder("cfb") + "/project.tvr";
  CStorage storage(path.c_str());
  ASSERT_NE(nullptr, storage.CreateStorage());
  CStream* stream = storage.GetStreamList()->AddStream("Brisel");
  ASSERT_NE(nullptr, stream->Create());
  const char garbage[] = "not a drawing at all";
  // The size includes the closing zero, 21 bytes in all. Read as a block size, the first four,
  // "not ", give 0x20746F6E instead of 2640.
  ASSERT_TRUE(stream->WriteBytes(garbage, sizeof garbage, 0));
  stream->Close();
  DocFixture f;
  EXPECT_FALSE(f.doc.OnOpenDocument(&storage, "Brisel"));
  // The fixture's own drawing is gone too, and no empty one takes its place as it does for a
  // missing stream.
  EXPECT_EQ(nullptr, f.D());
  DWORD size = 0;
  HGLOBAL bytes = stream->ReadBytes(size);
  ASSERT_NE(nullptr, bytes);
  EXPECT_EQ(sizeof garbage, size);
  EXPECT_EQ(0, std::memcmp(GlobalLock(bytes), garbage, sizeof garbage));
  GlobalUnlock(bytes);
  // The handle from ReadBytes belongs to the caller, who has to free it.
  GlobalFree(bytes);
  EXPECT_FALSE(f.doc.LoadCompoundFile(&storage, "Brisel"));
}

TEST(CompoundFile, SaveWithoutStorageFails) {
  DocFixture f;
  // Neither CreateStorage nor GetStorage is called, so the object has a path but no open storage.
  CStorage none((tvtest::Folder("cfb") + "/missing.tvr").c_str());
  EXPECT_FALSE(f.doc.SaveCompoundFile(&none, "Brisel"));
  EXPECT_FALSE(f.doc.SaveCompoundFile(nullptr, "Brisel"));
  // A new document starts out modified, and a failed save must not clear that.
  EXPECT_TRUE(f.doc.IsModified());
}

// A save that cannot make the drawing part leaves the part the stream held.
TEST(CompoundFile, AFailedSaveKeepsTheStoredPart) {
  const std::string path = tvtest::Folder("cfb") + "/project.tvr";
  CStorage storage(path.c_str());
  ASSERT_NE(nullptr, storage.CreateStorage());
  DocFixture f;
  BuildDrawing(f.doc, tvtest::Folder("pictures"));
  ASSERT_TRUE(f.doc.SaveCompoundFile(&storage, "Brisel"));
  CStream* stream = storage.GetStreamList()->FindStream("Brisel");
  ASSERT_NE(nullptr, stream);
  const DWORD before = stream->GetSize();
  DocFixture empty;
  empty.doc.DeleteContents();  // no drawing: nothing to store
  EXPECT_FALSE(empty.doc.SaveCompoundFile(&storage, "Brisel"));
  EXPECT_EQ(before, stream->GetSize());
  DocFixture opened;
  // An equal size does not prove equal content, so the part is loaded again and compared with the
  // first drawing.
  ASSERT_TRUE(opened.doc.LoadCompoundFile(&storage, "Brisel"));
  EXPECT_TRUE(EngineIdentical(f.D(), opened.D()));
}
