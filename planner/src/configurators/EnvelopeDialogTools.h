#pragma once
// What the two envelope dialogs do alike: a level of radio buttons offers
// only the choices some listed configuration has, the enclosure number, and
// the protection degrees as the user reads them.
#include <afxwin.h>

#include <functional>
#include <span>

#include "../../resources/TovrenIds.h"

// Enables each button of a level exactly when its choice is offered; gives
// the first offered choice, -1 when none is.
inline int EnvelopeEnableOffered(std::span<CButton> buttons, const std::function<BOOL(int)>& isOffered) {
  int nFirst = -1;
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    const BOOL bOffered = isOffered(i);
    buttons[i].EnableWindow(bOffered);
    if (bOffered && nFirst < 0) nFirst = i;
  }
  return nFirst;
}

// The level's choice moves to the first offered one only when its own
// button is disabled (no button counts as disabled) and something is offered.
inline bool EnvelopeMustMove(std::span<CButton> buttons, int nCurrent, int nFirstOffered) {
  if (nFirstOffered < 0) return false;
  return nCurrent < 0 || nCurrent >= static_cast<int>(buttons.size()) || !buttons[nCurrent].IsWindowEnabled();
}

// "Skap 2": the enclosure's number in its mounting.
inline CString EnvelopeNumberText(int nCounter) {
  CString word, text;
  word.LoadString(IDS_TOVREN_ENCLOSURE_WORD);
  text.Format("%s %d", static_cast<const char*>(word), nCounter);
  return text;
}

// "IK : 10": a degree after the word of string nWordId.
inline CString EnvelopeDegreeText(UINT nWordId, int nDegree) {
  CString word, text;
  word.LoadString(nWordId);
  text.Format("%s : %d", static_cast<const char*>(word), nDegree);
  return text;
}
