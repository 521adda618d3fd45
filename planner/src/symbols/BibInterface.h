#pragma once
// CBibInterface: the planner's one door to the symbol library. It opens the
// library once per process, reopens it after a temporary close and keeps
// every library symbol it loaded in a cache by name, so that all symbols of
// a project share one CSym per name. The cache owns the symbols.
//
// Library pointers handed out (symbols, their connections and attributes)
// die with a destroying Close. The cache's generation counts those closes:
// a holder keeps the generation its pointers came from and treats them as
// gone once it differs (CSymbol does).
#include <afx.h>

class CBib;
class CSym;

class CBibInterface {
 public:
  CBibInterface() = delete;

  // First opening on a library path; XBibUse when a library is open or it
  // cannot be opened, XMemory when the library object cannot be made.
  static void Open(const CString& path);
  // Opening again after Close(false); XBibUse without a library object or
  // when it cannot be opened.
  static void Open();
  // Ends the library's transaction and closes it; with destroy the library
  // object and every cached symbol are deleted and the generation moves on.
  static void Close(bool destroy);

  // The cached symbol of that name (case-sensitive), else the library's,
  // loaded and cached; null when the library has none or none is open.
  static CSym* GetSymbol(const CString& name);

  static CBib* GetBib();
  static CString GetPath();
  static unsigned long GetGeneration();
  // How often the library was asked for a symbol (its lookups).
  static long GetLookupCount();
  // Forgets everything, as after a destroying close (tests).
  static void Reset();
};
