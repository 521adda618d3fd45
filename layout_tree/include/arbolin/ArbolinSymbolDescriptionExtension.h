#pragma once
// The caller's record attached to a node; callers derive from it and the
// layout file stores the derived object by class.
#include <afx.h>

class CArbolinSymbolDescriptionExtension : public CObject {
  DECLARE_SERIAL(CArbolinSymbolDescriptionExtension)

 public:
  CArbolinSymbolDescriptionExtension() = default;
  ~CArbolinSymbolDescriptionExtension() override = default;
  void Serialize(CArchive& ar) override;
};
