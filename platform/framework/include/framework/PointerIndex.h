#pragma once
// The numbers an archive gave the objects and classes it wrote, by their
// address: the entries kept in the order they were entered, in blocks that
// never move, and an open-addressed table of 4-byte slots naming them, so
// that an object written costs a probe and no node of its own (a project
// writes tens of thousands), and a larger table is a quarter of the memory
// to clear and to probe that a table of the pairs themselves would be.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tv {

class PointerIndex {
 public:
  // The number entered for `key`, or 0 (numbers start at 1).
  std::uint32_t Find(const void* key) const {
    if (slots_.empty()) return 0;
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      const std::uint32_t slot = slots_[i];
      if (slot == kEmpty) return 0;
      const Entry& entry = At(slot - 1);
      if (entry.key == key) return entry.number;
    }
  }

  // Enters `key` with `number` (not 0), replacing a number entered before.
  void Enter(const void* key, std::uint32_t number) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    std::uint32_t& slot = Probe(key);
    if (slot != kEmpty) {
      At(slot - 1).number = number;
      return;
    }
    Append(slot, key, number);
  }

  // The number entered for `key`; when there is none, enters `key` with
  // `number` (not 0) and answers 0. One probe where Find and Enter take two.
  std::uint32_t FindOrEnter(const void* key, std::uint32_t number) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    std::uint32_t& slot = Probe(key);
    if (slot != kEmpty) return At(slot - 1).number;
    Append(slot, key, number);
    return 0;
  }

  std::size_t size() const { return count_; }
  void clear() {
    slots_.clear();
    blocks_.clear();
    count_ = 0;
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
  const Entry& At(std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }

  std::size_t Home(const void* key) const {
    // Objects written one after another were mostly allocated one after
    // another: their slots follow their addresses (16-byte steps), so that
    // a project's tens of thousands of probes walk the table in order
    // instead of missing the cache at each one. The address bits above the
    // table's span are mixed in, so that objects a multiple of that span
    // apart do not pile up on one slot.
    const auto unit = reinterpret_cast<std::uintptr_t>(key) >> 4;
    const auto above = static_cast<std::uint64_t>(unit >> shift_);
    return static_cast<std::size_t>(unit ^ ((above * 0x9E3779B97F4A7C15ull) >> (64 - shift_))) & mask_;
  }

  // A new entry, named by `slot` (the empty slot Probe gave for `key`).
  void Append(std::uint32_t& slot, const void* key, std::uint32_t number) {
    if (count_ % kBlock == 0) blocks_.push_back(std::make_unique_for_overwrite<Entry[]>(kBlock));
    At(count_) = {key, number};
    slot = static_cast<std::uint32_t>(++count_);
  }

  // The slot naming `key`, or the empty slot where it belongs.
  std::uint32_t& Probe(const void* key) {
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      std::uint32_t& slot = slots_[i];
      if (slot == kEmpty || At(slot - 1).key == key) return slot;
    }
  }

  // Twice the slots, filled again from the entries in the order they were
  // entered (each key is there once).
  void Grow() {
    slots_.assign(slots_.empty() ? 256 : slots_.size() * 2, kEmpty);
    mask_ = slots_.size() - 1;
    shift_ = static_cast<unsigned>(std::countr_zero(slots_.size()));
    for (std::size_t i = 0; i < count_; ++i) {
      std::size_t at = Home(At(i).key);
      while (slots_[at] != kEmpty) at = (at + 1) & mask_;
      slots_[at] = static_cast<std::uint32_t>(i + 1);
    }
  }

  std::vector<std::uint32_t> slots_;
  std::vector<std::unique_ptr<Entry[]>> blocks_;
  std::size_t count_ = 0;
  std::size_t mask_ = 0;
  unsigned shift_ = 8;  // log2 of the slots' number
};

}  // namespace tv
