// MAPISendMail of the mail library stand-in. There is no mail dialog here:
// MAPI_DIALOG and MAPI_LOGON_UI are accepted and the mail goes out as
// composed; the session and the parent window are not used.
#include "mapi/Mapi.h"

#include "MailHandover.h"
#include "MimeMessage.h"

extern "C" ULONG MAPISendMail(LHANDLE, ULONG_PTR, lpMapiMessage lpMessage, FLAGS, ULONG) {
  if (!lpMessage) return MAPI_E_INVALID_MESSAGE;
  std::string mail;
  if (const ULONG status = tvmapi::ComposeMime(*lpMessage, tvmapi::NewBoundary(), mail); status != SUCCESS_SUCCESS)
    return status;
  return tvmapi::HandOver(mail);
}
