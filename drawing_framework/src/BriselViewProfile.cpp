// The drawing view's settings in the profile section "EDIT": outline mode,
// coordinate type, current grid and the document's current styles.
#include "plandor/BriselView.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <algorithm>

#include "framont/Filter.h"
#include "plandor/BriselDoc.h"

namespace {

constexpr char kSection[] = "EDIT";

CString Read(const char* key) { return AfxGetApp()->GetProfileString(kSection, key, ""); }

void Write(const char* key, const CString& value) { AfxGetApp()->WriteProfileString(kSection, key, value); }

// "CoordType" is written as its number; an older form held one character
// whose code was the type. The number form keeps the absolute type 0,
// which as a character would be the string's end.
BYTE ParseCoordType(const CString& value) {
  if (value.IsEmpty()) return 1;
  const unsigned char first = static_cast<unsigned char>(value[0]);
  if (std::isdigit(first)) return BYTE(std::strtoul(value.GetString(), nullptr, 10));
  return BYTE(first);
}

void ReadDrawStyles(const CString& value, CDrawStyle& style) {
  unsigned lineStyle = 0, brushKind = 0, hatch = 2, bkMode = 2;
  int lineWidth = 0;
  unsigned long line = 0, brush = 0xFFFFFF, bk = 0xFFFFFF;
  if (!value.IsEmpty())
    std::sscanf(value.GetString(), "%u,%d,%lx,%u,%u,%lx,%u,%lx", &lineStyle, &lineWidth, &line, &brushKind, &hatch,
                &brush, &bkMode, &bk);
  style.m_nLineStyle = int(lineStyle);
  style.m_nLineWidth = lineWidth;
  style.m_crLine = COLORREF(line);
  style.m_nBrushKind = int(brushKind);
  style.m_nHatch = int(hatch);
  style.m_crBrush = COLORREF(brush);
  style.m_nBkMode = int(bkMode);
  style.m_crBk = COLORREF(bk);
}

// A missing value gives a transparent background (mode 1): the table's
// mode 4 is no background mode at all. The face is read up to the first
// comma and kept to 31 characters; a longer one does not stop the fields
// after it being read.
void ReadTextStyles(const CString& value, CTextStyle& style) {
  std::string face = "Arial";
  int size = 11;
  unsigned bold = 0, italic = 0, underline = 0, strike = 0, align = 0, bkMode = 1;
  unsigned long text = 0, bk = 0xFFFFFF;
  if (!value.IsEmpty()) {
    const std::string all(value.GetString());
    const size_t comma = all.find(',');
    face = all.substr(0, std::min<size_t>(comma, CTextStyle::kFaceSize - 1));
    if (comma != std::string::npos)
      std::sscanf(all.c_str() + comma + 1, "%d,%u,%u,%u,%u,%u,%lx,%u,%lx", &size, &bold, &italic, &underline, &strike,
                  &align, &text, &bkMode, &bk);
  }
  style.SetFace(face.c_str());
  style.m_nSize = size;
  style.m_bBold = BOOL(bold);
  style.m_bItalic = BOOL(italic);
  style.m_bUnderline = BOOL(underline);
  style.m_bStrikeOut = BOOL(strike);
  style.m_nAlign = BYTE(align & 0xFF);
  style.m_crText = COLORREF(text);
  style.m_nBkMode = int(bkMode);
  style.m_crBk = COLORREF(bk);
}

}  // namespace

void CBriselView::LoadProfileData(CREATESTRUCT* lpcs) {
  CGraphView::LoadProfileData(lpcs);
  LoadEditProfile();
}

void CBriselView::SaveProfileData() {
  CGraphView::SaveProfileData();
  SaveEditProfile();
}

void CBriselView::LoadEditProfile() {
  CString shadow = Read("Shadow");
  if (shadow.IsEmpty()) {
    m_bSilhouette = FALSE;
  } else {
    shadow.MakeLower();
    if ((shadow == "yes") != bool(m_bSilhouette)) OnCmdSilhouette();
  }
  SetCoordType(ParseCoordType(Read("CoordType")));
  const CString grid = Read("CurrentGrid");
  int index = 0;
  // A damaged index would address past the grid table: it is not taken.
  if (!grid.IsEmpty() && m_pFilter && std::sscanf(grid.GetString(), "%d", &index) == 1 && index >= 0 &&
      index < CFilter::kMaxGrids) {
    m_pFilter->SetCurrent(index);
    Invalidate(TRUE);
  }
  if (CBriselDoc* doc = GetDocument()) {
    ReadDrawStyles(Read("DrawStyles"), *doc->GetDrawStyle());
    ReadTextStyles(Read("TextStyles"), *doc->GetTextStyle());
  }
}

void CBriselView::SaveEditProfile() {
  Write("Shadow", m_bSilhouette ? "yes" : "no");
  CString text;
  text.Format("%d", int(GetCoordType()));
  Write("CoordType", text);
  if (m_pFilter) {
    text.Format("%d", m_pFilter->GetCurrent());
    Write("CurrentGrid", text);
  }
  CBriselDoc* doc = GetDocument();
  if (!doc) return;
  const CDrawStyle& d = *doc->GetDrawStyle();
  text.Format("%u,%d,%lx,%u,%u,%lx,%u,%lx", unsigned(d.m_nLineStyle), d.m_nLineWidth, (unsigned long)d.m_crLine,
              unsigned(d.m_nBrushKind), unsigned(d.m_nHatch), (unsigned long)d.m_crBrush, unsigned(d.m_nBkMode),
              (unsigned long)d.m_crBk);
  Write("DrawStyles", text);
  const CTextStyle& t = *doc->GetTextStyle();
  text.Format("%s,%d,%u,%u,%u,%u,%u,%lx,%u,%lx", t.m_szFace, t.m_nSize, unsigned(t.m_bBold), unsigned(t.m_bItalic),
              unsigned(t.m_bUnderline), unsigned(t.m_bStrikeOut), unsigned(t.m_nAlign), (unsigned long)t.m_crText,
              unsigned(t.m_nBkMode), (unsigned long)t.m_crBk);
  Write("TextStyles", text);
}
