#pragma once
// CTovrenDoc: the project document; for now the drawing framework's
// document with nothing of its own.
#include "plandor/BriselDoc.h"

class CTovrenDoc : public CBriselDoc {
  DECLARE_DYNCREATE(CTovrenDoc)

 public:
  CTovrenDoc();
  ~CTovrenDoc() override;
};
