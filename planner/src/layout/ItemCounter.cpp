/*
 * Numbers items from a process-wide counter: 1, 2, 3 after a reset.
 */
#include "ItemCounter.h"

int CItemCounter::s_nNext = 1;

void CItemCounter::Reset() { s_nNext = 1; }

int CItemCounter::Next() { return s_nNext++; }

int CItemCounter::Peek() { return s_nNext; }
