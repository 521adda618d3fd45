/*
 * Starts the application afresh for each test and takes it down again, and gives the tests plain
 * bytes to compare with what the program wrote. Paths travel with backslashes, as the program
 * takes them, and are turned back to slashes just before a standard stream opens them. Expected
 * archives are built byte by byte, apart from the document's own Serialize, so a change in the
 * stored layout shows as a difference.
 */
#include "MdiAppFixture.h"

#include <fstream>
#include <iterator>

#include "testsupport/TestEnv.h"

namespace mdiapp {

namespace {
std::string LinuxPath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}
}  // namespace

std::string TempPath(const std::string& name) {
  std::string path = tvtest::Folder("docs") + "/" + name;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(LinuxPath(path), std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(LinuxPath(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

// For "Kjeller", 3 and 63 this gives 07, the seven letters, 03 00 00 00 and 3F 00 00 00, 16 bytes
// in all. The single length byte suits names shorter than 255 bytes.
std::vector<unsigned char> CabinetArchive(const std::string& name, int nRows, int nAmps) {
  std::vector<unsigned char> bytes{(unsigned char)name.size()};
  for (char c : name) bytes.push_back((unsigned char)c);
  for (int value : {nRows, nAmps})
    for (int i = 0; i < 4; ++i) bytes.push_back((unsigned char)(((unsigned)value >> (8 * i)) & 0xFF));
  return bytes;
}

DWORD HiveDword(const std::string& section, const char* entry) {
  HKEY hKey = nullptr;
  const std::string key = "Software\\Tovren\\MdiApp\\" + section;
  if (::RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return 0xFFFFFFFF;
  DWORD value = 0xFFFFFFFF, type = 0, size = sizeof value;
  if (::RegQueryValueEx(hKey, entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    value = 0xFFFFFFFF;
  ::RegCloseKey(hKey);
  return value;
}

std::string WindowText(HWND hWnd) {
  char text[256] = {};
  ::GetWindowText(hWnd, text, (int)sizeof text);
  return text;
}

void MdiAppTest::SetUp() {
  tv::ResetMessageBoxes();
  tv::ResetDialogDriver();
  ASSERT_TRUE(app.Start());
}

void MdiAppTest::TearDown() {
  // A failed Start may leave no frame and a test may have destroyed it, so the window is checked
  // first. The documents close without asking to save.
  if (app.m_pMainWnd && ::IsWindow(app.m_pMainWnd->m_hWnd)) {
    app.CloseAllDocuments(FALSE);
    app.m_pMainWnd->DestroyWindow();
  }
  app.m_pMainWnd = nullptr;
  tv::ResetDialogDriver();
}

CCabinetDoc* MdiAppTest::ActiveCabinet() const {
  CMDIChildWnd* pChild = app.Frame()->MDIGetActive();
  return pChild ? static_cast<CCabinetDoc*>(pChild->GetActiveDocument()) : nullptr;
}

CCabinetView* MdiAppTest::ActiveView() const {
  CMDIChildWnd* pChild = app.Frame()->MDIGetActive();
  return pChild ? static_cast<CCabinetView*>(pChild->GetActiveView()) : nullptr;
}

}  // namespace mdiapp
