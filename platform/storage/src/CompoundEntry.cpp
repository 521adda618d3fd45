#include "CompoundEntry.h"

namespace tv::cfb {

char16_t UpperChar(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  // Latin-1 letters à..þ except the division sign; ÿ has its capital elsewhere.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  if (c == 0xFF) return 0x178;
  return c;
}

int CompareNames(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < a.size(); ++i) {
    const char16_t ua = UpperChar(a[i]);
    const char16_t ub = UpperChar(b[i]);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  return 0;
}

std::shared_ptr<Entry> Entry::Child(const std::u16string& childName) const {
  for (const auto& child : children)
    if (CompareNames(child->name, childName) == 0) return child;
  return nullptr;
}

std::shared_ptr<Entry> Entry::DeepCopy() const {
  auto copy = std::make_shared<Entry>();
  copy->name = name;
  copy->type = type;
  copy->clsid = clsid;
  copy->stateBits = stateBits;
  copy->created = created;
  copy->modified = modified;
  copy->data = data;
  for (const auto& child : children) copy->children.push_back(child->DeepCopy());
  return copy;
}

void Entry::MarkDestroyed() {
  destroyed = true;
  for (const auto& child : children) child->MarkDestroyed();
}

}  // namespace tv::cfb
