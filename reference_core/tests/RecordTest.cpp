// The archive records of the references, byte by byte, and read back.
#include <afx.h>

#include "RecordBytes.h"
#include "framework/ArchiveException.h"
#include "framework/MemFile.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/SimpleReference.h"

#include <gtest/gtest.h>

namespace {

using kelvanetest::RecordBytes;

// Serializes references into a memory file and compares the bytes with records put together field
// by field, then loads such bytes into other references. Record yields the stored bytes and Read
// takes them back through a loading archive, so both directions run through the same Serialize
// method. A base record ends with the counted lists of parents and behaviours, and an extended
// reference writes its own fields and lists after that.
std::vector<std::uint8_t> Record(CReference& reference) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  reference.Serialize(ar);
  // CArchive buffers what it writes. Closing it flushes the rest into the file, and a length taken
  // earlier could be too short.
  ar.Close();
  const auto length = static_cast<std::size_t>(file.GetLength());
  // Detach passes the memory block to the caller, so it is copied and then released with free.
  BYTE* bytes = file.Detach();
  std::vector<std::uint8_t> record(bytes, bytes + length);
  free(bytes);
  return record;
}

// The record is taken by value because CMemFile wants a writable buffer, and the caller's bytes
// stay as they were. A record that ends too early makes the archive throw out of this function.
void Read(CReference& reference, std::vector<std::uint8_t> record) {
  CMemFile file(record.data(), static_cast<UINT>(record.size()));
  CArchive ar(&file, CArchive::load);
  reference.Serialize(ar);
}

// The base record (fields 1 to 31) of a reference made with no connection
// and given a name and kind bits; the catalogue name is the user's.
RecordBytes BaseFields(std::uint16_t id, std::uint32_t typeBits, const char* catalogue, std::uint16_t status) {
  RecordBytes r;
  // Numbers that were not set are stored as -1: 0xFFFFFFFF in 32 bits, 0xFFFF in 16 bits, and -1.0
  // for the float.
  r.U32(0).U16(id).U32(typeBits).Str("LED-DL12").Str("").U32(0xFFFFFFFF).U32(0xFFFFFFFF).Str("");
  r.U16(0xFFFF).Str("").Str(catalogue).Str("").F32(-1.0f).Str("");
  r.U16(0xFFFF).Str("").Str("").Str("").U16(status).U32(0x80000000).U16(0x0010).U16(0xFFFF).Str("").Str("");
  for (int i = 0; i < 6; ++i) r.Str("");
  r.Str("");
  return r;
}

TEST(ReferenceRecord, UserReferenceRecordIsByteExactWithoutAddresses) {
  CSimpleReference reference(nullptr, static_cast<short>(17));
  reference.SetName("LED-DL12");
  reference.SetTypeBits(0x30000);
  ASSERT_TRUE(reference.SetBehavs());  // -Device, id -1
  reference.SetCount(static_cast<short>(5), 2);
  RecordBytes expected = BaseFields(17, 0x30000, "User", 8);
  // The parent list: one entry, parent id 5, count 2 under it.
  expected.Count(1).U16(5).U16(2);
  expected.Count(1).U16(0xFFFF).U32(0);  // the behaviour's id, no address
  EXPECT_EQ(Record(reference), expected.b);
}

TEST(ReferenceRecord, NoParentsAndNoBehavioursEndWithTwoZeroCounts) {
  CReference reference(nullptr, static_cast<short>(3));
  const std::vector<std::uint8_t> record = Record(reference);
  // The ranges below step four bytes in from either end, which needs a record of at least that
  // size.
  ASSERT_GE(record.size(), 4u);
  EXPECT_EQ(std::vector<std::uint8_t>(record.end() - 4, record.end()), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(record.begin(), record.begin() + 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(ReferenceRecord, ExtendedRecordEndsWithFiveZeroCountsAfterItsFields) {
  CExtendedReference reference;
  reference.SetName("LED-DL12");
  reference.SetTypeBits(0x4000);
  reference.SetClass(3);
  RecordBytes expected;
  {
    RecordBytes base;
    // BaseFields does not fit here, since it always puts 0x0010 after 0x80000000 where this
    // reference stores 0.
    base.U32(0).U16(0xFFFF).U32(0x4000).Str("LED-DL12").Str("").U32(0xFFFFFFFF).U32(0xFFFFFFFF).Str("");
    base.U16(0xFFFF).Str("").Str("").Str("").F32(-1.0f).Str("");
    base.U16(0xFFFF).Str("").Str("").Str("").U16(0).U32(0x80000000).U16(0).U16(0xFFFF).Str("").Str("");
    for (int i = 0; i < 7; ++i) base.Str("");
    // The parent and behaviour counts close the base part, and the extended fields start only
    // after them.
    base.Count(0).Count(0);
    expected = base;
  }
  expected.Str("").Str("").U16(0xFFFF).U16(0xFFFF).Str("").U16(0xFFFF).U16(0xFFFF).U16(0xFFFF).Str("");
  expected.U16(0xFFFF).Str("").U16(0xFFFF).U16(0xFFFF).U16(0xFFFF).U16(0xFFFF).U16(0xFFFF).U16(3);
  expected.Str("").Str("").Str("").Str("");
  for (int i = 0; i < 5; ++i) expected.Count(0);
  EXPECT_EQ(Record(reference), expected.b);
}

TEST(ReferenceRecord, ReadingBackRestoresFieldsAndMarksUnstoredPartsForLoading) {
  CExtendedReference source(nullptr, static_cast<short>(2));
  source.SetName("Q60C16-1");
  source.SetCatalogInformation("Quenor", "QMOD", "Quenor modul", 5.5f, "Katalog");
  source.SetCatalogPage(12);
  source.SetHalfModuleNb(2);
  source.SetSymbol("QDISJ1M", "QDISJ1U");
  source.SetCount(static_cast<short>(7), 3);
  source.AddBehav(1, "DISJ", "Automatsikring", "1-2");
  const std::vector<std::uint8_t> record = Record(source);

  CExtendedReference copy(nullptr, static_cast<short>(-1));
  // The source sets no class, and the 4 given here is still there after reading.
  copy.SetClass(4);
  Read(copy, record);
  EXPECT_EQ(copy.GetRefId(), 2);
  EXPECT_STREQ(copy.GetKey(), "Quenor/QMOD/Q60C16-1");
  EXPECT_EQ(copy.GetCatalogPage(), 12);
  EXPECT_EQ(copy.GetHalfModuleNb(), 2);
  EXPECT_EQ(copy.GetCount(nullptr), 3);
  EXPECT_EQ(copy.GetClass(), 4);
  EXPECT_EQ(copy.GetConnection(), nullptr);
  // The provider part came with the record; the behaviours did not.
  EXPECT_TRUE(copy.GetLoadedParts() & LOADED_PROVIDER);
  EXPECT_FALSE(copy.GetLoadedParts() & LOADED_BEHAVS);
  // The source had DISJ with a terminal text, but the copy has neither loaded behaviours nor a
  // connection to load them from, so the answer is -1.
  EXPECT_EQ(copy.GetTerminalCount("DISJ"), -1);
}

TEST(ReferenceRecord, TruncatedRecordsRaiseTheArchiveException) {
  CSimpleReference source(nullptr, static_cast<short>(17));
  source.SetName("LED-DL12");
  std::vector<std::uint8_t> record = Record(source);
  // The cuts leave nothing, part of the leading 32-bit number, half a record, and a record that
  // lacks just its last byte.
  for (std::size_t cut : {std::size_t{0}, std::size_t{3}, record.size() / 2, record.size() - 1}) {
    CSimpleReference target;
    std::vector<std::uint8_t> part(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(cut));
    bool thrown = false;
    try {
      Read(target, part);
    } catch (CArchiveException* e) {
      thrown = true;
      e->Delete();
    }
    EXPECT_TRUE(thrown) << cut;
  }
}

}  // namespace
