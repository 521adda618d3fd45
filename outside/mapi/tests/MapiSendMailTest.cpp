/*
 * Sends mails through MAPISendMail and checks the status code and what arrives, either in a file
 * that tee writes as the mail command or in an outbox folder. Each test stores the settings it
 * needs in the registry, points a TestMail at an attachment and sends it. Python's email package
 * parses the delivered mails, so the check does not rest on the composing code's own reading of
 * MIME. The tests do not clear settings themselves: those that expect no command or no outbox need
 * a registry without values from earlier tests.
 */
#include "mapi/Mapi.h"

#include "testsupport/TestEnv.h"
#include "win32/WinRegistry.h"
#include "win32/WinText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A failed ASSERT_EQ leaves only this helper, not the calling test, which then goes on without the
// setting.
void SetSetting(const char* name, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tovren\\MAPI", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                           &key, nullptr),
            ERROR_SUCCESS);
  // The size counts the terminating NUL, which belongs to the data of a REG_SZ value.
  ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Collects standard output only and drops the exit status. A command that fails shows up as
// missing text in the caller's comparison.
std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 4096> buffer{};
  size_t got;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), got);
  pclose(pipe);
  return output;
}

// What a mail reader makes of the mail: the headers, and per attachment its
// name and whether its bytes equal the file's.
std::string ReadAsMailReader(const fs::path& mail, const fs::path& original) {
  // The default policy decodes encoded words and extended file names, and makes get_content return
  // bytes for an octet-stream part. iter_attachments passes over the note, so only the attached
  // files are printed.
  const std::string script =
      "import email,email.policy,sys\n"
      "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=email.policy.default)\n"
      "print('to=' + str(m['To']))\n"
      "print('subject=' + str(m['Subject']))\n"
      "for p in m.iter_attachments():\n"
      "  same = p.get_content() == open(sys.argv[2],'rb').read()\n"
      "  print('file=' + p.get_filename() + ' same=' + str(same))\n";
  const fs::path scriptPath = tvtest::Folder("py") + "/read.py";
  WriteFile(scriptPath, script);
  // popen runs the line through a shell, so the single quotes keep a path with blanks in one
  // argument; the paths must not contain a single quote themselves.
  return Output("/usr/bin/python3 '" + scriptPath.string() + "' '" + mail.string() + "' '" + original.string() +
                "'");
}

// The defaults form a mail that is accepted once path names an existing file, so a test changes
// just the field it is about.
struct TestMail {
  std::string name = "Kari Nordmann";
  std::string address = "SMTP:kari@example.no";
  std::string path;
  std::string fileName = "tilbud.xls";
  std::string subject;
  ULONG recipClass = MAPI_TO;

  // The descriptors are locals that point into this object's strings, so they hold only for the
  // duration of the call.
  ULONG Send() {
    MapiRecipDesc recip{};
    recip.ulRecipClass = recipClass;
    recip.lpszName = name.data();
    recip.lpszAddress = address.data();
    MapiFileDesc file{};
    file.nPosition = static_cast<ULONG>(-1);
    file.lpszPathName = path.data();
    file.lpszFileName = fileName.data();
    MapiMessage message{};
    // An empty subject is passed as a null pointer, and the note is left null as well, so the
    // default mail covers both absent texts.
    message.lpszSubject = subject.empty() ? nullptr : subject.data();
    message.nRecipCount = 1;
    message.lpRecips = &recip;
    message.nFileCount = 1;
    message.lpFiles = &file;
    return MAPISendMail(0, 0, &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
  }
};

fs::path MakeAttachment() {
  const fs::path path = tvtest::Folder("files") + "/tilbud.xls";
  std::string bytes;
  // 31 and 256 share no factor, so every 256 bytes in a row hold each value once, NUL, CR and LF
  // among them. The length 5000 leaves 2 bytes after the last full group of three, which brings in
  // base64 padding.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 31 % 256);
  WriteFile(path, bytes);
  return path;
}

}  // namespace

TEST(MapiSendMail, HandsTheMailWithItsAttachmentToTheMailCommand) {
  const fs::path attachment = MakeAttachment();
  const fs::path received = tvtest::Folder("mail") + "/received.eml";
  SetSetting("MailCommand", "/usr/bin/tee \"" + received.string() + "\"");
  TestMail mail;
  mail.path = attachment.string();
  ASSERT_EQ(mail.Send(), static_cast<ULONG>(SUCCESS_SUCCESS));
  const std::string raw = ReadFile(received);
  // ComposeMime ends lines with CR LF, so a file without any CR shows that the line ends were
  // converted on the way to the command.
  EXPECT_EQ(raw.find('\r'), std::string::npos) << "local submission takes LF lines";
  EXPECT_EQ(ReadAsMailReader(received, attachment),
            "to=Kari Nordmann <kari@example.no>\nsubject=\nfile=tilbud.xls same=True\n");
}

TEST(MapiSendMail, NamesOutsideAsciiReachTheReaderIntact) {
  const fs::path attachment = MakeAttachment();
  const fs::path received = tvtest::Folder("mail") + "/received.eml";
  SetSetting("MailCommand", "tee \"" + received.string() + "\"");  // found through PATH
  TestMail mail;
  mail.path = attachment.string();
  mail.name = "Åse Øvrebø";
  mail.fileName = "tilbud æøå.xls";
  mail.subject = "Materialliste";
  ASSERT_EQ(mail.Send(), static_cast<ULONG>(SUCCESS_SUCCESS));
  // The reader's UTF-8 output is converted back to the ANSI code page to compare it with literals
  // in the same encoding as the names that were sent.
  EXPECT_EQ(tv::Utf8ToAnsi(ReadAsMailReader(received, attachment)),
            "to=Åse Øvrebø <kari@example.no>\nsubject=Materialliste\nfile=tilbud æøå.xls same=True\n");
}

TEST(MapiSendMail, TheCommandIsNeverReadByAShell) {
  const fs::path attachment = MakeAttachment();
  const std::string folder = tvtest::Folder("mail");
  // A shell would run both substitutions even inside the double quotes and create pwned in the
  // working directory. Passed on literally, the text is just an odd file name.
  const std::string tricky = folder + "/a b;$(touch pwned)`touch pwned`.eml";
  SetSetting("MailCommand", "/usr/bin/tee \"" + tricky + "\"");
  TestMail mail;
  mail.path = attachment.string();
  ASSERT_EQ(mail.Send(), static_cast<ULONG>(SUCCESS_SUCCESS));
  EXPECT_TRUE(fs::exists(tricky));
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST(MapiSendMail, FailingOrMissingCommandIsAFailure) {
  const fs::path attachment = MakeAttachment();
  // Three ways to fail: a program that starts but exits non-zero, a full path that does not exist,
  // and a bare name that PATH does not find.
  for (const char* command : {"/bin/false", "/no/such/mailer -t", "no-such-mailer-program"}) {
    SetSetting("MailCommand", command);
    TestMail mail;
    mail.path = attachment.string();
    EXPECT_EQ(mail.Send(), static_cast<ULONG>(MAPI_E_FAILURE)) << command;
  }
}

TEST(MapiSendMail, WithoutACommandTheMailGoesToTheOutbox) {
  const fs::path attachment = MakeAttachment();
  const std::string outbox = tvtest::Folder("outbox");
  SetSetting("Outbox", outbox);
  TestMail mail;
  mail.path = attachment.string();
  ASSERT_EQ(mail.Send(), static_cast<ULONG>(SUCCESS_SUCCESS));
  // The same mail is sent twice on purpose: two files must result, so the second may not overwrite
  // the first.
  ASSERT_EQ(mail.Send(), static_cast<ULONG>(SUCCESS_SUCCESS));
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(outbox)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 2u) << "each mail in a file of its own, nothing half-written left";
  for (const fs::path& file : files) {
    EXPECT_EQ(file.extension(), ".eml");
    // Mails in the outbox keep their CR LF line ends, unlike those handed to a command.
    EXPECT_NE(ReadFile(file).find("MIME-Version: 1.0\r\n"), std::string::npos);
    EXPECT_EQ(ReadAsMailReader(file, attachment),
              "to=Kari Nordmann <kari@example.no>\nsubject=\nfile=tilbud.xls same=True\n");
  }
}

TEST(MapiSendMail, WithNeitherSettingThereIsNoMailProfile) {
  const fs::path attachment = MakeAttachment();
  TestMail mail;
  mail.path = attachment.string();
  EXPECT_EQ(mail.Send(), static_cast<ULONG>(MAPI_E_LOGIN_FAILURE));
}

TEST(MapiSendMail, RefusesMessagesThatCouldForgeHeadersOrLackParts) {
  const fs::path attachment = MakeAttachment();
  const std::string outbox = tvtest::Folder("outbox");
  SetSetting("Outbox", outbox);
  // Each case starts from a fresh, acceptable mail and spoils one field, so the expected code can
  // only come from that change. Class 7, for instance, passes the name and address checks and then
  // matches none of To, Cc and Bcc.
  struct Case {
    const char* what;
    void (*change)(TestMail&);
    ULONG expected;
  } cases[] = {
      {"name with a line break", [](TestMail& m) { m.name = "Kari\r\nBcc: spy@example.com"; },
       MAPI_E_INVALID_RECIPS},
      {"address with a line break", [](TestMail& m) { m.address = "SMTP:kari@example.no\r\nBcc: spy@x"; },
       MAPI_E_INVALID_RECIPS},
      {"address with a blank", [](TestMail& m) { m.address = "SMTP:kari @example.no"; }, MAPI_E_INVALID_RECIPS},
      {"address with brackets", [](TestMail& m) { m.address = "SMTP:<kari@example.no>"; },
       MAPI_E_INVALID_RECIPS},
      {"no address", [](TestMail& m) { m.address = ""; }, MAPI_E_UNKNOWN_RECIPIENT},
      {"bad recipient class", [](TestMail& m) { m.recipClass = 7; }, MAPI_E_BAD_RECIPTYPE},
      {"subject with a line break", [](TestMail& m) { m.subject = "Hei\nBcc: spy@x"; }, MAPI_E_INVALID_MESSAGE},
      {"missing attachment", [](TestMail& m) { m.path += ".missing"; }, MAPI_E_ATTACHMENT_NOT_FOUND},
      {"attachment name with a line break", [](TestMail& m) { m.fileName = "a\r\nb.xls"; },
       MAPI_E_ATTACHMENT_OPEN_FAILURE},
  };
  for (const Case& c : cases) {
    TestMail mail;
    mail.path = attachment.string();
    c.change(mail);
    EXPECT_EQ(mail.Send(), c.expected) << c.what;
  }
  // The outbox is set so that a mail sent by mistake would leave a file here.
  EXPECT_TRUE(fs::is_empty(outbox));
  EXPECT_EQ(MAPISendMail(0, 0, nullptr, 0, 0), static_cast<ULONG>(MAPI_E_INVALID_MESSAGE));
}
