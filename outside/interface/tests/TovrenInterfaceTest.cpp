// The service-mode exchange: input and output files written by one side and
// read by the other, damaged files, and the mount record as a serial class.
#include <gtest/gtest.h>

#include <afx.h>

#include <fstream>
#include <string>

#include "testsupport/TestEnv.h"
#include "tovreninterface/TovrenInterface.h"

namespace {

std::string PathOf(const std::string& name) { return tvtest::Folder("exchange") + "/" + name; }

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read at once. Binary mode keeps "\r\n" and zero bytes as given, and an existing file is emptied
// first, which lets one path serve case after case.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

CTovrenKitData SampleKit() {
  CTovrenKitData kit;
  kit.m_strConfigSymbol = "ZELVOR-2";
  kit.m_strReference = "ZN-KIT-2";
  kit.m_strDesignation = "Innbyggingssett";
  kit.m_strSymbolReference = "ZN-2";
  kit.m_strSymbolName = "QKIT2";
  kit.m_strLabel = "K1";
  kit.m_nId = 4711;
  kit.m_bLocked = 1;
  kit.m_parts.push_back({2, "Q1", "Q60C10-1", "Automatsikring \xE6\xF8\xE5"});
  // The empty label and description check that blank fields keep their place: "QH11" must come
  // back as the reference, not as the label.
  kit.m_parts.push_back({0, "", "QH11", ""});
  return kit;
}

TEST(TovrenInterfaceTest, InputWrittenByTheCallerIsReadByThePlanner) {
  CTovrenInterface::CTovrenInputData input;
  input.m_strNomProjet = "Prosjekt \xC6";
  input.m_strNomEmplacement = "Kjeller";
  input.m_nFamilyId = 5;
  input.m_nModulaire = 1;
  input.m_nZelvorHS = 1;
  input.m_nRetourTovren = 1;
  input.m_usedLabels.AddTail("Q1");
  // An empty label counts as an entry: two go in, and two must come back with "" as the tail.
  input.m_usedLabels.AddTail("");
  CTovrenKitData kit = SampleKit();
  input.m_kits.AddTail(kit);
  const std::string path = PathOf(CTovrenInterface::INPUT_FILENAME);
  ASSERT_TRUE(TovrenExchange::WriteInput(path.c_str(), input));

  CTovrenInterface planner;
  ASSERT_TRUE(planner.LoadInput(path.c_str()));
  CTovrenInterface::CTovrenInputData& read = planner.GetInputData();
  EXPECT_EQ(read.GetNomProjet(), "Prosjekt \xC6");
  EXPECT_EQ(read.GetNomEmplacement(), "Kjeller");
  EXPECT_EQ(read.GetFamilyId(), 5);
  EXPECT_EQ(read.GetModulaire(), 1);
  EXPECT_EQ(read.GetBornier(), 0);
  EXPECT_EQ(read.GetZelvorHS(), 1);
  EXPECT_EQ(read.GetRetourTovren(), 1);
  ASSERT_EQ(read.GetUsedLabelList().GetCount(), 2);
  EXPECT_EQ(read.GetUsedLabelList().GetTail(), "");
  ASSERT_EQ(read.GetKitList().GetCount(), 1);
  const CTovrenKitData& got = read.GetKitList().GetHead();
  EXPECT_EQ(got.m_strConfigSymbol, "ZELVOR-2");
  EXPECT_EQ(got.m_strSymbolReference, "ZN-2");
  EXPECT_EQ(got.m_strLabel, "K1");
  EXPECT_EQ(got.m_nId, 4711);
  EXPECT_EQ(got.m_bLocked, 1);
  ASSERT_EQ(got.GetParts().size(), 2u);
  EXPECT_EQ(got.GetParts()[0].m_nImage, 2);
  EXPECT_EQ(got.GetParts()[0].m_strDescription, "Automatsikring \xE6\xF8\xE5");
  EXPECT_EQ(got.GetParts()[1].m_strReference, "QH11");
  EXPECT_EQ(got.GetParts()[1].m_strDescription, "");
}

TEST(TovrenInterfaceTest, TextsWithLineBreaksAndTabsCannotAddEntries) {
  CTovrenInterface::CTovrenInputData input;
  // Written as it stands, this name would put a line "family=9" into the file. Each break becomes
  // one blank, giving "A family=9 ", and the family keeps its default -1.
  input.m_strNomProjet = "A\nfamily=9\r";
  CTovrenKitData kit = SampleKit();
  kit.m_parts[0].m_strLabel = "Q\t1";
  input.m_kits.AddTail(kit);
  const std::string path = PathOf("in.txt");
  ASSERT_TRUE(TovrenExchange::WriteInput(path.c_str(), input));
  CTovrenInterface::CTovrenInputData read;
  ASSERT_TRUE(TovrenExchange::ReadInput(path.c_str(), read));
  EXPECT_EQ(read.GetNomProjet(), "A family=9 ");
  EXPECT_EQ(read.GetFamilyId(), -1);
  EXPECT_EQ(read.GetKitList().GetHead().GetParts()[0].m_strLabel, "Q 1");
  // The reference follows the label, so finding it whole shows that the tab did not split the
  // label and push the later fields along.
  EXPECT_EQ(read.GetKitList().GetHead().GetParts()[0].m_strReference, "Q60C10-1");
}

TEST(TovrenInterfaceTest, DamagedInputKeepsDefaultsWhereItCannotBeRead) {
  using namespace std::string_literals;
  struct Case {
    // With the s suffix the string carries bytes past a zero; from a plain literal the binary case
    // would end at "family=1". In the UTF-16 case the literal is split before the digit, since
    // "\01" would be one octal escape.
    std::string bytes;
    bool read;  // an order at all: text, not empty
    // The default -1 means that no number was taken: "abc", "3x" and 99999999999 are refused
    // whole, not cut to a part that fits. A family after "[unknown]" or "[]" is passed over too,
    // while "[kit" without its bracket opens no section, so the family=2 below it counts.
    long family;
    int kits;
  } cases[] = {
      {"", false, -1, 0},
      {"family=1\0\x01\x02\xFF"s, false, -1, 0},                        // binary
      {"\xFF\xFE" "f\0a\0m\0i\0l\0y\0=\0" "1\0\n\0"s, false, -1, 0},  // UTF-16
      {"family=abc\n", true, -1, 0},
      {"family=99999999999\n", true, -1, 0},
      {"family=3x\n", true, -1, 0},
      {"family=3\r\n[kit]\r\nid=\r\npart=\r\n", true, 3, 1},
      {"\xFF\xFE\x01garbage\n[kit\n=\n[]\nfamily=2\n", true, -1, 0},
      {"\xFF\xFE\x01garbage\n[kit\n=\nfamily=2\n", true, 2, 0},
      {"[unknown]\nfamily=7\n", true, -1, 0},
  };
  for (const Case& c : cases) {
    const std::string path = PathOf("damaged.txt");
    WriteBytes(path, c.bytes);
    // A fresh record for each case, so that a -1 is the default and no leftover of the case
    // before.
    CTovrenInterface::CTovrenInputData read;
    EXPECT_EQ(TovrenExchange::ReadInput(path.c_str(), read), c.read ? TRUE : FALSE) << c.bytes;
    EXPECT_EQ(read.GetFamilyId(), c.family) << c.bytes;
    EXPECT_EQ(read.GetKitList().GetCount(), c.kits) << c.bytes;
  }
  CTovrenInterface missing;
  EXPECT_FALSE(missing.LoadInput(PathOf("none.txt").c_str()));
  EXPECT_EQ(missing.GetInputData().GetFamilyId(), -1);
  EXPECT_FALSE(missing.LoadInput(nullptr));
}

TEST(TovrenInterfaceTest, OutputListWrittenByThePlannerIsReadByTheCaller) {
  CTovrenInterface planner;
  CTovrenMountInfo worksheet("Worksheet", "", ULVARN_ID_UNDEFINED, 0, 1, 0, "Quenor");
  CTovrenMountInfo breaker("Q60C10-1", "Q1", 12, 3, 2, 1, "Quenor");
  planner.GetOutputData().GetMountInfoList().AddTail(worksheet);
  planner.GetOutputData().GetMountInfoList().AddTail(breaker);
  const std::string path = PathOf(CTovrenInterface::OUTPUT_LIST_FILENAME);
  ASSERT_TRUE(planner.SaveOutput(path.c_str()));

  CTovrenMountInfoList list;
  ASSERT_TRUE(TovrenExchange::ReadOutputList(path.c_str(), list));
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_TRUE(list.GetHead() == worksheet);
  EXPECT_TRUE(list.GetTail() == breaker);
  EXPECT_FALSE(planner.SaveOutput(PathOf("missing/folder/out.txt").c_str()));
}

TEST(TovrenInterfaceTest, MountInfoIsASerialClassWithItsBaseRecordFirst) {
  CTovrenMountInfo info("QR40-2-30", "F2", 7, 4, 1, 1, "Quenor");
  CMemFile file;
  {
    // The archive buffers what it stores, and its destructor at the end of this block writes the
    // rest to the memory file. Without the block, the load below could start on incomplete bytes.
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(&info);
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  // ReadObject makes an object of the class named in the stream and throws if that class is not
  // derived from the one asked for. Asking for the base therefore checks the inheritance too. The
  // new object belongs to the caller, hence the delete.
  CObject* read = ar.ReadObject(RUNTIME_CLASS(CArbolinSymbolDescriptionExtension));
  ASSERT_NE(read, nullptr);
  ASSERT_TRUE(read->IsKindOf(RUNTIME_CLASS(CTovrenMountInfo)));
  EXPECT_TRUE(*static_cast<CTovrenMountInfo*>(read) == info);
  delete read;
  EXPECT_EQ(CTovrenMountInfo().m_nId, ULVARN_ID_UNDEFINED);
  EXPECT_EQ(CTovrenKitData().m_nId, ULVARN_ID_UNDEFINED);
}

}  // namespace
