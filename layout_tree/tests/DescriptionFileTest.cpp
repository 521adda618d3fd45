// The layout description file: files of versions 2 to 7 built field by
// field, their reading, byte-exact writing, saving and damaged files.
#include "ArbolinTestSupport.h"

#include "arbolin/ArbolinNodeText.h"
#include "arbolin/ArbolinSymbolDescriptionExtension.h"

#include "framework/MemFile.h"
#include "testsupport/SecondProcess.h"
#include "win32/ByteIO.h"
#include "win32/PathMap.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace arbolintest;

namespace {

// An extension record of the test, stored by class.
class CTestExtension : public CArbolinSymbolDescriptionExtension {
  DECLARE_SERIAL(CTestExtension)

 public:
  // The archive creates the object through its runtime class, which needs a constructor without
  // arguments, and fills it in Serialize afterwards.
  CTestExtension() = default;
  explicit CTestExtension(long v) : value(v) {}
  // The value travels as 32 bits whatever the width of long, so both branches must keep using the
  // same type.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << std::int32_t(value);
    else {
      std::int32_t v = 0;
      ar >> v;
      value = v;
    }
  }
  long value = 0;
};
// Registers the class under its name, by which the archive finds it when reading an object.
IMPLEMENT_SERIAL(CTestExtension, CArbolinSymbolDescriptionExtension, 1)

// A class the archive knows that is no extension: never to be made from a file.
class CForeignRecord : public CObject {
  DECLARE_SERIAL(CForeignRecord)

 public:
  // Counts objects made by this constructor, the one a runtime class uses, so a test can tell
  // whether reading a file created one.
  CForeignRecord() { ++made; }
  void Serialize(CArchive&) override {}
  static int made;
};
int CForeignRecord::made = 0;
IMPLEMENT_SERIAL(CForeignRecord, CObject, 1)

using Bytes = std::vector<std::uint8_t>;

// The length word includes the NUL: "ab" is written as 3, then a, b and 0.
void String(tv::ByteWriter& w, const std::string& s) {
  w.U32(std::uint32_t(s.size() + 1));
  w.Bytes(s.data(), s.size());
  w.U8(0);
}

struct Record {
  std::string symbol, function = "F", reference = "R";
  int x = 0, y = 0;
  bool calculated = false, notCalculated = false, notDisplayed = false;
};

// The three lengths come first, then the three texts in a row. The symbol's length includes the
// "@B@" mark and the NUL, so "C100" is written as 8; "F" is written as 2. The flags take a whole
// word each.
void SymbolRecord(tv::ByteWriter& w, const Record& r) {
  w.U32(std::uint32_t(3 + r.symbol.size() + 1));
  w.U32(std::uint32_t(r.function.size() + 1));
  w.U32(std::uint32_t(r.reference.size() + 1));
  w.Bytes("@B@", 3);
  for (const std::string* s : {&r.symbol, &r.function, &r.reference}) {
    w.Bytes(s->data(), s->size());
    w.U8(0);
  }
  w.I32(r.x), w.I32(r.y);
  w.U32(r.calculated), w.U32(r.notCalculated), w.U32(r.notDisplayed);
}

// A symbol record with empty function and reference, each of length 1 for the NUL, and both
// calculation flags set, followed by the two sheet texts. They are the same texts that NewTree
// uses.
void BackgroundRecord(tv::ByteWriter& w, const std::string& sheet) {
  Record r{sheet, "", ""};
  r.calculated = r.notCalculated = true;
  SymbolRecord(w, r);
  const std::string label = "Tavle 1", location = "Anlegg";
  w.U32(std::uint32_t(label.size() + 1)), w.U32(std::uint32_t(location.size() + 1));
  w.Bytes(label.c_str(), label.size() + 1), w.Bytes(location.c_str(), location.size() + 1);
}

// Filled by position in the tests: {2, "DYN", 0, 270, 300} is depth 2, y position 0, rotation 270
// and length 300.
struct Frame {
  std::uint32_t depth;
  std::string symbol;  // empty: a root frame
  int yPosition = 0;
  std::int32_t rotation = 0;
  std::uint32_t length = 0;  // non-zero: a dynamic frame
  // Left alone, the kind becomes 1 for a frame with a length and 0 otherwise; a test sets it to
  // write another kind.
  std::uint32_t kind = 0xFFFFFFFF;  // as written; default from the frame
};

// The words of a vignette after its symbol record: rotations, position, rules.
void VignetteWords(tv::ByteWriter& w, const Frame& f) {
  // Eleven words in file order, with the rotation first and the y position fourth. The constants
  // must agree with what Save writes, because one test compares the bytes.
  for (std::int32_t word : {f.rotation, 0, 0, f.yPosition, 0, 0, 0, 0, 2, 2, 0}) w.I32(word);
}

struct FileSpec {
  std::uint32_t version = 7;
  std::string logo = "logo.bmp", second = "Andre tekst";
  std::string library;  // the stored library name
  std::uint32_t localFlag = 0;
  std::uint32_t logoLength = 0;  // non-zero: a damaged logo length
  // One sheet at depth 0, the smallest file with a background.
  std::vector<Frame> frames{{0, "PgVisuH"}};
  bool withTexts = true;
};

// The file of the spec, as the writer lays it out; `block` is where the
// symbol block (here the empty legacy form) starts.
Bytes BuildFile(const FileSpec& spec, std::size_t* block = nullptr) {
  // Fields are added by version: 2 and 3 go straight from the version word to the symbol block, 4
  // adds a word and the logo, 5 two words and the library name, 6 the local flag and 7 the second
  // text. The second text stands before the version 5 fields, not at the end.
  Bytes out;
  tv::ByteWriter w(out);
  w.U32(spec.version);
  if (spec.version >= 4) {
    w.U32(0);
    // The damaged length is written without any text after it, so the file is of use only when the
    // reader refuses at the length itself.
    if (spec.logoLength)
      w.U32(spec.logoLength);
    else
      String(w, spec.logo);
    if (spec.version >= 7) String(w, spec.second);
  }
  if (spec.version >= 5) {
    w.U32(0), w.U32(0);
    String(w, spec.library);
    if (spec.version >= 6) w.U32(spec.localFlag);
  }
  if (block) *block = w.position();
  // The older form of the symbol block with a count of 0, thus 4 bytes. The byte comparison relies
  // on that size.
  w.U32(0);  // no symbols stored
  w.U32(0);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  for (std::int32_t word : {2147483647, -2147483647 - 1, -2147483647 - 1, 2147483647}) w.I32(word);
  w.U32(std::uint32_t(spec.frames.size()));
  for (const Frame& f : spec.frames) {
    w.U32(f.depth);
    const std::uint32_t kind = f.kind != 0xFFFFFFFF ? f.kind : f.length ? 1 : 0;
    w.U32(kind);
    // A frame without a symbol consists of its depth and kind, and it gets no extension word at
    // the end either.
    if (f.symbol.empty()) continue;
    // True when the name begins with "Pg": searching backwards from position 0 can match there
    // alone.
    if (f.symbol.rfind("Pg", 0) == 0) {
      BackgroundRecord(w, f.symbol);
      continue;
    }
    SymbolRecord(w, Record{f.symbol});
    VignetteWords(w, f);
    if (f.length) w.U32(f.length);
  }
  if (spec.version >= 4 && spec.withTexts) w.U32(0);
  // The extension words follow after all frames and the texts, one for each frame with a symbol
  // and in the same order. The last word of the file therefore belongs to the last such frame.
  for (const Frame& f : spec.frames)
    if (!f.symbol.empty()) w.U32(0);  // no extension
  return out;
}

// The stream is a temporary, so the file is flushed and closed before the path is returned. A
// second call with the same name replaces the file.
std::string WriteFile(const std::string& name, const Bytes& bytes) {
  const std::string path = tvtest::Folder("files") + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

Bytes ReadBytes(const std::string& path) {
  const std::string s = tvtest::Slurp(path);
  return Bytes(s.begin(), s.end());
}

// The message of the refusal of reading `bytes`, empty when it reads.
std::string ReadRefusal(const Bytes& bytes, bool extensions = true) {
  // The main library is opened again afterwards because the attempt may have closed it. An MFC
  // exception would pass through MessageOf and skip that step, so a file cut short is tested
  // separately.
  const std::string path = WriteFile("damaged.av1", bytes);
  std::string message = MessageOf([&] { CArbolinDescription tree(path.c_str(), extensions); });
  ReopenTestLibrary();
  return message;
}

// Lists the depths with parents before children and siblings in order; returning 0 tells Walk to
// go on into the children.
std::vector<std::uint32_t> Depths(CArbolinDescription& tree) {
  std::vector<std::uint32_t> depths;
  Walk(&tree.Tree(), [&depths](C_Node* n) {
    depths.push_back(n->depth);
    return 0;
  });
  return depths;
}

// Each test starts with the test library open. A test that destroys a tree and needs another calls
// ReopenTestLibrary in between, since the destroyed tree closes the library.
class DescriptionFile : public ::testing::Test {
 protected:
  void SetUp() override { OpenTestLibrary(); }
  void TearDown() override { CBib_InterfaceVisu::ResetState(); }
  FileSpec Spec(std::uint32_t version = 7) {
    FileSpec spec;
    spec.version = version;
    spec.library = TestLibraryPath();
    return spec;
  }
};

}  // namespace

// The first tree lives in an inner block, so it is gone before the file is read and nothing can be
// shared with the second.
TEST_F(DescriptionFile, ATreeReadsBackWithItsShapeAndRectangle) {
  CRect rect;
  std::vector<std::uint32_t> depths;
  const std::string path = tvtest::Folder("out") + "/tree.av1";
  {
    auto tree = NewTree();
    const std::uint32_t rail = Insert(*tree, 1, {"HAX", 0, 0});
    Insert(*tree, rail, {"C100"});
    Insert(*tree, rail, {"C60"});
    Insert(*tree, 1, {"HAX", 1, 0});
    ASSERT_TRUE(tree->Layout(175, 500, 750, false));
    rect = tree->layout_rectangle();
    depths = Depths(*tree);
    tree->Save(path.c_str());
    EXPECT_TRUE(tree->is_saved());
  }
  ReopenTestLibrary();
  CArbolinDescription read(path.c_str(), true);
  EXPECT_EQ(read.number_of_nodes(), 5u);
  EXPECT_EQ(Depths(read), depths);
  std::vector<std::uint32_t> ids;
  Walk(&read.Tree(), [&ids](C_Node* n) {
    ids.push_back(n->identifier);
    return 0;
  });
  // Reading numbers the nodes in file order, parents before children. The nodes were inserted in
  // that same order, so the rail at the root's end is 5 in both trees.
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(read.is_layouted());
  EXPECT_TRUE(Same(read.layout_rectangle(), rect));
  EXPECT_TRUE(read.is_saved());
  EXPECT_EQ(read.full_file_name(), CString(path.c_str()));
}

// Reads a file built by hand, saves it and compares the bytes. The symbol block is left out, as
// the hand-built file holds the empty form and Save writes a filled one.
TEST_F(DescriptionFile, WrittenBytesFollowTheTableAndRepeatExactly) {
  FileSpec spec = Spec(7);
  spec.frames = {{0, "PgVisuH"}, {1, "C100", 0}, {1, "C60", 10}};
  std::size_t block = 0;
  const Bytes table = BuildFile(spec, &block);
  const std::string first = tvtest::Folder("out") + "/first.av1";
  {
    CArbolinDescription tree(WriteFile("table.av1", table).c_str(), true);
    tree.Save(first.c_str());
  }
  // Everything but the symbol block (the library's own form) is the table's.
  const Bytes written = ReadBytes(first);
  // The difference below is unsigned and would wrap if the written file were the shorter one.
  ASSERT_GT(written.size(), table.size());
  // All the growth lies in the symbol block. With a table of 200 bytes, a written file of 900 and
  // the block at 50, grown is 700: the first 50 bytes must match, and then the table from 54 on
  // against the written file from 754 on.
  const std::size_t grown = written.size() - table.size();
  EXPECT_TRUE(std::equal(table.begin(), table.begin() + std::ptrdiff_t(block), written.begin()));
  EXPECT_TRUE(std::equal(table.begin() + std::ptrdiff_t(block) + 4, table.end(),
                         written.begin() + std::ptrdiff_t(block + 4 + grown)));
  // Read and written again: the same bytes.
  ReopenTestLibrary();
  const std::string second = tvtest::Folder("out") + "/second.av1";
  {
    CArbolinDescription tree(first.c_str(), true);
    tree.Save(second.c_str());
  }
  // The second round includes the symbol block, so that too must come out the same after reading.
  EXPECT_EQ(ReadBytes(second), written);
}

// BuildFile is given a logo and a second text for all versions but writes them from 4 and 7 on.
// The expected empty texts show that the reader does not look for fields an older file lacks.
TEST_F(DescriptionFile, OlderVersionsLeaveOutTheirLaterFields) {
  struct Case {
    std::uint32_t version;
    const char* logo;
    const char* second;
  } cases[] = {{2, "", ""}, {3, "", ""}, {4, "logo.bmp", ""}, {5, "logo.bmp", ""}, {6, "logo.bmp", ""},
               {7, "logo.bmp", "Andre tekst"}};
  for (const Case& c : cases) {
    FileSpec spec = Spec(c.version);
    spec.frames = {{0, "PgVisuH"}, {1, "C100"}};
    {
      CArbolinDescription tree(WriteFile("v.av1", BuildFile(spec)).c_str(), true);
      EXPECT_EQ(tree.number_of_nodes(), 2u) << c.version;
      EXPECT_EQ(tree.logo(), CString(c.logo)) << c.version;
      EXPECT_EQ(tree.second_text(), CString(c.second)) << c.version;
      // The library name is stored from version 5 on, but with the flag at 0 it does not count as
      // a local library.
      EXPECT_TRUE(tree.local_library_path().IsEmpty()) << c.version;
      EXPECT_NE(CBib_InterfaceVisu::OpenedBib(), nullptr) << c.version;
    }
    ReopenTestLibrary();
  }
}

// The same kind word 2 is read in two ways. In version 3 the frame ends after it and the root
// stays without payload; in version 2 a background record follows.
TEST_F(DescriptionFile, AKindTwoRootHasNoPayloadFromVersionThree) {
  FileSpec spec = Spec(3);
  spec.frames = {{0, "", 0, 0, 0, 2}};
  {
    CArbolinDescription tree(WriteFile("v3.av1", BuildFile(spec)).c_str(), true);
    // The node still gets its identifier, although nothing was read for it.
    EXPECT_EQ(tree.Tree().payload, nullptr);
    EXPECT_EQ(tree.root_identifier(), 1u);
  }
  ReopenTestLibrary();
  // Version 2 reads a background record after the same kind word.
  spec = Spec(2);
  spec.frames = {{0, "PgVisuH", 0, 0, 0, 2}};
  CArbolinDescription tree(WriteFile("v2.av1", BuildFile(spec)).c_str(), true);
  ASSERT_NE(tree.Background(), nullptr);
  EXPECT_STREQ(tree.Background()->Symbol_Name(), "PgVisuH");
}

TEST_F(DescriptionFile, DepthsRebuildTheTree) {
  FileSpec spec = Spec(7);
  spec.frames = {{0, "PgVisuH"}, {1, "C100", 0}, {2, "C60"}, {1, "C100", 10}, {2, "C60"}, {2, "C400"},
                 {1, "C100", 20}};
  CArbolinDescription tree(WriteFile("depths.av1", BuildFile(spec)).c_str(), true);
  // root; A(2) child of root; B(3) of A; C(4) after A; D(5) of C; E(6) after D; F(7) after C.
  EXPECT_EQ(tree.first_child_identifier(1), 2u);
  EXPECT_EQ(tree.first_child_identifier(2), 3u);
  EXPECT_EQ(tree.next_sibling_identifier(2), 4u);
  EXPECT_EQ(tree.first_child_identifier(4), 5u);
  EXPECT_EQ(tree.next_sibling_identifier(5), 6u);
  // F comes at depth 1 after E at depth 2, so the reader must climb from E to C and link F there,
  // not below E's father.
  EXPECT_EQ(tree.next_sibling_identifier(4), 7u);
  EXPECT_EQ(tree.father_identifier(7), 1u);
}

// The DYN and Terminal frames have a length, so they are written with kind 1 and an extra length
// word. They are nodes 3 and 4, after the sheet and the rail.
TEST_F(DescriptionFile, DynamicRotationsComeBackAsStored) {
  FileSpec spec = Spec(7);
  spec.frames = {{0, "PgVisuH"}, {1, "HAX"}, {2, "DYN", 0, 270, 300}, {2, "Terminal", 0, 90, 300}};
  CArbolinDescription tree(WriteFile("dyn.av1", BuildFile(spec)).c_str(), true);
  EXPECT_EQ(tree.symbol_rotation(3), E_Rotation_270);
  EXPECT_EQ(tree.Symbol_Length(3), 300u);
  EXPECT_EQ(tree.symbol_rotation(4), E_Rotation_90);
}

TEST_F(DescriptionFile, DamagedFilesAreRefusedWithTheirMessages) {
  struct Case {
    const char* what;
    FileSpec spec;
    const char* message;
  };
  // Starts from a sound version 7 file and applies one change, so each message can come from that
  // damage alone.
  auto with = [this](auto change) {
    FileSpec s = Spec(7);
    change(s);
    return s;
  };
  const Case cases[] = {
      {"version 1", with([](FileSpec& s) { s.version = 1; }), "CArbolinDescription::Serialize : Unknown file version"},
      {"version 8", with([](FileSpec& s) { s.version = 8; }), "CArbolinDescription::Serialize : Unknown file version"},
      {"logo length", with([](FileSpec& s) { s.logoLength = 256; }), "CArbolinDescription::Serialize - logo is too long"},
      {"no nodes", with([](FileSpec& s) { s.frames.clear(); }),
       "CArbolinDescription::Serialize : Bad number of tree nodes"},
      {"root depth", with([](FileSpec& s) { s.frames = {{1, "PgVisuH"}}; }),
       "CArbolinDescription::Serialize : Depth error"},
      {"depths 0, 2", with([](FileSpec& s) { s.frames = {{0, "PgVisuH"}, {2, "C100"}}; }),
       "CArbolinDescription::Serialize : bad node depth"},
      {"depths 0, 1, 0", with([](FileSpec& s) { s.frames = {{0, "PgVisuH"}, {1, "C100"}, {0, "C60"}}; }),
       "CArbolinDescription::Serialize : Reference node"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRefusal(BuildFile(c.spec)), c.message) << c.what;
  // A file cut short ends in the archive's own exception, nothing half made.
  Bytes cut = BuildFile(Spec(7));
  // Half the bytes leave the version word whole, so the reader gets past its first check and runs
  // out of data later.
  cut.resize(cut.size() / 2);
  const std::string path = WriteFile("cut.av1", cut);
  bool archiveFault = false;
  try {
    CArbolinDescription tree(path.c_str(), true);
  } catch (CException* e) {
    archiveFault = true;
    // MFC throws a pointer, and whoever catches it has to release it through Delete.
    e->Delete();
  }
  EXPECT_TRUE(archiveFault);
  EXPECT_EQ(MessageOf([] { CArbolinDescription tree("", true); }), "CArbolinDescription(file) - empty name");
}

namespace {

// The bytes of one object as a fresh archive writes it.
Bytes ObjectBytes(CObject* object) {
  // The bytes hold what the archive writes for an object, class information and then its data, as
  // a new archive with no class known yet.
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(object);
    ar.Close();
  }
  // The length is taken before Detach, which leaves the memory file empty. From there the buffer
  // belongs to this function, which copies it and frees it.
  const ULONGLONG length = file.GetLength();
  BYTE* data = file.Detach();
  Bytes bytes(data, data + length);
  free(data);
  return bytes;
}

// A two-node file whose vignette's extension record holds `record`.
Bytes FileWithExtension(const FileSpec& base, const Bytes& record) {
  FileSpec spec = base;
  spec.frames = {{0, "PgVisuH"}, {1, "C100"}};
  Bytes bytes = BuildFile(spec);
  // The frames were set just above, so the last 4 bytes are the zero word of C100. A 1 and the
  // object's bytes take its place, and all before stays as built.
  bytes.resize(bytes.size() - 4);  // the vignette's "no extension" word
  tv::ByteWriter w(bytes);
  w.U32(1);
  w.Bytes(record.data(), record.size());
  return bytes;
}

}  // namespace

// The first file holds an extension and reads back by class; the second holds a registered class
// that is none and must be refused.
TEST_F(DescriptionFile, ExtensionsReadByClassAndForeignClassesAreNeverMade) {
  CTestExtension extension(4242);
  const Bytes good = FileWithExtension(Spec(7), ObjectBytes(&extension));
  {
    CArbolinDescription tree(WriteFile("ext.av1", good).c_str(), true);
    // Node 2 is C100. The cast gives null if the archive made some other class.
    auto* read = dynamic_cast<CTestExtension*>(tree.Description_Extension(2));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->value, 4242);
  }
  ReopenTestLibrary();
  {
    // Without extensions the records stay unread and no node has one.
    CArbolinDescription tree(WriteFile("ext.av1", good).c_str(), false);
    EXPECT_EQ(tree.number_of_nodes(), 2u);
    EXPECT_EQ(tree.Description_Extension(2), nullptr);
  }
  ReopenTestLibrary();
  CForeignRecord foreign;
  // Making `foreign` already counted one, so the counter is set back before the file is read.
  CForeignRecord::made = 0;
  EXPECT_EQ(ReadRefusal(FileWithExtension(Spec(7), ObjectBytes(&foreign))),
            "CArbolinSymbol::Serialize - Fails for extension description");
  // Still 0: the class was rejected before an object was created, not after.
  EXPECT_EQ(CForeignRecord::made, 0);
}

TEST_F(DescriptionFile, AFailedSaveKeepsThePreviousFile) {
  const std::string path = tvtest::Folder("out") + "/kept.av1";
  std::ofstream(path) << "previous";
  auto tree = NewTree();
  Insert(*tree, 1, {"C100"});
  // The symbol block needs the main library: closed, the stream fails midway.
  CBib_InterfaceVisu::Close_Bib(false);
  // The tree itself is sound; what fails is the symbol block, after the first fields have been
  // written.
  EXPECT_NE(MessageOf([&] { tree->Save(path.c_str()); }), "");
  EXPECT_FALSE(tree->is_saved());
  EXPECT_EQ(tvtest::Slurp(path), "previous");
  // The folder holds one entry, the old file, so the failed save left no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tvtest::Folder("out")),
                          std::filesystem::directory_iterator()),
            1);
  ReopenTestLibrary();
  // The same tree can be saved once the library is back; the failure did not spoil it.
  tree->Save(path.c_str());
  EXPECT_TRUE(tree->is_saved());
  EXPECT_NE(tvtest::Slurp(path), "previous");
  // A name of 256 characters is refused for its length, before any file is touched.
  EXPECT_EQ(MessageOf([&] { tree->Save(std::string(256, 'a').c_str()); }),
            "CArbolinDescription::Save : Too long file name");
}

// The stored path serves for its file name here: local.bdb is looked for in the layout file's own
// folder when the named place does not exist.
TEST_F(DescriptionFile, ALocalLibraryIsReadBesideTheFileAndWrittenBesideTheNewOne) {
  // The local library lies beside the layout file; the file names a place
  // (from Windows) that does not exist here.
  CBib_InterfaceVisu::Get_Symbol("PgVisuH");
  // SaveToLocalBib writes cached symbols, so both symbols of the file are asked for first.
  CBib_InterfaceVisu::Get_Symbol("C100");
  const std::string beside = tvtest::Folder("files") + "/local.bdb";
  CBib_InterfaceVisu::SaveToLocalBib(beside.c_str());
  FileSpec spec = Spec(7);
  spec.library = "C:\\gone\\local.bdb";
  spec.localFlag = 1;
  spec.frames = {{0, "PgVisuH"}, {1, "C100"}};
  CArbolinDescription tree(WriteFile("local.av1", BuildFile(spec)).c_str(), true);
  EXPECT_EQ(tv::LinuxPath(tree.local_library_path().GetString()), beside);
  EXPECT_NE(CBib_InterfaceVisu::LocalBib(), nullptr);
  // Taken before the save, to prove at the end that the library that was read did not change.
  const std::string before = tvtest::Slurp(beside);
  // Saved elsewhere: the library goes beside the new file, the read one stays.
  const std::string saved = tvtest::Folder("elsewhere") + "/moved.av1";
  tree.Save(saved.c_str());
  // After saving elsewhere the tree points to the new copy, so later saves leave the first library
  // alone.
  EXPECT_EQ(tv::LinuxPath(tree.local_library_path().GetString()), tvtest::Folder("elsewhere") + "/local.bdb");
  EXPECT_TRUE(std::filesystem::exists(tvtest::Folder("elsewhere") + "/local.bdb"));
  EXPECT_EQ(tvtest::Slurp(beside), before);
}

// The text is attached to a node, but comes back from the file with node identifier -1. Without a
// node to follow, a new layout must leave its absolute position as read.
TEST_F(DescriptionFile, TextsKeepTheirPlaceWithoutANode) {
  const std::string path = tvtest::Folder("out") + "/texts.av1";
  {
    auto tree = NewTree();
    const std::uint32_t id = Insert(*tree, 1, {"C100"});
    CFormatText text(0, 10, "Arial", 0, 0xFFFFFF, 0x109, "Merknad", 0, nullptr, nullptr);
    tree->AddTextInArbolin(id, &text, 0.0, 1.0, 0, 0);
    ASSERT_TRUE(tree->Layout(175, 500, 750, false));
    tree->Save(path.c_str());
  }
  ReopenTestLibrary();
  CArbolinDescription read(path.c_str(), true);
  ASSERT_EQ(read.Texts().size(), 1u);
  EXPECT_EQ(read.Texts()[0]->node_identifier, -1);
  EXPECT_EQ(read.Texts()[0]->text->Text(), CString("Merknad"));
  // Both coordinates are copied before the second layout, which works on the same text object.
  const std::int32_t x = read.Texts()[0]->absolute_x, y = read.Texts()[0]->absolute_y;
  ASSERT_TRUE(read.Layout(175, 500, 750, false));
  EXPECT_EQ(read.Texts()[0]->absolute_x, x);
  EXPECT_EQ(read.Texts()[0]->absolute_y, y);
}
