#pragma once
// CImage: images in the formats the decoder set knows.
#include "afxwin.h"

#if __has_include("framework/Image.h")
#include "framework/Image.h"
#endif
