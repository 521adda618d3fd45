#pragma once
// CFunctGrp: the functional group, the unit of work between the planner and
// the selection: requested behaviours with counts, one catalogue, the
// characteristic rules, and the references placed into it (one main
// reference, its accessories and components, each with a count), with the
// rule engine of its behaviour family (CMounting).
//
// A reference's role is its status word: 0x01 main, 0x02 accessory, 0x04
// component, 0x08 initial, 0x10 selected, 0x20 unselected. Walks take the
// references whose status lies within a mask (every bit of the status in
// the mask): 17 main, 20 components, 22 accessories and components, 50
// accessories, 52 components, 53 main and components (selected or not).
#include "framework/Array.h"
#include "framework/MapStringToPtr.h"
#include "framework/Object.h"
#include "framework/Position.h"
#include "framework/PtrArray.h"
#include "framework/String.h"
#include "framework/StringArray.h"
#include "framework/WordArray.h"
#include "select/BehaviourRule.h"
#include "select/Caract.h"
#include "select/DbAccess.h"

#include <vector>

class CReference;
class CExtendedReference;

// The first difference Compare finds.
enum FunctGrpDiff : int { DIFF_NONE = -1, DIFF_CATALOG = 0, DIFF_BEHFAM = 1, DIFF_MAINREF = 2, DIFF_COMPOSITION = 3 };

// Status masks of the reference walks.
enum : WORD {
  MASK_MAIN = 17,
  MASK_COMPONENTS = 20,
  MASK_ACCESS_ITER = 22,
  MASK_ACCESSORIES = 50,
  MASK_ALL_COMPONENTS = 52,
  MASK_MAIN_COMPONENTS = 53,
};

// Flags of AddReference.
enum : WORD {
  ADDREF_CHECK_RETRIEVED = 0x01,
  ADDREF_CONFIRM_MAIN = 0x02,
  ADDREF_UPDATE_ACCESS = 0x04,
  ADDREF_LOAD = 0x08,
};

// One item of a composition text ("R1:1(A1:2,A2:1(B1:1))"): its name, its
// count and the index of its parent item (-1 for none).
struct SCompositionItem {
  CString csName;
  WORD wCount = 0;
  int nParent = -1;
};

class CFunctGrp : public CObject {
  DECLARE_DYNAMIC(CFunctGrp)

 public:
  CFunctGrp();
  CFunctGrp(const CString& provider, const CString& catalogue, const CString& behaviours, const CString& references,
            BOOL enableRuleUpdates, short familyId);
  // catalogueAndReference: "catalogue:reference"; a bare reference name (or
  // one written with a leading colon) binds the default catalogue.
  CFunctGrp(const CString& provider, const CString& catalogueAndReference, const CString& behaviours,
            BOOL enableRuleUpdates, short familyId);
  CFunctGrp(short catalogueId, const CString& catalogueName, const CString& label, float version, long type,
            const CString& paperCatalogue);
  // Default construction followed by operator=.
  CFunctGrp(const CFunctGrp& other);
  CFunctGrp& operator=(const CFunctGrp& source);
  ~CFunctGrp() override;

  void Serialize(CArchive&) override {}

  // ------------------------------------------------------------ catalogue
  BOOL OpenDefaultCatalog();
  BOOL OpenCatalog(const CString& name);
  BOOL SetCatalog(short id);
  void SetCatalog(const CString& provider, const CString& name, const CString& label, float version,
                  const CString& paper, long type);
  int GetCatalog(CString& provider, CString& name, CString& label, float& version, CString& paper, long& type) const;
  short GetCatalog() const { return m_nCatId; }
  short GetCatId() const { return m_nCatId; }
  int LoadProvider();
  CString GetProviderName() const { return m_csProviderName; }
  CString GetCatalogName() const { return m_csCatName; }
  CString GetCatalogLabel() const { return m_csCatLabel; }

  // ------------------------------------------------------------ behaviours
  // Rebuilds the behaviour list from "main:n,name:count,...": name and
  // count pairs; the main behaviour is always requested once, and a pair
  // whose count is 0 requests nothing.
  void SetBehaviors(const CString& behaviours);
  void SetMainBehav(const CString& name, DWORD count);
  int AddSecondaryBehav(const CString& name, DWORD count);
  int GetBehavCount(const CString& name, WORD& requested, WORD& selected) const;
  // Walks the group's active behaviour entries; next 0 starts again.
  int GetBehav(BOOL next, CString& name, CString& label, WORD& selected);
  CPtrArray& GetBehaviorStruct() { return m_aBehavs; }
  void GetBehaviorFamilyIds(CString& ids) const { ids = m_csBehFamIds; }
  short SetBehavFamilyId(short id);
  short GetBehFamId() const { return m_nBehFamId; }

  // ------------------------------------------------------------ use count
  int SetCount(UINT n);
  UINT GetCount() const { return m_nCount; }
  UINT IncrementCount() { return ++m_nCount; }
  UINT DecrementCount() { return --m_nCount; }

  // ---------------------------------------------------------------- labels
  CString GetLabel();
  CString GetLabel2();

  // ------------------------------------------------------ compare, clear
  BOOL HasCompositionChanged();
  FunctGrpDiff Compare(CFunctGrp* other);
  void Clear();
  void Initialize();
  void AddCaract(const CString& name) { m_aCaractNames.Add(name); }
  const CString& GetCompositionSnapshot() const { return m_csComposition; }

  // Reads a composition text; items in text order.
  static void ReadComposition(const CString& text, CArray<SCompositionItem, const SCompositionItem&>& items);

  // ------------------------------------------------------------ accessors
  short GetMainReferenceId() const { return m_nMainRefId; }
  int GetRefCount() const { return static_cast<int>(m_mapRefs.GetCount()); }
  BOOL IsUserDefined() const { return m_bUserDefined; }
  void SetUserDefined(BOOL on) { m_bUserDefined = on; }
  BOOL IsUpdateMountingEnabled() const { return m_bEnableUpdateMounting; }
  void EnableUpdateMounting(BOOL on) { m_bEnableUpdateMounting = on; }
  CString GetUserProvider() const { return m_csUserProvider; }
  void SetUserProvider(const CString& provider) { m_csUserProvider = provider; }
  CWordArray* GetAccessIds() { return m_pAccessIds; }
  CMounting* GetMounting() { return m_pMounting; }
  BOOL IsFictitious() const { return m_bFictitious; }
  BOOL GetAvecSymbole() const { return m_bAvecSymbole; }
  void SetAvecSymbole(BOOL on) { m_bAvecSymbole = on; }
  BOOL GetAvecVignette() const { return m_bAvecVignette; }
  void SetAvecVignette(BOOL on) { m_bAvecVignette = on; }
  BOOL GetSansVignetteAccessoire() const { return m_bSansVignetteAccessoire; }
  void SetSansVignetteAccessoire(BOOL on) { m_bSansVignetteAccessoire = on; }
  BOOL GetFromMervlo() const { return m_bFromMervlo; }
  void SetFromMervlo(BOOL on) { m_bFromMervlo = on; }
  BOOL GetSansJDB() const { return m_bSansJDB; }
  void SetSansJDB(BOOL on) { m_bSansJDB = on; }
  void SetInitMountingThread(HANDLE thread) { m_hInitMountingThread = thread; }
  void FFLock() {}
  void FFUnlock() {}

  // ------------------------------------------------- characteristic rules
  void AddCharactRule(const CString& name, short op, float value);
  void AddCharactRule(const CString& name, short op, const CString& text);
  void RemoveAllCharactRules();
  CPtrArray& GetCharactRules() { return m_aCharactRules; }

  // -------------------------------------------------------------- matching
  // 0 references satisfy everything; 1 no reference satisfies every
  // characteristic rule; 2 no behaviour family holds every requested
  // behaviour; 20 database error.
  short Filter();
  // MATCH_ONE or MATCH_MANY with the (first) matching reference added as
  // main reference; MATCH_NONE (name untouched when the filter failed,
  // emptied when nothing matched) or MATCH_ERROR (a database error; name
  // emptied) with ref null.
  long GetMatchingRef(CString& name, CReference*& ref, CString* ids = nullptr);
  long GetMatchingRef(CString& name, CExtendedReference*& ref, CString* ids = nullptr);
  long GetMatchingRefEx(CWordArray* ids);

  // ----------------------------------------------------------- rule engine
  // Without a rule engine (between Clear and Initialize) the group answers
  // complete, its checks grey nothing and it adds nothing.
  short CheckRules(short accessoryId, CWordArray& grey, CWordArray& mandatory);
  void SetCheckAccessPtr(CWordArray* ids);
  void ResetCheckAccessPtr();
  void InitMounting(short referenceId);
  void InitMounting(short referenceId, short familyId);
  void InitMounting();
  int AddBehavRule(short type, WORD quantity, short b1, short b2, short b3, short b4, short b5);
  int AddBehavRule(short type, WORD quantity, const CString& name1, const CString& name2 = CString(),
                   const CString& name3 = CString(), const CString& name4 = CString(),
                   const CString& name5 = CString());
  void RemoveBehavRuleAt(int index);
  BOOL IsComplete();
  BOOL CheckIfComplete();
  void Complete();

  // --------------------------------------------- checked additions
  BOOL SetMainRef(CString& name);
  BOOL AddAccessRef(CString& name, WORD count);
  void AddAccessoireObligatoire(CReference* product);

  // ------------------------------------------------------------ composition
  WORD AddReference(CReference*& ref, WORD flags, CReference* parent);
  WORD AddMainReference(CReference*& ref, WORD flags, BOOL confirmSilently);
  int CheckIfRetrieved(CReference*& ref);
  BOOL CheckReleaseShape(CReference*& ref);
  static short ReleaseShape(short bits);
  void SetReferences(const CString& composition);
  WORD RemoveReference(CReference* ref, short count, BOOL updateBehaviours, BOOL purge);
  short RemoveRef(const CString& name, CReference*& ref);
  BOOL DeleteRef(const CString& name);
  void RemoveAll();
  void Empty();

  POSITION GetRefStartPosition(WORD mask);
  void GetNextRef(WORD mask, POSITION& pos, CString& name, CReference*& ref);
  POSITION GetAccessStartPosition() { return GetRefStartPosition(MASK_ACCESS_ITER); }
  void GetNextAccess(POSITION& pos, CString& name, CReference*& ref) { GetNextRef(MASK_ACCESS_ITER, pos, name, ref); }
  POSITION GetComponentStartPosition() { return GetRefStartPosition(MASK_COMPONENTS); }
  void GetNextComponent(POSITION& pos, CString& name, CReference*& ref) { GetNextRef(MASK_COMPONENTS, pos, name, ref); }
  POSITION GetAccessStartPosition(CReference* parent);
  void GetNextAccess(CReference* parent, POSITION& pos, CString& name, CReference*& ref);
  BOOL GetMainRef(CString& name, CReference*& ref);
  // Walks every reference of this group; next 0 starts again.
  BOOL GetRef(BOOL next, CString& name, CReference*& ref);
  BOOL GetRef(BOOL next, short classMask, CString& name, CReference*& ref);
  CReference* GetRefPtr(const CString& name, CReference*& ref);
  CReference* GetReference(CString name, CReference* parent);
  int GetReferenceCount(BOOL selected);
  BOOL GetCompound(const CString& name, CStringArray& names);
  CExtendedReference* GetEquivalentReference();
  BOOL InvertStatus();

  // ------------------------------------------------------ characteristics
  POSITION GetCharactStartPosition();
  void GetNextCharact(POSITION& pos, CString& name, _SCaract*& caract);
  void GetNextCharact(POSITION& pos, CString& name, CString& label, CString& unit, short& kind, long& valueType,
                      short& valueShape, CString& format, _UValue& value);
  BOOL GetCharact(const CString& name, _SCaract*& caract);
  BOOL GetCharact(const CString& name, CString& label, CString& unit, short& kind, long& valueType,
                  short& valueShape, CString& format, _UValue& value);

  // ------------------------------------------------------------ panels
  short GetPanelNames(CString& names);
  short GetPanelNames(CStringArray& names);
  BOOL IsPanelIndividuel(CString& names);
  BOOL IsPanelIndividuel(CStringArray& names);

  // ------------------------------------------------------------ properties
  // Shows the group's property sheet modeless: made on first use and kept,
  // its window brought to the front when it is open. The sheet is window
  // code: this is defined beside it (FunctGrpPropertySheet.cpp).
  void DisplayProperties();

 protected:
  void Construct(const CString& provider, const CString& catalogue, const CString& behaviours,
                 const CString& references, BOOL enableRuleUpdates, short familyId);
  int LoadCatalog();
  CString GetChildLabel(CReference* parent, int depth = 0);
  void GetChildReferences(CReference* parent, CArray<CReference*, CReference*>& out);
  int SetCharacts();
  short GetBehavId(const CString& name);
  long GetBehavId(const CString& name, short& id);
  BOOL IsBehavsSatisfy(BOOL warn, BOOL ask, BOOL stop);
  short VerifyProdRef(CString& name, short& id, short& family, BOOL takeSubstitute, BOOL keepMissing);
  short VerifyAccessRef(CString& name, short& id, BOOL takeSubstitute, BOOL keepMissing);
  BOOL IsAccessInFam(short referenceId) const;
  // A withdrawn reference: the warning, then its substitute when there is
  // one and it is taken (13, name, id and family become the substitute's);
  // 14 no substitute, 0 the substitute refused, 20 a database error.
  short TakeSubstitute(CString& name, short& id, short& family, BOOL takeSubstitute);
  void UpdateBehaviors(short referenceId, WORD count, BOOL add, BOOL active);
  void UpdateBehaviors(const CString& referenceName, WORD count, BOOL add, BOOL active);
  void UpdateAccess();

 private:
  struct NamedRef {
    CString name;
    CReference* ref;
  };
  // Fresh accessory ids and a fresh rule engine checking against them.
  void CreateRuleEngine();
  void DeleteBehavs();
  void DeleteReferences();
  // The references within the mask (null entries skipped), in map order.
  std::vector<NamedRef> RefsWithin(WORD mask) const;
  CReference* Held(const CString& name) const;
  // Whether ref is the one the group holds under its name: an addition that
  // answers without 0x01 may have kept it out (a failed check of the new
  // main reference), and then the caller still owns it.
  bool Holds(const CReference* ref) const;
  void PutRef(const CString& name, CReference* ref);
  void PurgeNullEntries();
  // The first entry from pos on that accept takes; null when none.
  template <class Accept>
  POSITION Seek(POSITION pos, Accept accept) const;
  CReference* NewReference(const CString& name, WORD count);
  short PanelNames(CString& names, bool store, BOOL& individual);
  BOOL ReloadAccessIds(short familyId);
  void UpdateReferenceCounts(CReference* ref, WORD count, BOOL add);
  void CountBehaviours(const CStringArray& names, WORD count, BOOL add, BOOL active);

  CString m_csProviderName;
  CString m_csUserProvider;
  short m_nCatId = -1;
  CString m_csCatName;
  CString m_csCatLabel;
  float m_fCatVersion = -1.0f;
  CString m_csPaperCat;
  long m_lCatType = -1;
  UINT m_nCount = 1;
  BOOL m_bUserDefined = FALSE;
  BOOL m_bEnableUpdateMounting = FALSE;
  short m_nMainRefId = -1;
  short m_nBehFamId = -1;
  CString m_csBehFamIds;
  CMapStringToPtr m_mapCaracts;  // name -> _SCaract* of the references, not owned
  CPtrArray m_aBehavs;           // SGroupBehav*, owned
  CPtrArray m_aCharactRules;     // SCharactRule*, owned
  CWordArray* m_pAccessIds = nullptr;
  CMounting* m_pMounting = nullptr;
  CStringArray m_aCaractNames;
  CMapStringToPtr m_mapRefs;  // name -> CReference*, owned
  CString m_csComposition;
  CObject* m_pPropertySheet = nullptr;
  BOOL m_bFictitious = FALSE;
  BOOL m_bAvecSymbole = FALSE;
  BOOL m_bAvecVignette = FALSE;
  BOOL m_bSansVignetteAccessoire = FALSE;
  BOOL m_bFromMervlo = FALSE;
  BOOL m_bSansJDB = FALSE;
  HANDLE m_hInitMountingThread = nullptr;
  // The group's own walks of GetBehav and GetRef: how many entries were given.
  INT_PTR m_nBehavCursor = 0;
  INT_PTR m_nRefCursor = 0;
};
