#pragma once
// Dialog templates as the property sheet needs them: a page's size, its
// copy as a child of the sheet, and the sheet's own empty template.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv::sheet {

// A template's bytes, whole, with its size in dialog units and its caption.
struct TemplateBytes {
  std::vector<std::uint8_t> bytes;
  bool extended = false;
  SIZE size{};
  std::string caption;
};

// Nothing when the template runs past `limit` bytes.
std::optional<TemplateBytes> ReadTemplate(const void* data, size_t limit);

// The page's template turned into a child of the sheet: no caption, frame or
// pop-up style, a control parent, hidden until shown.
void MakeChildPage(TemplateBytes& t);

// The sheet's own template: a modal-frame dialog with a caption and the
// dialog font, no controls (the sheet makes them when it starts).
std::vector<std::uint8_t> SheetTemplate(const std::string& caption, bool visible);

// A template in a global block (so that the dialog manager reads no further
// than its end); freed by the caller.
HGLOBAL TemplateBlock(const std::vector<std::uint8_t>& bytes);

}  // namespace tv::sheet
