#pragma once
// CFunctGrpOleDataSource: the formats of a functional group rendered when a
// program asks for them: "Ulvarn Functional Group" (the group's own
// serialisation, which writes nothing), CF_TEXT (the extended label) and
// "Ulvarn Functional Group string key" (the extended label as an archived
// text). It holds a use of the group until it is destroyed.
#include "framework/OleDataSource.h"

class CFunctGrp;

class CFunctGrpOleDataSource : public COleDataSource {
  DECLARE_DYNAMIC(CFunctGrpOleDataSource)

 public:
  // A null group renders nothing.
  explicit CFunctGrpOleDataSource(CFunctGrp* group);
  ~CFunctGrpOleDataSource() override;
  CFunctGrpOleDataSource(const CFunctGrpOleDataSource&) = delete;
  CFunctGrpOleDataSource& operator=(const CFunctGrpOleDataSource&) = delete;

  BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) override;

 private:
  CFunctGrp* m_pGroup;
};
