// The document tests' shared classes and helpers.
#include "DocviewTestSupport.h"


#include <filesystem>
#include <fstream>
#include <iterator>

#include "testsupport/TestEnv.h"

// Gives the document tests a document, a view and a template whose behaviour can be checked from
// outside. Serialize writes the number and then the text, and ArchiveOf builds the same bytes by
// hand, so a test can compare a saved file or prepare one to open. ViewOf and FrameOf lead from a
// document to its first view and on to that view's frame, with null passed along when there is
// none.
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CTestView, CView)

int CTestDoc::s_nFailCause = CFileException::none;
int CTestDoc::s_nLiving = 0;

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
  ON_COMMAND(ID_TEST_PAYLOAD, OnPayload)
  ON_COMMAND(ID_TEST_MARK, OnMark)
END_MESSAGE_MAP()

void CTestDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_value;
    // The failure falls between the number and the text, so the store breaks off half-way. The
    // cause is cleared before the throw, which makes it good for one store; loading neither throws
    // it nor clears it.
    if (s_nFailCause != CFileException::none) {
      const int cause = s_nFailCause;
      s_nFailCause = CFileException::none;
      AfxThrowFileException(cause, -1, "test");
    }
    ar << m_text;
  } else {
    ar >> m_value >> m_text;
  }
}

BOOL CTestDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  m_value = 0;
  m_text.Empty();
  return TRUE;
}

void CTestView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  ++nPrepareDC;
  CView::OnPrepareDC(pDC, pInfo);
}

void CTestView::OnDraw(CDC* pDC) {
  ++nDraws;
  CTestDoc* pDoc = GetDocument();
  CString text;
  text.Format("%s: %d %s", pDoc ? pDoc->GetTitle().GetString() : "-", pDoc ? pDoc->m_value : 0,
              pDoc ? pDoc->m_text.GetString() : "");
  pDC->TextOut(8, 8, text);
}

CMultiDocTemplate* CDocApp::AddTestTemplate() {
  m_pTemplate = new CMultiDocTemplate(IDR_TESTDOC, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CFrameWnd),
                                      RUNTIME_CLASS(CTestView));
  AddDocTemplate(m_pTemplate);
  return m_pTemplate;
}

namespace dvtest {

std::string TempPath(const std::string& name) {
  std::string path = tvtest::Folder("docs") + "/" + name;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

namespace {
// Test paths carry backslashes, which are ordinary name characters to the standard file functions
// on Linux, so each file helper converts first: "\tmp\a.tdv" becomes "/tmp/a.tdv".
std::string Linux(const std::string& path) {
  std::string linux = path;
  for (char& c : linux)
    if (c == '\\') c = '/';
  return linux;
}
}  // namespace

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(Linux(path), std::ios::binary);
  // A file that can't be opened gives an empty vector, just as an empty file does; FileExists
  // tells them apart.
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(Linux(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

bool FileExists(const std::string& path) { return std::filesystem::exists(Linux(path)); }

std::vector<unsigned char> ArchiveOf(int value, const std::string& text) {
  std::vector<unsigned char> bytes;
  // Lowest byte first: 5 with "ok" gives 05 00 00 00, then 02 and the two letters, seven bytes in
  // all. The text must stay under 255 bytes, as the archive format uses 255 to announce a longer
  // length.
  for (int i = 0; i < 4; ++i) bytes.push_back((unsigned char)(((unsigned)value >> (8 * i)) & 0xFF));
  bytes.push_back((unsigned char)text.size());  // a short string: its length in one byte
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const tv::ShownMessageBox& box : tv::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

CTestView* ViewOf(CDocument* pDoc) {
  POSITION pos = pDoc ? pDoc->GetFirstViewPosition() : nullptr;
  return pos ? static_cast<CTestView*>(pDoc->GetNextView(pos)) : nullptr;
}

CFrameWnd* FrameOf(CDocument* pDoc) {
  CTestView* pView = ViewOf(pDoc);
  return pView ? pView->GetParentFrame() : nullptr;
}

}  // namespace dvtest
