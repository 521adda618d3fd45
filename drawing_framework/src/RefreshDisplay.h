#pragma once
// "RefreshDisplay" from a drawing child: the same notice to every top-level
// window that the framework's children send, wParam 0 when a drawing
// display comes (activation, end of decor editing), 1 when it goes.
#include <afxwin.h>

namespace plandor {

void BroadcastRefreshDisplay(WPARAM wParam, CWnd* pChild);

}  // namespace plandor
