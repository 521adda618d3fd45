#pragma once
// The system's window classes ("Button", "Edit", "#32770", the common
// controls ...). Each family of controls adds a registrar when the layer
// loads; the registrars run the first time a class name is looked up and
// not found (and again after the classes are reset between tests), so the
// system classes exist for every CreateWindowEx, GetClassInfo and
// template, as they do on the original from process start.
#include "win32/WinTypes.h"

namespace tv {

using SystemClassRegistrar = void (*)();

// Adds a registrar; meant for a namespace-scope static of the family's file:
//   const bool kRegistered = tv::AddSystemClassRegistrar(&RegisterButtonClass);
// A registrar registers its classes with RegisterClassEx (style
// CS_GLOBALCLASS, hInstance the layer's module or null).
bool AddSystemClassRegistrar(SystemClassRegistrar registrar);

// Runs every registrar whose classes are not registered now; called by the
// class look-up when a name is not found.
void EnsureSystemClasses();

}  // namespace tv
