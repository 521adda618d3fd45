#pragma once
// Resource ids of the list tests' templates (3000-3999).
#define IDD_LISTS 3000
#define IDC_LIST 3001
#define IDC_COMBO 3002
#define IDC_CHECKS 3003
