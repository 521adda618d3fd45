#pragma once
// Settings of a container by code, the font-name table and the profile.
//
// The profile "KZQ.INI" lies in the installation's data folder: the value
// "DataPath" of HKEY_LOCAL_MACHINE\Software\Quenor\TovrenPlan, or the folder
// given to SK_SetProfileFolder (which wins). Without either there is no
// profile: mode 'T' keeps the creation values and SK_Custom fails.
#include "grafex/GrafexTypes.h"

#include <string>

int SK_GetView(HMGU container, BYTE code, void* value);
int SK_SetView(HMGU container, BYTE code, void* value);
int SK_GetDefault(HMGU container, BYTE code, void* value);
int SK_SetDefault(HMGU container, BYTE code, void* value);
int SK_GetControl(HMGU container, BYTE code, void* value);
int SK_SetControl(HMGU container, BYTE code, void* value);
int SK_GetMap(HMGU container, BYTE code, HDC dc, tagORGEXT* value);
int SK_SetMap(HMGU container, BYTE code, tagORGEXT* value);
void SK_DefaultDC(HDC dc);
int SK_TableFontNames(HMGU container, WORD index, char* name, BYTE mode);
void SK_GetListFont(HMGU container, char* buffer);
int SK_Custom(HMGU container);
int SK_SetMGU(HMGU container, BYTE mode);

// The folder of "KZQ.INI" (null: back to the installation's "DataPath").
void SK_SetProfileFolder(const char* folder);
// The path of "KZQ.INI" that the engine reads and writes, empty without a
// folder; other libraries that read the profile take it from here.
std::string SK_ProfilePath();
