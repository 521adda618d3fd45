// The symbols' pool: a symbol of any class is made and freed through it,
// each of its own bytes, a freed one's place going to the next symbol of
// its size; sizes beyond the pool's largest come from the general heap.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "symbols/Symbol.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolPool.h"
#include "symbols/SymbolWorksheet.h"

namespace plannertest::symbolpool {

TEST(SymbolPool, EveryPlaceIsItsOwnAlignedAndWhole) {
  std::vector<std::pair<unsigned char*, std::size_t>> places;
  for (std::size_t size : {1u, 15u, 16u, 17u, 200u, 248u, 1000u, 1024u, 1025u, 4096u})
    for (int i = 0; i < 50; ++i) {
      auto* p = static_cast<unsigned char*>(CSymbolPool::Allocate(size));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
      std::memset(p, static_cast<int>(places.size() & 0xFF), size);
      places.emplace_back(p, size);
    }
  // No place overlaps another: each still holds what was written into it.
  for (std::size_t i = 0; i < places.size(); ++i)
    for (std::size_t b = 0; b < places[i].second; ++b)
      ASSERT_EQ(places[i].first[b], static_cast<unsigned char>(i & 0xFF)) << places[i].second;
  for (auto [p, size] : places) CSymbolPool::Free(p, size);
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(SymbolPool, AFreedSymbolsPlaceGoesToTheNextOfItsSize) {
  auto* first = new CSymbol("DEV", "", "Quenor", nullptr);
  delete first;
  auto* second = new CSymbol("DEV2", "", "Quenor", nullptr);
  EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  delete second;
}
#endif

// A tree of symbols of several classes, freed through its root and through
// the framework's base class, leaves every symbol whole until then.
TEST(SymbolPool, ATreeOfSeveralClassesIsMadeAndFreed) {
  for (int round = 0; round < 3; ++round) {
    auto root = std::make_unique<CSymbolWorksheet>("SHEET", "Root", "");
    std::set<const CSymbol*> made;
    for (int i = 0; i < 100; ++i) {
      auto* box = new CSymbolParent("BOX", "", "Quenor", nullptr);
      root->AddChild(box, i, 0);
      for (int j = 0; j < 10; ++j) {
        auto* device = new CSymbol("DEV", "", "Quenor", nullptr);
        device->SetLabel(CString("Q") + std::to_string(i * 10 + j).c_str());
        box->AddChild(device, j, 0);
        EXPECT_TRUE(made.insert(device).second);
      }
      EXPECT_TRUE(made.insert(box).second);
    }
    int n = 0;
    root->ForEach([](CSymbol* s, void* p) { ++*static_cast<int*>(p), (void)s; }, &n);
    EXPECT_EQ(n, 1 + 100 * 11);
    CSymbolList& boxes = root->GetChildren();
    auto* last = static_cast<CSymbolParent*>(boxes.GetTail());
    EXPECT_EQ(std::string(last->GetChildren().GetTail()->GetLabel()), "Q999");
    std::unique_ptr<CObject> asObject(new CSymbol("DEV", "", "Quenor", nullptr));
    asObject.reset();
    root.reset();
  }
}

}  // namespace plannertest::symbolpool
