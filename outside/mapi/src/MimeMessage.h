#pragma once
// A Simple MAPI message as a MIME mail: headers for the recipients and the
// subject, a text part for the note and one base64 part per attached file.
#include "mapi/Mapi.h"

#include <string>

namespace tvmapi {

// SUCCESS_SUCCESS with the mail in `mail` (lines end in CR LF), or the MAPI
// code that refuses the message: no usable recipient, a header text with a
// line break, an attachment that cannot be found or read.
ULONG ComposeMime(const MapiMessage& message, const std::string& boundary, std::string& mail);

// A boundary that no base64 line and, in practice, no note text contains.
std::string NewBoundary();

std::string Base64(const std::string& bytes, size_t lineLength);

}  // namespace tvmapi
