// The pages' memory of the process.
#include "select/PageMemory.h"

void SPageMemory::Reset() {
  for (int& node : treeMemory) node = -1;
  lastCatalogue = 0;
  directHistory.RemoveAll();
  userHistory.RemoveAll();
}

SPageMemory& PageMemory() {
  static SPageMemory memory;
  return memory;
}
