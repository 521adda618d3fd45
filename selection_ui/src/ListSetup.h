#pragma once
// What the catalogue lists share: they set themselves up when attached to
// a list view that exists, or when a list they create has been made.
#include <windows.h>

namespace selectui {

// A list view has made its header (it has children) once it is created.
inline bool IsListViewCreated(HWND list) { return ::GetWindow(list, GW_CHILD) != nullptr; }

}  // namespace selectui
