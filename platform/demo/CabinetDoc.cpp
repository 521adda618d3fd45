// The cabinet document: its defaults and its archive.
#include "CabinetDoc.h"

IMPLEMENT_DYNCREATE(CCabinetDoc, CDocument)

BOOL CCabinetDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  m_name = "Fordeling 1. etasje";
  m_note = "Hovedtavle i teknisk rom";
  m_nRows = 4;
  m_font = LOGFONT{};
  m_font.lfHeight = -16;
  m_font.lfWeight = FW_BOLD;
  lstrcpy(m_font.lfFaceName, "Sans");
  return TRUE;
}

// The font goes by its face, height and weight: enough to show it again.
void CCabinetDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_name << m_note << m_nRows << m_bEarthed << m_nNetwork << m_nVoltage << m_nPhases << m_door;
    ar << CString(m_font.lfFaceName) << m_font.lfHeight << m_font.lfWeight;
    return;
  }
  CString face;
  ar >> m_name >> m_note >> m_nRows >> m_bEarthed >> m_nNetwork >> m_nVoltage >> m_nPhases >> m_door;
  ar >> face >> m_font.lfHeight >> m_font.lfWeight;
  lstrcpyn(m_font.lfFaceName, face, LF_FACESIZE);
  // A damaged file may hold any count: the view draws at most a screenful.
  if (m_nRows < 1 || m_nRows > 12) m_nRows = 4;
}
