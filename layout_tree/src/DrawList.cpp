// The draw list: ordering of the passes and drawing them.
#include "arbolin/DrawList.h"

#include "arbolin/Exceptions.h"

#include "vostic/Sym.h"

#include <export/ExtendedDC.h>

#include <new>

namespace {

// Busbars (dynamic, category 16) keep their place ahead of their level.
bool IsBusbar(const CArbolinSymbol* payload) {
  // The checks run left to right, so a null payload or one without a symbol is simply not a
  // busbar.
  return payload && payload->Symbol() && payload->Symbol()->IsDynamic() && payload->Category() == 16;
}

}  // namespace

// Keeps the list in ascending level. Within a level, modes 0 and 2 go behind every entry, and any
// other mode goes ahead of the first entry that is not a busbar. With busbar B and symbol A at
// level 5, mode 1 gives B, new, A and mode 0 gives B, A, new.
void CArbolinDrawList::Insert(CArbolinSymbol* payload, DWORD view, DWORD mode, DWORD level) {
  std::unique_ptr<CElementOfDrawList> element(new (std::nothrow) CElementOfDrawList);
  if (!element) ARBOLIN_THROW(X_Memory_Use, "CArbolinDrawList::Insert - Null pointer");
  element->level = level, element->view = view, element->mode = mode, element->payload = payload;
  auto at = m_elements.begin();
  for (; at != m_elements.end(); ++at) {
    const CElementOfDrawList& e = **at;
    if (e.level > level) break;
    if (e.level < level || IsBusbar(e.payload)) continue;
    if (mode != 0 && mode != 2) break;
  }
  try {
    m_elements.insert(at, std::move(element));
  } catch (const std::bad_alloc&) {
    ARBOLIN_THROW(X_Memory_Use, "CArbolinDrawList::Insert - CMemoryException exception");
  }
}

void CArbolinDrawList::Draw(CArbolinSymbol::C_Drawing_Context& context) const {
  for (const auto& e : m_elements) {
    // The regroupment is set before the symbol draws, so that output is attached to this payload.
    C_extended_dc::setCurrentRegroupment(static_cast<const void*>(e->payload));
    context.layer_mask = e->view;
    context.part = int(e->mode);
    e->payload->Draw(context);
  }
}
