#pragma once
// The opaque position the framework's lists and maps hand out while a caller
// walks them: a list node or a map association; null at the end.
struct __POSITION {};
typedef __POSITION* POSITION;

// Before the first association of a map (GetStartPosition of a non-empty
// map).
#define BEFORE_START_POSITION ((POSITION)-1L)
