#pragma once
// The numbers an archive gave the objects and classes it wrote, by their
// address: one open-addressed table of pairs, so that an object written
// costs a probe and no node of its own (a project writes tens of thousands).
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
  }

 private:
  struct Slot {
    const void* key = nullptr;
    std::uint32_t number = 0;
  };

  std::size_t Home(const void* key) const {
    // Addresses of heap objects differ in their middle bits; the multiply
    // spreads them over the table.
    const auto bits = reinterpret_cast<std::uintptr_t>(key);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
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
    for (const Slot& slot : old)
      if (slot.key) Probe(slot.key) = slot;
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::size_t mask_ = 0;
};

}  // namespace tv
