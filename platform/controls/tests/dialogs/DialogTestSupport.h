#pragma once
// Small control classes of the tests' own, with just the dialog codes and
// answers the dialog manager asks of controls, and pumping helpers.
#include <windows.h>

#include <string>
#include <vector>

#include "../support/ControlTests.h"

namespace dlgtest {

// "TestButton" (push, radio and check buttons), "TestEdit" (an edit that
// appends the characters it gets; ES_MULTILINE wants every key but Enter
// without Ctrl), "TestLabel" (a static), "TestLogged" (logs its creation and
// WM_SETFONT into Log()).
void RegisterTestClasses();

struct Logged {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
std::vector<Logged>& Log();

using ctltest::Pump;
// Presses and releases a key (with Shift, Ctrl or Alt held when asked) and pumps.
void Key(HWND dialog, UINT vk, UINT modifier = 0);
void Type(HWND dialog, const std::string& text, UINT modifier = 0);
int FocusId();
std::string Text(HWND w);
using ctltest::SavePng;

}  // namespace dlgtest
