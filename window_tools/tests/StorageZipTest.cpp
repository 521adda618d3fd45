/*
 * Checks zipped streams of a compound file in both directions: bytes go in through WriteBytes,
 * ZipStream or AddStreamFromFile and come back through ReadBytes. What is stored is also copied
 * out raw, so that unzip and Python's zipfile judge it independently of the code under test. Two
 * things decide the outcome: the zip argument says whether writing packs the bytes, and the
 * stream's name says whether reading unpacks them. Several tests end by looking for leftover
 * temporary files in the folder that TMPDIR names, a setting shared by the whole process, so a
 * test that changes it has to put it back.
 */
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include "testsupport/CommandOutput.h"

using namespace storagetest;
namespace fs = std::filesystem;

namespace {

// The "DZP" files left in the temporary folder.
std::vector<std::string> ZipTempFiles() {
  // TMPDIR has to be set here, because a null result from getenv cannot be turned into a
  // std::string.
  std::vector<std::string> left;
  for (const std::string& name : FilesIn(std::getenv("TMPDIR")))
    if (name.rfind("DZP", 0) == 0) left.push_back(name);
  return left;
}

// The stream is created and closed again, so it exists in the storage but is not open when a test
// writes to it. The returned pointer is the list's own entry, so callers do not delete it.
CStream* MadeStream(CStorage& storage, const char* name) {
  CStream* stream = storage.GetStreamList()->AddStream(name);
  EXPECT_NE(stream->Create(), nullptr) << name;
  stream->Close();
  return stream;
}

// Passes on the result of WriteBytes, where 1 means the bytes were stored. That alone does not
// prove they were zipped, since plain writing after a failed zip gives 1 too.
int Write(CStream& stream, const std::string& bytes, int zip) {
  return stream.WriteBytes(bytes.data(), static_cast<UINT>(bytes.size()), zip);
}

// The stream's raw content, as a file that outside tools can read.
std::string SavedAs(CStorage& storage, const char* stream, const std::string& file) {
  // EXPECT and not ASSERT, because the ASSERT macros of GoogleTest return without a value and so
  // work only in void functions.
  EXPECT_EQ(storage.SaveStreamAsFile(stream, file.c_str()), 1) << stream;
  return file;
}

// A zip archive with one 1024-byte item "Stream" whose headers declare
// another uncompressed size.
std::string ArchiveDeclaring(std::uint32_t declared) {
  // The declared size is part of the file name, so the archives of one test do not overwrite each
  // other.
  const std::string archive = PathOf("declares" + std::to_string(declared) + ".zip");
  // A zip file holds the uncompressed size twice: 22 bytes into the local header at the start of
  // the file, and 24 bytes into the central directory entry that begins with PK 1 2. Both are
  // patched so that they agree with each other and only the data contradicts them. Path and size
  // travel as one argument split at the comma, so the path must not contain one.
  const std::string out = RunPython(
      "import zipfile, sys, struct\n"
      "path, declared = sys.argv[1].split(',')\n"
      "z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)\n"
      "z.writestr('Stream', bytes(range(256)) * 4)\n"
      "z.close()\n"
      "b = bytearray(open(path, 'rb').read())\n"
      "struct.pack_into('<I', b, 22, int(declared))\n"
      "c = b.find(b'PK\\x01\\x02')\n"
      "struct.pack_into('<I', b, c + 24, int(declared))\n"
      "open(path, 'wb').write(b)\n",
      archive + "," + std::to_string(declared));
  // The script prints nothing when it succeeds, so any output counts as a failure.
  EXPECT_EQ(out, "");
  return archive;
}

}  // namespace

TEST(StorageZip, OnlyAnUpperCaseZipMarkMakesAZippedName) {
  const struct {
    const char* name;
    int zipped;
  } cases[] = {{"Part.ZIP", 1}, {"Part.zip", 0}, {"x.Zip", 0}, {"A.ZIPPED", 1},
               {".ZIP", 1},     {"ZIP", 0},      {"Part", 0}};
  // The streams belong to no storage, so the name alone decides. The mark counts anywhere in the
  // name, as "A.ZIPPED" shows, but it needs its dot: "ZIP" alone is not zipped.
  for (const auto& c : cases) EXPECT_EQ(CStream(nullptr, c.name).IsZipped(), c.zipped) << c.name;
}

TEST(StorageZip, ZippedNameReadsBackWhatWasWritten) {
  CStorage storage(PathOf("part.stg").c_str());
  ASSERT_NE(storage.CreateStorage(), nullptr);
  CStream* part = MadeStream(storage, "Part.ZIP");
  const std::string bytes = Pattern(50000, 3);
  ASSERT_EQ(Write(*part, bytes, 1), 1);
  EXPECT_EQ(Digest(ReadStream(*part)), Digest(bytes));
  // GetSize tells the stored size, not the 50000 bytes that reading gives back. The bound shows
  // that the content was really compressed and not just wrapped in an archive.
  EXPECT_LT(part->GetSize(), 20000u);

  const std::string archive = SavedAs(storage, "Part.ZIP", PathOf("part.zip"));
  const std::string listing = tvtest::CommandOutput("unzip -l '" + archive + "'");
  EXPECT_NE(listing.find("50000"), std::string::npos) << listing;
  EXPECT_NE(listing.find(" Stream\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("1 file"), std::string::npos) << listing;
  EXPECT_EQ(Digest(tvtest::CommandOutput("unzip -p '" + archive + "' Stream")), Digest(bytes));

  // Zipping replaces the content: a second block is not appended.
  ASSERT_EQ(Write(*part, "second", 1), 1);
  EXPECT_EQ(ReadStream(*part), "second");
  EXPECT_TRUE(ZipTempFiles().empty());
}

TEST(StorageZip, PlainNameHoldsTheArchiveItself) {
  CStorage storage(PathOf("plain.stg").c_str());
  ASSERT_NE(storage.CreateStorage(), nullptr);
  CStream* part = MadeStream(storage, "Part");
  const std::string bytes = Pattern(7000, 4);
  ASSERT_EQ(Write(*part, bytes, 1), 1);
  // The name lacks ".ZIP", so reading does not unpack: what comes back is the archive that the zip
  // argument produced, beginning with the signature of a local file header.
  const std::string archive = ReadStream(*part);
  ASSERT_GT(archive.size(), 4u);
  EXPECT_EQ(archive.substr(0, 4), std::string("PK\x03\x04", 4));
  WriteFile(PathOf("raw.zip"), archive);
  EXPECT_EQ(tvtest::CommandOutput("unzip -Z1 '" + PathOf("raw.zip") + "'"), "Stream\n");
  EXPECT_EQ(Digest(tvtest::CommandOutput("unzip -p '" + PathOf("raw.zip") + "' Stream")), Digest(bytes));
}

TEST(StorageZip, ZipStreamTurnsDocIntoDocZip) {
  const std::string path = PathOf("doc.stg");
  CStorage storage(path.c_str());
  MakeFile(storage, {{"Before", "b"}, {"Doc", Pattern(9000, 6)}});
  CStream* doc = storage.GetStreamList()->FindStream("Doc");
  ASSERT_EQ(doc->ZipStream(), 1);  // doc is gone now
  EXPECT_EQ(ListedNames(storage), (std::vector<std::string>{"Before", "Doc.ZIP"}));
  // The old pointer died with the plain entry, so the zipped stream has to be looked up under its
  // new name.
  CStream* zipped = storage.GetStreamList()->FindStream("Doc.ZIP");
  EXPECT_EQ(Digest(ReadStream(*zipped)), Digest(Pattern(9000, 6)));
  ASSERT_EQ(storage.Commit(), 1);
  EXPECT_EQ(StreamsInFile(path), (std::vector<std::string>{"Before", "Doc.ZIP"}));

  const DWORD size = zipped->GetSize();
  EXPECT_EQ(zipped->ZipStream(), 1);  // zipped already: nothing changes
  EXPECT_EQ(zipped->GetSize(), size);
  EXPECT_EQ(ListedNames(storage), (std::vector<std::string>{"Before", "Doc.ZIP"}));
  EXPECT_TRUE(ZipTempFiles().empty());
}

TEST(StorageZip, ZipStreamThatCannotFinishLeavesThePlainStream) {
  CStorage storage(PathOf("stay.stg").c_str());
  // 28 characters plus the 4 of ".ZIP" make 32, one more than a stream name may have.
  const std::string longName(28, 'N');  // with ".ZIP" past the 31 characters of a name
  MakeFile(storage, {{"Empty", ""}, {longName, "data"}});
  CStream* empty = storage.GetStreamList()->FindStream("Empty");
  EXPECT_EQ(empty->ZipStream(), 0);  // nothing to read
  CStream* named = storage.GetStreamList()->FindStream(longName.c_str());
  EXPECT_EQ(named->ZipStream(), 0);
  EXPECT_EQ(ReadStream(*named), "data");
  EXPECT_EQ(ListedNames(storage), (std::vector<std::string>{"Empty", longName}));
  EXPECT_TRUE(ZipTempFiles().empty());
}

// Without a temporary file nothing can be zipped: the bytes are then written
// plainly, so a caller that does not look at the result keeps its data;
// turning a plain stream into a zipped one fails and leaves it as it was.
TEST(StorageZip, WriteBytesWritesPlainlyWhenZippingFails) {
  CStorage storage(PathOf("nozip.stg").c_str());
  MakeFile(storage, {{"Part.ZIP", ""}, {"Doc", "plain"}, {"Kept", "kept"}});
  // Copied into a string before the change, because setenv may invalidate the pointer that getenv
  // returned.
  const std::string tmp = std::getenv("TMPDIR");
  setenv("TMPDIR", (tvtest::Root() + "/no/such/folder").c_str(), 1);
  CStream* part = storage.GetStreamList()->FindStream("Part.ZIP");
  EXPECT_EQ(Write(*part, "new bytes", 1), 1);
  CStream* kept = storage.GetStreamList()->FindStream("Kept");
  EXPECT_EQ(Write(*kept, " and more", 1), 1) << "plain writing appends";
  CStream* doc = storage.GetStreamList()->FindStream("Doc");
  EXPECT_EQ(doc->ZipStream(), 0);
  // Only EXPECT checks stand between the two setenv calls, so a failed check cannot return early
  // and leave later tests with the broken folder.
  setenv("TMPDIR", tmp.c_str(), 1);
  // Read through a saved file: ReadStream would try to unzip this content because of the stream's
  // name, and the plain bytes are no archive.
  EXPECT_EQ(ReadFile(SavedAs(storage, "Part.ZIP", PathOf("after.bin"))), "new bytes");
  EXPECT_EQ(ReadStream(*kept), "kept and more");
  EXPECT_EQ(ReadStream(*doc), "plain");
  EXPECT_EQ(ListedNames(storage), (std::vector<std::string>{"Part.ZIP", "Doc", "Kept"}));
}

TEST(StorageZip, ReadingRefusesBadArchivesAndLeavesNoTemporaryFile) {
  CStorage storage(PathOf("bad.stg").c_str());
  MakeFile(storage, {{"Garbage.ZIP", "PK but no archive"}, {"Empty.ZIP", ""}, {"Plain", "p"}});
  const struct {
    const char* stream;
    std::string archive;  // put into the stream first when not empty
  } cases[] = {
      {"Garbage.ZIP", ""},
      {"Empty.ZIP", ""},
      {"Huge.ZIP", ArchiveDeclaring(CStream::kMaxUnzippedSize + 1)},  // above the cap
      {"Short.ZIP", ArchiveDeclaring(2000)},                          // data end early
      {"Cut.ZIP", ArchiveDeclaring(100)},                             // data beyond the size
  };
  for (const auto& c : cases) {
    // The first two streams already have their content from MakeFile; the others are added here
    // from the patched archives.
    if (!c.archive.empty()) {
      ASSERT_EQ(storage.AddStreamFromFile(c.archive.c_str(), c.stream, 0), 1);
    }
    CStream* stream = storage.GetStreamList()->FindStream(c.stream);
    // Starts at a value other than 0, so the check below proves that a refused read sets the size
    // itself.
    DWORD size = 99;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(stream->ReadBytes(size), nullptr) << c.stream;
    EXPECT_EQ(size, 0u) << c.stream;
    // The time limit matters for the oversized case: the refusal must not cost the work of
    // unpacking up to the declared size.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.stream;
  }
  DWORD size = 99;
  // Unzip is called directly, since ReadBytes would return the content of a plainly named stream
  // as it is.
  EXPECT_EQ(storage.GetStreamList()->FindStream("Plain")->Unzip(size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_TRUE(ZipTempFiles().empty());
}

TEST(StorageZip, ArchivesOfOtherToolsReadBackWithinTheCap) {
  CStorage storage(PathOf("other.stg").c_str());
  ASSERT_NE(storage.CreateStorage(), nullptr);
  const std::string archive = PathOf("other.zip");
  RunPython(
      "import zipfile, sys\n"
      "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
      "z.writestr('AnyName', b'abc' * 1000)\n"
      "z.writestr('Second', b'ignored')\n"
      "z.close()\n",
      archive);
  // With 1 as the last argument the source file is gone after it was added, which the next line
  // checks.
  ASSERT_EQ(storage.AddStreamFromFile(archive.c_str(), "Other.ZIP", 1), 1);
  EXPECT_FALSE(fs::exists(archive));
  std::string expected;
  for (int i = 0; i < 1000; ++i) expected += "abc";
  EXPECT_EQ(ReadStream(*storage.GetStreamList()->FindStream("Other.ZIP")), expected);  // the first item
}
