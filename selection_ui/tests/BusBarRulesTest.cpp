// The busbar-set dialog's small rules: the radio choice and the picture of
// a mounting.
#include "select/DlgSelectionJDB.h"

#include <gtest/gtest.h>

#include <vector>

namespace selectuitest::busbarrules {

// Checks two rules of the busbar dialog from tables of inputs and expected results. The first
// picks a radio from the current member and the enabled flags; the second maps four mounting
// choices and a type flag to a bitmap id. The last test pins which type values count as 0x04
// types, the flag that the picture rule takes as its final argument.
TEST(BusBarRadioChoice, TheMemberStaysWhileItsRadioIsEnabledElseTheDefault) {
  struct Case {
    int member;
    std::vector<bool> enabled;
    bool lastFirst;
    int chosen;
  };
  // Member 1 with only radio 0 enabled falls back to 0. Member -1 with both enabled gives 0, or 1
  // when lastFirst is set. Member 7 lies beyond its five radios and gives 2, the only enabled one.
  // With none enabled the answer is -1.
  const Case cases[] = {
      {-1, {true, true}, false, 0},          {1, {true, true}, false, 1},
      {1, {true, false}, false, 0},          {0, {false, true}, false, 1},
      {0, {false, false}, false, -1},        {-1, {false, false}, false, -1},
      {-1, {true, true}, true, 1},           {-1, {true, false}, true, 0},
      {0, {true, true}, true, 0},            {7, {false, false, true, false, false}, false, 2},
      {4, {true, false, false, false, true}, false, 4},
  };
  for (const Case& c : cases) {
    // std::vector<bool> packs its bits and cannot back a span of bool, so the flags are copied
    // into a plain array. A row may hold at most eight of them.
    bool flags[8] = {};
    for (size_t i = 0; i < c.enabled.size(); ++i) flags[i] = c.enabled[i];
    EXPECT_EQ(ChooseBusBarRadio(c.member, std::span<const bool>(flags, c.enabled.size()), c.lastFirst), c.chosen)
        << "member " << c.member << " last first " << c.lastFirst;
  }
}

TEST(BusBarPicture, EveryMountingHasItsBitmap) {
  struct Case {
    int fix, orientation, busBarMounting, barMounting;
    bool type04;
    UINT id;
  };
  // 26599 is expected where no picture applies, such as a choice of -1. For a 0x04 type on fixing
  // 0 with bar mounting 0 the orientation counts as well: 0 expects 26602 and 1 expects 26604.
  const Case cases[] = {
      {1, 0, 0, 0, false, 26575}, {1, 0, 0, 3, false, 26573}, {1, 0, 1, 0, false, 26531},
      {1, 0, 1, 2, false, 26571}, {1, 1, 0, 1, false, 26584}, {1, 1, 0, 3, false, 26597},
      {1, 1, 1, 0, false, 26579}, {1, 1, 1, 3, false, 26577}, {0, 0, 0, 0, false, 26532},
      {0, 0, 0, 2, false, 26598}, {0, 0, 1, 1, false, 26595}, {0, 0, 1, 3, false, 26592},
      {0, 1, 0, 0, false, 26590}, {0, 1, 0, 3, false, 26596}, {0, 1, 1, 2, false, 26586},
      {0, 1, 1, 3, false, 26585},
      // Bar mounting 4 outside the 0x04 types, and choices missing.
      {0, 0, 0, 4, false, 26599}, {-1, 0, 0, 0, false, 26599}, {0, -1, 0, 0, false, 26599},
      {1, 1, -1, 1, false, 26599},
      // The 0x04 types on fixing 0: the bar mounting decides.
      {0, 0, 1, 0, true, 26602}, {0, 1, 1, 0, true, 26604}, {0, 1, 0, 1, true, 26602},
      {0, 0, 0, 2, true, 26605}, {0, 0, 0, 3, true, 26601}, {0, 1, 1, 4, true, 26601},
      {0, 0, 0, -1, true, 26599},
      // On fixing 1 they take the common table.
      {1, 0, 0, 0, true, 26575}, {1, 0, 0, 4, true, 26599},
  };
  for (const Case& c : cases) {
    // The choices are printed without separators, so 1, 0, 0, 3 appears as 1003 in a failure
    // message.
    EXPECT_EQ(BusBarPictureId(c.fix, c.orientation, c.busBarMounting, c.barMounting, c.type04), c.id)
        << c.fix << c.orientation << c.busBarMounting << c.barMounting << " 0x04 " << c.type04;
  }
}

// The values are bit masks: 0x14 and 5 contain 0x04 and pass, 0x01 lacks it, and 0x104 and 0x304
// also carry 0x100, which rules them out.
TEST(BusBarPicture, TheZeroX04TypesAreThoseWithoutTheKitBit) {
  EXPECT_TRUE(IsBusBarType04(0x04));
  EXPECT_TRUE(IsBusBarType04(0x14));
  EXPECT_TRUE(IsBusBarType04(5));
  EXPECT_FALSE(IsBusBarType04(0x104));
  EXPECT_FALSE(IsBusBarType04(0x304));
  EXPECT_FALSE(IsBusBarType04(0x01));
  // -1 has all its bits set, 0x04 and 0x100 among them, and must be refused like 0x304.
  EXPECT_FALSE(IsBusBarType04(-1));
}

}  // namespace selectuitest::busbarrules
