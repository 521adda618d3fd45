#pragma once
// CSimpleReference: an article of the user's own catalogue (a row of Ref in
// the admin database), with its provider from Company and the catalogue
// name "User". It reads, adds, modifies and deletes its row and gives
// itself one marker behaviour from its type bits.
#include "kelvane/Reference.h"

class CSimpleReference : public CReference {
  DECLARE_DYNAMIC(CSimpleReference)

 public:
  // Registered so that other programs know the name; no data is ever put
  // under it (a user reference renders under "Ulvarn Reference").
  static WORD m_cfPrivateNatif;

  CSimpleReference() : CSimpleReference(nullptr, static_cast<short>(-1)) {}
  CSimpleReference(CSqlUser* connection, short id);
  CSimpleReference(CSqlUser* connection, CString providerName, CString name);
  explicit CSimpleReference(const CSimpleReference& other);
  CSimpleReference& operator=(const CSimpleReference& other);

  // ---- Overrides ----
  ReferenceType GetType() override;
  void GetHalfModuleNb(short& count) override;
  short GetHalfModuleNb() override;
  void GetTermStepNb(short& count) override;
  short GetTermStepNb() override;
  BOOL Get() override;
  BOOL Exist() override;
  BOOL Load() override;
  BOOL LoadProvider() override;
  ReleaseShape GetReleaseShape() override { return RELEASE_0; }
  BOOL SetBehavs() override;
  BOOL Complete() override { return SetBehavs(); }
  void Enable(BOOL enable) override;
  BOOL IsEnable() override;
  void Mandatory(BOOL mandatory) override;
  BOOL IsMandatory() override;
  void SetEnableFlags(DWORD flags) override;
  DWORD GetEnableFlags() override;
  short GetPanelNames(CStringArray& names, int which) override;
  CString GetPanelNames(int which) override;
  void Init() override;

 protected:
  long ConvertToId() override;

 public:
  // Reads the provider's name again, without the loaded bit.
  virtual BOOL SetProviderName();

  // ---- Own fields ----
  void SetFunction(short id);
  short GetFunction();
  void GetFunction(short& id);
  void SetFamily(short id);
  short GetFamily();
  void SetSisterId(short id);
  short GetSisterId();
  void SetPriceA(CString& price);
  void GetPriceA(CString& price);
  void SetPriceB(const CString& price);
  CString GetPriceB();
  void SetProductClass(short id);
  short GetProductClass();
  void SetMounting(short mounting);
  short GetMounting();
  WORD GetFlags();
  BOOL IsUserDefinedReference();

  void Reset();
  void Initialize(short providerId);

  // The row of the admin database: TRUE on success.
  BOOL Add();
  BOOL Modify();
  // Refused (FALSE) while a macro composition uses the reference.
  BOOL Delete();

 private:
  void InitOwnFields();
  void CopyOwnFields(const CSimpleReference& other);

  short m_nIdFunction;
  short m_nIdFamily;
  short m_nIdProductClass;
  short m_nIdSisterRef;
  CString m_sPriceB;
  WORD m_wFlags;
};
