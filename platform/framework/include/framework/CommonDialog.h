#pragma once
// CCommonDialog: the base of the framework's common dialogs. DoModal of
// each runs the API's dialog with the framework's hook, so that the dialog
// window is this object (its message map, OnInitDialog, DDX) while the
// API's dialog does its own work behind it: OnOK and OnCancel hand the
// command on to it (Default), which fills the record and ends the dialog.
#include <controls/CommonDialogs.h>

#include "framework/Dialog.h"

class CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)

 public:
  explicit CCommonDialog(CWnd* pParentWnd);

 protected:
  void OnOK() override;
  void OnCancel() override;
  // Runs the API call with this object taking the dialog's window; the
  // hook below must be in the record. IDOK when the call gave TRUE.
  INT_PTR RunWithHook(BOOL (*call)(void*), void* record);
};

// The hook the framework's common dialogs install: WM_INITDIALOG reaches
// the object's OnInitDialog; every other message is left to the dialog.
UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
