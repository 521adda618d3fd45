/*
 * Lets MFC create the worksheet view at run time through its class information.
 */
#include "TovrenView.h"

IMPLEMENT_DYNCREATE(CTovrenView, CBriselView)

CTovrenView::CTovrenView() = default;
CTovrenView::~CTovrenView() = default;
