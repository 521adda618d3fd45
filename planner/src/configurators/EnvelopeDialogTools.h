#pragma once
// What the two envelope dialogs do alike: a level of radio buttons offers
// only the choices some listed configuration has, the enclosure number, and
// the protection degrees as the user reads them.
#include <afxwin.h>

#include <functional>
#include <span>

#include "../../resources/TovrenIds.h"

// One level of radio buttons (class, door, plinth): each button is enabled
// exactly when its choice is offered. The choice moves to the first offered
// one only when its own button is disabled (no button counts as disabled)
// and something is offered; true when it moved.
inline bool EnvelopeOfferLevel(std::span<CButton> buttons, int& nChoice, const std::function<BOOL(int)>& isOffered) {
  int nFirst = -1;
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    const BOOL bOffered = isOffered(i);
    buttons[i].EnableWindow(bOffered);
    if (bOffered && nFirst < 0) nFirst = i;
  }
  const bool bHasButton = nChoice >= 0 && nChoice < static_cast<int>(buttons.size());
  if (nFirst < 0 || (bHasButton && buttons[nChoice].IsWindowEnabled())) return false;
  nChoice = nFirst;
  return true;
}

// Whether the framework list holds an element equal to `wanted`.
template <class TList, class TElement>
BOOL EnvelopeListHolds(const TList& list, const TElement& wanted) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    if (list.GetNext(pos) == wanted) return TRUE;
  }
  return FALSE;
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
