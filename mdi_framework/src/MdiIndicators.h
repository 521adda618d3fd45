#pragma once
// The ruler indicators of a framework MDI child frame, which tools and the
// view move and redraw; with no framework child these do nothing.
#include <windows.h>

class CBaseMdiChild;

namespace framont {

void TraceIndicator(CBaseMdiChild* child);
void EraseIndicator(CBaseMdiChild* child);
void StartIndicator(CBaseMdiChild* child);
void StopIndicator(CBaseMdiChild* child);
void UpdateIndicator(CBaseMdiChild* child, POINT screen);

}  // namespace framont
