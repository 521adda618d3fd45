#pragma once
// Libraries found at run time by their Windows name, for the one place where
// the system loads a library by name and looks a function up in it (the
// mail library "MAPI32.DLL" and its "MAPISendMail").
//
// A name maps to a shared object: its folder and the ".dll" ending are
// dropped, the rest is put in lower case and framed as "lib<name>.so"
// ("MAPI32.DLL" -> "libmapi32.so"). That file is looked for beside the
// deliverable that holds this code (the build puts every library in one
// folder), then by the dynamic loader's own search. A library once opened
// stays loaded until the process ends, as the system expects.
//
// This is a static library, so linking it adds no shared object.
#include <string>

namespace tvdl {

using Library = void*;

// The library, or null when it is not there (or not a shared object).
Library OpenLibrary(const char* windowsName);
// The exported function, or null.
void* FindProcedure(Library library, const char* procName);
// "libmapi32.so" for "C:\\Windows\\MAPI32.DLL".
std::string SharedObjectName(const std::string& windowsName);

// Tests: FindProcedure gives `procedure` for procName of the library named
// windowsName (and OpenLibrary opens it without the file when no real one
// is there). A null procedure removes the override.
void SetProcedureOverride(const char* windowsName, const char* procName, void* procedure);
void ResetProcedureOverrides();

}  // namespace tvdl
