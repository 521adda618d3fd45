#pragma once
// Dialog templates among the framework's modules.
#include "framework/AfxModule.h"

namespace tv {

// The template of a resource, with the module that holds it and its size;
// null when no module of the chain holds it.
const void* FindDialogTemplate(LPCSTR lpszName, HINSTANCE* phInst, DWORD* pcb);

}  // namespace tv
