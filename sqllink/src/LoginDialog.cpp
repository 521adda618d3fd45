// The login dialog: a new user id and password for an open connection.
#include "Internal.h"

#include <windows.h>

namespace {

constexpr int kUserIdEdit = 1000;
constexpr int kPasswordEdit = 1001;
constexpr int kNoUserId = 20001;
constexpr int kNoPassword = 20002;
constexpr char kConnectionProperty[] = "CNX";
// What a login field holds, less its terminator: a longer text would be
// cut when it is stored.
constexpr int kLoginChars = sizeof(TagINFOCONNECT::szUserId) - 1;

int ConnectionOf(HWND dialog) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(GetProp(dialog, kConnectionProperty)));
}

void Initialise(HWND dialog, int connection) {
  SendDlgItemMessage(dialog, kUserIdEdit, EM_LIMITTEXT, kLoginChars, 0);
  SendDlgItemMessage(dialog, kPasswordEdit, EM_LIMITTEXT, kLoginChars, 0);
  SetProp(dialog, kConnectionProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(connection)));
  TagINFOCONNECT login{};
  if (!SQL_GetConnectionInfo(connection, &login)) return;
  if (login.szUserId[0]) SetDlgItemText(dialog, kUserIdEdit, login.szUserId);
  if (login.szPassword[0]) SetDlgItemText(dialog, kPasswordEdit, login.szPassword);
}

void End(HWND dialog, INT_PTR result) {
  RemoveProp(dialog, kConnectionProperty);
  EndDialog(dialog, result);
}

// An empty field is told and the dialog stays.
void Accept(HWND dialog) {
  char userId[kLoginChars + 1] = {};
  char password[kLoginChars + 1] = {};
  GetDlgItemText(dialog, kUserIdEdit, userId, sizeof userId);
  GetDlgItemText(dialog, kPasswordEdit, password, sizeof password);
  if (!userId[0]) {
    SQL_ShowError(kNoUserId);
    return;
  }
  if (!password[0]) {
    SQL_ShowError(kNoPassword);
    return;
  }
  // A connection closed while the dialog was open takes no login.
  End(dialog, linquet::StoreLogin(ConnectionOf(dialog), userId, password) ? 1 : 0);
}

}  // namespace

INT_PTR CALLBACK iDlgProcLogin(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Initialise(dialog, static_cast<int>(lParam));
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) Accept(dialog);
      else if (LOWORD(wParam) == IDCANCEL) End(dialog, 0);
      return 1;
  }
  return 0;
}
