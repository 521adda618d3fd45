#include "TovrenTextDlg.h"

#include <afxdlgs.h>

#include "../../resources/TovrenIds.h"
#include "app/TovrenInstallation.h"
#include "ostrel/FormatText.h"
#include "pelmic/Registry.h"

namespace {

// The font dialog counts in tenths of a point; a text's size is a quarter
// of that (size 30 shows 12 points).
constexpr int kTenthsPerSize = 4;
constexpr DWORD kChosenBackground = 0xFFFFFF;
constexpr long kChosenFormat = 73;
// Screen fonts with the effects (strike-out, underline, colour).
constexpr DWORD kFontDialogFlags = CF_SCREENFONTS | CF_EFFECTS;

long StyleOf(const CFontDialog& dialog) {
  long style = 0;
  if (dialog.IsStrikeOut()) style |= 0x01;
  if (dialog.IsUnderline()) style |= 0x02;
  if (dialog.IsItalic()) style |= 0x08;
  if (dialog.IsBold()) style |= 0x10;  // a weight of exactly 700
  return style;
}

CRegistry DefaultsKey() { return CRegistry(HKEY_CURRENT_USER, CString(CTovrenInstallation::kUserKey) + "Texte\\", ""); }

// The registry's reader clears the value it fails to read.
DWORD ReadDWord(CRegistry& key, const char* name, DWORD missing) {
  DWORD value = 0;
  return key.GetDWord(name, value) == 0 ? value : missing;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTovrenTextDlg, CDialog)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_TEXT_FONT, OnFont)
END_MESSAGE_MAP()

CTovrenTextDlg::CTovrenTextDlg(CFormatText* pText, CWnd* pParent)
    : CDialog(IDD_TOVREN_TEXT, pParent), m_pText(pText) {}

void CTovrenTextDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TOVREN_TEXT_EDIT, m_strText);
  DDX_Radio(pDX, IDC_TOVREN_TEXT_HORIZONTAL, m_nOrientation);
}

BOOL CTovrenTextDlg::OnInitDialog() {
  m_pText->GetValue(&m_strText);
  m_nOrientation = m_pText->GetAngle() / 90;
  return CDialog::OnInitDialog();
}

// A text turned upside down (180 or 270) checks neither button: it keeps
// its own angle unless the user picks one.
int CTovrenTextDlg::Angle() const { return m_nOrientation >= 0 ? m_nOrientation * 90 : m_pText->GetAngle(); }

void CTovrenTextDlg::StoreText(long lStyle, long lPoints, const CString& strFace, DWORD dwTextColor,
                               DWORD dwBkColor, long lFormat) {
  m_pText->SetFormatText(lStyle, lPoints, strFace, dwTextColor, dwBkColor, lFormat, m_strText, Angle(), nullptr);
}

void CTovrenTextDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  StoreText(m_pText->GetStyle(), m_pText->GetPoints(), m_pText->GetFace(), m_pText->GetTextColor(),
            m_pText->GetBkColor(), m_pText->GetFormat());
  EndDialog(IDOK);
}

// The description of the text's own font, its height made a point font's:
// the font dialog reads heights in the screen's units.
void CTovrenTextDlg::FontForDialog(LOGFONT& lf) const {
  m_pText->SetStructFont(&lf);
  lf.lfHeight = m_pText->GetPoints() * kTenthsPerSize;
  CFont font;
  if (font.CreatePointFontIndirect(&lf)) {
    font.GetLogFont(&lf);
    font.DeleteObject();
  }
}

void CTovrenTextDlg::OnFont() {
  if (!UpdateData(TRUE)) return;
  LOGFONT lf{};
  FontForDialog(lf);
  CFontDialog dialog(&lf, kFontDialogFlags, nullptr, this);
  dialog.m_cf.rgbColors = m_pText->GetTextColor();
  if (dialog.DoModal() != IDOK) return;
  StoreText(StyleOf(dialog), dialog.GetSize() / kTenthsPerSize, dialog.GetFaceName(), dialog.GetColor(),
            kChosenBackground, kChosenFormat);
}

void CTovrenTextDlg::ReadDefaults(CFormatText* pText) {
  CRegistry key = DefaultsKey();
  CString face;
  if (key.GetString("Police", face) != 0) face = "Arial";
  const CString text = pText->GetText();
  pText->SetFormatText(long(ReadDWord(key, "Style", 0)), long(ReadDWord(key, "HauteurTexte", 30)), face,
                       ReadDWord(key, "CouleurPolice", 0), ReadDWord(key, "CouleurFond", 0xFFFFFF),
                       long(ReadDWord(key, "Alignement", 73)), text, int(ReadDWord(key, "Angle", 0)), nullptr);
}

void CTovrenTextDlg::WriteDefaults(CFormatText* pText) {
  CRegistry key = DefaultsKey();
  key.SetDWord("HauteurTexte", DWORD(pText->GetPoints()));
  key.SetDWord("Style", DWORD(pText->GetStyle()));
  key.SetString("Police", pText->GetFace());
  key.SetDWord("CouleurPolice", pText->GetTextColor());
  key.SetDWord("CouleurFond", pText->GetBkColor());
  key.SetDWord("Alignement", DWORD(pText->GetFormat()));
  key.SetDWord("Angle", DWORD(pText->GetAngle()));
}
