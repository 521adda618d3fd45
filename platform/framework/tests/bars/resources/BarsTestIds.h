#pragma once
// The ids of the bar tests' resources (resources/test.rc).
#define IDR_TOOLS 300
#define IDR_BAD_VERSION 301
#define IDR_BAD_COUNT 302
#define IDR_SHORT 303
#define IDR_TOOLS_LARGE 304
#define IDD_BAR 310
#define ID_TOOL_A 40001
#define ID_TOOL_B 40002
#define ID_TOOL_C 40003
#define ID_TOOL_D 40004
#define ID_PANE_X 40010
#define IDC_BAR_HANDLED 1001
#define IDC_BAR_UNHANDLED 1002
#define IDC_BAR_EDIT 1003
