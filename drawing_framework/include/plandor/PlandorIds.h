#pragma once
// The numbers the drawing framework shares with its tools, views, bars and
// the planner: update hints, draw modes, payload commands, style buttons
// and its strings.

// Update hints sent to the views, and the draw modes of DrawData.
#define HINT_BRISEL_REPAINT 51100   // pHint: the RECT* to repaint (logical), NULL for all
#define HINT_BRISEL_SELCHANGE 51101
#define DRAW_BRISEL_ALL 51102       // DrawData: the whole drawing
#define HINT_BRISEL_CHANGED 51103
#define HINT_BRISEL_DEACTIVATE 51104
#define HINT_BRISEL_REACTIVATE 51105
#define DRAW_BRISEL_SELECTION 51106  // DrawData: the selection only

// Payload commands of the drawing document (records in DecorData.h and the
// style classes).
#define ID_BRISEL_CREATE 51300
#define ID_BRISEL_SELECT_POINT 51301
#define ID_BRISEL_SELECT_RECT 51302
#define ID_BRISEL_GET_TEXTSTYLE 51303
#define ID_BRISEL_MODIFY_TEXTSTYLE 51306
#define ID_BRISEL_GET_DRAWSTYLE 51307
#define ID_BRISEL_MODIFY_DRAWSTYLE 51308
#define ID_BRISEL_MOVE 51309
#define ID_BRISEL_DUPLICATE 51310
#define ID_BRISEL_ROTATE 51311
#define ID_BRISEL_DELETE 51312
#define ID_BRISEL_FRONT 51313
#define ID_BRISEL_BACK 51314
#define ID_BRISEL_RESIZE 51315
// Sent by the tools; handled by a derived document only.
#define ID_BRISEL_BASE_SELECT_POINT 51316
#define ID_BRISEL_BASE_SELECT_RECT 51317
#define ID_BRISEL_TRACKER_MOVE 51318
#define ID_BRISEL_TRACKER_COPY 51319
#define ID_BRISEL_LIST_FONT 51320
#define ID_BRISEL_TEXT_OTHER 51321
#define ID_BRISEL_GET_SHOWSTYLE 51322
#define ID_BRISEL_MODIFY_SHOWSTYLE 51323
#define ID_BRISEL_EDITABLE_LAYERS 51324

// The style buttons of the tool bars (plain commands).
#define ID_STYLE_COLOR_LINE 9003
#define ID_STYLE_COLOR_BRUSH 9005
#define ID_STYLE_COLOR_BKG 9008
#define ID_FONT_BOLD 9011
#define ID_FONT_ITALIC 9012
#define ID_FONT_UNDERLINE 9013
#define ID_FONT_STRIKE 9014
#define ID_FONT_ALIGN_LEFT 9015
#define ID_FONT_ALIGN_CENTER 9016
#define ID_FONT_ALIGN_RIGHT 9017
#define ID_FONT_COLOR 9018
#define ID_FONT_BKCOLOR 9019
#define ID_STYLE_BKMODE 9020

// Strings of the library (resources/plandor.rc).
#define IDS_BRISEL_FONT_FIRST 19100  // to 19104: the five fonts of a new drawing
#define IDS_BRISEL_FONT_COUNT 5
#define IDS_BRISEL_SEGMENT_LIMIT 19108
#define IDS_BRISEL_OUTSIDE_WORK 19109

// The drawing bars (TOOLBAR32 descriptions, bitmaps and titles).
#define IDR_BRISEL_BAR_STYLE 19200
#define IDR_BRISEL_BAR_FONT 19201
#define IDR_BRISEL_BAR_DRAW 19202
#define IDR_BRISEL_BAR_TOOLS 19203

// Controls of the style and font bars.
#define IDC_STYLE_LINE 9001
#define IDC_STYLE_WIDTH 9002
#define IDC_STYLE_BRUSH 9004
#define IDC_STYLE_LAYER 9021
#define IDC_FONT_NAME 9009
#define IDC_FONT_SIZE 9010

// Decor-editing mode: its menu and accelerators, and the context menu.
#define IDR_BRISEL_DECOR 19050
#define IDR_BRISEL_DECOR_CONTEXT 19051

// The view's commands.
#define ID_BRISEL_SELECTIONNER 51000
#define ID_BRISEL_MOVEDECOR 51002
#define ID_BRISEL_DUPLICATEDECOR 51003
#define ID_BRISEL_ROTATEDECOR 51004
#define ID_BRISEL_COPIER 51007
#define ID_BRISEL_COUPER 51008
#define ID_BRISEL_COLLER 51009
#define ID_BRISEL_DESSUS 51010
#define ID_BRISEL_DESSOUS 51011
#define ID_BRISEL_ZOOM 51012
#define ID_BRISEL_SILHOUETTE 51016
#define ID_BRISEL_SEGMENT 51021
#define ID_BRISEL_POLYLINE 51022
#define ID_BRISEL_RECTANGLE 51023
#define ID_BRISEL_POLYGON 51024
#define ID_BRISEL_CIRCLE 51025
#define ID_BRISEL_ELLIPSE 51026
#define ID_BRISEL_ARC 51027
#define ID_BRISEL_TEXT 51028
#define ID_BRISEL_INSERTDECOR 51029
#define ID_BRISEL_MODIFYTEXT 51031
#define ID_BRISEL_IMAGE 51033
#define ID_BRISEL_DELETEDECOR 51980
#define ID_BRISEL_DECOR_ACCEPT 51990
#define ID_BRISEL_DECOR_CANCEL 51991
// The command id of the selection tools (base tool and decor tool).
#define ID_BRISEL_SELECTION_TOOL 19004
// Mouse pointers of the zoom, move, duplicate and paste tools.
#define IDC_BRISEL_ZOOM 19000
#define IDC_BRISEL_MOVE 19001
#define IDC_BRISEL_DUPLICATE 19002
#define IDC_BRISEL_PASTE 19006

// The move/copy dialog "Skyv/Kopier" and its fields.
#define IDD_BRISEL_GETVECT 19220
#define IDC_BRISEL_VECT_X 140
#define IDC_BRISEL_VECT_Y 141
#define IDC_BRISEL_VECT_COPIES 142
#define IDC_BRISEL_VECT_DONE 143
