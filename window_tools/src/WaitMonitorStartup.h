#pragma once
// The wait monitor's part of the library's start-up and shut-down.

// Initialises the monitor's globals (its senders' critical section, no
// monitor window) / releases them.
void WaitInitDLL();
void WaitLeaveDLL();
// Registers the nine wait-monitor messages.
void RegisterWaitMonitorMessages();
