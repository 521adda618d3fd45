#pragma once
// Resource and control identifiers of the font dialogs, the text entry,
// the palette buttons and the wait boxes (resources/ostrel.rc).

// Font dialog templates.
#define IDD_OSTREL_FONT 16500
#define IDD_OSTREL_FONTEX 16501
#define IDD_OSTREL_INPUTTEXT 16502
#define IDD_OSTREL_FONT_VIEW 16503
#define IDD_OSTREL_FONTEX_VIEW 16504
#define IDD_OSTREL_FONTEX_NOPOS 16505
#define IDD_OSTREL_FONTEX_NOPOS_VIEW 16506
#define IDD_OSTREL_WAITBOX 16507
#define IDD_OSTREL_WAITAVI 16508

// Font dialog controls beside the platform's standard ids.
#define IDC_FONT_OPAQUE 1042
#define IDC_FONT_TEXTCOLOR 1139  // cmb4
#define IDC_FONT_BKCOLOR 1140    // cmb5
#define IDC_FONT_SIZE 1138       // cmb3
#define IDC_FONT_SAMPLE 1092     // stc5
#define IDC_ALIGN_LEFT 2235
#define IDC_ALIGN_CENTER 2236
#define IDC_ALIGN_RIGHT 2237
#define IDC_POS_TOP 159
#define IDC_POS_MIDDLE 160
#define IDC_POS_BOTTOM 161
#define IDC_POS_LEFT 162
#define IDC_POS_CENTER 163
#define IDC_POS_RIGHT 164

// Text entry.
#define IDC_INPUT_TEXT 16524
#define IDC_INPUT_ANGLE0 165
#define IDC_INPUT_ANGLE90 166
#define IDH_INPUT_TEXT 9901

// Wait boxes.
#define IDC_WAIT_MESSAGE 16524
#define IDC_WAIT_PROGRESS 1022
#define IDC_WAIT_ANIMATION 1001

// The extra cell's text of the pickers.
#define IDS_OSTREL_NONE 16800
