// The display flags of the companion windows, and the two companion objects
// that live as long as the library once the sheet made them.
#include "select/DisplayFlags.h"

#include "select/ImageWnd.h"
#include "select/PropertyWnd.h"

namespace {

WORD g_flags = 0;
CImageWnd* g_imageWnd = nullptr;
CPropertyWnd* g_propertyWnd = nullptr;

void Put(WORD bit, BOOL on) { g_flags = static_cast<WORD>(on ? (g_flags | bit) : (g_flags & ~bit)); }

}  // namespace

void SetShowCharacteristics(BOOL on) {
  Put(DISPLAY_CHARACT, on);
  ShowCharacteristicWindow(on);
}
void SetShowTechnicalData(BOOL on) { Put(DISPLAY_TECHDATA, on); }
void SetShowPicture(BOOL on) {
  Put(DISPLAY_PICTURE, on);
  ShowPictureWindow(on);
}
int IsShowCharacteristics() { return g_flags & DISPLAY_CHARACT ? 1 : 0; }
int IsShowTechnicalData() { return g_flags & DISPLAY_TECHDATA ? 1 : 0; }
int IsShowPicture() { return g_flags & DISPLAY_PICTURE ? 1 : 0; }
void SetDisplayFlags(WORD flags) { g_flags = flags & 0x7; }
WORD GetDisplayFlags() { return g_flags; }

void ShowCharacteristicWindow(BOOL show) {
  if (g_propertyWnd && g_propertyWnd->m_hWnd) g_propertyWnd->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void ShowPictureWindow(BOOL show) {
  if (g_imageWnd && g_imageWnd->m_hWnd) g_imageWnd->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void DisplayReferencePicture(CReference* reference, BOOL activate) {
  if (!(g_flags & DISPLAY_PICTURE) || !g_imageWnd || !g_imageWnd->m_hWnd) return;
  g_imageWnd->ShowWindow(SW_SHOW);
  g_imageWnd->Display(reference, activate);
}

CImageWnd* GetImageWnd() { return g_imageWnd; }
CPropertyWnd* GetPropertyWnd() { return g_propertyWnd; }

void EnsureCompanions() {
  // Made once; the process keeps them (a list that finds one without a
  // window creates the window again).
  if (!g_imageWnd) g_imageWnd = new CImageWnd;
  if (!g_propertyWnd) g_propertyWnd = new CPropertyWnd(nullptr);
}
