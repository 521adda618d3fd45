/*
 * Holds one article in stages. A constructor identifies the article, the Load methods and
 * SetCharacts or AddCaract bring in further parts, and the getters hand out what is held.
 * Characteristics and components are kept as untyped pointers in containers, with private helpers
 * to store and delete them. Characteristic models sit apart in a static map shared by the
 * articles, with its own construct and destroy calls.
 */
#pragma once
// CExtendedReference: an article of a manufacturer catalogue, read part by
// part from the catalogue database on its own connection.
#include "framework/MapWordToPtr.h"
#include "framework/PtrArray.h"
#include "select/CharacteristicModel.h"
#include "select/Reference.h"

class CExtendedReference : public CReference {
  DECLARE_DYNAMIC(CExtendedReference)

 public:
  CExtendedReference();
  // The connection comes first here but last in the next two forms.
  CExtendedReference(CSqlUser* connection, short id);
  CExtendedReference(short id, unsigned short count, CSqlUser* connection);
  CExtendedReference(const CString& provider, const CString& catalog, const CString& name, unsigned short count,
                     CSqlUser* connection);
  // A member-wise copy would leave two articles holding the same characteristic and component
  // pointers, so copying is written out. A field added to this class has to be considered there as
  // well.
  CExtendedReference(const CExtendedReference& other);
  CExtendedReference& operator=(const CExtendedReference& other);
  ~CExtendedReference() override;

  CString GetInfoProduit() override;
  // The inline getters of stored fields return the member and read nothing from the database.
  // Before a value has been set they give the initial one: -1 for numbers, an empty text for
  // strings.
  short GetNbPackage() override { return m_nNbPackage; }
  float GetQtyInRef() override { return m_fQtyInRef; }
  CString GetLocalReference() override { return m_csLocalRef; }
  CString GetShortLabel() override { return m_csShortLabel; }
  short GetUnit() override { return m_nUnit; }
  CString GetPrice2() override { return m_csPrice2; }
  short GetProductBehavFamilyId() override { return m_nIdBehFamPro; }
  int GetAccessIds(CWordArray* ids) override;
  int GetAccessIds(CWordArray& ids) override;
  void GetCatalogPage(short& page) override { page = m_nCatalogPage; }
  short GetCatalogPage() override { return m_nCatalogPage; }
  void GetHalfModuleNb(short& n) override { n = m_nHalfModules; }
  short GetHalfModuleNb() override { return m_nHalfModules; }
  void GetTermStepNb(short& n) override { n = m_nTermSteps; }
  short GetTermStepNb() override { return m_nTermSteps; }
  CString GetClassNameA() override { return m_csClass; }
  void GetSymbol(CString& multi, CString& uni) override;
  short GetSymbolId() override { return m_nIdSymbol; }
  int GetTerminalCount(const CString& behav) override;
  CString GetTerminalAt(int index, const CString& behav) override;
  // The value is a union without a tag, so the caller must look at type and shape before choosing
  // a member. For example, type 128 (CARACT_SHORT) with shape 256 (CARACT_ONE) is a single short,
  // whereas shape 2048 (CARACT_RANGE) is a range and must not be read as one number.
  int GetCharact(const CString& name, CString& label, CString& unit, short& kind, long& type, short& shape,
                 CString& format, _UValue& value) override;
  // In these pairs the form with an output parameter also returns a status. The form that returns
  // the value has no separate status, so use the first where a missing characteristic must be told
  // apart from a real value.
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
  long GetLstShortCharact(const CString& name, CArray<short, short>& values) override;
  long GetLstShortCharact(const CString& name, CString& value) override;
  long GetPlageShortCharact(const CString& name, short& low, short& high) override;
  // Start here and pass the position on to GetNextCaract. Do not add or remove characteristics
  // during the walk, since the position refers to the container's current contents.
  POSITION GetCaractStartPosition() override;
  // This form hands out a pointer to the record, while the next one fills separate variables of
  // the caller, including the 264-byte value.
  void GetNextCaract(POSITION& pos, CString& name, _SCaract*& caract) override;
  void GetNextCaract(POSITION& pos, CString& name, CString& label, CString& unit, short& kind, long& type,
                     short& shape, CString& format, _UValue& value) override;
  int GetComponentCount() override;
  CReference* GetComponentAt(int index) override;
  POSITION GetComponentStartPosition() override;
  void GetNextComponent(POSITION& pos, int& id, CReference*& component) override;
  int BuildComponents() override;
  int Get() override;
  int Exist() override;
  int Load() override;
  int LoadProvider() override;
  int LoadSymbols() override;
  int LoadServices() override;
  int LoadProductFamily() override;
  int LoadProductCateg() override;
  int LoadTechDocument() override;
  ReleaseShape GetReleaseShape() override;
  short GetClass() override { return m_nClass; }
  short GetSubstReferenceId() override { return m_nIdRefSubst; }
  int SetBehavs() override;
  long GetMainFamilyBehavior(short& id, CString& name, CString& label) override;
  void Enable(int on) override;
  // Only the top bit decides: 0x80000000 gives 1 and 0x7FFFFFFF gives 0. The lower 31 bits can
  // carry other flags without changing the answer.
  int IsEnable() override { return (m_dwEnableFlags & 0x80000000UL) != 0; }
  // Replaces the whole word, top bit included, so SetEnableFlags(1) makes IsEnable return 0. To
  // change one flag, start from GetEnableFlags.
  void SetEnableFlags(unsigned long flags) override { m_dwEnableFlags = flags; }
  unsigned long GetEnableFlags() override { return m_dwEnableFlags; }
  void Init() override;
  // The panel names (front plates, vignettes) of the article. Mode 0 looks
  // up the reference group made of the article alone; any other mode leaves
  // it to the functional group holding the article, once, while the text is
  // empty. A text of "Invalid" gives no names. The array form appends the
  // names (the group's own lookup when the article lies in one) and returns
  // their number.
  short GetPanelNames(CStringArray& names) override;
  CString GetPanelNames(int mode) override;
  virtual int LoadInfoProduit();

  void SetCatalogPage(short page) { m_nCatalogPage = page; }
  void SetHalfModuleNb(short n) { m_nHalfModules = n; }
  // Sets the number returned by GetClass; the text returned by GetClassNameA is a separate member
  // and stays as it was.
  void SetClass(short n) { m_nClass = n; }
  void SetNbPackage(short n) { m_nNbPackage = n; }
  void SetQtyInRef(float q) { m_fQtyInRef = q; }
  void SetSymbol(const CString& multi, const CString& uni);
  int GetMainReferenceIds(CWordArray& ids, int all);

  // Characteristics.
  int SetCharacts(CString list);
  int SetCharacts(const CStringArray& names);
  int AddCaract(const CString& name);
  // The caller supplies the complete description here, whereas the overload above receives only a
  // name and reports a result.
  void AddCaract(const CString& name, const CString& label, const CString& unit, short kind, long type, short shape,
                 const CString& format, const _UValue* value, short order);
  void AddCaract(const _SCaract* caract);

  static int ConstructModels();
  static void DestructModels();
  // Shared by the whole class and not tied to an article. The map stores bare pointers, so
  // emptying it does not delete the models; use DestructModels for that.
  static CMapStringToPtr m_mapStaticModels;

  static int GetUnicReferences(short component, short quantity, CArray<short, short>& parents);
  static short GetUnicReferenceId(const CArray<short, short>& ids, const CArray<short, short>& quantities);
  static short GetUnicReferenceId(const CString& pairs);
  static CExtendedReference* GetUnicReference(const CArray<short, short>& ids, const CArray<short, short>& quantities);
  static CExtendedReference* GetUnicReference(const CString& pairs);

 protected:
  long ConvertToId() override;
  // The arrays hold unsigned 16-bit words while article ids are shorts, so an id of -1 would
  // appear as 65535 until cast back to short.
  int GetComponents(CWordArray& ids, CWordArray& quantities);
  int LookupCharact(const CString& name, _SCaract*& caract);
  short GetCaract(const CString& name, CString& label, CString& unit, short& kind, long& type, short& shape,
                  CString& format, _UValue& value);

 private:
  void StoreCaract(_SCaract* caract);
  void DeleteCaracts();
  void DeleteComponents();
  void CopyOwn(const CExtendedReference& other);
  // T is deduced from the output variable, but the type code is passed separately. Nothing in the
  // signature ties them together, so a call must keep them in step, such as a short with
  // CARACT_SHORT.
  template <class T>
  long ReadSingle(const CString& name, const char* select, long type, short shape, T& out);

  CString m_csLocalRef;
  CString m_csShortLabel;
  // In the numeric fields below, -1 means not set, which keeps 0 available as a real value.
  short m_nUnit = -1;
  short m_nIdCard = -1;
  CString m_csPrice2;
  short m_nIdBehFamPro = -1;
  short m_nIdBehFamAccess = -1;
  short m_nIdBehGrp = -1;
  CString m_csClass;
  short m_nNbPackage = -1;
  // -1.0f is exactly representable, so comparing against it for "not set" is reliable.
  float m_fQtyInRef = -1.0f;
  CString m_csTechDocument;
  short m_nIdSymbol = -1;
  short m_nIdRefSubst = -1;
  short m_nCatalogPage = -1;
  short m_nHalfModules = -1;
  short m_nTermSteps = -1;
  short m_nClass = -1;
  short m_nIdMessage = -1;
  CString m_csInfoProduit;
  CString m_csSymMulti;
  CString m_csSymUni;
  // Not the value GetUnit returns; that is m_nUnit.
  short m_nUnit2 = -1;
  // These three containers hold untyped pointers and do not delete what they point to. Removing an
  // entry without freeing its object leaks it, which is why DeleteCaracts and DeleteComponents
  // exist.
  CMapStringToPtr m_mapCaracts;
  CMapWordToPtr m_mapComponents;
  CPtrArray m_aComponents;
};
