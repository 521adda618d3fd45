#pragma once
// CExtendedReference: an article of a manufacturer catalogue (a row of Ref
// in the catalogue database), filled part by part on first use.
#include "framework/Array.h"
#include "framework/Map.h"
#include "framework/MapStringToPtr.h"
#include "kelvane/Reference.h"

class CSimpleReference;

class CExtendedReference : public CReference {
  DECLARE_DYNCREATE(CExtendedReference)

 public:
  static WORD m_cfPrivateNatif;

  CExtendedReference() : CExtendedReference(nullptr, static_cast<short>(-1)) {}
  CExtendedReference(CSqlUser* connection, short id);
  CExtendedReference(CSqlUser* connection, CString providerName, CString catalogueName, CString name);
  // The same article (name, provider, catalogue), to be loaded anew.
  CExtendedReference(CSqlUser* connection, const CSimpleReference& user);
  // Everything but the components (the loaded-parts word is copied, so a
  // copy made after the components were built reports none).
  explicit CExtendedReference(const CExtendedReference& other);
  // Appends to the target's collections; callers assign to a fresh one.
  CExtendedReference& operator=(const CExtendedReference& other);
  ~CExtendedReference() override;

  void Serialize(CArchive& ar) override;

  // ---- Overrides ----
  CString GetLocalReference() override;
  CString GetShortLabel() override;
  short GetUnit() override;
  CString GetPrice2() override;
  short GetProductBehavFamilyId() override;
  void GetCatalogPage(short& page) override;
  short GetCatalogPage() override;
  void GetHalfModuleNb(short& count) override;
  short GetHalfModuleNb() override;
  void GetTermStepNb(short& count) override;
  short GetTermStepNb() override;
  CString GetClassName() override;
  void GetSymbol(CString& multiLine, CString& singleLine) override;
  short GetSymbolId() override;
  CString GetTechnicalDocumentFileName() override;
  int GetTerminalCount(const CString& behaviour) override;
  CString GetTerminalAt(int index, const CString& behaviour) override;
  int GetComponentCount() override;
  BOOL Get() override;
  BOOL Exist() override;
  BOOL Load() override;
  BOOL LoadProvider() override;
  BOOL LoadSymbols() override;
  BOOL LoadServices() override;
  BOOL LoadProductFamily() override;
  BOOL LoadTechDocument() override;
  ReleaseShape GetReleaseShape() override;
  short GetClass() override;
  short GetSubstReferenceId() override;
  BOOL SetBehavs() override;
  void Enable(BOOL enable) override;
  BOOL IsEnable() override;
  void Mandatory(BOOL mandatory) override;
  BOOL IsMandatory() override;
  void SetEnableFlags(DWORD flags) override;
  DWORD GetEnableFlags() override;
  void Init() override;
  WORD GetNatifClipFormat() override { return m_cfPrivateNatif; }

  static long ConvertToId(CSqlUser* connection, CString name, CString catalogueName, CString providerName,
                          short& id);

 protected:
  long ConvertToId() override;

 public:
  // ---- Plain accessors ----
  void SetProductBehavFamilyId(short id);
  void SetCatalogPage(short page);
  void SetHalfModuleNb(short count);
  void SetClass(short value);
  void SetSymbol(CString multiLine, CString singleLine);
  short GetCardId();
  short GetBehavGroupId();
  short GetAccessBehavFamilyId();
  short GetTechTreeId();
  int GetAccessIdCount();
  int GetFamilyBehaviorCount();
  int GetRuleCount();

  // A manufacturer article is never written to the catalogue: FALSE.
  BOOL Add() { return FALSE; }
  BOOL Modify() { return FALSE; }
  BOOL Delete() { return FALSE; }

 private:
  void InitOwnFields();
  void CopyOwnFields(const CExtendedReference& other);
  void AppendCollections(const CExtendedReference& other);
  void DeleteOwned();
  void SerializeOwnFields(CArchive& ar);
  void SerializeCollections(CArchive& ar);
  BOOL GetBehavsTerminals(CWordArray& ids, CStringArray& names, CStringArray& labels, CStringArray& terminals);

  CString m_sLocalRef;
  CString m_sShortLabel;
  short m_nUnit;
  short m_nIdCard;
  CString m_sPrice2;
  short m_nIdBehFamPro;
  short m_nIdBehFamAccess;
  short m_nIdBehGrp;
  CString m_sClassName;
  short m_nIdTechTree;
  CString m_sTechDocFileName;
  short m_nIdSymbol;
  short m_nIdRefSubst;
  short m_nCatalogPage;
  short m_nHalfModuleNb;
  short m_nTermStepNb;
  // Written only by SetClass; never read from the catalogue, copied or assigned.
  short m_nClass = -1;
  CString m_sSymMultiName;
  CString m_sSymUniName;
  CString m_sPictureFileName;
  CString m_sDrawingFileName;
  CArray<short, short> m_aAccessIds;
  CArray<CFamilyBehav*, CFamilyBehav*> m_aFamilyBehaviors;
  CArray<CBehavRule*, CBehavRule*> m_aRules;
  CMapStringToPtr m_mapCaracts;
  CMap<int, int, CReference*, CReference*> m_mapComponents;
  CArray<CReference*, CReference*> m_aComponents;
};
