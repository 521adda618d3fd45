#pragma once
// What the toolbar and status bar tests share: a top-level parent that
// records what its bars send (commands, notifications, owner drawing) and
// can answer notifications, pumping, mouse input and PNGs.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "../support/ControlTests.h"
#include "display/Headless.h"
#include "testsupport/TestEnv.h"

#include <functional>
#include <string>
#include <vector>

namespace bartest {

struct Note {
  UINT code = 0;
  UINT_PTR idFrom = 0;
  HWND from = nullptr;
  int item = 0;     // NMTOOLBAR::iItem, NMMOUSE::dwItemSpec, NMTBHOTITEM::idNew
  int oldItem = 0;  // NMTBHOTITEM::idOld
  DWORD flags = 0;  // NMTBHOTITEM::dwFlags
};

struct Command {
  int id = 0;
  int code = 0;
  HWND from = nullptr;
  HWND to = nullptr;
};

struct Parent {
  HWND hwnd = nullptr;
  std::vector<Note> notes;
  std::vector<Command> commands;
  std::vector<DRAWITEMSTRUCT> draws;
  std::function<LRESULT(NMHDR*)> answer;  // WM_NOTIFY; 0 when unset
  std::function<void(const Command&)> onCommand;
  std::vector<UINT> Codes() const;
  int Count(UINT code) const;
};

Parent& TheParent();

// A visible, active top-level window at (100, 100) with a client area of
// width x height.
HWND CreateParent(int width = 400, int height = 300);

using ctltest::Pump;
using ctltest::PumpUntil;

// Mouse input at a point of a window's client area.
void MoveTo(HWND hwnd, int x, int y);
using ctltest::Click;
void Press(HWND hwnd, int x, int y);
void Release();
POINT Centre(const RECT& rc);

// Repaints the window, then saves it into the test's folder.
void SavePng(HWND hwnd, const std::string& name);

// The colour of a pixel of the window as the saved picture shows it.
COLORREF PixelAt(HWND hwnd, int x, int y);

class BarTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace bartest
