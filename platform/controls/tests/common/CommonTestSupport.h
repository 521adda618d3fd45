#pragma once
// What the common control tests share: a top-level parent window that
// records the notifications its children send and lets a test answer them,
// pumping, and PNGs of windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "../support/ControlTests.h"
#include "display/Headless.h"
#include "testsupport/TestEnv.h"

#include <functional>
#include <string>
#include <vector>

namespace cctest {

struct Note {
  UINT code = 0;
  UINT action = 0;       // tree view notifications
  HTREEITEM oldItem = nullptr;
  HTREEITEM newItem = nullptr;
  LPARAM param = 0;
};

struct Parent {
  HWND hwnd = nullptr;
  std::vector<Note> notes;
  std::vector<WORD> commands;  // WM_COMMAND notification codes
  std::function<LRESULT(NMHDR*)> answer;  // for WM_NOTIFY; 0 when unset
  LRESULT notifyFormat = NFR_ANSI;
  std::vector<UINT> codes() const {
    std::vector<UINT> out;
    for (const Note& n : notes) out.push_back(n.code);
    return out;
  }
};

Parent& TheParent();

// Creates the parent: a visible top-level window at (100, 100) with a
// client area of width x height.
HWND CreateParent(int width = 400, int height = 300);
HWND CreateChild(LPCSTR cls, DWORD style, int x, int y, int cx, int cy, int id = 100);

using ctltest::Click;
using ctltest::Key;
using ctltest::KeyWith;
using ctltest::Pump;
using ctltest::PumpFor;
using ctltest::PumpUntil;
using ctltest::SavePng;

// Counts of the notifications with this code.
int Count(const Parent& parent, UINT code);

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace cctest
