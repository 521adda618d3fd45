// The technical-document view on the sample catalogue: an article's
// documents and every catalogue's by type, a document opened through the
// desktop's opener and a page of one through the program associated with
// its file (stand-ins that record their arguments), and hostile names.
#include "SelectFixture.h"

#include "select/TechnicalDocumentView.h"

#include "win32/PathMap.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace selecttest;

std::string ReadWhenThere(const std::string& path) {
  for (int i = 0; i < 200; ++i) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The scripts end each argument with a newline, so a text without one at its end is not
    // complete yet.
    if (!text.empty() && text.back() == '\n') return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

class DocumentView : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    docs = tvtest::Folder("docs");
    // "Prisliste Q60" gets no file here, which makes it the missing document in the cases below.
    // One file has no extension and one is a program, since the view treats those differently.
    for (const char* file : {"q60_teknisk.pdf", "q60_b_datablad", "oppsett.exe", "q60_katalog.pdf"})
      std::ofstream(docs + "/" + file) << "%PDF\n";
    SetMachineDWord(kProgramKey, "TechDocInstalled", 0);
    SetMachineValue(kProgramKey, "TechnicalDocumentPath", docs);
    SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
    // The folder is read from the registry once in a process, when first
    // needed: each case reads its own, as at the program's start.
    CTechnicalDocumentView::_SetTechnicalDocumentPath("");
    // Stand-ins for the desktop's opener and the PDF program: each writes
    // its arguments, one a line, into a file of its own.
    programs = tvtest::Folder("programs");
    // Each script writes to a temporary name and renames it when done, so ReadWhenThere finds
    // either no file or a complete one.
    for (const char* name : {"xdg-open", "pdfviser"}) {
      const std::string script = programs + "/" + name;
      std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << programs << "/"
                            << name << ".args.tmp\"\nmv \"" << programs << "/" << name << ".args.tmp\" \"" << programs
                            << "/" << name << ".args\"\n";
      chmod(script.c_str(), 0755);
    }
    tv::SetProgramFolder(programs);
    // The association takes two steps: the extension names a class, and the class holds the
    // command, with the document in place of %1. Only a document with a page part is expected to
    // come this way; the others go to xdg-open.
    SetClassesDefault(".pdf", "Viser.Pdf");
    SetClassesDefault("Viser.Pdf\\shell\\open\\command", "pdfviser \"%1\"");
  }
  void TearDown() override {
    // The window hangs on a static pointer and would outlive the case, so it is destroyed here if
    // it still exists, before the base class takes down its own part.
    if (CTechnicalDocumentView::m_staticWnd && CTechnicalDocumentView::m_staticWnd->m_hWnd)
      CTechnicalDocumentView::m_staticWnd->DestroyWindow();
    tv::SetProgramFolder("");
    SelectTest::TearDown();
  }
  static void SetClassesDefault(const char* subKey, const char* text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    // The size of a REG_SZ value includes the closing null: "Viser.Pdf" has 9 characters and is
    // stored as 10 bytes.
    RegSetValueEx(key, "", 0, REG_SZ, (const BYTE*)text, DWORD(std::strlen(text) + 1));
    RegCloseKey(key);
  }
  CTreeCtrl& Tree() { return CTechnicalDocumentView::m_staticWnd->GetTree(); }
  // Searches one level only, the children of the given item or the top level by default, and
  // returns null when no label fits.
  HTREEITEM Find(const char* label, HTREEITEM from = TVI_ROOT) {
    for (HTREEITEM item = Tree().GetChildItem(from == TVI_ROOT ? nullptr : from); item;
         item = Tree().GetNextSiblingItem(item)) {
      if (Tree().GetItemText(item) == label) return item;
    }
    return nullptr;
  }
  // Selects the document and presses "Åpne"; the message shown, if any.
  std::string Open(const char* label) {
    HTREEITEM item = Find(label);
    EXPECT_NE(item, nullptr) << label;
    Tree().SelectItem(item);
    // Reset after the selection, so the text returned comes from the button alone. An empty string
    // means that no box was shown.
    tv::ResetMessageBoxes();
    CTechnicalDocumentView::m_staticWnd->SendMessage(WM_COMMAND, MAKEWPARAM(26601, BN_CLICKED), 0);
    const auto boxes = tv::ShownMessageBoxes();
    return boxes.empty() ? std::string() : boxes.back().text;
  }
  std::string docs, programs;
};

TEST_F(DocumentView, AnArticlesDocumentsOpenThroughTheOpenerAndItsPageThroughTheProgram) {
  CTechnicalDocumentView::_DisplayTechnicalDocuments(3);
  ASSERT_TRUE(CTechnicalDocumentView::_IsVisible());
  CRect window;
  CTechnicalDocumentView::m_staticWnd->GetWindowRect(&window);
  {
    HKEY key = nullptr;
    DWORD x = 0, size = 4;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSelectKey, 0, KEY_READ, &key), 0);
    EXPECT_EQ(RegQueryValueEx(key, "dwTechnicalDocumentViewY", nullptr, nullptr, (LPBYTE)&x, &size), 0);
    RegCloseKey(key);
    // Opening the view for the first time writes its default place to the registry; the value is
    // the same 218 as the window's top below.
    EXPECT_EQ(x, 218u) << "the defaults are written";
  }
  EXPECT_EQ(std::vector<long>({window.left, window.top, window.Width(), window.Height()}), std::vector<long>({180, 218, 306, 513})) << "the first display's place";
  // The empty head item and the article's six documents.
  EXPECT_EQ(Tree().GetCount(), 7u);
  EXPECT_EQ(Tree().GetItemText(Tree().GetRootItem()), "") << "the empty head item";
  rowlextest::SavePng(CTechnicalDocumentView::m_staticWnd->m_hWnd, "select-documents-of-article");

  EXPECT_EQ(Open("Teknisk dokument Q60"), "");
  EXPECT_EQ(ReadWhenThere(programs + "/xdg-open.args"), docs + "/q60_teknisk.pdf\n");
  // The old record is removed, or the next read could return the arguments of the document opened
  // before.
  std::filesystem::remove(programs + "/xdg-open.args");
  EXPECT_EQ(Open("Datablad Q60 B-kurve"), "") << "a name without extension is a document";
  EXPECT_EQ(ReadWhenThere(programs + "/xdg-open.args"), docs + "/q60_b_datablad\n");
  EXPECT_EQ(Open("Katalogside Q60"), "");
  // The stored name is "&Page=12&q60_katalog.pdf". The page part becomes two arguments of their
  // own, "/A" and "page=12", and the file follows without it.
  EXPECT_EQ(ReadWhenThere(programs + "/pdfviser.args"), "/A\npage=12\n" + docs + "\\q60_katalog.pdf\n");
  // A program is listed but never started.
  std::filesystem::remove(programs + "/xdg-open.args");
  EXPECT_EQ(Open("Installasjonsprogram"), "Kan ikke utf\xF8re oppgaven.");
  EXPECT_FALSE(std::filesystem::exists(programs + "/xdg-open.args"));
  EXPECT_EQ(Open("Prisliste Q60"), "Kan ikke finne filen.") << "shell error 2: the file is missing";

  CTechnicalDocumentView::_DisplayTechnicalDocuments(5);
  EXPECT_EQ(Tree().GetCount(), 1u) << "an article without documents: the head item only";
  // Closing hides; displaying again reuses the window at its last place.
  CTechnicalDocumentView* view = CTechnicalDocumentView::m_staticWnd;
  // Moved away from the default place, so that finding it at (20, 30) later shows that the same
  // window came back and not a new one.
  view->MoveWindow(20, 30, 300, 400);
  view->SendMessage(WM_CLOSE);
  EXPECT_FALSE(CTechnicalDocumentView::_IsVisible());
  CTechnicalDocumentView::_DisplayTechnicalDocuments(3);
  EXPECT_EQ(CTechnicalDocumentView::m_staticWnd, view);
  view->GetWindowRect(&window);
  EXPECT_EQ(window.TopLeft(), CPoint(20, 30));
}

TEST_F(DocumentView, HostileDocumentNamesAreRefused) {
  // A copy of the sample with names no catalogue should hold.
  CQuery q(GetConnection());
  // The four names try different ways out: a parent folder, a subfolder, a quote that would end
  // the program's argument early, and a parent folder behind a page part.
  ASSERT_EQ(q.Query("UPDATE TechDoc SET szDocFileName = '..\\q60_teknisk.pdf' WHERE nIdTechDoc = 20"), 1);
  ASSERT_EQ(q.Query("UPDATE TechDoc SET szDocFileName = 'a/b.pdf' WHERE nIdTechDoc = 21"), 1);
  ASSERT_EQ(q.Query("UPDATE TechDoc SET szDocFileName = '&Page=1\" /x&q60_katalog.pdf' WHERE nIdTechDoc = 24"), 1);
  ASSERT_EQ(q.Query("UPDATE TechDoc SET szDocFileName = '&Page=3&..\\..\\etc\\passwd' WHERE nIdTechDoc = 25"), 1);
  // The first name now leads to a file that exists, so its refusal cannot be explained by a
  // missing file.
  std::ofstream(tvtest::Root() + "/q60_teknisk.pdf") << "outside\n";
  CTechnicalDocumentView::_DisplayTechnicalDocuments(3);
  for (const char* label : {"Teknisk dokument Q60", "Datablad Q60 B-kurve", "Katalogside Q60", "Produktbeskrivelse Q60"})
    EXPECT_EQ(Open(label), "Kan ikke utf\xF8re oppgaven.") << label;
  EXPECT_FALSE(std::filesystem::exists(programs + "/xdg-open.args"));
  EXPECT_FALSE(std::filesystem::exists(programs + "/pdfviser.args"));
  // A document folder that does not exist: shell error 3.
  CTechnicalDocumentView::_SetTechnicalDocumentPath((docs + "/gone").c_str());
  CTechnicalDocumentView::_DisplayTechnicalDocuments(3);
  EXPECT_EQ(Open("Prisliste Q60"), "Kan ikke finne filen.") << "shell error 3: no such folder";
  CTechnicalDocumentView::_SetTechnicalDocumentPath(docs.c_str());
  ASSERT_EQ(q.Query("UPDATE TechDoc SET szDocFileName = 'q60_teknisk.pdf' WHERE nIdTechDoc = 20"), 1);
  // The view is displayed again after the change, so that it takes the mended name from the
  // database.
  CTechnicalDocumentView::_DisplayTechnicalDocuments(3);
  EXPECT_EQ(Open("Teknisk dokument Q60"), "");
  EXPECT_EQ(ReadWhenThere(programs + "/xdg-open.args"), docs + "/q60_teknisk.pdf\n") << "the name mended opens";
}

TEST_F(DocumentView, TheCatalogueViewListsOnlyCataloguesWithDocumentsByType) {
  CQuery q(GetConnection());
  // The new catalogue has no row in TechDoc, so it must not appear in the tree.
  ASSERT_EQ(q.Query("INSERT INTO Catalog VALUES (7, 'Zarnik', 'Zarnik', 1, '', 0, 'Zarnik', '2026-01-02 03:04:05')"),
            1);
  // -1 in place of an article id asks for the documents of all catalogues, grouped by type.
  CTechnicalDocumentView::_DisplayTechnicalDocuments(-1);
  ASSERT_TRUE(CTechnicalDocumentView::_IsVisible());
  HTREEITEM quenor = Find("Quenor");
  ASSERT_NE(quenor, nullptr);
  EXPECT_EQ(Find("Zarnik"), nullptr) << "a catalogue without any document is absent";
  Tree().Expand(quenor, TVE_EXPAND);
  HTREEITEM pages = Find("Katalogside", quenor);
  ASSERT_NE(pages, nullptr);
  int types = 0;
  for (HTREEITEM item = Tree().GetChildItem(quenor); item; item = Tree().GetNextSiblingItem(item)) ++types;
  EXPECT_EQ(types, 6);
  Tree().Expand(pages, TVE_EXPAND);
  HTREEITEM page = Find("Katalogside Q60", pages);
  ASSERT_NE(page, nullptr);
  // The item data holds the document's number, and FileOf gives the name as stored, page part
  // included.
  EXPECT_EQ(CTechnicalDocumentView::m_staticWnd->FileOf(WORD(Tree().GetItemData(page))), "&Page=12&q60_katalog.pdf");
  rowlextest::SavePng(CTechnicalDocumentView::m_staticWnd->m_hWnd, "select-documents-by-catalogue");
}

// The view's parent: records what "&Forbind" hands over.
class CLinkReceiver : public CWnd {
 public:
  std::vector<std::string> links;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The text is copied while the message is being handled, since the pointer belongs to the
    // sender.
    if (message == WM_USER + 13 && wParam == 0) links.emplace_back(reinterpret_cast<const char*>(lParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(DocumentView, LinkHandsTheDocumentToTheParentOrSaysItIsMissing) {
  CLinkReceiver parent;
  parent.CreateEx(0, AfxRegisterWndClass(0), "Prosjekt", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 200, 100, nullptr,
                  nullptr);
  // Set before the view is created and put back to 0 at the end; the value is static and would
  // otherwise carry over into later cases.
  CTechnicalDocumentView::m_pTypeConfig = 1;  // the planner shows "&Forbind"
  auto* view = new CTechnicalDocumentView(&parent);
  ASSERT_TRUE(view->Create(26467, &parent));
  // The view is made by hand to give it a parent, then stored as the shared one, so that
  // displaying documents uses it instead of creating another.
  CTechnicalDocumentView::m_staticWnd = view;
  CTechnicalDocumentView::_DisplayTechnicalDocuments(3);
  EXPECT_EQ(CTechnicalDocumentView::m_staticWnd, view);
  HWND link = tv::FindDialogControl(view->m_hWnd, 26211);
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(::IsWindowVisible(link));
  // Tooltips may ask for their text in the ANSI or the Unicode form, and both have to be answered.
  for (UINT code : {TTN_NEEDTEXTA, TTN_NEEDTEXTW}) {
    EXPECT_EQ(TipOf(*view, link, code), "Forbind dokumentet med prosjektet");
    EXPECT_EQ(TipOf(*view, tv::FindDialogControl(view->m_hWnd, 26601), code), "\xC5pne teknisk dokument");
  }
  // Works as Open does, but for the link button, and sends the button's handle along with the
  // command.
  auto press = [&](const char* label) {
    HTREEITEM item = Find(label);
    EXPECT_NE(item, nullptr) << label;
    Tree().SelectItem(item);
    tv::ResetMessageBoxes();
    view->SendMessage(WM_COMMAND, MAKEWPARAM(26211, BN_CLICKED), (LPARAM)link);
    const auto boxes = tv::ShownMessageBoxes();
    return boxes.empty() ? std::string() : boxes.back().text;
  };
  EXPECT_EQ(press("Katalogside Q60"), "");
  ASSERT_EQ(parent.links.size(), 1u);
  // File and title travel in one string parted by a semicolon. The stored "&Page=12&" is gone,
  // since the project links the whole document.
  EXPECT_EQ(parent.links[0], docs + "\\q60_katalog.pdf;Katalogside Q60") << "the file without its page part";
  EXPECT_EQ(press("Prisliste Q60"), "Kan ikke finne filen.");
  EXPECT_EQ(parent.links.size(), 1u) << "a missing file is not linked";
  // The view goes before the parent it sends its links to.
  view->DestroyWindow();
  CTechnicalDocumentView::m_pTypeConfig = 0;
  parent.DestroyWindow();
}

}  // namespace
