#pragma once
// The framework's synchronisation classes.
#if __has_include("afx.h")
#include "afx.h"
#endif
#include "framework/CriticalSection.h"
#include "framework/Event.h"
#include "framework/SingleLock.h"
#include "framework/SyncObject.h"
