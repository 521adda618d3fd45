// Fuzz target: the resource tables the layer reads at run time. The bytes
// become resource 1 of the program's module as a menu, an accelerator table,
// a string block, a dialog template and a dialog's initialisation records,
// which are then loaded and read the way the layer does when it makes a
// menu, translates keys, loads a string, builds a dialog or a property page,
// or fills a dialog's lists.
#include <afxwin.h>

#include "DialogTemplate.h"
#include "PropertySheetTemplate.h"
#include "win32/ByteIO.h"
#include "win32/WinModule.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxInput = 1 << 20;
std::vector<unsigned char> g_data(kMaxInput);
// One entry per kind, all over the same bytes; their sizes follow the input.
tv::ResourceEntry g_entries[] = {
    {4, nullptr, 1, nullptr, 0, 0},  // RT_MENU
    {5, nullptr, 1, nullptr, 0, 0},  // RT_DIALOG
    {6, nullptr, 1, nullptr, 0, 0},  // RT_STRING: strings 0 to 15
    {9, nullptr, 1, nullptr, 0, 0},  // RT_ACCELERATOR
    {240, nullptr, 1, nullptr, 0, 0},  // RT_DLGINIT
};
const tv::ResourceTable g_table{"fuzz_resource_templates", g_entries, std::size(g_entries), g_data.data()};
// Registered from the program's image: the program's module.
tv::ModuleRegistration g_module(g_table);

void ReadMenu(HMENU menu, int depth) {
  char text[256];
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(menu, i); sub && depth < 16) ReadMenu(sub, depth + 1);
  }
}

void LoadAll(HINSTANCE module) {
  if (HMENU menu = LoadMenu(module, MAKEINTRESOURCE(1))) {
    ReadMenu(menu, 0);
    DestroyMenu(menu);
  }
  if (HACCEL table = LoadAccelerators(module, MAKEINTRESOURCE(1))) {
    ACCEL entries[64];
    CopyAcceleratorTable(table, entries, static_cast<int>(std::size(entries)));
  }
  char text[512];
  for (UINT id = 0; id < 16; ++id) LoadString(module, id, text, sizeof text);
  // The records are read whole before any is sent; a window-less CWnd has
  // no controls to take them.
  CWnd dialog;
  dialog.ExecuteDlgInit(MAKEINTRESOURCE(1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  size = std::min(size, kMaxInput);
  std::copy(data, data + size, g_data.begin());
  for (tv::ResourceEntry& entry : g_entries) entry.size = size;
  // The dialog template straight from the bytes, as the dialog functions
  // read it, and the menu template as LoadMenuIndirect reads it.
  const std::vector<std::uint8_t> exact(data, data + size);
  tv::dlg::ReadDialogTemplateHeader(exact.data(), exact.size());
  tv::dlg::ReadDialogTemplate(exact);
  if (auto page = tv::sheet::ReadTemplate(exact.data(), exact.size())) tv::sheet::MakeChildPage(*page);
  LoadAll(g_module.Handle());
  return 0;
}

// Seeds: the layer's own dialog templates as its resource compiler wrote
// them, and a menu, an accelerator table and a string block written here in
// the resource layouts.
namespace {

void PutFile(const std::string& path, const void* bytes, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

void Utf16(tv::ByteWriter& w, const char* text) {
  for (const char* p = text; *p; ++p) w.U16(static_cast<std::uint8_t>(*p));
  w.U16(0);
}

std::vector<std::uint8_t> Menu() {
  std::vector<std::uint8_t> out;
  tv::ByteWriter w(out);
  w.U16(0);
  w.U16(0);
  w.U16(MF_POPUP);
  Utf16(w, "&Filer");
  w.U16(0);
  w.U16(100);
  Utf16(w, "&\xc5" "bn...\tCtrl+O");
  w.U16(MF_SEPARATOR);
  w.U16(0);
  Utf16(w, "");
  w.U16(MF_END);
  w.U16(101);
  Utf16(w, "&Afslut");
  w.U16(MF_END);
  w.U16(102);
  Utf16(w, "&Hj\xe6lp");
  return out;
}

std::vector<std::uint8_t> Accelerators() {
  std::vector<std::uint8_t> out;
  tv::ByteWriter w(out);
  const struct { std::uint16_t flags, key, cmd; } keys[] = {
      {FVIRTKEY | FCONTROL, 'O', 100}, {FVIRTKEY, VK_F1, 102}, {0, 'q', 101}};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    w.U16(static_cast<std::uint16_t>(keys[i].flags | (i + 1 == std::size(keys) ? 0x80 : 0)));
    w.U16(keys[i].key);
    w.U16(keys[i].cmd);
    w.U16(0);
  }
  return out;
}

std::vector<std::uint8_t> StringBlock() {
  std::vector<std::uint8_t> out;
  tv::ByteWriter w(out);
  const char* strings[16] = {"", "Tavle", "", "Kan ikke \xe5" "bne filen %1"};
  for (const char* s : strings) {
    const std::size_t length = s ? std::strlen(s) : 0;
    w.U16(static_cast<std::uint16_t>(length));
    for (std::size_t i = 0; i < length; ++i) w.U16(static_cast<std::uint8_t>(s[i]));
  }
  return out;
}

// Two list-box strings and a combo-box string for controls 1001 and 1002.
std::vector<std::uint8_t> DialogInit() {
  std::vector<std::uint8_t> out;
  tv::ByteWriter w(out);
  const struct { std::uint16_t control, message; const char* text; } records[] = {
      {1001, 0x0401, "Tavle"}, {1001, 0x0401, "Skap"}, {1002, 0x0403, "Kj\xe6ller"}};
  for (const auto& record : records) {
    w.U16(record.control);
    w.U16(record.message);
    w.U32(static_cast<std::uint32_t>(std::strlen(record.text) + 1));
    for (const char* p = record.text; *p; ++p) w.U8(static_cast<std::uint8_t>(*p));
    w.U8(0);
  }
  w.U16(0);
  return out;
}

}  // namespace

extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const std::string base(folder);
  HMODULE layer = GetModuleHandle("tvplatform");
  for (WORD id : {1536, 1543, 10}) {
    HRSRC found = FindResource(layer, MAKEINTRESOURCE(id), RT_DIALOG);
    if (!found) continue;
    PutFile(base + "/dialog" + std::to_string(id) + ".res", LockResource(LoadResource(layer, found)),
            SizeofResource(layer, found));
  }
  const auto menu = Menu();
  PutFile(base + "/menu.res", menu.data(), menu.size());
  const auto keys = Accelerators();
  PutFile(base + "/accelerators.res", keys.data(), keys.size());
  const auto strings = StringBlock();
  PutFile(base + "/strings.res", strings.data(), strings.size());
  const auto init = DialogInit();
  PutFile(base + "/dlginit.res", init.data(), init.size());
}
