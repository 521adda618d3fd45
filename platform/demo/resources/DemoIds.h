#pragma once
// Resource ids of the demonstration program (read by the resource compiler
// too: object-like #defines only).
#define IDR_MAINFRAME 128
#define IDR_CABINET 129
#define IDR_DIAGRAM 130
#define IDR_DRAWING 131
#define IDD_CONTROLS 140
#define IDD_PAGE_CABINET 141
#define IDD_PAGE_SUPPLY 142
#define IDS_SETTINGS 150
#define IDS_QUESTION 151
#define IDS_TOUR_FAILED 152

#define IDC_NAME 1001
#define IDC_ROWS 1002
#define IDC_EARTHED 1003
#define IDC_TN 1004
#define IDC_TT 1005
#define IDC_MAKER 1006
#define IDC_CIRCUITS 1007
#define IDC_PARTS 1008
#define IDC_FILL 1009
#define IDC_CURRENT 1010
#define IDC_NOTE 1011
#define IDC_VOLTAGE 1012
#define IDC_PHASES 1013

#define ID_DEMO_DIAGRAM 32771
#define ID_DEMO_CONTROLS 32772
#define ID_DEMO_SETTINGS 32773
#define ID_DEMO_COLOUR 32774
#define ID_DEMO_FONT 32775
#define ID_DEMO_QUESTION 32776
#define IDW_DRAWBAR 0xE810  // the drawing toolbar: a control bar id
