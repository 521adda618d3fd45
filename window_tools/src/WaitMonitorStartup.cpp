// Empty until the wait monitor is built: its globals and messages come with it.
#include "WaitMonitorStartup.h"

void WaitInitDLL() {}
void WaitLeaveDLL() {}
void RegisterWaitMonitorMessages() {}
