#pragma once
// The OS_ functions of the window tools and FormatDateTime.

#include <afxwin.h>

// --- Registry, record, resource and splash utilities

// --- Drawing, text, key-segment and memory helpers
