#pragma once
// What the viewer makes of a layout: a window, a printed page, an export.
#include "ViewerOptions.h"

#include <string>

class CArbolinDescription;

// Each returns 0, or 1 with the reason in `error`.
int ShowLayout(CArbolinDescription& layout, const ViewerOptions& options, std::string& error);
int PrintLayout(CArbolinDescription& layout, const ViewerOptions& options, std::string& error);
int ExportLayout(CArbolinDescription& layout, const ViewerOptions& options, std::string& error);
