#pragma once
// The window styles of a floating bar's frame, shared by the frame and by
// the drag outline that shows where it would go (its size must match).
#include <windows.h>

namespace tv {

inline constexpr DWORD kMiniFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
inline constexpr DWORD kMiniFrameExStyle = WS_EX_TOOLWINDOW;

}  // namespace tv
