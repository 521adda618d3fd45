#pragma once
// The framework's message boxes: the application's title as caption, the
// type as given. They pass through MessageBox, the one place where every box
// is shown, queued or logged.
#include "win32/WinMessageBox.h"

#include <string>

int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string nIDPrompt of the loaded deliverables (AfxLoadString).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

namespace tv {
// The application's title, the caption of the framework's boxes: the title
// set, else the name the application object was made with (CWinApp's
// argument), else the program's module name.
void SetAppTitle(const std::string& title);
std::string AppTitle();
// Forgets a title set (for tests).
void ResetAppTitle();
}  // namespace tv
