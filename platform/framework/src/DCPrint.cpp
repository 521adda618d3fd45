// CDC::ResetDC.
#include "framework/DC.h"

// The attribute context is the printer whose settings change; an output
// context of its own that is a printer too changes with it (a metafile
// recording a preview page keeps its frame).
BOOL CDC::ResetDC(const DEVMODE* lpDevMode) {
  if (!m_hAttribDC) return FALSE;
  if (!::ResetDC(m_hAttribDC, lpDevMode)) return FALSE;
  if (m_hDC && m_hDC != m_hAttribDC && ::GetDeviceCaps(m_hDC, TECHNOLOGY) == DT_RASPRINTER)
    return ::ResetDC(m_hDC, lpDevMode) != nullptr;
  return TRUE;
}
