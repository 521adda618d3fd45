/*
 * Turns a Simple MAPI message into one complete MIME mail in a string. ComposeMime gathers the
 * headers first, then the note and the attachments as base64 parts, and assigns the result only
 * after every step has succeeded, so a refused message leaves the output empty. Each step that can
 * refuse returns a MAPI status code, and the first one other than SUCCESS_SUCCESS ends the work.
 * Base64 serves both the parts, in lines of 76, and the encoded words in headers, in one unbroken
 * run.
 */
#include "MimeMessage.h"

#include "win32/PathMap.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace tvmapi {
namespace {

const char* const kEol = "\r\n";

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Empty text counts as plain. Tab, CR, LF and every byte from 0x7F up fail, so one Windows-1252
// letter such as 0xE5 sends the whole text to the encoded form.
bool IsPlainPrintableAscii(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c >= 0x7F) return false;
  return true;
}

// A header word in Windows-1252, the program's own code page.
std::string EncodedWord(const std::string& ansi) { return "=?windows-1252?B?" + Base64(ansi, 0) + "?="; }

std::string HeaderText(const std::string& ansi) { return IsPlainPrintableAscii(ansi) ? ansi : EncodedWord(ansi); }

// An encoded word stays outside quotes because mail readers do not decode it inside a quoted
// string.
std::string DisplayName(const std::string& ansi) {
  if (!IsPlainPrintableAscii(ansi)) return EncodedWord(ansi);
  std::string quoted = "\"";
  for (char c : ansi) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The bare address: the "SMTP:" type prefix off; empty when it holds
// anything that would break out of the header.
std::string BareAddress(const char* address) {
  std::string text = address ? address : "";
  if (text.size() >= 5 && strncasecmp(text.c_str(), "SMTP:", 5) == 0) text.erase(0, 5);
  for (unsigned char c : text)
    if (c <= 0x20 || c >= 0x7F || c == '<' || c == '>' || c == ',' || c == ';' || c == '"') return {};
  return text;
}

std::string RfcDate(std::time_t when) {
  // Fixed English names, since the mail date format does not follow the user's locale.
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm local{};
  localtime_r(&when, &local);
  // Minutes east of UTC. The sign is printed apart from the digits: -12600 seconds gives -210
  // minutes and prints as -0330.
  const long offset = local.tm_gmtoff / 60;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday],
                local.tm_mday, months[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min,
                local.tm_sec, offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
  return text;
}

// One recipient line per class: "To", "Cc", "Bcc".
ULONG RecipientHeaders(const MapiMessage& message, std::string& headers) {
  std::string to, cc, bcc;
  for (ULONG i = 0; i < message.nRecipCount; ++i) {
    const MapiRecipDesc& recip = message.lpRecips[i];
    const std::string name = recip.lpszName ? recip.lpszName : "";
    std::string address = BareAddress(recip.lpszAddress);
    if (HasLineBreak(name)) return MAPI_E_INVALID_RECIPS;
    // BareAddress returns empty both for a refused address and for none at all; a look at the
    // original text tells the two apart.
    if (address.empty() && recip.lpszAddress && *recip.lpszAddress) return MAPI_E_INVALID_RECIPS;
    if (address.empty()) return MAPI_E_UNKNOWN_RECIPIENT;
    const std::string mailbox = name.empty() ? address : DisplayName(name) + " <" + address + ">";
    std::string* line = recip.ulRecipClass == MAPI_TO ? &to
                        : recip.ulRecipClass == MAPI_CC ? &cc
                        : recip.ulRecipClass == MAPI_BCC ? &bcc
                                                         : nullptr;
    if (!line) return MAPI_E_BAD_RECIPTYPE;
    // From the second recipient on, a comma ends the previous one and the next starts on a new
    // line. The blank after CR LF marks that line as a continuation of the same header.
    if (!line->empty()) *line += ",";
    *line += (line->empty() ? "" : std::string(kEol) + " ") + mailbox;
  }
  // With a recipient count of zero the loop never runs, so this is where such a message is
  // refused.
  if (to.empty() && cc.empty() && bcc.empty()) return MAPI_E_UNKNOWN_RECIPIENT;
  if (!to.empty()) headers += "To: " + to + kEol;
  if (!cc.empty()) headers += "Cc: " + cc + kEol;
  if (!bcc.empty()) headers += "Bcc: " + bcc + kEol;
  return SUCCESS_SUCCESS;
}

ULONG ReadAttachment(const char* ansiPath, std::string& bytes) {
  if (!ansiPath || !*ansiPath) return MAPI_E_ATTACHMENT_NOT_FOUND;
  const std::string path = tv::LinuxPath(ansiPath);
  struct stat info {};
  // Checked before opening, because a directory can be opened as a stream on Linux and a pipe
  // would block. stat follows links, so a link to a regular file is accepted.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return MAPI_E_ATTACHMENT_NOT_FOUND;
  std::ifstream in(path, std::ios::binary);
  if (!in) return MAPI_E_ATTACHMENT_OPEN_FAILURE;
  std::ostringstream content;
  // An empty file sets the fail state on content, not on in, so it still goes out as an attachment
  // of zero bytes.
  content << in.rdbuf();
  if (in.bad()) return MAPI_E_ATTACHMENT_OPEN_FAILURE;
  bytes = content.str();
  return SUCCESS_SUCCESS;
}

// RFC 2231 for a file name outside plain ASCII.
std::string FileNameParameter(const char* key, const std::string& ansi) {
  if (IsPlainPrintableAscii(ansi) && ansi.find_first_of("\"\\") == std::string::npos)
    return std::string(key) + "=\"" + ansi + "\"";
  std::string value = std::string(key) + "*=windows-1252''";
  for (unsigned char c : ansi) {
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
      value += static_cast<char>(c);
    } else {
      // A blank becomes %20 and the byte 0xE6 becomes %E6. The loop variable is unsigned because
      // std::isalnum must not get a negative char.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      value += hex;
    }
  }
  return value;
}

// The path must not be null here; AttachmentPart calls ReadAttachment first, which refuses that.
// Without a separator, npos + 1 wraps to 0 and the whole path is the name.
std::string AttachmentName(const MapiFileDesc& file) {
  if (file.lpszFileName && *file.lpszFileName) return file.lpszFileName;
  const std::string path = file.lpszPathName;
  return path.substr(path.find_last_of("\\/") + 1);
}

ULONG AttachmentPart(const MapiFileDesc& file, const std::string& boundary, std::string& mail) {
  std::string bytes;
  if (const ULONG status = ReadAttachment(file.lpszPathName, bytes); status != SUCCESS_SUCCESS) return status;
  const std::string name = AttachmentName(file);
  if (HasLineBreak(name)) return MAPI_E_ATTACHMENT_OPEN_FAILURE;
  mail += "--" + boundary + kEol;
  mail += "Content-Type: application/octet-stream; " + FileNameParameter("name", name) + kEol;
  mail += "Content-Transfer-Encoding: base64" + std::string(kEol);
  // The second line end makes the blank line that separates a part's headers from its content.
  mail += "Content-Disposition: attachment; " + FileNameParameter("filename", name) + kEol + kEol;
  mail += Base64(bytes, 76);
  return SUCCESS_SUCCESS;
}

std::string NotePart(const std::string& note, const std::string& boundary) {
  std::string part = "--" + boundary + kEol;
  part += "Content-Type: text/plain; charset=windows-1252" + std::string(kEol);
  part += "Content-Transfer-Encoding: base64" + std::string(kEol) + kEol;
  return part + Base64(note, 76);
}

}  // namespace

std::string Base64(const std::string& bytes, size_t lineLength) {
  static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out, line;
  auto emit = [&](char c) {
    line += c;
    if (lineLength && line.size() == lineLength) {
      out += line + kEol;
      line.clear();
    }
  };
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    unsigned value = 0;
    for (size_t k = 0; k < 3; ++k)
      value = (value << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n input bytes give n + 1 digits and the rest is padding: the single byte "A" is 0x410000 in
    // value and comes out as "QQ==".
    for (size_t k = 0; k < 4; ++k) emit(k <= n ? digits[(value >> (18 - 6 * k)) & 0x3F] : '=');
  }
  // A line that was filled exactly has already been written: 57 bytes give 76 digits and no empty
  // line after them.
  if (!line.empty()) out += lineLength ? line + kEol : line;
  return out;
}

// The underscore is not a base64 digit, so no encoded line can match the boundary.
std::string NewBoundary() {
  std::random_device random;
  char text[64];
  std::snprintf(text, sizeof text, "=_Tovren_%08x%08x", random(), random());
  return text;
}

ULONG ComposeMime(const MapiMessage& message, const std::string& boundary, std::string& mail) {
  mail.clear();
  std::string headers;
  const std::string subject = message.lpszSubject ? message.lpszSubject : "";
  if (HasLineBreak(subject)) return MAPI_E_INVALID_MESSAGE;
  if (message.lpOriginator) {
    // An originator whose address is empty or refused only drops the From line; it does not stop
    // the mail.
    const std::string from = BareAddress(message.lpOriginator->lpszAddress);
    if (!from.empty()) headers += "From: " + from + kEol;
  }
  if (message.nRecipCount > 0 && !message.lpRecips) return MAPI_E_INVALID_RECIPS;
  if (const ULONG status = RecipientHeaders(message, headers); status != SUCCESS_SUCCESS) return status;
  headers += "Subject: " + HeaderText(subject) + kEol;
  headers += "Date: " + RfcDate(std::time(nullptr)) + kEol;
  headers += "MIME-Version: 1.0" + std::string(kEol);
  headers += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"" + kEol + kEol;

  std::string body = NotePart(message.lpszNoteText ? message.lpszNoteText : "", boundary);
  if (message.nFileCount > 0 && !message.lpFiles) return MAPI_E_ATTACHMENT_NOT_FOUND;
  for (ULONG i = 0; i < message.nFileCount; ++i)
    if (const ULONG status = AttachmentPart(message.lpFiles[i], boundary, body); status != SUCCESS_SUCCESS)
      return status;
  mail = headers + body + "--" + boundary + "--" + kEol;
  return SUCCESS_SUCCESS;
}

}  // namespace tvmapi
