// The ruler indicators of a framework child frame, for the view and tools.
#include "MdiIndicators.h"

#include "framont/BaseMdiChild.h"

namespace framont {

void TraceIndicator(CBaseMdiChild* child) {
  if (child) child->TraceIndicator();
}
void EraseIndicator(CBaseMdiChild* child) {
  if (child) child->EraseIndicator();
}
void StartIndicator(CBaseMdiChild* child) {
  if (child) child->StartIndicator();
}
void StopIndicator(CBaseMdiChild* child) {
  if (child) child->StopIndicator();
}
void UpdateIndicator(CBaseMdiChild* child, POINT screen) {
  CPoint at(screen);
  if (child) child->UpdateIndicator(&at);
}

}  // namespace framont
