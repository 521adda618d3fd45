// Registration at start-up: the template server writes the document's
// class and file-type keys from the template's document string, the
// factories' entries are updated together, removal takes them away again,
// and a registry that refuses the writes is logged while the program goes on.
#include <gtest/gtest.h>

#include <afxdisp.h>
#include <afxole.h>
#include <framework/DocTemplate.h>

#include "testsupport/TestEnv.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// {6D1C2A40-3B7E-4F11-9A0C-5E2B7D8F9012}
constexpr CLSID kDocumentClass{0x6D1C2A40, 0x3B7E, 0x4F11, {0x9A, 0x0C, 0x5E, 0x2B, 0x7D, 0x8F, 0x90, 0x12}};
constexpr CLSID kOtherClass{0x00000001, 0x0002, 0x0003, {0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B}};

// A template of one document string, without documents.
class PlainTemplate : public CDocTemplate {
 public:
  explicit PlainTemplate(const char* docString) : CDocTemplate(27002, nullptr, nullptr, nullptr) {
    m_strDocStrings = docString;
  }
  POSITION GetFirstDocPosition() const override { return nullptr; }
  CDocument* GetNextDoc(POSITION&) const override { return nullptr; }
  CDocument* OpenDocumentFile(LPCSTR, BOOL) override { return nullptr; }
  void SetDefaultTitle(CDocument*) override {}
};

constexpr char kDocString[] = "\nTovren\nTovren\nTovrenplanerfiler (*.qtv)\n.qtv\nTovren.Document\nTovren Document";

// The default value of HKEY_CLASSES_ROOT\<key>; "<missing>" when there is none.
std::string ClassesValue(const std::string& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return "<missing>";
  char value[512] = "";
  DWORD size = sizeof value - 1;
  const LONG status = RegQueryValueEx(opened, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(opened);
  return status == ERROR_SUCCESS ? std::string(value) : "<missing>";
}

const std::string kClassKey = "CLSID\\{6D1C2A40-3B7E-4F11-9A0C-5E2B7D8F9012}";

TEST(OleTemplateServer, AnAutomationServerWritesTheDocumentsClassAndFileTypeKeys) {
  PlainTemplate docTemplate(kDocString);
  COleTemplateServer server;
  server.ConnectTemplate(kDocumentClass, &docTemplate, FALSE);
  EXPECT_EQ(docTemplate.m_pAttachedFactory, &server);
  EXPECT_TRUE(COleTemplateServer::RegisterAll());
  EXPECT_TRUE(server.IsRegistered());
  server.UpdateRegistry(OAT_DISPATCH_OBJECT);
  EXPECT_TRUE(COleObjectFactory::UpdateRegistryAll());

  const std::string program(tv::ProgramCommand());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Tovren.Document", "Tovren Document"},
      {"Tovren.Document\\CLSID", "{6D1C2A40-3B7E-4F11-9A0C-5E2B7D8F9012}"},
      {kClassKey, "Tovren Document"},
      {kClassKey + "\\ProgID", "Tovren.Document"},
      {kClassKey + "\\LocalServer32", program + " /Automation"},
      {".qtv", "Tovren.Document"},
      {"Tovren.Document\\DefaultIcon", program + ",0"},
      {"Tovren.Document\\shell\\open\\command", program + " \"%1\""},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(ClassesValue(key), value) << key;

  // Removal takes the same keys away.
  EXPECT_TRUE(server.Unregister());
  for (const auto& [key, value] : expected) EXPECT_EQ(ClassesValue(key), "<missing>") << key;
}

// A registration that finds its entries in place writes nothing (it does
// not even take the registry's file lock, whose file it would make); an
// entry changed since is written again.
TEST(OleTemplateServer, EntriesAlreadyInPlaceAreNotWrittenAgain) {
  PlainTemplate docTemplate(kDocString);
  COleTemplateServer server;
  server.ConnectTemplate(kDocumentClass, &docTemplate, FALSE);
  server.UpdateRegistry(OAT_DISPATCH_OBJECT);
  const std::string lock = std::string(std::getenv("TOVREN_REGISTRY")) + "/HKEY_CLASSES_ROOT.lock";
  ASSERT_TRUE(std::filesystem::exists(lock));
  std::filesystem::remove(lock);
  EXPECT_TRUE(COleObjectFactory::UpdateRegistryAll());
  EXPECT_FALSE(std::filesystem::exists(lock)) << "an entry in place was written again";

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".qtv", 0, KEY_WRITE, &key), ERROR_SUCCESS);
  RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("Other.Type"), 11);
  RegCloseKey(key);
  EXPECT_EQ(ClassesValue(".qtv"), "Other.Type");
  EXPECT_TRUE(COleObjectFactory::UpdateRegistryAll());
  EXPECT_EQ(ClassesValue(".qtv"), "Tovren.Document");
  EXPECT_EQ(ClassesValue(kClassKey + "\\LocalServer32"), std::string(tv::ProgramCommand()) + " /Automation");
  EXPECT_TRUE(server.Unregister());
}

TEST(OleTemplateServer, FactoriesWithAProgIdAreUpdatedTogetherAndATemplateWithoutOneWritesNothing) {
  PlainTemplate unnamed("\nTovren\nTovren");
  COleTemplateServer server;
  server.ConnectTemplate(kDocumentClass, &unnamed, FALSE);
  COleObjectFactory factory(kOtherClass, nullptr, TRUE, "Tovren.Tool");
  EXPECT_TRUE(COleObjectFactory::UpdateRegistryAll());
  EXPECT_EQ(ClassesValue("Tovren.Tool\\CLSID"), "{00000001-0002-0003-0405-060708090A0B}");
  EXPECT_EQ(ClassesValue("CLSID\\{00000001-0002-0003-0405-060708090A0B}\\ProgID"), "Tovren.Tool");
  EXPECT_EQ(ClassesValue(kClassKey), "<missing>");
  EXPECT_TRUE(COleObjectFactory::UpdateRegistryAll(FALSE));
  EXPECT_EQ(ClassesValue("Tovren.Tool"), "<missing>");
}

TEST(OleTemplateServer, ARefusedWriteIsLoggedAndStartUpGoesOn) {
  // The hive's file cannot be written: a folder stands in its place.
  const char* registry = std::getenv("TOVREN_REGISTRY");
  ASSERT_NE(registry, nullptr);
  std::filesystem::create_directories(std::string(registry) + "/HKEY_CLASSES_ROOT.reg");
  tv::ResetRegistry();

  PlainTemplate docTemplate(kDocString);
  COleTemplateServer server;
  server.ConnectTemplate(kDocumentClass, &docTemplate, FALSE);
  testing::internal::CaptureStderr();
  server.UpdateRegistry(OAT_DISPATCH_OBJECT);
  const BOOL all = COleObjectFactory::UpdateRegistryAll();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(all);
  EXPECT_NE(log.find("HKEY_CLASSES_ROOT\\Tovren.Document: the registry refused the write"), std::string::npos)
      << log;
  EXPECT_EQ(ClassesValue("Tovren.Document"), "<missing>");
  // The rest of the registry is untouched by the refusal.
  HKEY user = nullptr;
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quenor", 0, nullptr, 0, KEY_WRITE, nullptr, &user, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(user);
}

}  // namespace
