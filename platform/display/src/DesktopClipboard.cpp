// The desktop's clipboard: the X11 back end's bridge, or nothing headless.
#include "display/DesktopClipboard.h"

#include "X11Display.h"

namespace tv {

void DesktopClipboardTaken() {
  if (auto* x = X11Display::Running()) x->Clipboard().Taken();
}

// 0 covers a missing X11 display too; X11Clipboard::ServeJob takes it to mean that no other
// program holds the selection.
std::uint64_t DesktopClipboardHolder() {
  auto* x = X11Display::Running();
  return x ? x->Clipboard().Holder() : 0;
}

std::vector<UINT> DesktopClipboardFormats(std::uint64_t holder) {
  auto* x = X11Display::Running();
  return x ? x->Clipboard().Formats(holder) : std::vector<UINT>{};
}

// Data is converted for the holder given: after a change of holder the old number yields nothing.
std::optional<std::vector<BYTE>> DesktopClipboardData(std::uint64_t holder, UINT format) {
  auto* x = X11Display::Running();
  return x ? x->Clipboard().FormatData(holder, format) : std::nullopt;
}

}  // namespace tv
