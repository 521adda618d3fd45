// The ruler indicators of a framework child frame (none exists yet).
#include "MdiIndicators.h"

namespace framont {

void TraceIndicator(CBaseMdiChild*) {}
void EraseIndicator(CBaseMdiChild*) {}
void StartIndicator(CBaseMdiChild*) {}
void StopIndicator(CBaseMdiChild*) {}
void UpdateIndicator(CBaseMdiChild*, POINT) {}

}  // namespace framont
