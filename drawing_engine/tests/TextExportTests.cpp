// The SGU text of a container or of its selection, byte for byte.
#include "EngineTestSupport.h"

#include <sstream>

using namespace grafextest;
using namespace grafex;

namespace {

std::string Sgu(HMGU h, BYTE mode) {
  std::string path = tvtest::Folder("sgu") + "/drawing.sgu";
  // path.data() gives the writable characters that the char* parameter takes. Calls share one
  // file, so each has to replace the text of the call before.
  if (SK_SaveSGU(h, mode, path.data(), 0) != 1) return "<failed>";
  return FileContents(path);
}

const std::string kEmptyHead =
    "PRODUCT QUIVEX . VERSION 0 . SUBVERSION 0 .\n"
    "LAST OBJ LABEL 1 .  LAST MULTIOBJ LABEL 1 .\n"
    "DRAWRECT 0 , 0 , 0 , 0 .\n"
    "WORKRECT -32767 , 32767 , 32767 , -32767 .\n";

// The lines after the four head lines.
std::string Body(const std::string& text) {
  // Each round moves one past the next newline, so a text of four head lines gives an empty body.
  // "<failed>" has no newline: npos + 1 wraps to 0 and it comes back whole, to be seen in the
  // failure message.
  std::size_t at = 0;
  for (int i = 0; i < 4 && at != std::string::npos; ++i) at = text.find('\n', at) + 1;
  return text.substr(at);
}

}  // namespace

TEST(SaveSGU, AnEmptyContainerGivesTheFourHeadLines) {
  Drawing d;
  EXPECT_EQ(kEmptyHead, Sgu(d, '!'));
  EXPECT_EQ(kEmptyHead, Sgu(d, '"'));
}

TEST(SaveSGU, ALineObjectBlockByteForByte) {
  Drawing d;
  Line(d, {0, 0}, {10, 10});
  Line(d, {0, 0}, {10, 10});
  // The last argument selects this line alone, so mode '"' writes one block, under its own number
  // 3. SIZERECT runs left, top, right, bottom with y up: 0, 50, 100, 0.
  const WORD third = Line(d, {0, 0}, {100, 50}, 1);
  ASSERT_EQ(3, third);
  EXPECT_EQ(
      "OBJECT 3 line .\n"
      "SIZERECT 0 , 50 , 100 , 0 . LAYER 0 .\n"
      "POINTS 2 .\n"
      "( 0 , 0 , 0  ) .\n"
      "( 100 , 50 , 0  ) .\n"
      "WIDTH LINE 0 .\n"
      "COLOR LINE  rgb ( 0 , 0 , 0  ) . STYLE LINE solid .\n",
      Body(Sgu(d, '"')));
}

TEST(SaveSGU, APointKeepsItsSignAndThirdComponent) {
  Drawing d;
  const WORD l = Line(d, {-5, 7}, {20, 30}, 1);
  Inside(d, [&] {
    const ObjectRecord r = ReadRecord(ReadEntry(FindObject(l)).record);
    // The tag is written through the record's point straight into the container, and comes out as
    // the third number of the point.
    SetPointTag(r.firstPoint(), 2);
  });
  EXPECT_NE(std::string::npos, Sgu(d, '"').find("\n( -5 , 7 , 2  ) .\n"));
}

TEST(SaveSGU, AFilledShapeNamesItsBrushAndBackground) {
  Drawing d;
  SetDefaultByte(d, 17, 4);
  SetDefaultByte(d, 16, 3);
  SetDefaultByte(d, 21, 1);
  // RGBTRIPLE holds blue, green, red in that order, so {30, 20, 10} is written as rgb ( 10 , 20 ,
  // 30 ).
  RGBTRIPLE brush{30, 20, 10};
  SK_SetDefault(d, 11, &brush);
  Shape(d, SK_RECTANGLE, {{0, 40}, {40, 0}}, 1);
  const std::string body = Body(Sgu(d, '"'));
  EXPECT_NE(std::string::npos, body.find("OBJECT 1 rectangle .\n")) << body;
  EXPECT_NE(std::string::npos, body.find("STYLE LINE dashdot .\n")) << body;
  EXPECT_NE(std::string::npos, body.find("COLOR BRUSH  rgb ( 10 , 20 , 30  ) . STYLE BRUSH fdiagonal .\n")) << body;
  EXPECT_NE(std::string::npos, body.find(". STYLE BACKG opaque .\n")) << body;
}

TEST(SaveSGU, ATextBlockWritesItsFontAndItsWholeString) {
  Drawing d;
  // A string of 300 characters without a break must come out uncut on one line, which also keeps
  // the block at 11 lines.
  std::string text(300, 'x');
  POINT at{10, 20};
  const WORD t = SK_CreateObject(d, SK_TEXT, 1, &at, text.data(), 0, nullptr, 1);
  ASSERT_NE(0, t);
  const std::string body = Body(Sgu(d, '"'));
  std::vector<std::string> lines;
  std::stringstream s(body);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  ASSERT_EQ(11u, lines.size()) << body;
  EXPECT_EQ("OBJECT 1 text .", lines[0]);
  EXPECT_EQ("STRING LENGTH 300 . INPUT POINT (  10 ,  20 ,  0  ) .", lines[2]);
  EXPECT_EQ("COLOR FONT BACKG  rgb ( 255 , 255 , 255  ) . STYLE FONT BACKG transparent .", lines[3]);
  EXPECT_EQ("COLOR FONT  rgb ( 0 , 0 , 0  ) .", lines[4]);
  EXPECT_EQ("FONT DESCRIPTION .", lines[5]);
  EXPECT_EQ("HEIGHT 100 . ESCAPEMENT 0 . ORIENTATION 0 .", lines[6]);
  EXPECT_EQ("FAMILY dontcare . WEIGHT 4 .", lines[7]);
  EXPECT_EQ("ITALIC 0 . UNDERL 0 . STRIKE 0 .", lines[8]);
  EXPECT_EQ("QUALITY 0 . ALIGN 0 .", lines[9]);
  EXPECT_EQ("STRING  " + text + ".", lines[10]);
}

TEST(SaveSGU, AllModeWritesMultiObjectsThenEveryEntryDestroyedOnesToo) {
  Drawing d;
  const WORD a = Line(d, {0, 0}, {10, 10});
  const WORD b = Line(d, {0, 0}, {20, 20});
  Line(d, {0, 0}, {30, 30});
  // The third line is destroyed before the export, yet mode '!' still writes its entry, with a
  // SIZERECT of zeros.
  ASSERT_EQ(1, SK_DestroyObject(d, '"', 3, nullptr));
  tagBLOCK list{};
  SK_GetObject(d, '"', nullptr, nullptr, nullptr, a, 0, 1, 0);
  SK_GetObject(d, '"', nullptr, nullptr, nullptr, b, 0, 0, 0);
  SK_GetSetSelected(d, 1, 0, &list);
  WORD group = 0;
  ASSERT_EQ(1, SK_SetMObject(d, group, &list, 5, 0, 0, nullptr));
  SK_GlobalFree(list.handle);
  const std::string body = Body(Sgu(d, '!'));
  // Position 0 shows that the group comes before the objects. Its rectangle encloses both members:
  // (0, 0)-(10, 10) and (0, 0)-(20, 20) give 0, 20, 20, 0.
  EXPECT_EQ(0u, body.find("MULTIOBJ LABEL 1 .\nSIZERECT 0 , 20 , 20 , 0 .\nNUMBER OBJS 2 .\nLABEL OBJ 1 .\nLABEL OBJ 2 .\n"))
      << body;
  EXPECT_NE(std::string::npos, body.find("OBJECT 1 line . MOBJ LABEL 1 .\n")) << body;
  EXPECT_NE(std::string::npos, body.find("OBJECT 3 line .\nSIZERECT 0 , 0 , 0 , 0 . LAYER 0 .\n")) << body;
}

TEST(SaveSGU, AnOpenFileTakesTheTextAndABadContainerFails) {
  Drawing d;
  const std::string path = tvtest::Folder("sgu") + "/open.sgu";
  HANDLE f = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  // Without a path the text goes to the open file given as the last argument. The file stays the
  // caller's: the test closes it, and does so before reading it back.
  EXPECT_EQ(1, SK_SaveSGU(d, '!', nullptr, static_cast<int>(HandleValue(f))));
  CloseHandle(f);
  EXPECT_EQ(kEmptyHead, FileContents(path));
  char target[] = "/no/such/folder/x.sgu";
  EXPECT_EQ(0, SK_SaveSGU(d, '!', target, 0));
  // The path is a good one here, so the 0 comes from the null container.
  EXPECT_EQ(0, SK_SaveSGU(nullptr, '!', const_cast<char*>(path.c_str()), 0));
}
