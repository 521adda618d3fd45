#pragma once
// The framework's resource and command identifiers.

// Dialog templates and their controls.
#define IDD_FRAMONT_GETPOINT 17100
#define IDD_FRAMONT_CHANGEFILTER 17103
#define IDD_FRAMONT_COORD 17104
#define IDC_FRAMONT_POINT_X 17208
#define IDC_FRAMONT_POINT_Y 17210
#define IDC_FRAMONT_LABEL_X 17211
#define IDC_FRAMONT_LABEL_Y 17212
#define IDC_FRAMONT_COORD_TITLE 17213
#define IDC_FRAMONT_COORD_REF 17214
#define IDC_FRAMONT_GRID_LIST 17232
#define IDC_FRAMONT_ABSOLUTE 17233
#define IDC_FRAMONT_RELATIVE 17234
#define IDC_FRAMONT_RECTANGULAR 17235
#define IDC_FRAMONT_POLAR 17236
#define IDC_FRAMONT_HELP 57670

// Cursors.
#define IDC_FRAMONT_INVALID 17109
#define IDC_FRAMONT_NONE 17215

// Strings; 17105 and 17106 are also the status panes' command ids.
#define ID_FRAMONT_PANE_X 17105
#define ID_FRAMONT_PANE_Y 17106
#define IDS_FRAMONT_INVALID_POINT 17217
#define IDS_FRAMONT_X 17220
#define IDS_FRAMONT_Y 17222
#define IDS_FRAMONT_MODULE 17223
#define IDS_FRAMONT_ANGLE 17224
#define IDS_FRAMONT_RELATIVE_TO 17225
#define IDS_FRAMONT_COORDINATES 17226
#define IDS_FRAMONT_RECTANGLE 17227
#define IDS_FRAMONT_POLAR 17228
#define IDS_FRAMONT_RELATIVE 17229
#define IDS_FRAMONT_ABSOLUTE 17230
#define IDS_FRAMONT_FROM_ORIGIN 17231

// Commands. The payload commands carry a pointer in OnCmdMsg's pExtra.
#define ID_FRAMONT_GETPAGEDEF 49000    // payload: CMapPage** (the document's map)
#define ID_FRAMONT_RULERSCROLL 49001   // payload: int[2], bar and scroll change
#define ID_FRAMONT_INITRECT 49002      // payload: RECT* (the first rectangle to show)
#define ID_FRAMONT_ZOOM 49006          // payload: CRect* (logical)
#define ID_FRAMONT_RULERSIZE 49007     // payload: null, or int* holding 1
#define ID_FRAMONT_FULLPAGE 49008
#define ID_FRAMONT_PREVVIEW 49009
#define ID_FRAMONT_SHOWGRID 49010
#define ID_FRAMONT_SNAPGRID 49011
#define ID_FRAMONT_CHANGEGRID 49012
#define ID_FRAMONT_REDRAW 49013
#define ID_FRAMONT_RETICULE 49014
#define ID_FRAMONT_CHANGECOORD 49015

// Help contexts of the framework's dialogs.
#define HID_FRAMONT_GETPOINT 9902
#define HID_FRAMONT_TOOLBARS 9903
#define HID_FRAMONT_CHANGEFILTER 9904
#define HID_FRAMONT_COORD 9905

// ---- Bars and the layer window ----
#define IDD_FRAMONT_TOOLBARS 17101     // the toolbar list dialog "Verktøylinje"
#define IDC_FRAMONT_BAR_LIST 17206
#define IDC_FRAMONT_BAR_NAME 17209
#define IDB_FRAMONT_TOOLBAR 17102      // the default button strip
#define IDB_FRAMONT_TAB_RIGHT 17207
#define IDB_FRAMONT_TAB_LEFT 17218
#define IDB_FRAMONT_TAB_MIDDLE 17219
#define IDB_FRAMONT_TAB_LINE 17221
#define IDC_FRAMONT_LAYER 17216

// ---- Main frame, rulers and the child frame ----
#define IDS_FRAMONT_JOBS 17110          // the job indicator's status pane and control
#define ID_FRAMONT_PANE_JOBS 17110
#define IDR_FRAMONT_BARMENU 17205       // the bar menu (separator, status bar)
#define IDB_FRAMONT_RULER_HORZ 17107    // the horizontal ruler's indicator
#define IDB_FRAMONT_RULER_VERT 17108    // the vertical ruler's indicator
#define ID_FRAMONT_BARMENU_FIRST 17000  // the bar menu's entries, 17000 to 17030
#define ID_FRAMONT_BARMENU_LAST 17030
#define ID_FRAMONT_TOOLBARS 17101       // the toolbar list dialog of the active child
#define ID_FRAMONT_DRAWRULERS 49016
