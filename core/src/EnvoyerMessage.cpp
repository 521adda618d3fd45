/*
 * Sends one file to one recipient through Simple MAPI, and tells from the registry whether Outlook
 * is the default mail client. Sending checks that the texts fit their buffers, then loads the mail
 * library at run time, so a machine without it gets 0 instead of a program that cannot start.
 */
#include "pelmic/EnvoyerMessage.h"

#include "dynload/DynamicLibrary.h"
#include "mapi/Mapi.h"
#include "pelmic/Registry.h"

#include <array>
#include <cstring>

namespace {

// MAPI takes each text in a buffer of this many characters, terminator in.
constexpr int kMapiBufferChars = 260;

using MapiBuffer = std::array<char, kMapiBufferChars>;

// False for a text that would not fit: it is refused, never cut.
bool CopyToMapiBuffer(const CString& text, MapiBuffer& buffer) {
  // At most 259 characters pass; the zero fill below supplies the terminator that memcpy does not
  // copy.
  if (text.GetLength() >= kMapiBufferChars) return false;
  buffer.fill('\0');
  std::memcpy(buffer.data(), text.GetString(), static_cast<size_t>(text.GetLength()));
  return true;
}

CString FileNameOf(const CString& path) {
  // "C:\a\b.txt" has its last separator at 4 and gives "b.txt"; with no separator both searches
  // return -1 and the whole path is kept.
  const int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return path.Mid(cut + 1);
}

}  // namespace

int CEnvoyerMessage::Envoyer(CString name, CString address, CString attachment) {
  if (attachment.IsEmpty()) return 0;
  MapiBuffer nameBuffer, addressBuffer, pathBuffer, fileNameBuffer;
  // The "SMTP:" prefix takes five characters of the buffer, so an address may have 254 at most.
  if (!CopyToMapiBuffer(name, nameBuffer) || !CopyToMapiBuffer("SMTP:" + address, addressBuffer) ||
      !CopyToMapiBuffer(attachment, pathBuffer) || !CopyToMapiBuffer(FileNameOf(attachment), fileNameBuffer))
    return 0;

  tvdl::Library library = tvdl::OpenLibrary("MAPI32.DLL");
  if (!library) return 0;
  auto sendMail = reinterpret_cast<LPMAPISENDMAIL>(tvdl::FindProcedure(library, "MAPISendMail"));
  if (!sendMail) return 0;

  MapiRecipDesc recipient{};
  recipient.ulRecipClass = MAPI_TO;
  recipient.lpszName = nameBuffer.data();
  recipient.lpszAddress = addressBuffer.data();
  MapiFileDesc file{};
  // In MAPI, -1 means that the attachment has no set place in the message text.
  file.nPosition = static_cast<ULONG>(-1);
  file.lpszPathName = pathBuffer.data();
  file.lpszFileName = fileNameBuffer.data();
  MapiMessage message{};
  message.nRecipCount = 1;
  message.lpRecips = &recipient;
  message.nFileCount = 1;
  message.lpFiles = &file;

  // No main window to own the mail dialog yet: the parent is none.
  const ULONG result = sendMail(0, 0, &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
  // A dialog cancelled by the user also ends here as 0, like any other MAPI error.
  return result == SUCCESS_SUCCESS ? 1 : 0;
}

int CEnvoyerMessage::IsMessagerieOutlook() {
  CStringArray names, values;
  CRegistry(HKEY_LOCAL_MACHINE, "Software\\Clients\\Mail", "").GetStrings(names, values);
  // The key's default value is listed with an empty name, and it holds the name of the default
  // client.
  for (INT_PTR i = 0; i < names.GetSize(); ++i)
    if (names[i].IsEmpty() && values[i].CompareNoCase("Microsoft Outlook") == 0) return 1;
  return 0;
}
