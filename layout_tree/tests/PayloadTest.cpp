// Node payloads: construction limits, records as bytes, rotation and the
// library helpers.
#include "ArbolinTestSupport.h"

#include "arbolin/ArbolinSymbolDescriptionExtension.h"
#include "framework/MemFile.h"
#include "win32/WinMessageBox.h"

#include <cstring>

using namespace arbolintest;

namespace {

// Checks the payloads of the tree's nodes: what their constructors refuse, the exact bytes they
// write and what they accept when read. Put32, PutText and Record build records by hand,
// PayloadBytes takes out what an archive has written, and Read feeds bytes to a payload. Comparing
// with handmade bytes, and not just reading back, catches a change made to writing and reading
// alike. Constructors and reading look symbols up by name, so the tests open the library first.
std::vector<BYTE> PayloadBytes(CMemFile& file) {
  const auto length = std::size_t(file.GetLength());
  std::vector<BYTE> bytes(length);
  file.SeekToBegin();
  file.Read(bytes.data(), UINT(length));
  return bytes;
}

// Low byte first: 256 becomes 00 01 00 00, an order the tests that patch single bytes rely on.
void Put32(std::vector<BYTE>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(BYTE(v >> (8 * i)));
}
// The closing zero is written too, and the length words count it.
void PutText(std::vector<BYTE>& b, const char* s) { b.insert(b.end(), s, s + std::strlen(s) + 1); }

// A symbol record: the three lengths, the name field, the texts, the place
// and the flag words of the form.
std::vector<BYTE> Record(const char* marker, const char* name, std::vector<std::uint32_t> flags, int x = 30,
                         int y = -40, const char* fn = "F", const char* mr = "RR") {
  std::vector<BYTE> b;
  // The marker is counted with the name but has no closing zero of its own: "@B@" and "C100" give
  // 3 + 4 + 1 = 8.
  Put32(b, std::uint32_t(std::strlen(marker) + std::strlen(name) + 1));
  Put32(b, std::uint32_t(std::strlen(fn) + 1));
  Put32(b, std::uint32_t(std::strlen(mr) + 1));
  b.insert(b.end(), marker, marker + std::strlen(marker));
  PutText(b, name);
  PutText(b, fn);
  PutText(b, mr);
  // Negative places go out in two's complement: -40 becomes D8 FF FF FF.
  Put32(b, std::uint32_t(x));
  Put32(b, std::uint32_t(y));
  for (std::uint32_t f : flags) Put32(b, f);
  return b;
}

// The bytes are taken by value: the file works directly on this copy, which outlives it, and the
// caller's record stays as it was for later changes. Exceptions from Serialize pass through to the
// caller.
void Read(CArbolinSymbol& payload, std::vector<BYTE> bytes) {
  CMemFile file(bytes.data(), UINT(bytes.size()));
  CArchive ar(&file, CArchive::load);
  payload.Serialize(ar);
}

}  // namespace

TEST(Payload, NamesOfNineCharactersAreTakenTenAreRefused) {
  OpenTestLibrary();
  const CArbolinSymbol nine("NINECHARS", "F", "R", 0, 0, false, nullptr, 0, true);
  EXPECT_STREQ(nine.Symbol_Name(), "NINECHARS");
  EXPECT_EQ(MessageOf([] { CArbolinSymbol("TENCHARSXX", "F", "R", 0, 0, false, nullptr, 0, true); }),
            "CArbolinSymbol::CArbolinSymbol(sym=TENCHARSXX funcname=F) : Naming is too long");
  EXPECT_EQ(MessageOf([] { CArbolinSymbol("NOSUCH", "F", "R", 0, 0, false, nullptr, 0, true); }),
            " CArbolinSymbol::CArbolinSymbol can not get symbol NOSUCH in lib.");
  const std::string longText(256, 'x');
  // Just the end of the message is looked for, since the part before it depends on the 256
  // characters passed in.
  EXPECT_NE(MessageOf([&] { CArbolinSymbol("C100", longText.c_str(), "R", 0, 0, false, nullptr, 0, true); }).find(
                ") : Naming is too long"),
            std::string::npos);
}

TEST(Payload, SubstituteChangesOnlyWhatIsGiven) {
  OpenTestLibrary();
  CArbolinSymbol p("C100", "F", "R", 0, 0, false, nullptr, 0, true);
  // Null leaves a field alone, so here the material reference is the one text that changes.
  p.SubstituteSymbolName(nullptr, nullptr, "NEWREF");
  EXPECT_STREQ(p.material_reference, "NEWREF");
  EXPECT_STREQ(p.function_name, "F");
  EXPECT_STREQ(p.Symbol_Name(), "C100");
  // A failed lookup throws without giving up the old symbol, so the payload remains usable.
  EXPECT_EQ(MessageOf([&] { p.SubstituteSymbolName("NOSUCH", nullptr, nullptr); }),
            " CArbolinSymbol::SubstituteSymbolName can not get symbol NOSUCH in lib.");
  EXPECT_STREQ(p.Symbol_Name(), "C100");  // kept, not reset
  p.SubstituteSymbolName("C60", "G", nullptr);
  EXPECT_STREQ(p.Symbol_Name(), "C60");
  EXPECT_STREQ(p.function_name, "G");
}

TEST(Payload, VignetteRecordIsWrittenByteForByte) {
  OpenTestLibrary();
  // Most neighbouring arguments differ, so two fields written in the wrong order would show in the
  // bytes.
  CArbolinVignette v("C100", "F", "RR", Rules(3, 1, 2, 1), {1, 0}, {0, 1}, 5, 6, E_Rotation_90, E_Rotation_180, 90,
                     30, -40, false, nullptr, 1, true);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    v.Serialize(ar);
    v.Serialize_Extension(ar);
    // Close flushes the archive's buffer, so the file holds the whole record before it is looked
    // at.
    ar.Close();
  }
  std::vector<BYTE> expected = Record("@B@", "C100", {1, 0, 0});
  // The fields of the vignette follow the plain symbol record: first the two rotations 90 and 180,
  // then 5 and 6, then the four zone rules 3, 1, 2, 1.
  for (std::uint32_t w : {90u, 180u, 5u, 6u, 3u, 1u, 2u, 1u, 0u, 0u, 1u}) Put32(expected, w);
  Put32(expected, 0);  // no extension
  EXPECT_EQ(PayloadBytes(file), expected);
  // Read back: no extension, the same fields.
  CArbolinVignette back;
  // Writing and PayloadBytes have both left the position at the end. The reading archive needs the
  // start, and must make the two calls in the order they were made for writing.
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  back.Serialize(ar);
  back.Serialize_Extension(ar);
  EXPECT_EQ(back.Extension(), nullptr);
  EXPECT_EQ(back.X_Implantation, 30);
  EXPECT_EQ(back.Y_Implantation, -40);
  EXPECT_EQ(back.symbol_rotation, E_Rotation_90);
  EXPECT_EQ(back.axial_fixation_rule.axial_direction, 1);
  EXPECT_STREQ(back.material_reference, "RR");
}

TEST(Payload, RecordFormsAndLimits) {
  OpenTestLibrary();
  struct Case {
    std::vector<BYTE> bytes;
    bool calculated, notCalculated, notDisplayed;
    std::string error;
  } cases[] = {
      {Record("@B@", "C100", {1, 0, 1}), true, false, true, ""},
      {Record("@B@", "C100", {2, 1, 0}), false, true, false, ""},  // a flag is true only when it is 1
      {Record("@A@", "C100", {1, 1}), true, true, true, ""},
      {Record("", "C100", {}), true, false, true, ""},
      {Record("@B@", "NINECHARS", {0, 0, 0}), false, false, false, ""},  // the 9 characters the constructor takes
      {Record("@B@", "TENCHARSXX", {0, 0, 0}), false, false, false, "CArbolinSymbol::Serialize - Naming is too long"},
      {Record("@B@", "GONE", {0, 0, 0}), false, false, false, "CArbolinSymbol::Serialize - Can not load GONE symbol"},
  };
  // "@B@" brings three flag words: calculated, not calculated, not displayed. "@A@" brings two and
  // an empty marker none; a word that is missing reads as true, false and true in that order, so
  // old records without flags are calculated but not displayed.
  for (const Case& c : cases) {
    CArbolinSymbol p;
    const std::string error = MessageOf([&] { Read(p, c.bytes); });
    EXPECT_EQ(error, c.error);
    if (!c.error.empty()) {
      // A refused record leaves the payload without a symbol, and its other fields are not looked
      // at.
      EXPECT_EQ(p.Symbol(), nullptr);
      continue;
    }
    EXPECT_EQ(p.calculated, c.calculated);
    EXPECT_EQ(p.must_not_been_calculated, c.notCalculated);
    EXPECT_EQ(p.must_not_been_displayed, c.notDisplayed);
    EXPECT_EQ(p.X_Implantation, 30);
    EXPECT_STREQ(p.function_name, "F");
  }
  // The missing symbol was told to the user with the library's text.
  const auto boxes = tv::ShownMessageBoxes();
  // One box for the whole table: a missing symbol is shown to the user, a name that is too long
  // just throws.
  ASSERT_EQ(boxes.size(), 1u);
  // The text is in a single-byte code, where E5 and F8 are the two Norwegian letters, so it must
  // not be compared as UTF-8.
  EXPECT_EQ(boxes[0].text, "Et symbol finnes ikke mer. For \xE5 vise tegningen m\xE5 en skapberegning utf\xF8res.");
  // A long text field is refused before it is read.
  std::vector<BYTE> longText = Record("@B@", "C100", {0, 0, 0});
  // Bytes 0 to 3 hold the first length and 4 to 7 the second, which was 2 for "F" and its zero.
  longText[4] = 0x00, longText[5] = 0x01;  // L2 = 256
  CArbolinSymbol p;
  EXPECT_EQ(MessageOf([&] { Read(p, longText); }), "CArbolinSymbol::Serialize - Naming is too long");
}

TEST(Payload, BackgroundRecordAndLimits) {
  OpenTestLibrary();
  CArbolinBackground b("Anlegg", "Tavle", "PgVisuH", E_Landscape, "logo.bmp", "info");
  RECT page{};
  b.Page_Rectangle(&page);
  EXPECT_TRUE(Same(page, RECT{0, 0, 4200, 2970}));
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    b.Serialize(ar);
    ar.Close();
  }
  // The sheet's function name and material reference are empty, so their lengths are 1 each. The
  // logo and info texts passed to the constructor do not appear in the record.
  std::vector<BYTE> expected = Record("@B@", "PgVisuH", {1, 1, 0}, 0, 0, "", "");
  // Both lengths come before both texts, and the label comes before the location although the
  // constructor takes them the other way round: "Tavle" needs 6 bytes, "Anlegg" 7.
  Put32(expected, 6);
  Put32(expected, 7);
  PutText(expected, "Tavle");
  PutText(expected, "Anlegg");
  EXPECT_EQ(PayloadBytes(file), expected);
  // C100 is in the library, so the refusal is about the kind of symbol; the vignette at the end
  // refuses a sheet in the same way.
  EXPECT_EQ(MessageOf([] { CArbolinBackground("a", "b", "C100", E_Portrait, "", ""); }),
            "CArbolinBackground::CArbolinBackground - C100 is not a background");
  const std::string longText(256, 'x');
  EXPECT_EQ(MessageOf([&] { CArbolinBackground(longText.c_str(), "b", "PgVisuH", E_Portrait, "", ""); }),
            "CArbolinBackground::CArbolinBackground - label or name for PgVisuH is too long");
  EXPECT_EQ(MessageOf([&] { b.ChangeLocationNameAndLabel("x", longText.c_str()); }),
            "CArbolinBackground::CArbolinBackground - label or name is too long");
  EXPECT_STREQ(b.label, "Tavle");  // never cut
  EXPECT_EQ(MessageOf([] { CArbolinVignette v("PgVisuH", "F", "R", Rules(), {0, 0}, {2, 0}, 0, 0, E_Rotation_0,
                                              E_Rotation_0, 0, 0, 0, false, nullptr, 0, true); }),
            "CArbolinVignette::CArbolinVignette(sym=PgVisuH,funcname=F) is not a VIGNETTE");
}

// The longest texts the fields hold are read back as written; a length
// beyond a field is refused.
TEST(Payload, BackgroundTextsOfTheFullFieldAreReadBack) {
  OpenTestLibrary();
  // 255 characters and the closing zero make 256 bytes, the largest length that is accepted.
  const std::string longest(255, 'L'), label(255, 'T');
  CArbolinBackground written(longest.c_str(), label.c_str(), "PgVisuH", E_Landscape, "", "");
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    written.Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> bytes = PayloadBytes(file);
  CArbolinBackground read;
  Read(read, bytes);
  EXPECT_EQ(std::string(read.location_name), longest);
  EXPECT_EQ(std::string(read.label), label);
  // The label's length word (256, the closing zero counted) made one more.
  const std::size_t at = bytes.size() - 2 * 256 - 8;
  ASSERT_EQ(bytes[at], 0x00);
  ASSERT_EQ(bytes[at + 1], 0x01);
  bytes[at] = 0x01;
  // The extra byte goes in just before the location, so the label's part really has the 257 bytes
  // now announced and the refusal can come from the limit alone.
  bytes.insert(bytes.end() - 256, 'T');
  CArbolinBackground tooLong;
  EXPECT_EQ(MessageOf([&] { Read(tooLong, bytes); }), "CArbolinBackground::Serialize - label or name is too long");
}

TEST(Payload, DynamicRotationWidthAndHelpers) {
  OpenTestLibrary();
  // Builds a new vignette for each check, with the rotation cumulated so far as the one thing that
  // varies.
  auto dynamic = [](int cumulated) {
    return CArbolinDynamicVignette("DYN", "F", "R", Rules(), {0, 0}, {2, 0}, 0, 0, 400, E_Rotation_0, E_Rotation_0,
                                   cumulated, 0, 0, false, nullptr, 0, true);
  };
  // This symbol adds a quarter turn to the cumulated rotation, and the sum stays below 360: 0
  // gives 90, while 270 + 90 comes back to 0.
  EXPECT_EQ(dynamic(0).Rotation(), 90);
  EXPECT_EQ(dynamic(270).Rotation(), 0);
  EXPECT_EQ(dynamic(0).Length(), 400u);
  RECT r{};
  // The turn takes the corner (50, -100) to (100, 50), so the rectangle is 100 wide until the
  // length sets its right edge to 200.
  dynamic(0).Bounding_Rectangle(&r, 0xFFFFFFFF);
  // One quarter turn of (0, 0, 50, -100), then 400 / 2 long.
  EXPECT_TRUE(Same(r, RECT{0, 50, 200, 0})) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  EXPECT_EQ(CArbolinSymbol::Largeur_Vignette("BIG1003"), 200);
  // An unknown symbol gives -1 here instead of an exception, and a name of ten characters is
  // simply not dynamic further down.
  EXPECT_EQ(CArbolinSymbol::Largeur_Vignette("NOSUCH"), -1);
  EXPECT_TRUE(CArbolinSymbol::Is_Dynamic_Symbol("DYN"));
  EXPECT_FALSE(CArbolinSymbol::Is_Dynamic_Symbol("C100"));
  EXPECT_FALSE(CArbolinSymbol::Is_Dynamic_Symbol("TENCHARSXX"));
  EXPECT_TRUE(Same(RECT{}, RECT{}));
}

TEST(Payload, AnExtensionReadFromAFileBelongsToThePayload) {
  OpenTestLibrary();
  CMemFile file;
  {
    // This one stands on the stack and is declared before p, so it outlives the payload, which
    // must not delete an extension handed to its constructor.
    CArbolinSymbolDescriptionExtension extension;
    CArbolinSymbol p("C100", "F", "R", 0, 0, false, &extension, 0, true);
    CArchive ar(&file, CArchive::store);
    p.Serialize_Extension(ar);
    ar.Close();
  }
  file.SeekToBegin();
  CArbolinSymbol p;
  CArchive ar(&file, CArchive::load);
  // Just the extension was written, so just the extension is read, into a payload without a
  // symbol. The archive creates the object, and the check below finds its class restored.
  p.Serialize_Extension(ar);
  ASSERT_NE(p.Extension(), nullptr);
  EXPECT_TRUE(p.Extension()->IsKindOf(RUNTIME_CLASS(CArbolinSymbolDescriptionExtension)));
}
