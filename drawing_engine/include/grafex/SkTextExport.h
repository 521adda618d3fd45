#pragma once
// The SGU text: a line-oriented description of a container (mode '!': its
// multi-objects, then every entry of the object table, destroyed ones
// included) or of its selected objects (any other mode, in selection order).
#include "grafex/GrafexTypes.h"

// With a path the file is created (or truncated); else the text goes to the
// open file handle `file`. 1 when every byte was written, else 0.
int SK_SaveSGU(HMGU container, BYTE mode, char* path, int file);
