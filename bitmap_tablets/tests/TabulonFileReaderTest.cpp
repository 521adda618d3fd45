// The tablet file without a window: parameter and picture lines as the
// configurations keep them, and whole files read by the reader.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tabulon/TabulonConfig.h"
#include "tabulon/TabulonFileReader.h"
#include "testsupport/TestEnv.h"

namespace {

// A file of the test's folder with that text; its path.
std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = tvtest::Folder("files") + "/" + name;
  // The unnamed stream closes at the end of this statement, so the text is on disk before the path
  // is returned. Binary mode keeps each "\r\n" as given. Opening truncates, so writing the same
  // name again replaces the file, which the test of reading twice needs.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

struct ParamCase {
  const char* value;
  WORD width, height;
  int menuKind;
  BOOL contextMenu;
};

TEST(TabletFileParam, FieldsAreReadUntilTheFirstMissingOne) {
  // The expected menu kind is one minus the third field: 1 gives 0, 0 gives 1 and 2 gives -1. A
  // fourth field of 0 turns the context menu off. Fields that are not there leave the defaults,
  // menu kind 1 and the context menu on.
  const ParamCase cases[] = {
      {"40;40;1;0", 40, 40, 0, FALSE},  // c = 1: "SYSMENU", no context menu
      {"32;24", 32, 24, 1, TRUE},       // size only: the defaults stay
      {"32;24;2;1", 32, 24, -1, TRUE},  // any c but 1: "SYSMENU_DEFAULT"
      {";;48;;48;0", 48, 48, 1, TRUE},  // a run of separators is one
      {" 7x;abc", 7, 0, 1, TRUE},       // leading digits only; text reads 0
  };
  for (const ParamCase& c : cases) {
    // A fresh configuration for each line: "32;24" expects untouched defaults, which the line
    // before it would have changed to menu kind 0 and no context menu.
    CTabulonConfig config;
    config.ReadParam(c.value);
    EXPECT_EQ(config.m_wCellWidth, c.width) << c.value;
    EXPECT_EQ(config.m_wCellHeight, c.height) << c.value;
    EXPECT_EQ(config.m_nMenuKind, c.menuKind) << c.value;
    EXPECT_EQ(config.m_bContextMenu, c.contextMenu) << c.value;
  }
}

struct PictureCase {
  const char* value;
  const char* path;
  const char* info;
  const char* tooltip;
};

TEST(TabletFilePicture, EachLineIsOneRecordOfPathInfoAndTooltip) {
  // In "dev.bmp;P;R;S;Null;90;Switch" the first field ends the path, the next five are joined with
  // commas and the seventh is the tooltip. "Null" in either spelling holds its place as an empty
  // entry, which an empty field cannot do. With fewer than five info fields the info is empty, not
  // partial, and an eighth field is dropped.
  const PictureCase cases[] = {
      {"dev.bmp;P;R;S;Null;90;Switch", "C:\\Data\\Tablet\\dev.bmp", "P,R,S,,90", "Switch"},
      {"dev.bmp;P;R;S;NULL;90;Switch", "C:\\Data\\Tablet\\dev.bmp", "P,R,S,,90", "Switch"},
      // The empty field vanishes: the tooltip becomes the sixth field.
      {"dev.bmp;P;R;S;;90;Switch", "C:\\Data\\Tablet\\dev.bmp", "P,R,S,90,Switch", ""},
      {"only.bmp", "C:\\Data\\Tablet\\only.bmp", "", ""},
      {"half.bmp;P;R", "C:\\Data\\Tablet\\half.bmp", "", ""},
      {"x.bmp;P;R;S;T;0;Tip;extra", "C:\\Data\\Tablet\\x.bmp", "P,R,S,T,0", "Tip"},
  };
  // One configuration takes all the lines, because the three arrays have to grow together: a
  // picture is known by its index, so even "only.bmp" adds an empty info and an empty tooltip.
  CTabulonConfig config;
  const CString directory = tabulon::TabletFileDirectory("C:\\Data\\tablets.ini");
  // The directory comes without a closing "\"; ReadPicture puts "\Tablet\" between it and the
  // bitmap's name.
  EXPECT_EQ(directory, "C:\\Data");
  for (const PictureCase& c : cases) config.ReadPicture(c.value, directory);
  // The sizes are asserted, not just expected, since the loop below indexes all three arrays up to
  // the number of cases.
  ASSERT_EQ(config.m_csaBitmapPath.GetSize(), INT_PTR(std::size(cases)));
  ASSERT_EQ(config.m_csaInfo.GetSize(), INT_PTR(std::size(cases)));
  ASSERT_EQ(config.m_csaToolTips.GetSize(), INT_PTR(std::size(cases)));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    EXPECT_EQ(config.m_csaBitmapPath[i], cases[i].path) << i;
    EXPECT_EQ(config.m_csaInfo[i], cases[i].info) << i;
    EXPECT_EQ(config.m_csaToolTips[i], cases[i].tooltip) << i;
  }
  // A tablet file path without "\" gives an empty directory.
  EXPECT_EQ(tabulon::TabletFileDirectory("tablets.ini"), "");
  CTabulonConfig bare;
  bare.ReadPicture("a.bmp", tabulon::TabletFileDirectory("tablets.ini"));
  EXPECT_EQ(bare.m_csaBitmapPath[0], "\\Tablet\\a.bmp");
}

TEST(TabletFilePicture, OnlyTheFirstHundredPicturesAreKeptAndAZeroCellBecomesForty) {
  CTabulonConfig config;
  config.m_csName = "Mange";
  // Five more than the limit of 100: the surplus pictures are dropped without an error, from the
  // paths and the infos alike.
  for (int i = 0; i < 105; ++i) config.ReadPicture("p.bmp;P;R;S;Null;0;T", "D");
  EXPECT_EQ(config.m_csaBitmapPath.GetSize(), 100);
  EXPECT_EQ(config.m_csaInfo.GetSize(), 100);
  // Only the width is zero here, but the check resets both sides: the valid height of 30 becomes
  // 40 too.
  config.ReadParam("0;30");
  config.CheckCellSize();
  EXPECT_EQ(config.m_wCellWidth, 40);
  EXPECT_EQ(config.m_wCellHeight, 40);
  CTabulonConfig none;
  none.CheckCellSize();
  EXPECT_EQ(none.m_wCellWidth, 40);
}

TEST(TabulonFileReader, ReadsEverySectionInTheFilesOrder) {
  // The parameter key is written "param" and "PARAM" to show that its case does not matter.
  const std::string path = WriteFile("keys.ini",
                                     "[Keys]\r\nparam=40;40;1;0\r\n48;48;0;1\r\nB1=a.bmp;P;R;S;Null;0;A\r\n"
                                     "48;48;0;1\r\n[Upper]\r\nPARAM=32;32;1;1\r\nB1=b.bmp\r\n[Bare]\r\n");
  CTabulonFileReader reader(path.c_str(), "C:\\Data");
  ASSERT_TRUE(reader.Read());
  ASSERT_EQ(reader.GetCount(), 3);
  EXPECT_EQ(reader.GetName(0), "Keys");
  EXPECT_EQ(reader.GetName(1), "Upper");
  EXPECT_EQ(reader.GetName(2), "Bare");
  // A line without "=" is a value of the key before: a second parameter
  // line (48 x 48, the default menu) and a picture "48".
  const CTabulonConfig* keys = reader.GetConfig("Keys");
  // The configuration still belongs to the reader, so the test does not delete it. Only Detach
  // hands one over.
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->m_csName, "Keys");
  EXPECT_TRUE(keys->m_bShown);
  EXPECT_EQ(keys->m_wCellWidth, 48);
  EXPECT_EQ(keys->m_nMenuKind, 1);
  EXPECT_TRUE(keys->m_bContextMenu);
  ASSERT_EQ(keys->m_csaBitmapPath.GetSize(), 2);
  EXPECT_EQ(keys->m_csaBitmapPath[0], "C:\\Data\\Tablet\\a.bmp");
  // As a picture line "48;48;0;1" has just three fields after the bitmap's name, too few for an
  // info, so "48" is all that remains of it.
  EXPECT_EQ(keys->m_csaBitmapPath[1], "C:\\Data\\Tablet\\48");
  EXPECT_EQ(keys->m_csaInfo[0], "P,R,S,,0");
  EXPECT_EQ(keys->m_csaInfo[1], "");
  const CTabulonConfig* upper = reader.GetConfig("Upper");
  ASSERT_NE(upper, nullptr);
  EXPECT_EQ(upper->m_wCellHeight, 32);
  EXPECT_EQ(upper->m_nMenuKind, 0);
  // A section with no lines still is a tablet, of the default cell size.
  const CTabulonConfig* bare = reader.GetConfig("Bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->m_wCellWidth, CTabulonConfig::kDefaultCell);
  EXPECT_EQ(bare->m_csaBitmapPath.GetSize(), 0);
  EXPECT_EQ(reader.GetConfig("Vern"), nullptr);
}

TEST(TabulonFileReader, ALongLineIsReadWholeAndTheHundredthPictureIsTheLast) {
  // The 9000 characters are far more than a short fixed line buffer would hold, so a cut line
  // would show in the tooltip's length.
  std::string text = "[Lang]\r\nParam=40;40;1;1\r\nB1=a.bmp;P;R;S;Null;0;" + std::string(9000, 'x') + "\r\n";
  // B1 and these 104 lines make 105 pictures, five over the limit.
  for (int i = 2; i <= 105; ++i) text += "B" + std::to_string(i) + "=p.bmp;P;Q;S;Null;0;Etter\r\n";
  // The string behind c_str() is gone when this declaration ends, so the reader has to hold its
  // own copy of the path for the later Read.
  CTabulonFileReader reader(WriteFile("long.ini", text).c_str(), "D");
  ASSERT_TRUE(reader.Read());
  const CTabulonConfig* config = reader.GetConfig("Lang");
  ASSERT_NE(config, nullptr);
  ASSERT_EQ(config->m_csaToolTips.GetSize(), CTabulonConfig::kMaxPictures);
  EXPECT_EQ(config->m_csaToolTips[0].GetLength(), 9000);
  // The picture after the long line has its own tooltip, so no rest of that line was taken for a
  // new one.
  EXPECT_EQ(config->m_csaToolTips[1], "Etter");
}

TEST(TabulonFileReader, ASectionNamedTwiceIsOneTablet) {
  // The test settles that the two sections give one name and one configuration. It does not check
  // which of their lines that configuration holds.
  CTabulonFileReader reader(WriteFile("twice.ini", "[Vern]\r\nParam=32;32\r\n[Vern]\r\nB1=a.bmp\r\n").c_str(), "D");
  ASSERT_TRUE(reader.Read());
  ASSERT_EQ(reader.GetCount(), 1);
  EXPECT_EQ(reader.GetName(0), "Vern");
  EXPECT_NE(reader.GetConfig("Vern"), nullptr);
}

TEST(TabulonFileReader, NoSectionsAnEmptyPathOrAMissingFileReadNothing) {
  // The second file is a zero byte, 0xff and a bracket that is never closed. The length of 3 must
  // be given, or the string would end at the zero byte and the file would be empty.
  const std::string files[] = {WriteFile("empty.ini", "; nothing\r\n"), WriteFile("bytes.ini", std::string("\0\xff[", 3)),
                               std::string(), tvtest::Folder("files") + "/missing.ini"};
  for (const std::string& path : files) {
    CTabulonFileReader reader(path.c_str(), "D");
    // After a failed Read the queries still answer, with a count of 0 and a null configuration.
    EXPECT_FALSE(reader.Read()) << path;
    EXPECT_EQ(reader.GetCount(), 0) << path;
    EXPECT_EQ(reader.GetConfig("Vern"), nullptr) << path;
  }
}

TEST(TabulonFileReader, ADetachedConfigurationIsTheCallersAndReadingAgainStartsAfresh) {
  const std::string path = WriteFile("two.ini", "[A]\r\nB1=a.bmp\r\n[B]\r\nB1=b.bmp\r\n");
  CTabulonFileReader reader(path.c_str(), "D");
  ASSERT_TRUE(reader.Read());
  // Detach passes ownership to the caller, so the pointer goes straight into a unique_ptr. The
  // reader then answers null for "A", also to a second Detach, while "B" stays with it.
  const std::unique_ptr<CTabulonConfig> taken(reader.Detach("A"));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->m_csaBitmapPath[0], "D\\Tablet\\a.bmp");
  EXPECT_EQ(reader.GetConfig("A"), nullptr);
  EXPECT_EQ(reader.Detach("A"), nullptr);
  EXPECT_NE(reader.GetConfig("B"), nullptr);
  // The file changed: the second reading has only its sections.
  WriteFile("two.ini", "[C]\r\n");
  // The same reader opens its path anew. "B" was never detached, yet it must be gone, because a
  // reading replaces the former configurations and does not add to them.
  ASSERT_TRUE(reader.Read());
  ASSERT_EQ(reader.GetCount(), 1);
  EXPECT_EQ(reader.GetName(0), "C");
  EXPECT_EQ(reader.GetConfig("B"), nullptr);
}

}  // namespace
