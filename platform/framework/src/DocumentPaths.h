#pragma once
// Helpers of the document classes: document paths as the framework keeps
// them (full, "\" separated, compared without case), the names shown for
// them, and prompts with their "%1".
#include "framework/String.h"

namespace tv {

// The full path of a file name, with "\" separators.
CString FullDocumentPath(LPCSTR lpszPathName);
// The last component of a path ("a\b\c.qtv" -> "c.qtv").
CString DocumentFileName(LPCSTR lpszPathName);
// Whether two paths name the same file: full paths compared without case.
bool SameDocumentPath(LPCSTR lpszPath1, LPCSTR lpszPath2);
// A path cut to nMaxLength characters: the root, "..." and as much of the
// end as fits; only the file name when even that is too long (or nothing
// when !bAtLeastName).
CString AbbreviatePath(LPCSTR lpszPath, int nMaxLength, bool bAtLeastName);
// String nIDPrompt with each "%1" replaced by lpszArgument.
CString FormatPrompt(UINT nIDPrompt, LPCSTR lpszArgument);

}  // namespace tv
