#pragma once
// Where a composed mail goes: to the user's mail command, or into the
// outbox folder when no command is set (see README.md for the settings).
#include "mapi/Mapi.h"

#include <string>

namespace tvmapi {

// The settings key below HKEY_CURRENT_USER and its two values.
inline constexpr const char* kSettingsKey = "Software\\Tovren\\MAPI";
inline constexpr const char* kMailCommandValue = "MailCommand";
inline constexpr const char* kOutboxValue = "Outbox";

// SUCCESS_SUCCESS once the command took the mail (exit code 0) or the file
// stands in the outbox; MAPI_E_FAILURE when the command cannot be started
// or fails; MAPI_E_ATTACHMENT_WRITE_FAILURE when the outbox cannot be
// written; MAPI_E_LOGIN_FAILURE when neither is set (no mail profile).
ULONG HandOver(const std::string& mailCrLf);

}  // namespace tvmapi
