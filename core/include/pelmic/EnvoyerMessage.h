#pragma once
// CEnvoyerMessage: sends one file by mail through Simple MAPI, found at run
// time in the mail library "MAPI32.DLL", and tells whether the machine's
// default mail program is Microsoft Outlook.
#include <afx.h>

class CEnvoyerMessage {
 public:
  CEnvoyerMessage() = default;
  ~CEnvoyerMessage() = default;
  CEnvoyerMessage& operator=(const CEnvoyerMessage&) = default;

  // 1 when the mail library took the message (MAPI success), else 0: also
  // for an empty attachment path, a missing library, a user who cancelled,
  // a failed logon, and for a name, address ("SMTP:" included), path or
  // file name too long for MAPI's 260-character buffers.
  int Envoyer(CString name, CString address, CString attachment);
  // 1 when HKEY_LOCAL_MACHINE "Software\Clients\Mail" has the default value
  // "Microsoft Outlook" (in any case).
  static int IsMessagerieOutlook();
};
