#pragma once
// The SGU text: a line-oriented description of a container (mode '!': its
// multi-objects, then every entry of the object table, destroyed ones
// included) or of its selected objects (any other mode, in selection order).
#include "grafex/GrafexTypes.h"

// With a path the file is created (or truncated); else the text goes to the
// open file handle `file`. 1 when every byte was written, else 0.
int SK_SaveSGU(HMGU container, BYTE mode, char* path, int file);

// Opens the diagnostic dialog on the container, modeless and owned by
// parent, and returns at once. Its buttons list the selection, the object
// table and the multi-objects, read from the container at each press (a
// container that is gone lists nothing).
void SK_DebugDump(HMGU container, HWND parent);
