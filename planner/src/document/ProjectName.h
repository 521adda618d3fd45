#pragma once
// The project-name rule shared by the new-project and example dialogs and
// the service-mode input: a project name is a plain file name, tested as
// text, without creating any file.
#include <afx.h>

// The longest project name, in characters; the dialogs' edits take no more.
constexpr int kMaxProjectNameLength = 128;

// Non-empty, at most kMaxProjectNameLength characters, none of \ / : * ? " < > |, no control
// character, not "." or "..", no trailing dot or blank.
bool IsValidProjectName(const CString& name);

// The message a dialog shows for a refused name: 0 for a valid one, 27251
// "Legg inn et prosjektnavn !" for an empty one, 27036 for any other.
unsigned ProjectNameRefusal(const CString& name);
