// The zone and category library over the symbol library stand-in.
#include "pavesa/Pavesa.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Pavesa, CategoryIndexBits) {
  EXPECT_EQ(CATtoIDX(1), 0x1u);
  // Category 32 takes the top bit of the DWORD. Categories 0 and 33 would shift by -1 and 32
  // places, so the range has to be checked before the shift.
  EXPECT_EQ(CATtoIDX(32), 0x80000000u);
  EXPECT_EQ(CATtoIDX(0), 0u);
  EXPECT_EQ(CATtoIDX(33), 0u);
  DWORD mask = 0;
  for (UINT c : {1u, 10u, 11u, 12u, 13u, 17u, 19u, 21u, 22u, 23u, 24u, 25u}) mask |= CATtoIDX(c);
  // Categories 10 to 13 give 0x1E00, 17 and 19 give 0x50000, 21 to 25 give 0x1F00000, and category
  // 1 adds the lowest bit.
  EXPECT_EQ(mask, 0x1F51E01u);
}

TEST(Pavesa, ZoneTypesAcceptTheirHooksOnly) {
  CCnctType zoneType("ZONE", 0x20020000, 0, 0x80000);
  zoneType.AddAcceptedHook("HOOK");
  CCnctType hookType("HOOK", 0x11000000), otherType("OTHER", 0x11000000);
  CCnct zone("ZONE", RECT{}, POINT{}), hook("HOOK", RECT{}, POINT{}), other("OTHER", RECT{}, POINT{}),
      unbound("HOOK", RECT{}, POINT{});
  // A CTypeZone reads its type from the connection on construction and keeps only the pointer, so
  // binding comes first and the types must outlive z, h and o. The unbound connection is named
  // HOOK too, yet matches nothing: accepted names are compared with the bound type's name.
  zone.Bind(&zoneType);
  hook.Bind(&hookType);
  other.Bind(&otherType);
  const CTypeZone z(zone), h(hook), o(other), u(unbound), none(nullptr);
  EXPECT_EQ(z.IsCompatible(&h), 1);
  EXPECT_EQ(z.IsCompatible(h), 1);
  EXPECT_EQ(z.IsCompatible(&o), 0);
  EXPECT_EQ(z.IsCompatible(&u), 0);
  EXPECT_EQ(z.IsCompatible(nullptr), 0);
  EXPECT_EQ(none.IsCompatible(&h), 0);
  EXPECT_EQ(h.IsCompatible(&z), 0);  // a hook accepts nothing
  ASSERT_NE(z.GetFamSup(0), nullptr);
  EXPECT_EQ(z.GetFamSup(0)->dwFlags, 0x80000u);
  EXPECT_EQ(z.GetFamSup(1), nullptr);
  EXPECT_EQ(none.GetFamSup(0), nullptr);
}

TEST(Pavesa, FixingPointIsTheOriginAndLevelsOrderPassesBackToFront) {
  CSym sym;
  sym.SetOrigin(POINT{12, -7});
  sym.SetCategory(10);
  POINT p{1, 1};
  EXPECT_TRUE(GetPositiveFixationPoint(&sym, &p));
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, -7);
  EXPECT_FALSE(GetPositiveFixationPoint(nullptr, &p));
  // The point still held (12, -7), so the zero shows that a failing call overwrites it.
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(GetCategory(&sym), 10u);
  EXPECT_EQ(GetCategory(nullptr), 0u);
  EXPECT_EQ(PavesaGetLevelLayer(1, 2, 2, 10, 1, FALSE), 0);
  // The level is 1 + rank * 32 + layer: on layer 2 the ranks 0, 1, 3 and 5 give 3, 35, 99 and 163.
  const int cabinet = PavesaGetLevelLayer(1, 2, 1, 32, 1, TRUE);
  const int plate = PavesaGetLevelLayer(1, 2, 10, 1, 1, TRUE);
  const int device = PavesaGetLevelLayer(1, 2, 2, 15, 1, TRUE);
  const int door = PavesaGetLevelLayer(1, 2, 23, 1, 1, TRUE);
  EXPECT_GT(cabinet, 0);
  EXPECT_LT(cabinet, plate);
  EXPECT_LT(plate, device);
  EXPECT_LT(device, door);
  // Layers 2 and 5 of the cabinet give 3 and 6, both below 33, where the next rank begins.
  EXPECT_LT(PavesaGetLevelLayer(1, 2, 1, 32, 1, TRUE), PavesaGetLevelLayer(1, 5, 1, 32, 1, TRUE));
}

// Each of the planner's views (hit levels 3, 4 and 5) draws what it names:
// everything with covers, no covers without them, the enclosure and the
// busbar system alone in the busbar view; other views draw everything.
TEST(Pavesa, EachViewShowsTheCategoriesItNames) {
  // The comb's category 17 counts as a cover in the library, so view 4 hides it together with
  // category 27.
  const UINT cabinet = 1, device = 2, plate = 10, busbar = 16, comb = 17, assembly = 18, support = 19, door = 23,
             cover = 27, terminal = 28;
  const struct {
    int view;
    std::vector<UINT> shown, hidden;
  } cases[] = {
      {3, {cabinet, device, plate, busbar, comb, assembly, support, door, cover, terminal}, {}},
      {4, {cabinet, device, plate, busbar, assembly, support, door, terminal}, {comb, cover}},
      {5, {cabinet, busbar, assembly, support}, {device, plate, comb, door, cover, terminal}},
      {1, {cabinet, device, plate, busbar, comb, door, cover}, {}},
      {0, {cabinet, device, cover}, {}},
  };
  // The layer is in range and the pass has objects, so a level of 0 can only come from the view's
  // filter.
  for (const auto& c : cases) {
    for (UINT category : c.shown)
      EXPECT_GT(PavesaGetLevelLayer(c.view, 2, category, 1, 1, TRUE), 0) << c.view << " " << category;
    for (UINT category : c.hidden)
      EXPECT_EQ(PavesaGetLevelLayer(c.view, 2, category, 1, 1, TRUE), 0) << c.view << " " << category;
  }
  // A view changes only what is drawn, never the order of what is.
  EXPECT_EQ(PavesaGetLevelLayer(5, 5, busbar, 1, 1, TRUE), PavesaGetLevelLayer(3, 5, busbar, 1, 1, TRUE));
  // The device has rank 3 and the comb rank 4: 99 against 131.
  EXPECT_LT(PavesaGetLevelLayer(3, 2, device, 1, 1, TRUE), PavesaGetLevelLayer(3, 2, comb, 1, 1, TRUE));
}

TEST(Pavesa, TheSupportFamilyIsTheLowWordOfTheSupportWord) {
  const struct {
    DWORD support, family;
  } cases[] = {{0, 0}, {0x7, 0x7}, {0x80000, 0}, {0x80003, 0x3}, {0x1FFFF, 0xFFFF}};
  for (const auto& c : cases) {
    CCnctType type("HOOK", 0x11000000, 0, c.support);
    CCnct hook("HOOK", RECT{}, POINT{});
    hook.Bind(&type);
    const CTypeZone zone(hook);
    // A support word of 0 still yields a family, because GetFamSup returns null only for a missing
    // type or another index.
    ASSERT_NE(zone.GetFamSup(0), nullptr);
    EXPECT_EQ(zone.GetFamSup(0)->dwFamily, c.family) << c.support;
    EXPECT_EQ(zone.GetFamSup(0)->dwFlags, c.support);
  }
}
