/*
 * Lets MFC create the project document at run time through its class information.
 */
#include "TovrenDoc.h"

IMPLEMENT_DYNCREATE(CTovrenDoc, CBriselDoc)

CTovrenDoc::CTovrenDoc() = default;
CTovrenDoc::~CTovrenDoc() = default;
