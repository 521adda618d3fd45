/*
 * Numbers shared by the resource script and the tests. Each template starts a block of ten, and
 * its controls count up from there.
 */
#pragma once
// Templates and controls of the dialog tests (resources/test.rc).
#define IDD_NAVIGATION 1000
#define IDC_NAME_LABEL 1001
#define IDC_NAME 1002
#define IDC_EAST 1003
#define IDC_WEST 1004
#define IDC_SOUTH 1005
#define IDD_PAGE 1010
#define IDC_PAGE_FIRST 1011
#define IDC_PAGE_SECOND 1012
#define IDD_NOTE 1020
#define IDC_NOTE 1021
#define IDD_QUESTION 1030
// DialogModalTest.cpp also writes this id as plain 1031 in its answers files.
#define IDC_ANSWER 1031
#define IDD_OWN_CLASS 1040
#define IDD_ORDER 1050
#define IDC_ORDER_FIRST 1051
#define IDC_ORDER_SECOND 1052
#define IDD_REAL 1060
#define IDC_REAL_NOTE 1061
#define IDC_REAL_CHECK 1062
