// The kind of a user-catalogue article: its one behaviour and the label
// the library's string table gives it.
#include "select/SimpleReference.h"
#include "win32/WinModule.h"

#include <gtest/gtest.h>

namespace {

// The table ties each kind bit to a string id, a behaviour name and a label, and both tests loop
// over it. One reads the labels straight from the string table of the library's module, the other
// sets the bit on an article and reads its behaviour and label back. A new kind therefore needs
// one row here to be covered by both.
const struct {
  unsigned long bits;
  unsigned int id;
  const char* behaviour;
  const char* label;
} kKinds[] = {
    {0x10000UL, 26305, "-Device", "Produkt"},       {0x20000UL, 26306, "-EIB", "EIB"},
    {0x40000UL, 26307, "-Enclosu", "Skap"},         {0x80000UL, 26308, "-Trunk", "Kabelkanal"},
    {0x100000UL, 26309, "-Rail", "DIN-skinne"},     {0x200000UL, 26310, "-Upright", "DIN-skinne"},
    {0x400000UL, 26311, "-BusBar", "Samleskinner"}, {0x800000UL, 26330, "-Termin", "Klemmer"},
    {0x1000000UL, 26334, "-Recep", "Mottaker"},
};

TEST(KindLabel, TheLibraryStringTableHoldsEveryKindLabel) {
  const HMODULE select = GetModuleHandle("select");
  ASSERT_NE(select, nullptr);
  for (const auto& kind : kKinds) {
    char text[64] = {};
    // LoadString returns 0 when the id has no string, and the zeroed buffer then compares as empty
    // text instead of stray bytes.
    EXPECT_GT(LoadString(select, kind.id, text, sizeof text), 0) << kind.id;
    EXPECT_STREQ(text, kind.label) << kind.id;
  }
}

TEST(KindLabel, TheFirstKindBitGivesTheBehaviourAndItsLabel) {
  for (const auto& kind : kKinds) {
    CSimpleReference ref;
    ref.SetTypeBits(kind.bits);
    ASSERT_EQ(ref.SetBehavs(), 1) << kind.behaviour;
    POSITION pos = ref.GetBehavStartPosition();
    CString name, label;
    short count = 0;
    ref.GetNextBehav(pos, name, label, count);
    EXPECT_STREQ(name, kind.behaviour);
    EXPECT_STREQ(label, kind.label) << kind.behaviour;
    EXPECT_EQ(pos, nullptr);  // one behaviour only
  }
}

}  // namespace
