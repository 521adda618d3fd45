#pragma once
// The identifiers of the drawing framework's test application.
#define IDR_PLANDOR_MAIN 29001
#define IDR_PLANDOR_DRAWING 29002
#define IDR_PLANDOR_BAR 29010
#define ID_PLANDOR_BAR_BUTTON 29011
#define IDR_PLANDOR_OTHER 29003
#define IDD_PLANDOR_PREVIEW 29020
#define IDC_PLANDOR_PREVIEW 29021
