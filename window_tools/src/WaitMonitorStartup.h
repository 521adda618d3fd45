#pragma once
// The wait monitor's part of the library's start-up: its nine messages.
// (WaitInitDLL and WaitLeaveDLL, which make and release its globals, are
// in ostrel/WaitMonitor.h.)

void RegisterWaitMonitorMessages();
