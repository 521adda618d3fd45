#pragma once
// The MDI application started for each test, with the helpers its tests
// share: its commands, the active cabinet, the hive and files.
#include <gtest/gtest.h>

#include <controls/DialogDriver.h>

#include <string>
#include <vector>

#include "../support/Pump.h"
#include "../support/SavePng.h"
#include "MdiApp.h"

namespace mdiapp {

using tvtest::Pump;
using tvtest::SavePng;

// A path in the test's folder, "\" separated as the program's own are.
std::string TempPath(const std::string& name);
std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// The archive of a cabinet: the name as a short string (length byte), then
// the two numbers as 32-bit little-endian values.
std::vector<unsigned char> CabinetArchive(const std::string& name, int nRows, int nAmps);
// A value under the application's key in the registry itself (0xFFFFFFFF: none).
DWORD HiveDword(const std::string& section, const char* entry);
std::string WindowText(HWND hWnd);

class MdiAppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Command(UINT nID) { app.Frame()->SendMessage(WM_COMMAND, nID, 0); }
  CCabinetDoc* ActiveCabinet() const;
  CCabinetView* ActiveView() const;
  CPlannerApp app;
};

}  // namespace mdiapp
