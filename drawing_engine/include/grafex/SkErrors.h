#pragma once
// The engine's messages: ids 0 (the caption) to 20 of its string table.
#include "grafex/GrafexTypes.h"

void SK_ShowError(WORD id);
