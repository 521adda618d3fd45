// The symbol's archive record in every project-file version; the bytes are
// written out by hand from the record's layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <memory>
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
  // Four names first, each a length byte and its characters, so 8 + 9 + 7 + 3 = 27 bytes come
  // before the numbers.
  Append(b, "QDISJ1M"), Append(b, "Q60C10-1"), Append(b, "Quenor"), Append(b, "F1");
  // In order: x, y, rotation, id, the accessory count, then that many names. At four bytes a
  // number the record is 27 + 20 + 5 = 52 bytes long.
  Append(b, 100L), Append(b, -200L), Append(b, 1L), Append(b, 5L), Append(b, 1L), Append(b, "QH11");
  return b;
}

// Fills the caller's symbol with the values CurrentRecord() spells out and returns its address, so
// the call fits inside an expression. A value changed here must change there too.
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
    // Load gives -1 when the record is read without an archive exception; otherwise it gives the
    // exception's cause, as the truncation tests expect.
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
  // The scopes in the loop must have put the version back: one left in force would show as -3 here
  // and change how later tests read.
  EXPECT_EQ(CDocVersion::Get(), -6);
}

TEST(SymbolArchive, VersionOneHasNoProviderIdOrAccessories) {
  Bytes b;
  Append(b, "QDISJ1M"), Append(b, "Q60C10-1"), Append(b, "F1");
  // x, y and rotation end this record; no id or accessory count follows.
  Append(b, 7L), Append(b, 8L), Append(b, 2L);
  CScopedDocVersion scope(-1);
  CSymbol fresh;
  ASSERT_EQ(Load(fresh, b), -1);
  // The record holds no provider, so this lower-case name does not come from its bytes.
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
    // Of the 52 bytes, 3 end in the first name, 26 after the F of the label, 30 three bytes into
    // x, 41 two bytes into the id, and 51 one character short of the accessory.
    CSymbol s;
    EXPECT_EQ(Load(s, Bytes(whole.begin(), whole.begin() + long(keep))), CArchiveException::endOfFile) << keep;
  }
}

TEST(SymbolArchive, AnAccessoryCountBeyondTheRecordIsAnEndOfFile) {
  // One name follows the count. A count of 3 reads it and then runs out; -1 must not pass for an
  // empty list, which would load without an error.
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
  // The raw 7 stays in the symbol and only the quarter turns are reduced, 7 mod 4 = 3. Storing the
  // reduced value would break the byte comparison below.
  EXPECT_EQ(s.GetRotation(), 7);
  EXPECT_EQ(s.GetQuarterTurns(), 3);
  EXPECT_EQ(Stored(s), b);
}

// A name of any length as the archive stores it.
void AppendName(Bytes& b, const std::string& name) {
  // One length byte serves up to 254 characters; 255 is taken as the mark of the long form.
  if (name.size() < 0xFF) return Append(b, name);
  // For 300 characters: the mark 0xFF, the length 300 as a word, then the characters.
  b.push_back(0xFF), AppendWord(b, unsigned(name.size()));
  b.insert(b.end(), name.begin(), name.end());
}

// Records of names short and long (a label of 254 bytes, one of 300,
// accessories among them), written after 0 to 127 other bytes so that
// each meets the archive's buffer end at every place: the bytes of their
// layout whatever the buffer, read back as they were.
TEST(SymbolArchive, RecordsAreTheirLayoutAndReadBackWhereverTheBufferEnds) {
  struct SCase {
    std::string label;
    std::vector<std::string> accessories;
    long x, rotation, id;
  };
  // Labels of 254 and 300 characters fall on either side of the long form's limit; an empty
  // accessory name, no accessories, a rotation of 7 and an id of -1 are covered as well.
  const SCase cases[] = {{"F1", {"QH11"}, 100, 1, 5},
                         {std::string(254, 'L'), {"A", "", "QH12"}, -7, 7, -1},
                         {std::string(300, 'M'), {}, 0, 0, 9},
                         {"Q2", {std::string(260, 'A'), "B"}, 1 << 20, 3, 0}};
  std::vector<std::unique_ptr<CSymbol>> symbols;
  Bytes expected;
  // The lead runs 0, 3, up to 126: 43 rounds of four records. The step of 3 is repeated in the
  // writing and reading loops below and must change with them.
  for (int lead = 0; lead < 128; lead += 3) {
    for (const SCase& c : cases) {
      CStringArray accessories;
      for (const std::string& a : c.accessories) accessories.Add(CString(std::string_view(a)));
      auto& symbol = symbols.emplace_back(std::make_unique<CSymbol>("QDISJ1M", "Q60C10-1", "Quenor", &accessories));
      symbol->SetLabel(CString(std::string_view(c.label)));
      symbol->SetPosition(int(c.x), int(-c.x));
      symbol->SetRotation(c.rotation);
      symbol->SetId(c.id);
      expected.insert(expected.end(), std::size_t(lead), BYTE(0xAB));
      Append(expected, "QDISJ1M"), Append(expected, "Q60C10-1"), Append(expected, "Quenor");
      AppendName(expected, c.label);
      Append(expected, c.x), Append(expected, -c.x), Append(expected, c.rotation), Append(expected, c.id);
      Append(expected, long(c.accessories.size()));
      for (const std::string& a : c.accessories) AppendName(expected, a);
    }
  }
  // Record i belongs to round i / perLead, which gives its lead: i = 9 is in round 2 and has 6
  // bytes before it.
  const std::size_t perLead = std::size(cases);
  // At 128 and 131 the long names are larger than the whole buffer and must be carried across
  // several fills.
  for (int bufferSize : {128, 131, 4096}) {
    SCOPED_TRACE(bufferSize);
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store, bufferSize);
      for (std::size_t i = 0; i < symbols.size(); ++i) {
        for (int b = 0; b < int(i / perLead) * 3; ++b) ar << BYTE(0xAB);
        symbols[i]->Serialize(ar);
      }
      // Closing flushes what is still buffered; the file's length is complete only after this.
      ar.Close();
    }
    // The length is taken before Detach, which empties the file and hands its block to the caller
    // to free.
    const auto length = UINT(file.GetLength());
    BYTE* data = file.Detach();
    const Bytes stored(data, data + length);
    std::free(data);
    ASSERT_EQ(stored, expected);
    // The file reads straight from the vector's memory, so stored must outlive it; the cast is
    // only for the constructor, as loading does not write.
    CMemFile in(const_cast<BYTE*>(stored.data()), UINT(stored.size()));
    CArchive ar(&in, CArchive::load, bufferSize);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
      for (int b = 0; b < int(i / perLead) * 3; ++b) {
        BYTE lead = 0;
        ar >> lead;
        // A record read too long or too short shows here, where the filler no longer lines up.
        ASSERT_EQ(lead, 0xAB);
      }
      CSymbol read;
      read.Serialize(ar);
      const CSymbol& s = *symbols[i];
      ASSERT_EQ(read.GetLabel(), s.GetLabel()) << i;
      ASSERT_EQ(read.GetSymbolName(), s.GetSymbolName());
      ASSERT_EQ(read.GetReferenceName(), s.GetReferenceName());
      ASSERT_EQ(read.GetProvider(), s.GetProvider());
      ASSERT_EQ(read.GetPosition(), s.GetPosition());
      ASSERT_EQ(read.GetRotation(), s.GetRotation());
      ASSERT_EQ(read.GetId(), s.GetId());
      ASSERT_EQ(read.GetAccessories().GetSize(), s.GetAccessories().GetSize());
      // The sizes were asserted equal just before, so the index is valid in both lists.
      for (INT_PTR a = 0; a < s.GetAccessories().GetSize(); ++a) ASSERT_EQ(read.GetAccessories()[a], s.GetAccessories()[a]);
    }
    EXPECT_TRUE(ar.IsBufferEmpty());
  }
}

}  // namespace plannertest::symbolarchive
