// The view's snap grids from the installation's registry.
#include <afxwin.h>

#include <cstring>
#include <string>
#include <vector>

#include "framont/Filter.h"
#include "framont/GraphView.h"
#include "ostrel/OsFunctions.h"

namespace {

// Every sub-key name of the key, the buffer grown while it is too small.
std::vector<std::string> SubKeyNames(const CString& key) {
  // The call reports the size it needs through size. A failure that asks for no more room than
  // there is ends the search, so each further round has a larger buffer.
  std::vector<char> buffer(200);
  for (;;) {
    int size = int(buffer.size());
    if (OS_GetRegistryEnumSubKeys(HKEY_LOCAL_MACHINE, key, buffer.data(), &size)) break;
    if (size <= int(buffer.size())) return {};  // no such key
    buffer.resize(size_t(size));
  }
  std::vector<std::string> names;
  // The names lie one after another, each with its own terminator, and an empty name ends the
  // list.
  for (const char* name = buffer.data(); *name; name += std::strlen(name) + 1) names.emplace_back(name);
  return names;
}

// The value is read into four bytes; a failed read gives the caller's default.
DWORD DwordValue(const CString& key, const char* name, DWORD missing) {
  DWORD value = 0, size = sizeof value, type = 0;
  return OS_GetRegistryValue(HKEY_LOCAL_MACHINE, key, name, &type, &value, &size) ? value : missing;
}

}  // namespace

void CGraphView::LoadFilters() {
  CWinApp* app = AfxGetApp();
  // Without a registry key and profile name in the application object no path can be built, and no
  // grid is loaded.
  if (!app || !app->m_pszRegistryKey || !app->m_pszProfileName) return;
  const CString key = CString("Software\\") + app->m_pszRegistryKey + "\\" + app->m_pszProfileName + "\\FILTERS";
  for (const std::string& sub : SubKeyNames(key)) {
    const CString grid = key + "\\" + sub.c_str();
    char name[49] = "";
    DWORD size = sizeof name, type = 0;
    if (!OS_GetRegistryValue(HKEY_LOCAL_MACHINE, grid, "Name", &type, name, &size)) continue;
    // A string in the registry need not be terminated, so the last byte is forced to zero.
    name[sizeof name - 1] = 0;
    const int height = int(DwordValue(grid, "Height", 50));
    const int width = int(DwordValue(grid, "Width", 50));
    // A grid without extent can be neither snapped to nor painted.
    if (width <= 0 || height <= 0) continue;
    // Only the low eight bits count: 300 becomes 44.
    const BYTE red = BYTE(DwordValue(grid, "RedColor", 0));
    const BYTE green = BYTE(DwordValue(grid, "GreenColor", 0));
    const BYTE blue = BYTE(DwordValue(grid, "BlueColor", 0));
    CString display;
    display.Format("%s (%3d,%3d)", name, width, height);
    const CSize step(width, height);
    m_pFilter->AddFilter(display, nullptr, &step, RGB(red, green, blue));
  }
}
