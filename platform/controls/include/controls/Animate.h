#pragma once
// The animation control ("SysAnimate32"): plays an AVI clip without sound,
// from an "AVI" resource or a file. Uncompressed (8, 24 and 32 bits per
// pixel) and RLE8 frames; any other clip fails the open.
#include "controls/CommonControls.h"

#define ANIMATE_CLASSA "SysAnimate32"
#define ANIMATE_CLASS ANIMATE_CLASSA

#define ACS_CENTER 0x0001
#define ACS_TRANSPARENT 0x0002
#define ACS_AUTOPLAY 0x0004
#define ACS_TIMER 0x0008

#define ACM_OPENA (WM_USER + 100)
#define ACM_OPEN ACM_OPENA
#define ACM_PLAY (WM_USER + 101)
#define ACM_STOP (WM_USER + 102)
#define ACM_ISPLAYING (WM_USER + 104)

// Sent to the parent as WM_COMMAND notification codes.
#define ACN_START 1
#define ACN_STOP 2

#define Animate_Create(hwndP, id, dwStyle, hInstance) \
  CreateWindow(ANIMATE_CLASS, NULL, dwStyle, 0, 0, 0, 0, hwndP, (HMENU)(id), hInstance, NULL)
inline BOOL Animate_Open(HWND hwnd, LPCSTR szName) { return (BOOL)SendMessage(hwnd, ACM_OPEN, 0, (LPARAM)szName); }
inline BOOL Animate_OpenEx(HWND hwnd, HINSTANCE hInst, LPCSTR szName) {
  return (BOOL)SendMessage(hwnd, ACM_OPEN, (WPARAM)hInst, (LPARAM)szName);
}
inline BOOL Animate_Play(HWND hwnd, UINT from, UINT to, int rep) {
  return (BOOL)SendMessage(hwnd, ACM_PLAY, (WPARAM)rep, (LPARAM)MAKELONG(from, to));
}
inline BOOL Animate_Stop(HWND hwnd) { return (BOOL)SendMessage(hwnd, ACM_STOP, 0, 0); }
inline BOOL Animate_IsPlaying(HWND hwnd) { return (BOOL)SendMessage(hwnd, ACM_ISPLAYING, 0, 0); }
#define Animate_Close(hwnd) Animate_Open(hwnd, NULL)
#define Animate_Seek(hwnd, frame) Animate_Play(hwnd, frame, frame, 1)
