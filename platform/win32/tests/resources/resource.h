// Ids of the test resource script test.rc, shared with the tests.
#pragma once

#define IDS_CAPTION 1
#define IDS_NORWEGIAN 100
#define IDS_SAME_BLOCK 111
#define IDS_NEXT_BLOCK (IDS_NORWEGIAN + 16)
#define IDS_QUOTES 117
#define IDS_IN_PROGRAM_AND_ONE 40000
#define IDS_ONLY_PROGRAM 40001
// Strings of the test deliverables tvresone and tvrestwo.
#define IDS_ONLY_ONE 40002
#define IDS_ONLY_TWO 40003
#define IDS_IN_ONE_AND_TWO 40004

#define IDD_SMALL 27310
#define IDD_CLASSIC 27311
#define IDC_EAN 1138
#define IDC_EAN13 1139
#define IDC_LIST 1140

#define IDR_MAINMENU 200
#define IDR_ACCEL 201
#define IDB_TOOLBAR 202
#define IDI_APP 203
#define IDC_MOVE 19001
#define ID_FILE_OPEN 0xE101
#define ID_APP_EXIT 0xE141
#define ID_HELP 0xE146

#define IDR_TOOLBAR 6101
#define IDR_TOOLBAR_ONE 19200
#define IDR_TOOLBAR_TWO 19201
