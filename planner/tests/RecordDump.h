#pragma once
// The stored text dumps of mounted sample projects: one line per record of
// the tree, compared with a file kept beside the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "PlannerTestSupport.h"
#include "SymbolTestSupport.h"
#include "layout/MountingInfo.h"
#include "testsupport/TestEnv.h"

namespace plannertest {

// Each record below `record`: reference, zone, position, rotation, item
// number and quantity, indented by depth.
inline void RecordLines(const CMountingInfo& record, int depth, std::ostream& out) {
  for (POSITION pos = record.GetChildren().GetHeadPosition(); pos;) {
    const CMountingInfo& child = *record.GetChildren().GetNext(pos);
    out << std::string(2 * depth, ' ') << child.GetReferenceName().GetString() << " zone " << child.GetZone()
        << " at " << child.GetX() << "," << child.GetY() << " turn " << child.GetRotation() << " #"
        << child.GetItemNumber() << " x" << child.GetQuantity() << "\n";
    RecordLines(child, depth + 1, out);
  }
}

// The dump equals the planner's stored test file of that name; with
// TOVREN_UPDATE_PICTURES=1 the file is first written from it (look at the
// difference before keeping it).
inline void ExpectStoredDump(const std::string& name, const std::string& dump) {
  const std::string stored = tvtest::TestData("planner") + "/" + name;
  if (const char* update = std::getenv("TOVREN_UPDATE_PICTURES"); update && *update == '1') WriteFile(stored, dump);
  EXPECT_EQ(dump, ReadText(stored));
}

}  // namespace plannertest
