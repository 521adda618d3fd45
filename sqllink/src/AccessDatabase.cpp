// Choosing a database file with the system's open or save dialog.
#include "Internal.h"

#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <string>

namespace {

// The dialog's file buffer: a longer path is refused by the dialog, never
// handed out cut.
constexpr DWORD kPathRoom = 80;

// "description\0*.ext\0\0".
std::string FilterOf(const char* description, const char* ext) {
  std::string filter = description ? description : "";
  filter += '\0';
  filter += "*.";
  filter += ext ? ext : "";
  filter += '\0';
  filter += '\0';
  return filter;
}

}  // namespace

int SQL_AccessDatabase(HWND owner, const char* title, const char* description, const char* ext,
                       const char* folder, char* out, int save) {
  const std::string filter = FilterOf(description, ext);
  char path[kPathRoom] = {};
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = path;
  ofn.nMaxFile = kPathRoom;
  ofn.lpstrInitialDir = folder;
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = ext;
  ofn.Flags = save ? OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT : OFN_PATHMUSTEXIST | OFN_SHAREAWARE;
  const BOOL chosen = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
  if (!chosen || !out) return 0;
  std::memcpy(out, path, std::strlen(path) + 1);
  return 1;
}
