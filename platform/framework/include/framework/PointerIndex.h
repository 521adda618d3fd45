#pragma once
// The numbers an archive gave the objects it wrote, by their address. A
// project writes tens of thousands of objects and meets almost none of them
// again, so what an object written costs is what matters:
// - the entries are kept in the order they were entered, in blocks that
//   never move (no node of their own);
// - a set of the 16-byte address units that hold a key (a bit for each)
//   tells, for nearly every object, that it was not entered before: its
//   bit is set and its entry appended, and nothing else is touched;
// - only a key whose unit was seen before (an object met again, or one
//   sharing its unit with another) is looked up in an open-addressed table
//   of 4-byte slots naming the entries, which is brought up to date with
//   the entries appended since it was last used at that moment. A save that
//   never meets an object twice never builds it.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tv {

// Which 16-byte units of the address space hold a key: a bit for each, in
// pages of 1024 units (16 KB of addresses, 128 bytes of bits) that never
// move, found through a small open-addressed table by the page's address.
class AddressUnits {
 public:
  bool Holds(const void* key) {
    const std::uint64_t* bits = Page(key, false);
    return bits && (bits[Word(key)] & Bit(key)) != 0;
  }

  // Marks the key's unit; answers whether it was marked before.
  bool TestAndMark(const void* key) {
    std::uint64_t& word = Page(key, true)[Word(key)];
    const std::uint64_t bit = Bit(key);
    const bool held = (word & bit) != 0;
    word |= bit;
    return held;
  }

  void clear() {
    slots_.clear();
    blocks_.clear();
    pages_ = 0;
    shift_ = 0;
    lastNumber_ = 0;
    lastBits_ = nullptr;
  }

 private:
  static constexpr unsigned kUnitShift = 4;                // 16-byte units
  static constexpr unsigned kPageUnits = 1024;
  static constexpr unsigned kPageShift = kUnitShift + 10;  // 16 KB of addresses a page
  static constexpr unsigned kPageWords = kPageUnits / 64;
  static constexpr std::size_t kBlockPages = 64;
  struct SSlot {
    std::uintptr_t number;  // the page's address >> kPageShift, plus 1; 0: empty
    std::size_t page;       // its position among the pages
  };

  static std::uintptr_t NumberOf(const void* key) {
    return (reinterpret_cast<std::uintptr_t>(key) >> kPageShift) + 1;
  }
  static unsigned UnitOf(const void* key) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(key) >> kUnitShift) & (kPageUnits - 1);
  }
  static unsigned Word(const void* key) { return UnitOf(key) >> 6; }
  static std::uint64_t Bit(const void* key) { return std::uint64_t{1} << (UnitOf(key) & 63); }

  // Pages of neighbouring addresses take neighbouring slots (a tree written
  // in the order it was built looks them up in order); the bits above the
  // table's span are mixed in, as for the entries' table.
  std::size_t Home(std::uintptr_t number) const {
    const auto above = static_cast<std::uint64_t>(number >> shift_);
    return static_cast<std::size_t>(number ^ ((above * 0x9E3779B97F4A7C15ull) >> (64 - shift_))) &
           (slots_.size() - 1);
  }

  std::uint64_t* Bits(std::size_t page) { return blocks_[page / kBlockPages].get() + (page % kBlockPages) * kPageWords; }

  // The bits of the key's page; a new page when `create`, else null when
  // the page holds none. Objects written one after another mostly lie in
  // the same page: the page found last answers without a look-up.
  std::uint64_t* Page(const void* key, bool create) {
    const std::uintptr_t number = NumberOf(key);
    return number == lastNumber_ ? lastBits_ : FindPage(number, create);
  }

  [[gnu::noinline]] std::uint64_t* FindPage(std::uintptr_t number, bool create) {
    if (slots_.empty()) {
      if (!create) return nullptr;
      Grow();
    }
    std::size_t i = Home(number);
    for (; slots_[i].number != 0; i = (i + 1) & (slots_.size() - 1))
      if (slots_[i].number == number) return Remember(number, slots_[i].page);
    if (!create) return nullptr;
    if ((pages_ + 1) * 2 > slots_.size()) {
      Grow();
      return FindPage(number, true);
    }
    if (pages_ % kBlockPages == 0) blocks_.push_back(std::make_unique<std::uint64_t[]>(kBlockPages * kPageWords));
    slots_[i] = {number, pages_};
    return Remember(number, pages_++);
  }

  std::uint64_t* Remember(std::uintptr_t number, std::size_t page) {
    lastNumber_ = number;
    lastBits_ = Bits(page);
    return lastBits_;
  }

  void Grow() {
    std::vector<SSlot> old(slots_.empty() ? 64 : slots_.size() * 2, SSlot{0, 0});
    old.swap(slots_);
    shift_ = static_cast<unsigned>(std::countr_zero(slots_.size()));
    for (const SSlot& slot : old) {
      if (slot.number == 0) continue;
      std::size_t i = Home(slot.number);
      while (slots_[i].number != 0) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = slot;
    }
  }

  std::vector<SSlot> slots_;
  std::vector<std::unique_ptr<std::uint64_t[]>> blocks_;  // kBlockPages pages of bits each
  std::size_t pages_ = 0;
  unsigned shift_ = 0;  // log2 of the slots' number
  std::uintptr_t lastNumber_ = 0;
  std::uint64_t* lastBits_ = nullptr;
};

class PointerIndex {
 public:
  // The number entered for `key`, or 0 (numbers start at 1).
  std::uint32_t Find(const void* key) {
    if (!units_.Holds(key)) return 0;
    const Entry* entry = Lookup(key);
    return entry ? entry->number : 0;
  }

  // Enters `key` with `number` (not 0), replacing a number entered before.
  void Enter(const void* key, std::uint32_t number) {
    if (units_.TestAndMark(key))
      if (Entry* entry = Lookup(key)) {
        entry->number = number;
        return;
      }
    Append(key, number);
  }

  // The number entered for `key`; when there is none, enters `key` with
  // `number` (not 0) and answers 0.
  std::uint32_t FindOrEnter(const void* key, std::uint32_t number) {
    if (units_.TestAndMark(key))
      if (const Entry* entry = Lookup(key)) return entry->number;
    Append(key, number);
    return 0;
  }

  std::size_t size() const { return count_; }
  void clear() {
    units_.clear();
    slots_.clear();
    blocks_.clear();
    count_ = 0;
    indexed_ = 0;
    mask_ = 0;
    shift_ = 8;
  }

 private:
  struct Entry {
    const void* key;
    std::uint32_t number;
  };
  static constexpr std::uint32_t kEmpty = 0;  // else the entry's position + 1
  static constexpr std::size_t kBlock = 1024;

  Entry& At(std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }

  std::size_t Home(const void* key) const {
    // Objects written one after another were mostly allocated one after
    // another: their slots follow their addresses (16-byte steps), so that
    // bringing the table up to date walks it in order instead of missing
    // the cache at each entry. The address bits above the table's span are
    // mixed in, so that objects a multiple of that span apart do not pile
    // up on one slot.
    const auto unit = reinterpret_cast<std::uintptr_t>(key) >> 4;
    const auto above = static_cast<std::uint64_t>(unit >> shift_);
    return static_cast<std::size_t>(unit ^ ((above * 0x9E3779B97F4A7C15ull) >> (64 - shift_))) & mask_;
  }

  void Append(const void* key, std::uint32_t number) {
    if (count_ % kBlock == 0) blocks_.push_back(std::make_unique_for_overwrite<Entry[]>(kBlock));
    At(count_++) = {key, number};
  }

  // The entry of `key`, the table first brought up to date; null when
  // `key` was never entered.
  Entry* Lookup(const void* key) {
    CatchUp();
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      const std::uint32_t slot = slots_[i];
      if (slot == kEmpty) return nullptr;
      Entry& entry = At(slot - 1);
      if (entry.key == key) return &entry;
    }
  }

  // The entries appended since the table was last used, entered in it
  // (each key is there once: a key is appended only when not found).
  void CatchUp() {
    if (slots_.empty() || count_ * 2 > slots_.size()) {
      std::size_t size = slots_.empty() ? 256 : slots_.size();
      while (count_ * 2 > size) size *= 2;
      slots_.assign(size, kEmpty);
      mask_ = size - 1;
      shift_ = static_cast<unsigned>(std::countr_zero(size));
      indexed_ = 0;
    }
    for (; indexed_ < count_; ++indexed_) {
      std::size_t at = Home(At(indexed_).key);
      while (slots_[at] != kEmpty) at = (at + 1) & mask_;
      slots_[at] = static_cast<std::uint32_t>(indexed_ + 1);
    }
  }

  AddressUnits units_;
  std::vector<std::uint32_t> slots_;
  std::vector<std::unique_ptr<Entry[]>> blocks_;
  std::size_t count_ = 0;
  std::size_t indexed_ = 0;  // the entries the table names
  std::size_t mask_ = 0;
  unsigned shift_ = 8;  // log2 of the slots' number
};

}  // namespace tv
