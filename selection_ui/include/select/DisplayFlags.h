#pragma once
// The process-wide display flags of the selection's companion windows and
// the two companion windows the selection sheet creates: which of the
// characteristic window (0x1), the technical-document view (0x2) and the
// picture window (0x4) follow the article selected in a reference list.
#include <windows.h>

class CImageWnd;
class CPropertyWnd;
class CReference;

enum : WORD { DISPLAY_CHARACT = 0x1, DISPLAY_TECHDATA = 0x2, DISPLAY_PICTURE = 0x4 };

void SetShowCharacteristics(BOOL on);
void SetShowTechnicalData(BOOL on);
void SetShowPicture(BOOL on);
int IsShowCharacteristics();
int IsShowTechnicalData();
int IsShowPicture();
void SetDisplayFlags(WORD flags);
WORD GetDisplayFlags();
void ShowCharacteristicWindow(BOOL show);
void ShowPictureWindow(BOOL show);
void DisplayReferencePicture(CReference* reference, BOOL activate);

// The companion objects; they live as long as the library once made.
CImageWnd* GetImageWnd();
CPropertyWnd* GetPropertyWnd();
// Makes the two objects when they are missing.
void EnsureCompanions();
