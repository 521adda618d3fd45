#pragma once
// Resource and command ids of the tablets' library.

// The chooser's dialog and its controls.
#define IDD_TABULON_CHOOSER 20610
#define IDC_TABULON_LIST 20611
#define IDC_TABULON_TOOLTIP 20612
#define IDC_TABULON_SYSTEM 20613
#define IDC_TABULON_SET 20615
#define IDC_TABULON_KIT 20616

// The tablet menu's commands.
#define ID_TABULON_DELETE 20550
#define ID_TABULON_LEFT 20551
#define ID_TABULON_RIGHT 20552
#define ID_TABULON_TOP 20553
#define ID_TABULON_BOTTOM 20554
#define ID_TABULON_SCROLL_TOPRIGHT 20555
#define ID_TABULON_SCROLL_BOTTOMLEFT 20556
#define ID_TABULON_CLOSE 20557
#define ID_TABULON_RESTORE 20558
#define ID_TABULON_MODIFY 20559

// The caption's arrow glyphs: normal, grayed, pressed.
#define IDB_TABULON_ARROWS 20570
#define IDB_TABULON_ARROWS_GRAYED 20571
#define IDB_TABULON_ARROWS_PRESSED 20572

// Strings.
#define IDS_TABULON_SCROLL_UP 20700
#define IDS_TABULON_SCROLL_DOWN 20701
#define IDS_TABULON_SCROLL_RIGHT 20702
#define IDS_TABULON_SCROLL_LEFT 20703
#define IDS_TABULON_READ_ERROR 20704
#define IDS_TABULON_READY 20705
#define IDS_TABULON_PARAM 20706

// The window ids the chooser gives its tablets; the frame's main pane
// (59648) lies just above the pool.
#define ID_TABULON_FIRST_TABLET 59427
#define ID_TABULON_LAST_TABLET 59647
