/*
 * Exercises a storage object and its streams on real compound files, checked through the objects,
 * from the raw bytes and by a Python reader. A storage opens or creates its file and holds it
 * exclusively; its stream list is filled by adding names or by parsing the file, and each listed
 * stream then opens, writes and closes on its own. Changes reach the file only with a commit, so
 * tests that inspect the file commit first or let the storage go out of scope. Calls report
 * success as 1 and failure as 0 or null.
 */
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

using namespace storagetest;
namespace fs = std::filesystem;

namespace {

// Gives the same number as Python's sum over the bytes. Reading them as unsigned char matters,
// since a signed char would make bytes above 127 count as negative.
std::string ByteSum(const std::string& bytes) {
  unsigned total = 0;
  for (unsigned char c : bytes) total += c;
  return std::to_string(total);
}

}  // namespace

TEST(Storage, OpensOnlyExistingCompoundFiles) {
  const std::string plain = PathOf("plain.stg");
  // 600 bytes that are no compound file: the path exists, so it is the content that has to be
  // refused.
  WriteFile(plain, std::string(600, 'x'));
  CStorage onPlain(plain.c_str());
  EXPECT_EQ(onPlain.GetStorage(), nullptr);
  CStorage onMissing(PathOf("missing.stg").c_str());
  EXPECT_EQ(onMissing.GetStorage(), nullptr);
  EXPECT_FALSE(fs::exists(PathOf("missing.stg")));
  // Without an open storage these calls must return 0 instead of reaching through a null pointer.
  EXPECT_EQ(onMissing.Commit(), 0);
  EXPECT_EQ(onMissing.Rollback(), 0);
  EXPECT_EQ(onMissing.ParseStreams(), 0);
  EXPECT_EQ(onMissing.Compress(), 0);

  CStorage made(PathOf("made.stg").c_str());
  IStorage* root = made.CreateStorage();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(made.CreateStorage(), nullptr);  // while open
  EXPECT_EQ(made.GetStorage(), root);
  CStorage second(PathOf("made.stg").c_str());
  EXPECT_EQ(second.GetStorage(), nullptr);  // held exclusively
}

TEST(Storage, TwoWritesAppendAndTheFileReadsBack) {
  const std::string path = PathOf("append.stg");
  {
    // The inner scope ends the exclusive hold on the file; without it the second storage could not
    // open the same path.
    CStorage storage(path.c_str());
    MakeFile(storage, {{"Alpha", "first "}});
    CStream* alpha = storage.GetStreamList()->FindStream("Alpha");
    // The last argument chooses plain (0) or zipped (1) writing. Plain bytes go behind the
    // existing ones: 6 + 6 = 12.
    ASSERT_EQ(alpha->WriteBytes("second", 6, 0), 1);
    EXPECT_EQ(alpha->GetSize(), 12u);
    EXPECT_EQ(ReadStream(*alpha), "first second");
    ASSERT_EQ(storage.Commit(), 1);
  }
  CStorage again(path.c_str());
  ASSERT_NE(again.GetStorage(), nullptr);
  EXPECT_TRUE(ListedNames(again).empty());  // opening does not fill the list
  ASSERT_EQ(again.ParseStreams(), 1);
  ASSERT_EQ(ListedNames(again), std::vector<std::string>{"Alpha"});
  EXPECT_EQ(ReadStream(*again.GetStreamList()->GetHead()), "first second");
}

TEST(Storage, OlefileReadsWhatTheStorageWrote) {
  const std::string path = PathOf("ole.stg");
  const std::string doc = Pattern(3000, 3);
  {
    CStorage storage(path.c_str());
    MakeFile(storage, {{"Small", Pattern(10, 1)}, {"Large", Pattern(9000, 2)}, {"Empty", ""}});
    CStream* zipped = storage.GetStreamList()->AddStream("Doc.ZIP");
    // Adding a stream only puts its name on the list; Create makes it in the file.
    ASSERT_NE(zipped->Create(), nullptr);
    ASSERT_EQ(zipped->WriteBytes(doc.data(), static_cast<UINT>(doc.size()), 1), 1);
    ASSERT_EQ(storage.Commit(), 1);
  }
  // The script prints name, length and byte sum for each stream in sorted order. A name ending in
  // .ZIP is unpacked first, from a single entry called "Stream", so 3000 is the length before
  // packing.
  const std::string out = RunPython(
      "import sys, olefile, zipfile, io\n"
      "ole = olefile.OleFileIO(sys.argv[1])\n"
      "for e in sorted(ole.listdir()):\n"
      "    data = ole.openstream(e).read()\n"
      "    if e[0].endswith('.ZIP'):\n"
      "        z = zipfile.ZipFile(io.BytesIO(data))\n"
      "        data = z.read('Stream')\n"
      "        print(e[0], z.namelist(), end=' ')\n"
      "    print('/'.join(e), len(data), sum(data))\n",
      path);
  EXPECT_EQ(out, "Doc.ZIP ['Stream'] Doc.ZIP 3000 " + ByteSum(doc) + "\nEmpty 0 0\nLarge 9000 " +
                     ByteSum(Pattern(9000, 2)) + "\nSmall 10 " + ByteSum(Pattern(10, 1)) + "\n");
}

TEST(Storage, ParseStreamsSkipsSubStoragesAndAppends) {
  CStorage storage(PathOf("tree.stg").c_str());
  MakeFile(storage, {{"One", "1"}, {"Two", "22"}});
  IStorage* sub = nullptr;
  // Made directly on the interface, past the stream list, so the file holds an element that is no
  // stream. The reference is released at once, as the test needs only the folder's existence.
  ASSERT_EQ(storage.GetStorage()->CreateStorage(L"Folder", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &sub), S_OK);
  sub->Release();
  // Purge empties the list and not the file, so parsing finds both streams again. A second parse
  // adds them once more, which gives four entries.
  storage.GetStreamList()->Purge();
  ASSERT_EQ(storage.ParseStreams(), 1);
  ASSERT_EQ(storage.ParseStreams(), 1);  // not cleared first
  EXPECT_EQ(ListedNames(storage), (std::vector<std::string>{"One", "Two", "One", "Two"}));
}

TEST(Storage, DestroyingWithoutCommitLeavesTheFileAsItWas) {
  const std::string path = PathOf("nocommit.stg");
  {
    CStorage storage(path.c_str());
    MakeFile(storage, {{"Kept", "committed"}});
  }
  // The raw bytes are kept, because even a change that no stream shows would count as writing to
  // the file.
  const std::string before = ReadFile(path);
  {
    CStorage storage(path.c_str());
    ASSERT_NE(storage.GetStorage(), nullptr);
    storage.ParseStreams();
    CStream* kept = storage.GetStreamList()->FindStream("Kept");
    // Two kinds of pending change are left behind: bytes appended to a committed stream, and a new
    // stream that is still open when the storage goes.
    ASSERT_EQ(kept->WriteBytes(" and more", 9, 0), 1);
    CStream* added = storage.GetStreamList()->AddStream("Added");
    ASSERT_NE(added->Create(), nullptr);  // left open: the destructor closes it
  }
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(StreamsInFile(path), std::vector<std::string>{"Kept"});
}

TEST(Storage, RollbackDropsWhatWasNotCommitted) {
  CStorage storage(PathOf("rollback.stg").c_str());
  MakeFile(storage, {{"Kept", "old"}});
  CStream* kept = storage.GetStreamList()->FindStream("Kept");
  ASSERT_EQ(kept->WriteBytes("new", 3, 0), 1);
  ASSERT_EQ(storage.Rollback(), 1);
  // The stream object obtained before the rollback is still usable and reads the committed bytes,
  // not "oldnew".
  EXPECT_EQ(ReadStream(*kept), "old");
}

TEST(Storage, CommitReportsAFailedCommit) {
  const std::string folder = tvtest::Folder("gone");
  CStorage storage((folder + "/lost.stg").c_str());
  MakeFile(storage, {{"Data", "x"}});
  // A pending change, so that the commit has something to write when the folder is gone.
  ASSERT_EQ(storage.GetStreamList()->FindStream("Data")->WriteBytes("y", 1, 0), 1);
  fs::remove_all(folder);  // nowhere to write the new file
  EXPECT_EQ(storage.Commit(), 0);
  EXPECT_EQ(storage.Compress(), 0);
}

TEST(Storage, SaveStreamAsFileWritesExactlyTheStreamsBytes) {
  CStorage storage(PathOf("sizes.stg").c_str());
  // Sizes on both sides of 4096 and at its double, where a copy made in blocks could lose or
  // repeat a byte, and 0 for a file that must still be created.
  const std::vector<std::size_t> sizes = {0, 1, 4095, 4096, 4097, 8192, 10000};
  std::vector<std::pair<std::string, std::string>> streams;
  for (std::size_t size : sizes) streams.emplace_back("S" + std::to_string(size), Pattern(size, 5));
  MakeFile(storage, streams);
  for (const auto& [name, bytes] : streams) {
    const std::string file = PathOf(name + ".bin");
    ASSERT_EQ(storage.SaveStreamAsFile(name.c_str(), file.c_str()), 1) << name;
    EXPECT_EQ(Digest(ReadFile(file)), Digest(bytes)) << name;
  }
  // The name is looked up before the target is opened, so a wrong name leaves no empty file
  // behind.
  EXPECT_EQ(storage.SaveStreamAsFile("Unlisted", PathOf("u.bin").c_str()), 0);
  EXPECT_FALSE(fs::exists(PathOf("u.bin")));
  // The target's folder does not exist. The stream must be closed on this way out too, or the read
  // that follows could not open it.
  EXPECT_EQ(storage.SaveStreamAsFile("S1", (tvtest::Root() + "/none/x.bin").c_str()), 0);
  EXPECT_EQ(ReadStream(*storage.GetStreamList()->FindStream("S1")), Pattern(1, 5));  // closed again, reopens
}

TEST(Storage, AddStreamFromFileFillsNewAndListedStreams) {
  CStorage storage(PathOf("add.stg").c_str());
  MakeFile(storage, {{"Old", Pattern(500, 1)}});
  const std::string source = PathOf("source.bin");
  // "Old" goes from 500 bytes to 0, 4096 and 5000. The size equals the source each time, so the
  // content is replaced and not appended.
  for (const std::size_t size : {std::size_t{0}, std::size_t{4096}, std::size_t{5000}}) {
    WriteFile(source, Pattern(size, 9));
    // The last argument 0 keeps the source, which the second call still has to read; with 1 that
    // call deletes it.
    ASSERT_EQ(storage.AddStreamFromFile(source.c_str(), "Old", 0), 1) << size;
    EXPECT_EQ(storage.GetStreamList()->FindStream("Old")->GetSize(), size);
    ASSERT_EQ(storage.AddStreamFromFile(source.c_str(), ("New" + std::to_string(size)).c_str(), 1), 1);
    EXPECT_FALSE(fs::exists(source)) << size;  // deleted when asked
  }
  // The list keeps the order of adding, while the names read from the file come with "Old" last.
  EXPECT_EQ(ListedNames(storage), (std::vector<std::string>{"Old", "New0", "New4096", "New5000"}));
  EXPECT_EQ(Digest(ReadStream(*storage.GetStreamList()->FindStream("New5000"))), Digest(Pattern(5000, 9)));
  ASSERT_EQ(storage.Commit(), 1);
  EXPECT_EQ(StreamsInFile(PathOf("add.stg")), (std::vector<std::string>{"New0", "New4096", "New5000", "Old"}));
}

// A source that cannot be read changes nothing: not the listed stream, not
// the list, not the file.
TEST(Storage, AddStreamFromAMissingFileLeavesTheStreamUntouched) {
  CStorage storage(PathOf("keep.stg").c_str());
  MakeFile(storage, {{"Kept", Pattern(700, 4)}});
  const std::string missing = PathOf("missing.bin");
  // The source has to be opened before the stream is emptied; the other way round the 700 bytes
  // would be lost here.
  EXPECT_EQ(storage.AddStreamFromFile(missing.c_str(), "Kept", 1), 0);
  EXPECT_EQ(storage.AddStreamFromFile(missing.c_str(), "Fresh", 1), 0);
  EXPECT_EQ(ListedNames(storage), std::vector<std::string>{"Kept"});
  EXPECT_EQ(Digest(ReadStream(*storage.GetStreamList()->FindStream("Kept"))), Digest(Pattern(700, 4)));
  ASSERT_EQ(storage.Commit(), 1);
  EXPECT_EQ(StreamsInFile(PathOf("keep.stg")), std::vector<std::string>{"Kept"});
}

TEST(Storage, CopyStreamNeedsAListedSourceAndAnUnlistedTarget) {
  CStorage storage(PathOf("copy.stg").c_str());
  MakeFile(storage, {{"From", Pattern(6000, 2)}, {"Other", "o"}});
  CStream* from = storage.GetStreamList()->FindStream("From");
  ASSERT_NE(from->Open(), nullptr);
  // A copy that started at the current position would hold only 5900 of the 6000 bytes.
  from->Open()->Seek(100, CFile::begin);  // copied whole from any position
  ASSERT_EQ(storage.CopyStream("From", "To"), 1);
  EXPECT_EQ(Digest(ReadStream(*storage.GetStreamList()->FindStream("To"))), Digest(Pattern(6000, 2)));
  EXPECT_EQ(storage.CopyStream("From", "Other"), 0);
  EXPECT_EQ(storage.CopyStream("Nowhere", "Else"), 0);
  // The name has 34 characters, and compound files allow 31. The failed copy must not stay on the
  // list either, as the names below show.
  EXPECT_EQ(storage.CopyStream("From", "A name far too long for any stream"), 0);
  EXPECT_EQ(ListedNames(storage), (std::vector<std::string>{"From", "Other", "To"}));
  EXPECT_EQ(ReadStream(*storage.GetStreamList()->FindStream("Other")), "o");
}

TEST(Storage, RemoveAndRenameWorkOnFileAndList) {
  const std::string path = PathOf("names.stg");
  CStorage storage(path.c_str());
  MakeFile(storage, {{"A", "a"}, {"B", "b"}, {"C", "c"}});
  EXPECT_EQ(storage.RemoveStream("B"), 1);
  EXPECT_EQ(storage.RemoveStream("B"), 0);
  CStream* a = storage.GetStreamList()->FindStream("A");
  // Opened on purpose, so that the rename meets a stream in use.
  ASSERT_NE(a->Open(), nullptr);
  EXPECT_EQ(a->Rename("Renamed"), 1);  // closes first
  EXPECT_STREQ(a->GetName(), "Renamed");
  EXPECT_EQ(a->Rename("C"), 0);  // taken
  // A slash is not allowed in the names of a compound file. After either refusal the object keeps
  // its old name and still finds its stream.
  EXPECT_EQ(a->Rename("Bad/Name"), 0);
  EXPECT_STREQ(a->GetName(), "Renamed");
  EXPECT_EQ(ReadStream(*a), "a");
  ASSERT_EQ(storage.Commit(), 1);
  EXPECT_EQ(StreamsInFile(path), (std::vector<std::string>{"C", "Renamed"}));
}

TEST(Storage, EmptyTruncatesAnOpenStreamAndWritingStartsAtZero) {
  CStorage storage(PathOf("empty.stg").c_str());
  MakeFile(storage, {{"Doc", Pattern(300, 1)}});
  CStream* doc = storage.GetStreamList()->FindStream("Doc");
  COleStreamFile* file = doc->Open();
  ASSERT_NE(file, nullptr);
  // The position stands at 300 when the stream is emptied. If it stayed there, the next write
  // would leave a gap and end at 303 instead of 3.
  file->SeekToEnd();
  ASSERT_EQ(doc->Empty(), 1);
  EXPECT_EQ(doc->Open(), file);  // stays open
  file->Write("new", 3);
  doc->Close();
  EXPECT_EQ(doc->GetSize(), 3u);
  EXPECT_EQ(ReadStream(*doc), "new");
  // Never created in the file and not on the list: emptying fails, and the size reads as 0.
  CStream unmade(&storage, "Unmade");
  EXPECT_EQ(unmade.Empty(), 0);
  EXPECT_EQ(unmade.GetSize(), 0u);
}

TEST(Storage, StreamObjectsOpenOnceAndCopiesStartClosed) {
  CStorage storage(PathOf("objects.stg").c_str());
  MakeFile(storage, {{"S", "bytes"}});
  CStream* s = storage.GetStreamList()->FindStream("S");
  COleStreamFile* file = s->Open();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(s->Open(), file);
  EXPECT_EQ(s->Create(), nullptr);  // already open
  // The copy takes over name and storage but not the open file. It can open the stream only after
  // the original has closed it.
  CStream copy(*s);
  EXPECT_STREQ(copy.GetName(), "S");
  EXPECT_EQ(copy.Open(), nullptr);  // the stream is held by the original
  s->Close();
  EXPECT_NE(copy.Open(), nullptr);
  CStream assigned(&storage, "Other");
  // Assignment replaces the name "Other" by "S". The comparison of names is case-sensitive.
  assigned = copy;
  EXPECT_EQ(assigned.Is("S"), 1);
  EXPECT_EQ(assigned.Is("s"), 0);
  // Starts at 7, so that the 0 checked below must have been written by the call.
  DWORD size = 7;
  CStream empty(&storage, "Nothing");
  ASSERT_NE(empty.Create(), nullptr);
  empty.Close();
  EXPECT_EQ(empty.ReadBytes(size), nullptr);  // 0 bytes cannot be locked
  EXPECT_EQ(size, 0u);
}

TEST(StreamList, FindsAndRemovesTheFirstOfAName) {
  // The file is never created: adding, finding and removing names here needs no open storage.
  CStorage storage(PathOf("list.stg").c_str());
  CStreamList& list = *storage.GetStreamList();
  CStream* first = list.AddStream("Same");
  list.AddStream("Other");
  CStream* second = list.AddStream("Same");
  EXPECT_EQ(list.FindStream("Same"), first);
  EXPECT_EQ(list.FindStream("same"), nullptr);
  // Removes one entry only. The second "Same" moves up as the first match, and 3 - 1 = 2 entries
  // remain.
  EXPECT_EQ(list.RemoveStream("Same"), 1);
  EXPECT_EQ(list.FindStream("Same"), second);
  EXPECT_EQ(list.RemoveStream("Missing"), 0);
  EXPECT_EQ(list.GetCount(), 2);
  list.Purge();
  EXPECT_TRUE(list.IsEmpty());
}

TEST(Storage, CompressKeepsEveryStreamAndLeavesNoTemporaryFile) {
  const std::string folder = tvtest::Folder("compress");
  const std::string path = folder + "/lib.stg";
  CStorage storage(path.c_str());
  // "Gone" is larger than the size limit checked at the end, so a file still holding its 30000
  // bytes could not pass.
  MakeFile(storage, {{"Big", Pattern(20000, 1)}, {"Small", "s"}, {"Gone", Pattern(30000, 2)}});
  ASSERT_EQ(storage.RemoveStream("Gone"), 1);
  CStream* small = storage.GetStreamList()->FindStream("Small");
  ASSERT_EQ(small->WriteBytes("+", 1, 0), 1);  // committed by Compress
  ASSERT_NE(small->Open(), nullptr);           // closed by Compress
  // A file of the user's that happens to have a likely temporary name must survive, both its
  // presence and its content.
  WriteFile(folder + "/storage.tmp", "not ours");  // the old fixed name stays untouched
  ASSERT_EQ(storage.Compress(), 1);
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"lib.stg", "storage.tmp"}));
  EXPECT_EQ(ReadFile(folder + "/storage.tmp"), "not ours");
  EXPECT_EQ(Digest(ReadStream(*storage.GetStreamList()->FindStream("Big"))), Digest(Pattern(20000, 1)));
  // The stream object was obtained before the storage was closed and reopened, and it must work on
  // the new one without another lookup.
  EXPECT_EQ(ReadStream(*small), "s+");
  ASSERT_EQ(small->WriteBytes("!", 1, 0), 1);  // the reopened storage takes changes
  ASSERT_EQ(storage.Commit(), 1);
  EXPECT_EQ(StreamsInFile(path), (std::vector<std::string>{"Big", "Small"}));
  // 20000 bytes of "Big" plus the overhead of the format fit below this; the 30000 removed bytes
  // do not.
  EXPECT_LT(fs::file_size(path), 25000u);
}

TEST(Storage, CompressOfAPathWithoutFolderWorksInTheCurrentFolder) {
  const std::string folder = tvtest::Folder("here");
  // The change holds for the whole process, so relative paths resolve here in later tests too.
  ASSERT_EQ(chdir(folder.c_str()), 0);
  {
    // Without a slash there is no folder to take from the path, so the temporary file must go to
    // the current folder and the result must land there as well.
    CStorage storage("bare.stg");
    MakeFile(storage, {{"Only", "kept"}});
    ASSERT_EQ(storage.Compress(), 1);
    EXPECT_EQ(ReadStream(*storage.GetStreamList()->FindStream("Only")), "kept");
  }
  // Checked after the storage is gone: only the file itself may remain, with no temporary one
  // beside it.
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"bare.stg"});
  EXPECT_EQ(StreamsInFile(folder + "/bare.stg"), std::vector<std::string>{"Only"});
}
