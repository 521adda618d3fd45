#pragma once
// What the viewer makes of a layout: a window, a printed page, an export.
#include "ViewerOptions.h"

#include <afxwin.h>

#include <string>

class CArbolinDescription;

// Each returns 0, or 1 with the reason in `error`.
int ShowLayout(CArbolinDescription& layout, const ViewerOptions& options, std::string& error);
int PrintLayout(CArbolinDescription& layout, const ViewerOptions& options, std::string& error);
int ExportLayout(CArbolinDescription& layout, const ViewerOptions& options, std::string& error);

// The sheet on a window's client rectangle, fitted or at full size as the
// options say; false with the reason in `failure` when it cannot be drawn.
bool DrawLayoutOnScreen(CArbolinDescription& layout, HDC hdc, const CRect& client, const ViewerOptions& options,
                        std::string& failure);
// One page on a printer context, which it deletes; `document` names the job.
int PrintLayoutOn(CArbolinDescription& layout, HDC hdc, unsigned view, const std::string& document,
                  std::string& error);
// The export in `format` ("dxf", "dwg" or "emf") to `file`; `written` names
// the file made.
int ExportLayoutTo(CArbolinDescription& layout, const std::string& format, const std::string& file, unsigned view,
                   std::string& written, std::string& error);
// "dxf" or "dwg": the export type the user chose for the planner.
std::string PreferredExportType();
