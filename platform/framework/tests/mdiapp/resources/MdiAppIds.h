#pragma once
// Resource ids of the MDI application test (read by the resource compiler
// too: object-like #defines only).
#define IDR_MAINFRAME 128
#define IDR_CABINET 129
