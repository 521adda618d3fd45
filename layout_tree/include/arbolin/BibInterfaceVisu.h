#pragma once
// CBib_InterfaceVisu: the layout tree's one way to the symbol libraries. It
// opens (or is lent) the main library, caches the symbols read from it,
// keeps a local library beside a layout file, and writes and reads the
// symbol block of a layout file. All members are static: the layout tree
// engine is used from one thread.
#include <afx.h>
#include <afxtempl.h>

#include <string>

class CBib;
class CSym;

class CBib_InterfaceVisu {
 public:
  static void Set_BibDBPath_Key_Path(const char* key);
  // The main library a program opened itself (its own setting or command
  // line), found before the registry's "BibDBPath"; empty: none given.
  static void Set_Main_Bib_Path(const char* path);

  static void Open_Bib(char* path);
  static void Close_Bib(bool destroy);
  static void Lock_Bib(CBib* bib);
  // keep_symbols: the symbols read stay (a viewer start lends the library
  // back for a while; the tree still points at them).
  static void Unlock_Bib(bool keep_symbols = false);
  static CBib* LockedBib();
  static CBib* OpenedBib();

  static void Open_Local_Bib();
  static void Close_Local_Bib(bool destroy);
  static CBib* LocalBib();
  static CString& LocalBibPath();
  static void Delete_Local_Symbols_Lists();
  static void ResetLocalBib();

  static void Use_Symbols_Loaded_From_File(bool use);
  static bool Symbols_Loaded_From_File_In_Use();
  // Null when the symbol does not exist; valid until the lists are purged.
  static const CSym* Get_Symbol(const char* name);
  static void SaveToLocalBib(const CString& path);
  static void LoadFromLocalBib(const CString& path);
  static void Serialize(CArchive& ar);

  // The library password: the installation value "BibPassword", else the
  // default. Handed to the libraries only, never logged.
  static std::string LibraryPassword();

  // Closes and frees everything (tests).
  static void ResetState();

  // What the engine holds, for tests.
  static int CachedSymbolCount();
  static int FileSymbolCount();
  static const CString& MainLibraryPath();
};
