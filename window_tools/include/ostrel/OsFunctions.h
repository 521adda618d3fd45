#pragma once
// The OS_ functions of the window tools and FormatDateTime.

#include <afxwin.h>

// --- Text
// Font heights in the drawing's units (tenths of a millimetre) from points
// and back: 11 points give -39, and -39 gives 11.
int OS_CorrectText(int nPoints);
int OS_DeCorrectText(int nHeight);
// Mirror an alignment word of CFormatText: the lines' alignment, the block's
// horizontal place and its vertical place.
void OS_InvertCadrageText(long* plFormat);
void OS_InvertCadrageHor(long* plFormat);
void OS_InvertCadrageVer(long* plFormat);

// --- Registry, record, resource and splash utilities
// The start-up picture: the bitmap resource `nID` (from the framework's
// modules) in a topmost pop-up of class "InfoWndMFCEx", with the "WAVE"
// resource of the same id from hModule when a sound device exists. A click,
// a key or a timer message of the thread closes it (after 4000 ms at the
// latest). 1 when shown. A second call closes the first picture.
int OS_ShowInitialMessageEx(HINSTANCE hModule, UINT nID, HWND hParent);
// The older form for a bitmap handle, in the class "InfoWndMFC" that no
// deliverable registers: it cleans up and gives 0.
int OS_ShowInitialMessage(HINSTANCE hModule, UINT nID, HWND hParent);
// The result of removing the hook, 0 when there was none.
int OS_KillInitialMessage();
LRESULT CALLBACK InfoWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

// Registry values: 1 on success, else 0.
int OS_GetRegistryValue(HKEY hRoot, const char* lpszSubKey, const char* lpszValueName, DWORD* lpType, void* lpData,
                        DWORD* lpSize);
int OS_SetRegistryValue(HKEY hRoot, const char* lpszSubKey, const char* lpszValueName, DWORD dwType,
                        const BYTE* lpData, DWORD dwSize);
// The sub-keys' names, each zero-terminated, then one more zero. *lpSize
// comes in as the buffer's capacity and goes out as the bytes written; when
// the names do not fit, the result is 0 and *lpSize the bytes needed.
int OS_GetRegistryEnumSubKeys(HKEY hRoot, const char* lpszSubKey, char* lpszBuffer, int* lpSize);

// Packed records: the format's letters "d" and "l" (32 bits, into a DWORD*),
// "w" (16 bits, into a WORD*) and "s" (a zero-terminated string of at most
// 200 characters, into a char** that then points into the record); other
// characters take no field and no pointer. The bytes consumed, 0 when a
// field cannot be read. The Ex form reads nothing at or past `end`.
WORD OS_DispatchMem(const BYTE* lpRecord, const char* lpszFormat, ...);
WORD OS_DispatchMemEx(const BYTE* lpRecord, const BYTE* lpEnd, const char* lpszFormat, ...);
// A movable, zero-filled local block: the resource's size as 16 bits, then
// its bytes; null when no module holds it or it is empty or above 0xFFFF bytes.
HLOCAL OS_ReadResource(const char* lpszType, const char* lpszName);
// The "WAVE" resource nID, asynchronously, when a sound device exists.
void OS_PlaySound(UINT nID);
// The whole bitmap centred in the rectangle (never left or above it), not
// stretched nor clipped.
void OS_DrawBitmapRect(HDC hdc, HBITMAP hBitmap, RECT* lpRect);
// Repaints, without erasing, the dialog's part under the control.
void OS_InvalidateFont(CWnd* pDialog, CWnd* pControl);
// The date in the user's short form and the time in the locale's own form,
// each at most 24 characters, of the given time or the local time now. 1.
int FormatDateTime(SYSTEMTIME* lpTime, CString& strDate, CString& strTime);

// --- Drawing, text, key-segment and memory helpers
// Bitmaps and masks. A mask is monochrome: white where transparent. A masked
// bitmap is twice as high as its picture: the picture with its transparent
// pixels black above, the mask below. A transparent colour of (COLORREF)-1
// stands for the colour of the bitmap's top-left pixel. Results are 1 unless
// a handle is returned.
HBITMAP OS_DoMask(HDC hdcSrc, int x, int y, int width, int height);
int OS_MaskBitBlt(HDC hdcDest, int x, int y, int width, int height, HDC hdcSrc, int xSrc, int ySrc, HDC hdcMask,
                  int xMask, int yMask);
int OS_MaskStretchBlt(HDC hdcDest, int x, int y, int width, int height, HDC hdcSrc, int xSrc, int ySrc, int widthSrc,
                      int heightSrc, HDC hdcMask, int xMask, int yMask, int widthMask, int heightMask);
int OS_BitBlt(HDC hdcDest, int x, int y, int width, int height, HDC hdcSrc, int xSrc, int ySrc);
int OS_StretchBlt(HDC hdcDest, int x, int y, int width, int height, HDC hdcSrc, int xSrc, int ySrc, int widthSrc,
                  int heightSrc);
int OS_ChangeColor(HDC hdc, int x, int y, int width, int height, COLORREF crFrom, COLORREF crTo);
// Flags exactly 1: the bitmap is a masked bitmap and its picture half as high.
int OS_CenterBitmap(RECT* lpRect, HBITMAP hBitmap, POINT* lpPosition, SIZE* lpSize, int nFlags);
// Flags bit 0: a masked bitmap; else bit 1: transparent by its top-left pixel.
int OS_DrawBitmap(HBITMAP hBitmap, HDC hdc, int x, int y, int width, int height, int nFlags);
int OS_DrawBitmapRect(HDC hdc, HBITMAP hBitmap, RECT* lpRect, int nFlags);
int OS_UpdateButtonColors(HBITMAP hBitmap);
int OS_UpdateButtonColors3D(HBITMAP hBitmap);
HBITMAP OS_GetMaskBitmap(HBITMAP hBitmap, COLORREF crTransparent);
// The given bitmap is deleted.
HBITMAP OS_CreateMaskedBitmap(HBITMAP hBitmap, COLORREF crTransparent);
int OS_DrawTransparentBitmap(HDC hdc, HBITMAP hBitmap, int x, int y, int width, int height, COLORREF crTransparent);
HBITMAP OS_CopyScreenToBitmap(RECT* lpRect);

// Boxes: right and bottom edges exclusive; `frame` rings in the window-frame
// colour first. The third argument of Checked and Pushed is not used.
int OS_DrawBox(HDC hdc, RECT* lpRect, COLORREF crLight, COLORREF crDark, int nWidth, int nFrame);
int OS_DrawBoxChecked(HDC hdc, RECT* lpRect, COLORREF crUnused, COLORREF crColor, int nWidth, int nFrame);
int OS_DrawBoxPushed(HDC hdc, RECT* lpRect, COLORREF crUnused, COLORREF crColor, int nWidth, int nFrame);

// Texts. A null font means the context's current one. OS_DrawString flags:
// bit 0 engraved, else bit 1 embossed.
int OS_CenterText(HDC hdc, HFONT hFont, RECT* lpRect, const char* lpszText, POINT* lpPosition);
int OS_DrawString(const char* lpszText, HDC hdc, int x, int y, HFONT hFont, COLORREF crColor, int nFlags);
int OS_DrawBrokenStr(HDC hdc, const char* lpszText, RECT* lpRect, HFONT hFont, COLORREF crColor);
int OS_GetBrokenStrSize(HDC hdc, const char* lpszText, RECT* lpRect, HFONT hFont, SIZE* lpSize);
// A copy of the window's text for OS_FreeWndText; null for an empty text.
char* OS_GetWndText(HWND hWnd);
int OS_FreeWndText(const char* lpszText);
int OS_DrawWndText(HWND hWnd, HDC hdc, RECT* lpRect, HFONT hFont, COLORREF crColor, int nFlags);

// Fonts and key segments: "{NAME=value1,value2,...}" inside a text; offsets
// are 16-bit, 0xFFFF for none. A font description is the segment "FONT" with
// face, height and style letters (B, I, U, S).
HFONT OS_CreateFont(HWND hWnd, const char* lpszFace, int nHeight, const char* lpszStyle, int bInPoints);
HFONT OS_DecodeAndCreateFont(HWND hWnd, int bKeep);
WORD OS_SearchKeyOffset(const char* lpszText, const char* lpszKey);
int OS_GetCountStrings(const char* lpszText, WORD wOffset);
// The buffer holds maximum + 1 characters: the value and its terminating zero.
WORD OS_ReadNextString(const char* lpszText, WORD wOffset, char* lpszBuffer, WORD wMaximum);
int OS_RemoveKey(char* lpszText, WORD wOffset);

// Segments: growable global blocks of at most 0xFFFF bytes behind a 12-byte
// header (used size, allocated size, allocation unit). Offsets count from
// the end of the header; -1 is the end of the used part. 1 on success.
HGLOBAL OS_AllocSeg(UINT nUnit, UINT nSize);
int OS_ResizeSeg(HGLOBAL hSeg, int nOffset, UINT nExtra);
int OS_InflateSeg(HGLOBAL hSeg, int nOffset, UINT nCount);
int OS_CompressSeg(HGLOBAL hSeg, int nOffset, UINT nCount);
int OS_WriteSeg(HGLOBAL hSeg, int nOffset, UINT nLength, const void* lpData);
int OS_ReadSeg(HGLOBAL hSeg, int nOffset, UINT nLength, void* lpTarget);

// Windows. OS_DoFloat's point is in the window's client coordinates (x low
// word, y high word); its third argument is not used.
int OS_ModalExec();
int OS_DoFloat(HWND hWnd, DWORD dwPoint, int nUnused, BOOL bErase);

// The debug view: a small topmost window showing bitmaps at a zoom factor
// (left click +1, right click -1), or an outside context set by OS_DbgSetDC.
int OS_DbgOpenView();
int OS_DbgCloseView();
HDC OS_DbgSetDC(HDC hdc);
int OS_DbgShowBmp(HBITMAP hBitmap, HDC hdc);
