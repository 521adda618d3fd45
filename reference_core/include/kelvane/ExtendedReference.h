#pragma once
// CExtendedReference: an article of a manufacturer catalogue (a row of Ref
// in the catalogue database), filled part by part on first use.
#include "framework/Array.h"
#include "framework/Map.h"
#include "framework/MapStringToPtr.h"
#include "framework/WordArray.h"
#include "kelvane/Characteristic.h"
#include "kelvane/Reference.h"

class CSimpleReference;
class CImageWnd;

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

  // ---- Characteristics ----
  BOOL GetCharact(const CString& name, CString& label, CString& unit, short& typeCode, long& valueType,
                  short& specialType, CString& format, _UValue& value) override;
  POSITION GetCaractStartPosition() override;
  void GetNextCaract(POSITION& pos, CString& name, _SCaract*& record) override;
  void GetNextCaract(POSITION& pos, CString& name, CString& label, CString& unit, short& typeCode,
                     long& valueType, short& specialType, CString& format, _UValue& value) override;
  long GetShortCharact(const CString& name, short& value) override;
  short GetShortCharact(const CString& name) override;
  long GetIntCharact(const CString& name, int& value) override;
  int GetIntCharact(const CString& name) override;
  long GetFloatCharact(const CString& name, float& value) override;
  float GetFloatCharact(const CString& name) override;
  long GetDoubleCharact(const CString& name, double& value) override;
  double GetDoubleCharact(const CString& name) override;
  long GetStringCharact(const CString& name, CString& value) override;
  CString GetStringCharact(const CString& name) override;
  long GetPlageShortCharact(const CString& name, short& low, short& high) override;
  long GetLstShortCharact(const CString& name, CArray<short, short>& list) override;
  long GetLstShortCharact(const CString& name, CString& text) override;

  // A filter is a list of names, each bare or between single quotes,
  // separated by commas; every name is sent quoted. Empty: all of them.
  BOOL SetCharacts(const CString& filter);
  BOOL SetCharacts(const CStringArray& names);
  void AddCaract(short index, CString name, CString label, CString unit, short typeCode, long valueType,
                 short specialType, CString format, _UValue* value);
  void AddCaract(_SCaract* record);
  BOOL AddCaract(CString name);

  static BOOL ConstructModels(CSqlUser* connection);
  static void DestructModels();
  // Model name to CCharacteristicModel, shared by every extended reference.
  static CMapStringToPtr m_mapStaticModels;

  // ---- Components and accesses ----
  BOOL BuildComponents() override;
  POSITION GetComponentStartPosition() override;
  void GetNextComponent(POSITION& pos, int& componentId, CReference*& component) override;
  CReference* GetComponentAt(int index) override;
  BOOL LoadAccessIds() override;
  BOOL GetAccessIds(CWordArray& ids) override;
  BOOL GetAccessIds(CWordArray* ids) override;
  BOOL GetAccesses(CArray<CReference*, CReference*>& accesses) override;
  BOOL IsAccess(CReference* reference) override;
  BOOL HasAccess() override;
  BOOL GetMainReferenceIds(CWordArray& ids);

  static BOOL GetUnicReferences(CSqlUser* connection, short componentId, short quantity,
                                CArray<short, short>& parents);
  static short GetUnicReferenceId(CSqlUser* connection, CArray<short, short>& componentIds,
                                  CArray<short, short>& quantities);
  static short GetUnicReferenceId(CSqlUser* connection, CString list);
  static CExtendedReference* GetUnicReference(CSqlUser* connection, CArray<short, short>& componentIds,
                                              CArray<short, short>& quantities);
  static CExtendedReference* GetUnicReference(CSqlUser* connection, CString list);

  // ---- Behaviour family and rules ----
  BOOL LoadFamilyBehaviors() override;
  int GetFamilyBehaviorsCount() override;
  CFamilyBehav* GetFamilyBehaviorsAt(int index) override;
  BOOL LoadRules() override;
  BOOL AreRulesVerified() override;
  DWORD AddBehavRule(CBehavRule* rule) override;
  void RemoveRule(DWORD key) override;
  BOOL IsAccessEnabled(CReference* access) override;
  void IsAccessEnabled(CArray<CReference*, CReference*>& accesses) override;
  BOOL IsAccessMandatory(CReference* access) override;
  BOOL Complete() override;

  static long ConvertToId(CSqlUser* connection, CString name, CString catalogueName, CString providerName,
                          short& id);

  // ---- Images, pictures, drawings, documents and panel names ----
  // The folders of the installation, read on first use and kept for the
  // process (re-read by these functions).
  static CString m_sStaticImageDirectory;
  static CString m_sStaticPictureDirectory;
  static CString m_sStaticDrawingDirectory;
  static CString m_sStaticTechnicalDocumentDirectory;
  // The one floating image window, made by the first ToggleImage.
  static CImageWnd* m_static_pImageWnd;
  static BOOL SetImageDirectory();
  static BOOL SetPictureDirectory();
  static BOOL SetDrawingDirectory();
  static BOOL SetTechnicalDocumentDirectory();
  static void ToggleImage(HWND parent);
  static BOOL IsImageVisible();

  // Flags: 0x1 inverts the drawn rectangle, 0x2 draws a focus rectangle
  // on it, 0x100 writes the name at its top left corner. `rect` comes in as
  // the part of the bitmap to draw (empty: all of it) and goes out as the
  // drawn size.
  void DisplayImage(CDC& dc, int x, int y, WORD flags, CRect& rect, BOOL transparent) override;
  void DisplayPicture(CDC& dc, int x, int y, WORD flags, CRect& rect, BOOL transparent, float scale,
                      BOOL componentName) override;
  void DisplayDrawing(CDC& dc, int x, int y, WORD flags, CRect& rect, BOOL transparent, float scale) override;
  void GetImageRect(CRect& rect) override;
  void GetPictureRect(CRect& rect) override;
  void GetDrawingRect(CRect& rect) override;
  // Shows this article in the image window when that is visible.
  void DisplayImage() override;
  CString GetTechnicalDocumentFilePath() override;
  CString GetPanelNames(int group) override;
  short GetPanelNames(CStringArray& names, int group) override;
  CString GetPictureFileName();
  CString GetDrawingFileName();

 protected:
  long ConvertToId() override;

  BOOL LookupCharact(const CString& name, _SCaract*& record);
  short GetCaract(const CString& name, CString& label, CString& unit, short& typeCode, long& valueType,
                  short& specialType, CString& format, _UValue& value);
  BOOL GetComponents(CWordArray& ids, CWordArray& quantities);
  BOOL IsRuleVerified(CBehavRule* rule);
  long GetMainFamilyBehavior(short& behaviourId);
  BOOL GetSecondaryFamilyBehaviors(CArray<short, short>& ids);
  BOOL GetRuleIds(CArray<short, short>& ids);
  void Display(CString file, CDC& dc, int x, int y, WORD flags, CRect& rect, BOOL transparent, float scale,
               BOOL componentName);
  void GetRect(CString file, CRect& rect);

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
  // What a typed getter reads: the cached value, else one row of the
  // model's table, cached under the name.
  enum class Column { Short, Int, Float, Double, String, Range, ListText };
  long TypedCharact(const CString& name, Column column, _UValue& value);
  BOOL SeekModelInfos(short refId, const CString& filter, CWordArray& ids, CStringArray& names,
                      CStringArray& labels, CStringArray& units, CWordArray& typeCodes, CWordArray& valueTypes,
                      CWordArray& specialTypes, CStringArray& formats, CStringArray& tables);
  BOOL SeekModelInfos(short refId, const CString& name, short& modelId, CString& label, CString& unit,
                      long& valueType, short& specialType, CString& format, CString& table);
  BOOL SeekValues(short refId, const CWordArray& modelIds, const CStringArray& tables,
                  const CWordArray& valueTypes, const CWordArray& specialTypes, CArray<_UValue*, _UValue*>& values);
  BOOL SeekValue(short refId, short modelId, const CString& table, long valueType, short specialType,
                 _UValue*& value);
  BOOL GetCaract(short refId, const CString& name, CString& label, CString& unit, long& valueType,
                 short& specialType, CString& format, _UValue*& value);
  // Sum over the rule's behaviours of the container group's counts and of
  // the access's counts.
  void RuleCounts(CBehavRule* rule, CReference* access, int& group, int& own);
  BOOL RuleNamesBehaviourOf(CBehavRule* rule, CReference* access);
  // Up to 20 attempts at adding a mandatory access; the message when they
  // are used up.
  BOOL AddMandatoryAccesses(CFunctGrp& group, CArray<CReference*, CReference*>& accesses);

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
