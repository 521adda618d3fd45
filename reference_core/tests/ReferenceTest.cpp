// The base reference: type and state, key, parent counts, behaviours and
// their terminals.
#include "kelvane/Reference.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/SimpleReference.h"

#include <gtest/gtest.h>

namespace {

// A reference whose behaviours count as loaded and whose row is there.
class Loaded : public CReference {
 public:
  // There is no connection to read from, so the overrides below take the place of loading: they
  // set the loaded flag and report success, and the getters then work on what the test has put in.
  Loaded() : CReference(nullptr, static_cast<short>(3)) {}
  BOOL SetBehavs() override { return MarkLoaded(LOADED_BEHAVS), TRUE; }
  BOOL Get() override { return MarkLoaded(LOADED_REF), TRUE; }
};

// Bit 0x8000 is tested before 0x4000, so 0xC000 is an accessory and not a product. For the state,
// 0x0002 alone gives STATE_0, 0x0004 alone STATE_1, both together STATE_2, and neither leaves it
// undefined.
TEST(Reference, TypeFollowsTheFirstKindBitAndStateTheTwoStateBits) {
  const struct {
    long bits;
    ReferenceType type;
    ReferenceState state;
  } cases[] = {
      {0xC000, REF_ACCESSORY, STATE_UNDEFINED}, {0x4002, REF_PRODUCT, STATE_0}, {0x2004, REF_SYSTEM_MODULE, STATE_1},
      {0x1006, REF_MACRO, STATE_2},             {0x0000, REF_UNDEFINED, STATE_UNDEFINED},
  };
  for (const auto& c : cases) {
    Loaded reference;
    reference.SetTypeBits(c.bits);
    EXPECT_EQ(reference.GetType(), c.type) << c.bits;
    EXPECT_EQ(reference.GetState(), c.state) << c.bits;
  }
  // The bits alone would make this a product, but a plain reference without a connection cannot be
  // loaded, and its type stays undefined.
  CReference unloadable(nullptr, static_cast<short>(4));
  unloadable.SetTypeBits(0x4000);
  EXPECT_EQ(unloadable.GetType(), REF_UNDEFINED);
}

TEST(Reference, KeysNeedAllThreeTextsAndCompareWithoutCase) {
  CReference a(nullptr, "Quenor", "QMOD", "Q60C16-1"), b(nullptr, "quenor", "qmod", "q60c16-1");
  EXPECT_STREQ(a.GetKey(), "Quenor/QMOD/Q60C16-1");
  EXPECT_TRUE(a == b);
  // One missing text empties the whole key. Two empty keys compare equal, even though the names
  // Q60C16-1 and QT4 differ.
  CReference noProvider(nullptr, "", "QMOD", "Q60C16-1"), other(nullptr, "", "QMOD", "QT4");
  EXPECT_STREQ(noProvider.GetKey(), "");
  EXPECT_TRUE(noProvider == other);
  EXPECT_FALSE(a == other);
}

TEST(Reference, CountsUnderParents) {
  CReference parent5(nullptr, static_cast<short>(5)), parent7(nullptr, static_cast<short>(7));
  CReference reference(nullptr, static_cast<short>(9));
  reference.SetCount(&parent5, 2);
  reference.SetCount(&parent7, 4);
  // Counts are kept per parent, and a null parent asks for their total: 2 + 4 = 6.
  EXPECT_EQ(reference.GetCount(nullptr), 6);
  EXPECT_EQ(reference.GetCount(&parent7), 4);
  EXPECT_STREQ(reference.GetStringCount(&parent5), "2");
  // The id -1 stands for no parent. Setting a count under it drops the entries of parents 5 and 7,
  // leaving one entry and a total of 3.
  reference.SetCount(static_cast<short>(-1), 3);
  EXPECT_EQ(reference.GetParentCount(), 1);
  EXPECT_EQ(reference.GetCount(nullptr), 3);
  EXPECT_EQ(reference.GetCount(&parent5), 0);

  // Both calls return the new count under that parent: 2, 3, 2, 0. An entry that reaches 0 is
  // removed, so the reference is no longer a child of parent 5.
  EXPECT_EQ(reference.IncrementReference(&parent5, 2), 2);
  EXPECT_EQ(reference.IncrementReference(&parent5, 1), 3);
  EXPECT_EQ(reference.DecrementReference(&parent5, 1), 2);
  EXPECT_EQ(reference.DecrementReference(&parent5, 2), 0);
  EXPECT_FALSE(reference.IsChildOf(&parent5));
  EXPECT_EQ(reference.DecrementReference(&parent7, 1), 0);

  // The old parent comes first, the new one second. Parent 7 has no entry at this point, yet the
  // call succeeds and gives parent 5 a count of 1, which the next call moves to parent 7.
  EXPECT_TRUE(reference.ReplaceParent(&parent7, &parent5));
  EXPECT_EQ(reference.GetCount(&parent5), 1);
  EXPECT_TRUE(reference.ReplaceParent(&parent5, &parent7));
  EXPECT_EQ(reference.GetCount(&parent7), 1);
  EXPECT_FALSE(reference.IsChildOf(&parent5));
  EXPECT_TRUE(reference.RemoveReference(&parent7));
  EXPECT_FALSE(reference.RemoveReference(&parent7));

  // What remains is the entry under -1 with its count of 3. GetNextParent advances the position,
  // which becomes null after the last entry.
  POSITION pos = reference.GetParentStartPosition();
  short id = 0;
  WORD count = 0;
  reference.GetNextParent(pos, id, count);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(pos, nullptr);
}

TEST(Reference, BehavioursCollectTheirTerminalsAndCountWithTheTotal) {
  Loaded reference;
  reference.AddBehav(4, "BORNE", "Rekkeklemme", "1");
  // A second call with the same behaviour adds its terminal to the existing record instead of
  // making a new one.
  SBehTerm* record = reference.AddBehav(4, "BORNE", "Rekkeklemme", "2");
  EXPECT_EQ(record->aTerminals.GetSize(), 2);
  reference.SetCount(static_cast<short>(-1), 3);
  // The behaviour was added twice and the total count is 3, which makes 2 x 3 = 6.
  EXPECT_EQ(reference.GetBehavCount("BORNE"), 6);
  EXPECT_EQ(reference.GetBehavCount(static_cast<short>(4)), 6);
  EXPECT_EQ(reference.GetBehavCount("DISJ"), 0);
  EXPECT_TRUE(reference.IsBehavPresent("BORNE"));

  CString terminal;
  // FALSE takes the first terminal and TRUE the one after the last answer. Past the end the call
  // fails once with an empty text, and the next TRUE starts over at the first terminal.
  EXPECT_TRUE(reference.GetTerminal(FALSE, "BORNE", terminal));
  EXPECT_STREQ(terminal, "1");
  EXPECT_TRUE(reference.GetTerminal(TRUE, "BORNE", terminal));
  EXPECT_STREQ(terminal, "2");
  EXPECT_FALSE(reference.GetTerminal(TRUE, "BORNE", terminal));
  EXPECT_STREQ(terminal, "");
  EXPECT_TRUE(reference.GetTerminal(TRUE, "BORNE", terminal));
  EXPECT_STREQ(terminal, "1");
  EXPECT_FALSE(reference.GetTerminal(FALSE, "DISJ", terminal));

  // Behaviours that cannot be loaded answer nothing.
  CReference unloaded(nullptr, static_cast<short>(1));
  EXPECT_EQ(unloaded.GetBehavStartPosition(TRUE), nullptr);
  EXPECT_FALSE(unloaded.IsBehavPresent("BORNE"));
}

TEST(Reference, AssignmentCopiesBehavioursDeeplyAndMergesParents) {
  Loaded source;
  source.SetName("QT4");
  source.AddBehav(4, "BORNE", "Rekkeklemme", "1");
  source.SetCount(static_cast<short>(5), 2);
  ASSERT_TRUE(source.IsBehavPresent("BORNE"));  // the behaviours count as loaded
  CSimpleReference target;
  target.SetCount(static_cast<short>(7), 1);
  target.AddBehav(4, "BORNE", "Gammel", "x");
  // The cast selects the assignment of the base class, since the source is not a CSimpleReference.
  static_cast<CReference&>(target) = source;
  EXPECT_STREQ(target.GetName(), "QT4");
  // Parent 7 of the target is kept and parent 5 of the source joins it, whereas the old BORNE
  // record gives way to the source's.
  EXPECT_EQ(target.GetParentCount(), 2);
  POSITION pos = target.GetBehavStartPosition(TRUE);
  CString name;
  SBehTerm* record = nullptr;
  target.GetNextBehav(pos, name, record);
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(record->sLabel, "Rekkeklemme");
  source.AddBehav(4, "BORNE", "Rekkeklemme", "2");
  // The target owns its own record, so a terminal added to the source later does not show up in
  // it.
  EXPECT_EQ(record->aTerminals.GetSize(), 1);
}

TEST(Reference, InitReturnsToTheConstructedState) {
  Loaded reference;
  reference.SetName("X");
  reference.SetStatus(STATUS_MAIN);
  reference.AddBehav(1, "DISJ", "", "1");
  reference.SetCount(static_cast<short>(2), 2);
  reference.Init();
  EXPECT_EQ(reference.GetRefId(), -1);
  EXPECT_STREQ(reference.GetName(), "");
  EXPECT_EQ(reference.GetStatus(), 0);
  EXPECT_EQ(reference.GetParentCount(), 0);
  // The loaded flags go together with the data; otherwise the emptied fields would still count as
  // loaded.
  EXPECT_EQ(reference.GetLoadedParts(), 0);
  EXPECT_EQ(reference.GetTypeBits(), -1);
}

}  // namespace

namespace {

// Bit 0x80000000 means enabled and 0x40000000 mandatory. Starting from 0x80000000, Mandatory(TRUE)
// gives 0xC0000000 and Enable(FALSE) then leaves 0x40000000. The last step shows that clearing one
// flag keeps unrelated bits such as the lowest.
template <class Reference>
void CheckEnableFlags() {
  Reference reference;
  EXPECT_EQ(reference.GetEnableFlags(), 0x80000000u);
  EXPECT_TRUE(reference.IsEnable());
  reference.Mandatory(TRUE);
  reference.Enable(FALSE);
  EXPECT_EQ(reference.GetEnableFlags(), 0x40000000u);
  EXPECT_FALSE(reference.IsEnable());
  EXPECT_TRUE(reference.IsMandatory());
  reference.SetEnableFlags(0xC0000001u);
  reference.Mandatory(FALSE);
  EXPECT_EQ(reference.GetEnableFlags(), 0x80000001u);
}

TEST(Reference, EnableOperationsOfBothKindsOfArticle) {
  CheckEnableFlags<CSimpleReference>();
  CheckEnableFlags<CExtendedReference>();
  CReference base;
  base.Enable(FALSE);
  EXPECT_EQ(base.GetEnableFlags(), 0u);  // the base has none of its own
}

}  // namespace
