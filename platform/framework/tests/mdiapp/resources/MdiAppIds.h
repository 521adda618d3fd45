#pragma once
// Resource ids of the MDI application test (read by the resource compiler
// too: object-like #defines only).
#define IDR_MAINFRAME 128
#define IDR_CABINET 129
#define IDD_CIRCUITS 130
#define IDC_CIRCUIT_LIST 1001
#define ID_CABINET_COPY 32771
#define ID_CABINET_CIRCUITS 32772
