#pragma once
// CTovrenView: the worksheet view; for now the drawing framework's view
// with nothing of its own.
#include "plandor/BriselView.h"

class CTovrenView : public CBriselView {
  DECLARE_DYNCREATE(CTovrenView)

 public:
  CTovrenView();
  ~CTovrenView() override;
};
