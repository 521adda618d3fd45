#pragma once
// TTF_SUBCLASS: the tool's window gets a procedure in front of its own that
// relays its mouse messages to every tooltip that asked for it, then passes
// each message on.
#include <windows.h>

namespace tv::cc {

void AttachToolTipRelay(HWND tool, HWND tooltip);
// Stops relaying to tooltip; the window's procedure goes back when no
// tooltip is left and nobody has subclassed the window since.
void DetachToolTipRelay(HWND tool, HWND tooltip);

}  // namespace tv::cc
