#pragma once
// The names side of the open and save dialogs: filters, paths typed or
// chosen, the default extension and the result written into OPENFILENAME.
#include "controls/CommonDialogs.h"

#include <string>
#include <string_view>
#include <vector>

namespace tv::cdlg {

struct FileFilter {
  std::string text;
  std::vector<std::string> patterns;  // "*.qtv;*.bak" split at ';'
};
// The pairs of a filter list ("text\0patterns\0...\0"); a text without its
// pattern ends the list.
std::vector<FileFilter> ParseFilter(LPCSTR filter);
bool MatchesFilter(const FileFilter& filter, std::string_view name);
bool HasWildcard(std::string_view name);

// Paths in the Windows form with "\" separators and no trailing "\" (the
// root is "\"). Typed text may use "/" and "." / ".." components.
bool IsAbsolutePath(std::string_view path);
std::string NormalPath(std::string_view path);
std::string JoinPath(std::string_view folder, std::string_view name);
std::string FolderOf(std::string_view path);
std::string NameOf(std::string_view path);
// The extension of a name (after its last '.'), empty when it has none.
std::string ExtensionOf(std::string_view name);

// The extension to add to a typed name without one: the filter's first
// pattern when it names one ("*.htm"), else the default extension (leading
// "*." or "." dropped); empty when none applies (lpstrDefExt null).
std::string ExtensionToAdd(LPCSTR defExt, const FileFilter* filter);

// The names typed into the name box: one name, or several in double quotes.
std::vector<std::string> SplitTypedNames(std::string_view text);

// Writes the result into the record: the path (or, for several names, the
// folder and the names in the multi-select form), nFileOffset,
// nFileExtension, lpstrFileTitle. FALSE with FNERR_BUFFERTOOSMALL and the
// size needed in the first two bytes when lpstrFile is too small.
bool StoreFileResult(OPENFILENAME& ofn, const std::string& folder, const std::vector<std::string>& names);

// The name the title functions give: the last component, extension kept.
std::string FileTitleOf(std::string_view path);

}  // namespace tv::cdlg
