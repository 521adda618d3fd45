// The symbol's archive record in every project-file version; the bytes are
// written out by hand from the record's layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "app/DocVersion.h"
#include "symbols/Symbol.h"
#include "tovreninterface/TovrenInterface.h"

namespace plannertest::symbolarchive {

// QDISJ1M / Q60C10-1 / Quenor / "F1" at (100, -200), rotation 1, id 5, QH11.
Bytes CurrentRecord() {
  Bytes b;
  Append(b, "QDISJ1M"), Append(b, "Q60C10-1"), Append(b, "Quenor"), Append(b, "F1");
  Append(b, 100L), Append(b, -200L), Append(b, 1L), Append(b, 5L), Append(b, 1L), Append(b, "QH11");
  return b;
}

CSymbol* Sample(CSymbol& s) {
  CStringArray accessories;
  accessories.Add("QH11");
  CSymbol made("QDISJ1M", "Q60C10-1", "Quenor", &accessories);
  s.CopyFrom(made);
  s.SetLabel("F1");
  s.SetId(5);
  s.SetPosition(100, -200);
  s.SetRotation(1);
  return &s;
}

TEST(SymbolArchive, TheWrittenBytesFollowTheRecordTable) {
  CSymbol s;
  EXPECT_EQ(Stored(*Sample(s)), CurrentRecord());
}

TEST(SymbolArchive, VersionsTwoAndSixReadEverything) {
  for (int version : {-2, -6, -3}) {
    CScopedDocVersion scope(version);
    CSymbol s;
    ASSERT_EQ(Load(s, CurrentRecord()), -1) << version;
    EXPECT_EQ(s.GetSymbolName(), "QDISJ1M");
    EXPECT_EQ(s.GetReferenceName(), "Q60C10-1");
    EXPECT_EQ(s.GetProvider(), "Quenor");
    EXPECT_EQ(s.GetLabel(), "F1");
    EXPECT_EQ(s.GetPosition(), CPoint(100, -200));
    EXPECT_EQ(s.GetRotation(), 1);
    EXPECT_EQ(s.GetId(), 5);
    ASSERT_EQ(s.GetAccessories().GetSize(), 1);
    EXPECT_EQ(s.GetAccessories()[0], "QH11");
  }
  EXPECT_EQ(CDocVersion::Get(), -6);
}

TEST(SymbolArchive, VersionOneHasNoProviderIdOrAccessories) {
  Bytes b;
  Append(b, "QDISJ1M"), Append(b, "Q60C10-1"), Append(b, "F1");
  Append(b, 7L), Append(b, 8L), Append(b, 2L);
  CScopedDocVersion scope(-1);
  CSymbol fresh;
  ASSERT_EQ(Load(fresh, b), -1);
  EXPECT_EQ(fresh.GetProvider(), "quenor");
  EXPECT_EQ(fresh.GetLabel(), "F1");
  EXPECT_EQ(fresh.GetPosition(), CPoint(7, 8));
  EXPECT_EQ(fresh.GetRotation(), 2);
  EXPECT_EQ(fresh.GetId(), ULVARN_ID_UNDEFINED);
  EXPECT_EQ(fresh.GetAccessories().GetSize(), 0);
}

TEST(SymbolArchive, ATruncatedRecordIsAnEndOfFile) {
  const Bytes whole = CurrentRecord();
  // Cut inside a name, inside the position block, in the id and in the
  // last accessory name.
  for (std::size_t keep : {std::size_t(3), std::size_t(26), std::size_t(30), std::size_t(41), whole.size() - 1}) {
    CSymbol s;
    EXPECT_EQ(Load(s, Bytes(whole.begin(), whole.begin() + long(keep))), CArchiveException::endOfFile) << keep;
  }
}

TEST(SymbolArchive, AnAccessoryCountBeyondTheRecordIsAnEndOfFile) {
  for (long count : {0x7FFFFFFFL, -1L, 3L}) {
    Bytes b;
    Append(b, "A"), Append(b, "B"), Append(b, "C"), Append(b, "");
    Append(b, 0L), Append(b, 0L), Append(b, 0L), Append(b, 0L), Append(b, count), Append(b, "X");
    CSymbol s;
    EXPECT_EQ(Load(s, b), CArchiveException::endOfFile) << count;
  }
}

TEST(SymbolArchive, ARotationOutsideTheQuarterTurnsCountsModuloFourAndIsKept) {
  Bytes b;
  Append(b, "S"), Append(b, "R"), Append(b, "P"), Append(b, "");
  Append(b, 0L), Append(b, 0L), Append(b, 7L), Append(b, -1L), Append(b, 0L);
  CSymbol s;
  ASSERT_EQ(Load(s, b), -1);
  EXPECT_EQ(s.GetRotation(), 7);
  EXPECT_EQ(s.GetQuarterTurns(), 3);
  EXPECT_EQ(Stored(s), b);
}

}  // namespace plannertest::symbolarchive
