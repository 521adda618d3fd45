#pragma once
// The desktop's clipboard as the clipboard functions see it. On X11 it is
// the CLIPBOARD selection: the process that changed the clipboard last
// holds it and serves text and pictures to other programs; while another
// program holds it, CF_TEXT, CF_DIB and CF_BITMAP are read from that
// program (at most a second's wait) and the clipboard's own formats are
// not shown. Headless, and between processes of this system, there is only
// the shared clipboard.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tv {

// This process changed the clipboard (closed it after emptying it): it
// takes the desktop's clipboard.
void DesktopClipboardTaken();
// Non-zero while another program holds the desktop's clipboard: a number
// that changes with every new holder. Zero headless.
std::uint64_t DesktopClipboardHolder();
// The formats the holder `holder` offers, of CF_TEXT, CF_DIB and CF_BITMAP.
std::vector<UINT> DesktopClipboardFormats(std::uint64_t holder);
// A format's data from the holder, in the bytes the shared clipboard keeps
// for it (a memory block's bytes; for CF_BITMAP width, height and top-down
// 32-bit pixels); nothing when the holder changed, refused or did not
// answer in time, or sent what cannot be used.
std::optional<std::vector<BYTE>> DesktopClipboardData(std::uint64_t holder, UINT format);

}  // namespace tv
