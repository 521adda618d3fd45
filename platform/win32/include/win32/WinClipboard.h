#pragma once
// The clipboard (shared by the processes of one user) and sound.
//
// The clipboard follows the original's rules: one thread has it open at a
// time (OpenClipboard fails with ERROR_ACCESS_DENIED while another has;
// opened for no window, the clipboard is left without an owner window);
// SetClipboardData needs the clipboard open by the calling thread and
// emptied by it since it was opened; the handle given then belongs to the
// clipboard, which frees it when the clipboard is emptied again by any
// process; a handle from GetClipboardData belongs to the clipboard too and
// is valid until the contents change. Memory formats are global blocks
// (GMEM_MOVEABLE); CF_BITMAP, CF_ENHMETAFILE travel between processes as
// well; CF_PALETTE and the CF_GDIOBJ range only within the setting process.
// SetClipboardData(format, NULL) offers a format rendered on request
// (WM_RENDERFORMAT to the owner, which answers with SetClipboardData).
// Registered formats (RegisterClipboardFormat) share the numbers of
// RegisterWindowMessage, from 0xC000, in every process of the user.
#include "win32/WinUserTypes.h"

#ifndef ERROR_CLIPBOARD_NOT_OPEN
#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#endif

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_PENDATA 10
#define CF_RIFF 11
#define CF_WAVE 12
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16
#define CF_DIBV5 17
#define CF_OWNERDISPLAY 0x0080
#define CF_DSPTEXT 0x0081
#define CF_DSPBITMAP 0x0082
#define CF_DSPMETAFILEPICT 0x0083
#define CF_DSPENHMETAFILE 0x008E
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF
#define CF_GDIOBJFIRST 0x0300
#define CF_GDIOBJLAST 0x03FF

BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
UINT EnumClipboardFormats(UINT format);
int CountClipboardFormats();
UINT RegisterClipboardFormat(LPCSTR lpszFormat);
int GetClipboardFormatName(UINT format, LPSTR lpszFormatName, int cchMaxCount);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

namespace tv {
// Frees this process's clipboard handles and forgets what it saw (tests;
// the shared clipboard itself lives in the runtime folder).
void ResetClipboard();
}  // namespace tv

// Sound. The machine has no wave output device unless the setting
// TOVREN_SOUND_PLAYER (environment) names a player command, which then gets
// each sound as a .wav file; without it waveOutGetNumDevs returns 0 and a
// sound that exists plays to nothing and succeeds. SND_LOOP plays once.
#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_NOWAIT 0x00002000L
#define SND_ALIAS 0x00010000L
#define SND_FILENAME 0x00020000L
#define SND_RESOURCE 0x00040004L
#define SND_PURGE 0x0040
#define SND_APPLICATION 0x0080
BOOL PlaySound(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound);
BOOL sndPlaySound(LPCSTR lpszSound, UINT fuSound);
UINT waveOutGetNumDevs();

#define RegisterClipboardFormatA RegisterClipboardFormat
#define PlaySoundA PlaySound
