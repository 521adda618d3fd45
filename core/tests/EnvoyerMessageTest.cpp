/*
 * Tests sending one attachment through Simple MAPI, first against a fake send procedure and then
 * through the real mail library. UseFakeMapi clears the shared record, sets the answer and
 * installs the fake; the code under test then calls it, and the test reads what it recorded. The
 * tests that need the real library remove the override first. The last test covers the registry
 * look-up of the default mail program.
 */
#include "pelmic/EnvoyerMessage.h"

#include "CoreTestSupport.h"
#include "dynload/DynamicLibrary.h"
#include "mapi/Mapi.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

// What the stand-in MAPISendMail saw, and what it answers.
struct SentMail {
  int calls = 0;
  ULONG answer = SUCCESS_SUCCESS;
  FLAGS flags = 0;
  ULONG recipClass = 0, position = 0, recipCount = 0, fileCount = 0;
  // These start as true so that a false result proves the fake was called and saw null pointers.
  bool hasSubject = true, hasNote = true;
  std::string name, address, path, fileName;
};
// Shared by the fake and the tests, because a plain C callback has no other way to hand its
// findings back.
SentMail g_sent;

// Copies the texts into strings at once, since the message and what it points to need not outlive
// the call. It reads the first recipient and the first file without checking, so a message must
// have at least one of both.
ULONG FakeSendMail(LHANDLE, ULONG_PTR, lpMapiMessage message, FLAGS flags, ULONG) {
  ++g_sent.calls;
  g_sent.flags = flags;
  g_sent.recipCount = message->nRecipCount;
  g_sent.fileCount = message->nFileCount;
  g_sent.hasSubject = message->lpszSubject != nullptr;
  g_sent.hasNote = message->lpszNoteText != nullptr;
  g_sent.recipClass = message->lpRecips[0].ulRecipClass;
  g_sent.name = message->lpRecips[0].lpszName;
  g_sent.address = message->lpRecips[0].lpszAddress;
  g_sent.position = message->lpFiles[0].nPosition;
  g_sent.path = message->lpFiles[0].lpszPathName;
  g_sent.fileName = message->lpFiles[0].lpszFileName;
  return g_sent.answer;
}

// Replaces the whole record, so call counts and texts from an earlier case cannot pass for new
// ones.
void UseFakeMapi(ULONG answer) {
  g_sent = SentMail{};
  g_sent.answer = answer;
  tvdl::SetProcedureOverride("MAPI32.DLL", "MAPISendMail", reinterpret_cast<void*>(&FakeSendMail));
}

bool MailLibraryLoaded() {
  // RTLD_NOLOAD returns a handle only if the library is already in the process, so asking does not
  // load it. A returned handle adds a reference, which dlclose gives back.
  void* handle = dlopen((tvtest::BinaryDir() + "/bin/libmapi32.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

}  // namespace

// Expects the library to be absent from the process, so it has to run before a test that loads it;
// the later test shows that it stays loaded.
TEST(EnvoyerMessage, EmptyAttachmentLoadsNothing) {
  CEnvoyerMessage mail;
  EXPECT_EQ(mail.Envoyer("Kari", "kari@example.no", ""), 0);
  EXPECT_FALSE(MailLibraryLoaded());
}

// The address must gain the "SMTP:" prefix, and the file name must be the part after the last
// backslash. Subject and note text must be null pointers, not empty strings.
TEST(EnvoyerMessage, BuildsOneRecipientAndOneFile) {
  UseFakeMapi(SUCCESS_SUCCESS);
  CEnvoyerMessage mail;
  EXPECT_EQ(mail.Envoyer("Kari Nordmann", "kari@example.no", "C:\\Prosjekt\\Liste.xls"), 1);
  EXPECT_EQ(g_sent.calls, 1);
  EXPECT_EQ(g_sent.flags, static_cast<FLAGS>(9));
  EXPECT_EQ(g_sent.recipCount, 1u);
  EXPECT_EQ(g_sent.fileCount, 1u);
  EXPECT_FALSE(g_sent.hasSubject);
  EXPECT_FALSE(g_sent.hasNote);
  EXPECT_EQ(g_sent.recipClass, static_cast<ULONG>(MAPI_TO));
  EXPECT_EQ(g_sent.name, "Kari Nordmann");
  EXPECT_EQ(g_sent.address, "SMTP:kari@example.no");
  EXPECT_EQ(g_sent.position, static_cast<ULONG>(-1));
  EXPECT_EQ(g_sent.path, "C:\\Prosjekt\\Liste.xls");
  EXPECT_EQ(g_sent.fileName, "Liste.xls");
}

// A user who cancels counts as a failure, the same as an error code.
TEST(EnvoyerMessage, OnlyMapiSuccessCounts) {
  const struct {
    ULONG answer;
    int result;
  } cases[] = {{SUCCESS_SUCCESS, 1},      {MAPI_USER_ABORT, 0},         {MAPI_E_FAILURE, 0},
               {MAPI_E_LOGIN_FAILURE, 0}, {MAPI_E_ATTACHMENT_NOT_FOUND, 0}};
  for (const auto& c : cases) {
    UseFakeMapi(c.answer);
    EXPECT_EQ(CEnvoyerMessage().Envoyer("Kari", "kari@example.no", "/tmp/a.xls"), c.result) << c.answer;
  }
}

// Each text may have 259 characters, which leaves one for the terminator in a buffer of 260. The
// prefix counts towards the address: 254 + 5 = 259 passes and 255 + 5 = 260 fails. The folder is 5
// + 240 = 245 characters long, so a slash and 13 more reach 259.
TEST(EnvoyerMessage, TextsLongerThanTheMapiBuffersAreRefused) {
  const std::string folder = "/tmp/" + std::string(240, 'f');
  const struct {
    std::string name, address, attachment;
    int result;
  } cases[] = {
      {std::string(259, 'n'), "a@b.no", "/tmp/a.xls", 1},
      {std::string(260, 'n'), "a@b.no", "/tmp/a.xls", 0},
      {"n", std::string(254, 'a'), "/tmp/a.xls", 1},  // "SMTP:" makes 259
      {"n", std::string(255, 'a'), "/tmp/a.xls", 0},
      {"n", "a@b.no", folder + "/" + std::string(13, 'x'), 1},  // 259 characters
      {"n", "a@b.no", folder + "/" + std::string(14, 'x'), 0},
  };
  for (const auto& c : cases) {
    UseFakeMapi(SUCCESS_SUCCESS);
    EXPECT_EQ(CEnvoyerMessage().Envoyer(c.name.c_str(), c.address.c_str(), c.attachment.c_str()), c.result)
        << c.name.size() << " " << c.address.size() << " " << c.attachment.size();
    // Works as a count because an accepted text gives result 1 and one call, a refused one 0 and
    // none.
    EXPECT_EQ(g_sent.calls, c.result) << "a refused text never reaches MAPI";
    if (c.result) {
      EXPECT_EQ(g_sent.name, c.name);
    }
  }
}

TEST(EnvoyerMessage, SendsThroughTheMailLibraryToTheMailCommand) {
  tvdl::ResetProcedureOverrides();
  const std::string attachment = tvtest::Folder("bom") + "/Materialliste.csv";
  coretest::WriteFile(attachment, "Ref;Antall\r\nA9F74206;3\r\n");
  const std::string received = tvtest::Folder("mail") + "/sent.eml";
  // tee copies its standard input to the named file, so that file holds the message just as the
  // mail command received it.
  coretest::SetText(HKEY_CURRENT_USER, "Software\\Tovren\\MAPI", "MailCommand", "/usr/bin/tee \"" + received + "\"");
  CEnvoyerMessage mail;
  ASSERT_EQ(mail.Envoyer("Kari Nordmann", "kari@example.no", attachment.c_str()), 1);
  EXPECT_TRUE(MailLibraryLoaded()) << "found at run time and kept loaded";
  const std::string sent = coretest::ReadFile(received);
  EXPECT_NE(sent.find("To: \"Kari Nordmann\" <kari@example.no>\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("filename=\"Materialliste.csv\""), std::string::npos) << sent;
  // The attachment is 24 bytes long, which makes exactly 32 base64 characters without padding.
  EXPECT_NE(sent.find("UmVmO0FudGFsbA0KQTlGNzQyMDY7Mw0K"), std::string::npos) << "the file's bytes in base64";
}

TEST(EnvoyerMessage, MissingAttachmentFileIsAFailure) {
  tvdl::ResetProcedureOverrides();
  coretest::SetText(HKEY_CURRENT_USER, "Software\\Tovren\\MAPI", "Outbox", tvtest::Folder("outbox"));
  const std::string missing = tvtest::Folder("bom") + "/missing.csv";
  EXPECT_EQ(CEnvoyerMessage().Envoyer("Kari", "kari@example.no", missing.c_str()), 0);
}

// The registry is filled step by step, so the order matters: first no key, then the right text
// under a named value, then a different default, and last the right default in mixed case, which
// must still match.
TEST(EnvoyerMessage, IsMessagerieOutlook) {
  EXPECT_EQ(CEnvoyerMessage::IsMessagerieOutlook(), 0) << "no key";
  coretest::SetText(HKEY_LOCAL_MACHINE, "Software\\Clients\\Mail", "Other", "Microsoft Outlook");
  EXPECT_EQ(CEnvoyerMessage::IsMessagerieOutlook(), 0) << "only the default value counts";
  coretest::SetText(HKEY_LOCAL_MACHINE, "Software\\Clients\\Mail", "", "Thunderbird");
  EXPECT_EQ(CEnvoyerMessage::IsMessagerieOutlook(), 0);
  coretest::SetText(HKEY_LOCAL_MACHINE, "Software\\Clients\\Mail", "", "microsoft OUTLOOK");
  EXPECT_EQ(CEnvoyerMessage::IsMessagerieOutlook(), 1);
}
