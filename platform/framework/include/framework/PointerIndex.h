#pragma once
// The numbers an archive gave the objects and classes it wrote, by their
// address: one open-addressed table of pairs, so that an object written
// costs a probe and no node of its own (a project writes tens of thousands).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tv {

class PointerIndex {
 public:
  // The number entered for `key`, or 0 (numbers start at 1).
  std::uint32_t Find(const void* key) const {
    if (slots_.empty()) return 0;
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.key == key) return slot.number;
      if (!slot.key) return 0;
    }
  }

  // Enters `key` with `number` (not 0), replacing a number entered before.
  void Enter(const void* key, std::uint32_t number) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = Probe(key);
    if (!slot.key) ++count_;
    slot = {key, number};
  }

  std::size_t size() const { return count_; }
  void clear() {
    slots_.clear();
    count_ = 0;
    mask_ = 0;
    shift_ = 8;
  }

 private:
  struct Slot {
    const void* key = nullptr;
    std::uint32_t number = 0;
  };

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

  Slot& Probe(const void* key) {
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.key == key || !slot.key) return slot;
    }
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 256 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    shift_ = static_cast<unsigned>(std::countr_zero(slots_.size()));
    for (const Slot& slot : old)
      if (slot.key) Probe(slot.key) = slot;
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::size_t mask_ = 0;
  unsigned shift_ = 8;  // log2 of the slots' number
};

}  // namespace tv
