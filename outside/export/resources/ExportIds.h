#pragma once
// Resource ids of the export library.
#define IDD_EXPORT_FORMAT 21500
#define IDC_EXPORT_DXF 21501
#define IDC_EXPORT_DWG 21502
