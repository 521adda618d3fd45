#pragma once
// CSimpleReference: an article of the user catalogue, kept in table Ref of
// the admin database. Its provider is a company, its kind lies in the type
// bits 16 to 24 (the first set bit gives its one behaviour) and its flags
// carry the user-defined bit and the mounting choice.
#include "select/Reference.h"

// Flag bits of a user article.
enum : unsigned short {
  USERREF_OWN = 0x0001,
  USERREF_MOUNT0 = 0x0010,
  USERREF_MOUNT1 = 0x0020,
  USERREF_MOUNT2 = 0x0040,
  USERREF_MOUNT3 = 0x0080,
  USERREF_MOUNT_MASK = 0x00F0,
};

class CSimpleReference : public CReference {
  DECLARE_DYNAMIC(CSimpleReference)

 public:
  CSimpleReference();
  CSimpleReference(CSqlUser* connection, short id);
  // A null connection means the admin connection.
  CSimpleReference(const CString& provider, const CString& name, unsigned short count, CSqlUser* connection);
  CSimpleReference(const CSimpleReference& other);
  CSimpleReference& operator=(const CSimpleReference& other);
  ~CSimpleReference() override;

  short GetNbPackage() override { return 1; }
  float GetQtyInRef() override { return 1.0f; }
  CString GetLocalReference() override { return m_csLocalRef; }
  short GetUnit() override { return 0; }
  CString GetPrice2() override { return m_csPrice2; }
  ReferenceType GetType() override;
  void GetHalfModuleNb(short& n) override { n = GetHalfModuleNb(); }
  short GetHalfModuleNb() override;
  void GetTermStepNb(short& n) override { n = 0; }
  short GetTermStepNb() override { return 0; }
  int Get() override;
  int Exist() override;
  int Load() override;
  int LoadProvider() override;
  int LoadServices() override;
  int LoadProductFamily() override;
  int LoadProductCateg() override;
  ReleaseShape GetReleaseShape() override { return static_cast<ReleaseShape>(0); }
  int SetBehavs() override;
  short GetPanelNames(CStringArray& names) override;
  CString GetPanelNames(int mode) override;
  void Init() override;
  virtual int Complete();
  virtual int SetProviderName();

  // The admin database row. Add and Modify: 1 done, else 0.
  int Add();
  int Modify();
  // 0 when a macro uses the article (nothing deleted) or on an error.
  int Delete();

  void Reset();
  void Initialize(short provider);
  int IsUserDefinedReference() const { return (m_wFlags & USERREF_OWN) != 0; }
  void SetMounting(short mounting);
  short GetMounting() const;
  unsigned short GetFlags() const { return m_wFlags; }
  void SetFlags(unsigned short flags) { m_wFlags = flags; }
  void SetFunction(short id) { m_nFunctionId = id; }
  short GetFunction() const { return m_nFunctionId; }
  void GetFunction(short& id) const { id = m_nFunctionId; }
  void SetFamily(short id) { m_nUserFamilyId = id; }
  short GetFamily() const { return m_nUserFamilyId; }
  void SetSisterId(short id) { m_nSisterRefId = id; }
  short GetSisterId() const { return m_nSisterRefId; }
  void SetProductClass(short id) { m_nProductClassId = id; }
  short GetProductClass() const { return m_nProductClassId; }
  void SetLocalReference(const CString& local) { m_csLocalRef = local; }
  void SetPriceA(const CString& price) { m_csPrice = price; }
  CString GetPriceA() const { return m_csPrice; }
  void SetPriceB(const CString& price) { m_csPrice2 = price; }
  CString GetPriceB() const { return m_csPrice2; }
  // The full 32 type bits (the kind lies in bits 16 to 24).
  // Setting them drops the behaviour of the former kind.
  void SetTypeBits(unsigned long bits);
  unsigned long GetTypeBits() const { return m_dwType & 0xFFFFFFFFUL; }
  CString GetCatalogueName() const { return m_csCatalogName; }
  using CReference::GetProductFamily;
  using CReference::GetService;

  // The reference group made of this article's sister reference alone in
  // the manufacturer catalogue; -1 when there is none.
  short FindRefGrpId();

 protected:
  long ConvertToId() override;
  // Texts of the article's company, service, product family and category
  // (as far as they are loaded).
  void GetCompany(CString& shortName);
  void GetService(CString& name, CString& label);
  void GetProductFamily(CString& name);
  void GetProductCateg(CString& name, CString& label);

 private:
  void SetOwnDefaults();
  void CopyOwn(const CSimpleReference& other);

  CString m_csLocalRef;
  short m_nFunctionId = -1;
  short m_nUserFamilyId = -1;
  short m_nProductClassId = -1;
  short m_nSisterRefId = -1;
  CString m_csPrice2 = "0.00";
  unsigned short m_wFlags = USERREF_OWN;
};

// The behaviour name and label string id of a kind: the first kind bit set
// among bits 16 to 24 of the type bits. False when none is set.
bool UserKindOf(unsigned long typeBits, const char*& behaviour, unsigned int& labelId);
