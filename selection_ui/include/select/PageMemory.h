#pragma once
// What the selection pages remember between sheets and pages: the last tree
// path walked, the last catalogue chosen in a catalogue box and the two
// search histories. One per process, with a reset for tests.
#include "framework/String.h"
#include "framework/StringArray.h"

struct SPageMemory {
  static constexpr int kTreeEntries = 11;
  static constexpr int kHistoryTexts = 16;

  int treeMemory[kTreeEntries];  // node ids, -1 = none
  int lastCatalogue = 0;         // index in a catalogue combo box
  CStringArray directHistory;    // the direct-search page's texts, newest first
  CStringArray userHistory;      // the user-catalogue page's texts, newest first

  SPageMemory() { Reset(); }
  void Reset();
};

SPageMemory& PageMemory();
