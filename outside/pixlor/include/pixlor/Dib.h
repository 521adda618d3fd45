#pragma once
// The maker's device-independent bitmap: loaded from a resource or a BMP file
// and painted stretched into a rectangle.

#include <afxwin.h>
