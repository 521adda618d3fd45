#pragma once
// The web page command: the desktop's browser command (the default value of
// HKEY_CLASSES_ROOT "Http\Shell\Open\Command") as an argument vector, its
// "%..." token replaced by the address as one argument (or the address
// appended), started without a shell so that nothing in the address or the
// command is read as shell syntax.
#include <afx.h>

#include <string>
#include <vector>

// The program and its arguments; empty when the command names no program.
std::vector<std::string> TovrenWebCommand(const CString& command, const CString& url);
// FALSE when the key or value cannot be read or the program not started.
BOOL TovrenOpenWebPage(const CString& url);
