#pragma once
// Every exported family of the drawing engine.
#include "grafex/GrafexTypes.h"
#include "grafex/SkContainer.h"
#include "grafex/SkErrors.h"
#include "grafex/SkImages.h"
#include "grafex/SkMemory.h"
#include "grafex/SkModify.h"
#include "grafex/SkObjects.h"
#include "grafex/SkQueries.h"
#include "grafex/SkSelection.h"
#include "grafex/SkSettings.h"
#include "grafex/SkText.h"
