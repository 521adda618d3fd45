#pragma once
// CFunctGrp: a functional group of Kelvane: one main reference, the
// accessories under it (and under each other) and the components of
// composite references, each counted under its parent, all of one
// catalogue (a maker's, or the user catalogue named "User", whose group
// reads Company on the admin connection). The group owns its references
// and its requested behaviours; it is shared through its use count (the
// last downcount deletes it).
//
// Every field is guarded by the group's critical section; message boxes
// are shown without it.
#include "framework/Array.h"
#include "framework/CriticalSection.h"
#include "framework/MapStringToPtr.h"
#include "framework/Position.h"
#include "framework/String.h"
#include "framework/StringArray.h"
#include "framework/WordArray.h"
#include "kelvane/Characteristic.h"
#include "kelvane/Reference.h"
#include "kelvane/ReferenceObject.h"

class CDC;
class CExtendedReference;
class CKelBehav;
class CMacroGrp;
class CFunctGrpPropertySheet;

// What Compare tells of two groups.
enum FunctGrpDiff : int { FG_SAME = -1, FG_OTHER_CATALOGUE = 0, FG_OTHER_COMPOSITION = 3 };

class CFunctGrp : public CReferenceObject {
  DECLARE_DYNAMIC(CFunctGrp)

 public:
  static WORD m_cfPrivateNatif;
  static WORD m_cfPrivateStringKey;

  // Chooses the parent a reference with several parents is removed from:
  // TRUE with `chosen` one of `parents`, FALSE when the user cancelled.
  using ParentChooser = BOOL (*)(CFunctGrp& group, CReference* reference,
                                 const CArray<CReference*, CReference*>& parents, CReference*& chosen);
  static ParentChooser m_static_pfnChooseParent;

  CFunctGrp() : CFunctGrp(nullptr, CString(), CString(), CString()) {}
  CFunctGrp(CSqlUser* connection, CString provider, CString catalogue, CString composition);
  CFunctGrp(CMacroGrp* macro, CSqlUser* connection);
  // A deep copy: the references are new objects.
  explicit CFunctGrp(const CFunctGrp* other);
  // An empty group: nothing is copied.
  CFunctGrp(const CFunctGrp& other);
  // Copies of the other's references are added to this group's own.
  CFunctGrp& operator=(const CFunctGrp& other);
  ~CFunctGrp() override;

  void Clear();

  // Shows the group's property sheet (modeless), or brings it forward.
  void DisplayProperties();
  // The sheet DisplayProperties made (the group owns it), or null.
  CFunctGrpPropertySheet* GetPropertySheet();
  void Empty();
  BOOL IsEmpty();

  // ---- Connection and catalogue identity ----
  CSqlUser* GetConnection();
  BOOL SetConnection(CSqlUser* connection, BOOL ask);
  BOOL SetProviderName(CString provider, BOOL ask);
  BOOL SetCatalogId(short id, BOOL ask);
  BOOL SetCatalogName(CString catalogue, BOOL ask);
  void SetCatalog(CString provider, CString catalogue, CString label, float version, CString paper, long type);
  void SetCatalogLabel(CString label);
  void SetCatalogVersion(float version);
  void SetPaperCatalog(CString paper);
  CString GetProviderName();
  CString GetCatalogName();
  CString GetCatalogLabel();
  CString GetPaperCatalogLabel();
  float GetCatalogVersion();
  long GetCatalogType();
  long GetCatalog(CString& provider, CString& catalogue, CString& label, float& version, CString& paper,
                  long& type);
  short GetCatId();
  short GetCatalogId();
  BOOL IsUserDefined();
  void SetUserDefined(BOOL userDefined);
  BOOL LoadProvider();

  // ---- Occurrences ----
  UINT SetCount(UINT count);
  UINT GetCount();
  UINT IncrementCount();
  UINT DecrementCount();

  // ---- Requested behaviours ----
  int AddRequestedBehav(CKelBehav* behaviour);
  int AddRequestedBehav(CString name, WORD count);
  int RemoveRequestedBehav(CKelBehav* behaviour);
  int RemoveRequestedBehav(CString name, WORD count);
  void RemoveAllRequestedBehavs();
  int GetRequestedBehavCount(CKelBehav* behaviour);
  int GetRequestedBehavCount(CString name);
  int GetRequestedBehavsCount();
  CKelBehav* GetRequestedBehavAt(int index);

  // ---- Fixed answers ----
  int IsBehavsSatisfy(int, int) { return 0; }
  long GetMatchingReferenceId(short& id);
  int InvertStatus() { return 1; }
  int CheckReleaseShape(CExtendedReference*&) { return 1; }
  static int ReleaseShape(short typeBits);

  // ---- Composition ----
  WORD AddReference(CReference*& reference, WORD flags, CReference* parent);
  WORD AddMainReference(CExtendedReference*& main, WORD flags);
  WORD AddMainReference(CReference*& main, WORD flags);
  WORD RemoveReference(CReference* parent, CReference* reference, short count, BOOL whole, BOOL destroy);
  void CheckIfRetrieved(CReference*& reference);
  long GetMatchingRef(CString& key, CReference*& reference);

  int GetRefCount();
  int GetReferenceCount(BOOL active);
  POSITION GetReferenceStartPosition();
  void GetNextReference(POSITION& pos, CString& key, CReference*& reference);
  POSITION GetRefStartPosition(WORD mask);
  void GetNextRef(WORD mask, POSITION& pos, CString& key, CReference*& reference);
  POSITION GetAccessStartPosition();
  void GetNextAccess(POSITION& pos, CString& key, CReference*& reference);
  POSITION GetComponentStartPosition();
  void GetNextComponent(POSITION& pos, CString& key, CReference*& reference);
  POSITION GetAccessStartPosition(CReference* parent);
  void GetNextAccess(CReference* parent, POSITION& pos, CString& key, CReference*& reference);
  BOOL GetMainRef(CString& key, CReference*& reference);
  CReference* GetReference(CString key, CReference* parent);
  CReference* GetRefPtr(CString key, CReference*& reference);
  // The member of that catalogue id, none when absent.
  CReference* GetReferenceById(short id);
  void GetChildReferences(CReference* parent, CArray<CReference*, CReference*>& children);
  BOOL IsAccessEnabled(CReference* parent, CReference* access);
  void IsAccessEnabled(CReference* parent, CArray<CReference*, CReference*>& accesses);
  WORD GetBehavCount(const CString& behaviour);
  WORD GetBehavCount(short behaviourId);
  CExtendedReference* GetEquivalentReference();

  POSITION GetCharactStartPosition();
  void GetNextCharact(POSITION& pos, CString& name, _SCaract*& record);
  void GetNextCharact(POSITION& pos, CString& name, CString& label, CString& unit, short& typeCode, long& type,
                      short& specialType, CString& format, _UValue& value);
  BOOL GetCharact(const CString& name, _SCaract*& record);
  BOOL GetCharact(const CString& name, CString& label, CString& unit, short& typeCode, long& type,
                  short& specialType, CString& format, _UValue& value);

  // ---- Labels, checks, comparison, panels ----
  CString GetLabel();
  CString GetLabelEx();
  static BOOL IsLabelExUserDefined(CString label);
  static void TrimLabel(CString& label);
  long SetLabel(CString label, int goOn, CString* unavailable, CString* refused,
                CArray<CReference*, CReference*>* unavailableParents);
  long SetLabelEx(CString label, int goOn, CString* unavailable, CString* refused,
                  CArray<CReference*, CReference*>* unavailableParents);
  long SetLabel(int extended, CString label, int goOn, CString* unavailable, CString* refused,
                CArray<CReference*, CReference*>* unavailableParents);
  long SetReferences(CString composition, int goOn, CString* unavailable, CString* refused,
                     CArray<CReference*, CReference*>* unavailableParents);
  BOOL AreRulesVerified();
  BOOL Complete();
  BOOL IsComplete();
  BOOL HasCompositionChanged();
  FunctGrpDiff Compare(CFunctGrp* other);
  BOOL operator==(CFunctGrp& other);
  short GetPanelNames(CString& names);
  short GetPanelNames(CStringArray& names);
  BOOL IsPanelIndividuel(CString& names);
  BOOL IsPanelIndividuel(CStringArray& names);

  // ---- Clipboard and dump ----
  void CopyToClipboard(BOOL delayed);
  // The ten lines DumpInDC draws.
  void GetDumpLines(CStringArray& lines);
  void DumpInDC(CDC& dc);

 protected:
  BOOL LoadCatalog();
  long GetCatalogId(CString catalogue, short& id);
  long GetBehavId(CString behaviour, short& id);
  long VerifyReference(CReference* reference, ReferenceType expected);
  long VerifyAccess(CReference* reference) { return VerifyReference(reference, REF_ACCESSORY); }
  BOOL GetRef(short restart, CString& key, CReference*& reference);
  BOOL GetRef(short restart, short classMask, CString& key, CReference*& reference);
  int SetCharacts();
  BOOL GetRefComp(short referenceId, CWordArray& ids, CWordArray& quantities);
  CString GetChildLabel(CReference* parent);

  // Characteristic matching.
  BOOL GetModel(const CString& model, short& id, long& type, short& specialType, CString& table);
  BOOL GetCharactMatchIds(const CString& model, short op, float value, CWordArray& ids);
  static BOOL IsMatchingCharact(short op, float value, long type, short specialType, _UValue& v);
  static float GetUnicValue(long type, _UValue& v);
  BOOL UpdateRefIds(CWordArray& ids);

 public:
  // Candidate ids kept by characteristic matching.
  const CWordArray& GetCandidateIds() { return m_aCandidateIds; }

 private:
  void InitIdentity();
  void CopyFrom(const CFunctGrp& other);
  // Asks string 26251 when the group holds references: FALSE on Cancel;
  // otherwise the references are deleted.
  BOOL DropReferencesFor(BOOL ask);
  POSITION SeekQualifying(WORD mask, POSITION pos);
  POSITION SeekChild(CReference* parent, POSITION pos);
  // The item of a composition placed: its failure code, 0 when placed.
  long PlaceItem(const CString& name, const CString& quantity, CReference* parent, CReference*& placed,
                 CString* unavailable, CString* refused, CArray<CReference*, CReference*>* unavailableParents);
  long ReadComposition(const CString& composition, int goOn, CString* unavailable, CString* refused,
                       CArray<CReference*, CReference*>* unavailableParents);
  BOOL HasIndividualPanels(CReference* main);
  // The panel names of the reference's own group; the number of panels, 0
  // without one.
  short SingleRefPanels(CReference* reference, CString& names);
  // The panels of each reference's own group, joined (stored in each
  // reference when `store`); the number of panels.
  short IndividualPanels(CReference* main, CString& names, BOOL store);
  // The panels of the group of all the references (each member as often
  // as its count when `byCount`); 0 without such a group.
  short GroupPanels(CReference* main, CString& names, BOOL byCount);
  void RemoveSubtree(CReference* reference, BOOL destroy);
  void RegisterFormats();

  CSqlUser* m_pConnection = nullptr;
  CString m_sProviderName;
  short m_nCatalogId = -1;
  CString m_sCatalogName;
  CString m_sCatalogLabel;
  float m_fCatalogVersion = -1.0f;
  CString m_sPaperCatalog;
  long m_lCatalogType = -1;
  UINT m_nCount = 1;
  BOOL m_bUserDefined = FALSE;
  CMapStringToPtr m_mapCaracts;
  CWordArray m_aCandidateIds;
  CArray<CKelBehav*, CKelBehav*> m_aRequestedBehavs;
  CMapStringToPtr m_mapReferences;
  CString m_sComposition;
  CString m_sPanelNames;
  CCriticalSection m_lock;
  CFunctGrpPropertySheet* m_pPropertySheet = nullptr;
  // Closes and deletes the property sheet.
  void DeletePropertySheet();
  // The walk of GetRef: one position per group.
  POSITION m_posRefWalk = nullptr;
};
