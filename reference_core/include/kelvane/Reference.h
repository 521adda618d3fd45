#pragma once
// CReference: the base of every article of the library: the manufacturer's
// (CExtendedReference) and the user's (CSimpleReference). It holds the
// article's identity, the parts that derived classes load on first use
// (each marked by a bit of the loaded-parts word), its counts under its
// parents, its behaviours with their terminals, its role in a functional
// group and its enable flags. Its many virtual operations are empty
// defaults; the derived classes give them meaning.
//
// Every field is guarded by the object's critical section. Loaders are
// never called with it held: an accessor tests the part's bit under the
// lock, and releases it around the loader.
#include "framework/Array.h"
#include "framework/CriticalSection.h"
#include "framework/DWordArray.h"
#include "framework/Map.h"
#include "framework/MapStringToPtr.h"
#include "framework/Object.h"
#include "framework/Position.h"
#include "framework/SingleLock.h"
#include "framework/String.h"
#include "framework/StringArray.h"
#include "framework/WordArray.h"
#include "win32/WinTypes.h"

class CSqlUser;
class CFunctGrp;
class CReferencePropertySheet;
class CFamilyBehav;
class CBehavRule;
class CDC;
class CRect;
struct _SCaract;
union _UValue;

enum ReferenceType : int {
  REF_UNDEFINED = -1,
  REF_PRODUCT = 0,
  REF_ACCESSORY = 1,
  REF_SYSTEM_MODULE = 2,
  REF_MACRO = 3,
  REF_USER = 4,
};
enum ReferenceState : int { STATE_UNDEFINED = -1, STATE_0 = 0, STATE_1 = 1, STATE_2 = 2 };
enum ReleaseShape : int { RELEASE_UNDEFINED = -1, RELEASE_0 = 0, RELEASE_1 = 1, RELEASE_2 = 2 };
enum ServiceType : int {
  SERV_PLANNING_TIME = 0,
  SERV_MOUNTING_TIME = 1,
  SERV_WIRING_TIME = 2,
  SERV_INSTALLATION_COST = 3,
  SERV_MOUNTING_COST = 4,
  SERV_WIRING_COST = 5,
};

// Bits of the loaded-parts word.
enum : WORD {
  LOADED_REF = 0x1,
  LOADED_PROVIDER = 0x2,
  LOADED_SERVICES = 0x4,
  LOADED_SYMBOLS = 0x8,
  LOADED_BEHAVS = 0x10,
  LOADED_CHARACTS = 0x20,
  LOADED_PRODUCT_FAMILY = 0x40,
  LOADED_TECHDOC = 0x80,
  LOADED_COMPONENTS = 0x100,
  LOADED_RULES = 0x200,
  LOADED_ACCESS_IDS = 0x400,
  LOADED_FAMILY_BEHAVS = 0x800,
  LOADED_ALL = 0x8000,
};

// Role of a reference in a functional group.
enum : WORD {
  STATUS_MAIN = 0x1,
  STATUS_ACCESSORY = 0x2,
  STATUS_COMPONENT = 0x4,
  STATUS_UNDETERMINED = 0x8,
  STATUS_ACTIVE = 0x10,
  STATUS_INACTIVE = 0x20,
};

// Enable flags.
enum : DWORD { ENABLE_ENABLED = 0x80000000UL, ENABLE_MANDATORY = 0x40000000UL };

// One behaviour of a reference; one terminal text per occurrence.
struct SBehTerm {
  short nIdBehav = -1;
  CString sName;
  CString sLabel;
  CStringArray aTerminals;
};

class CReference : public CObject {
  DECLARE_DYNAMIC(CReference)

 public:
  static WORD m_cfPrivateNatif;
  static WORD m_cfPrivateKey;
  static WORD m_cfPrivateStringKey;

  CReference() : CReference(nullptr, static_cast<short>(-1)) {}
  CReference(CSqlUser* connection, short id);
  CReference(CSqlUser* connection, CString providerName, CString catalogueName, CString name);
  // Yields a reference as constructed without connection and with id -1:
  // copying is done with assignment. Explicit, so that no container or
  // by-value call copies a reference into an empty one unnoticed.
  explicit CReference(const CReference& other);
  CReference& operator=(const CReference& other);
  ~CReference() override;

  void Serialize(CArchive& ar) override;

  // ---- Virtual operations, in the order of their slots ----
  virtual CString GetLocalReference() { return CString(); }
  virtual CString GetShortLabel() { return CString(); }
  virtual short GetUnit() { return -1; }
  virtual CString GetPrice2() { return CString(); }
  virtual ReferenceType GetType();
  virtual short GetProductBehavFamilyId() { return -1; }
  virtual BOOL HasAccess() { return FALSE; }
  virtual BOOL GetAccessIds(CWordArray&) { return FALSE; }
  virtual BOOL GetAccessIds(CWordArray*) { return FALSE; }
  virtual BOOL GetAccesses(CArray<CReference*, CReference*>&) { return FALSE; }
  virtual BOOL IsAccess(CReference*) { return FALSE; }
  virtual void GetCatalogPage(short& page) { page = -1; }
  virtual short GetCatalogPage() { return -1; }
  virtual void GetHalfModuleNb(short& count) { count = -1; }
  virtual short GetHalfModuleNb() { return -1; }
  virtual void GetTermStepNb(short& count) { count = -1; }
  virtual short GetTermStepNb() { return -1; }
  virtual CString GetClassName() { return CString(); }
  virtual void GetSymbol(CString&, CString&) {}
  virtual short GetSymbolId() { return -1; }
  virtual CString GetTechnicalDocumentFileName() { return CString(); }
  virtual CString GetTechnicalDocumentFilePath() { return CString(); }
  virtual int GetTerminalCount(const CString&) { return -1; }
  virtual CString GetTerminalAt(int, const CString&) { return CString(); }
  virtual int GetFamilyBehaviorsCount() { return -1; }
  virtual CFamilyBehav* GetFamilyBehaviorsAt(int) { return nullptr; }
  virtual BOOL GetCharact(const CString&, CString&, CString&, short&, long&, short&, CString&, _UValue&) {
    return FALSE;
  }
  virtual long GetShortCharact(const CString&, short&) { return kNoCharact; }
  virtual short GetShortCharact(const CString&) { return -1; }
  virtual long GetIntCharact(const CString&, int&) { return kNoCharact; }
  virtual int GetIntCharact(const CString&) { return -1; }
  virtual long GetFloatCharact(const CString&, float&) { return kNoCharact; }
  virtual float GetFloatCharact(const CString&) { return -1.0f; }
  virtual long GetDoubleCharact(const CString&, double&) { return kNoCharact; }
  virtual double GetDoubleCharact(const CString&) { return -1.0; }
  virtual long GetStringCharact(const CString&, CString&) { return kNoCharact; }
  virtual CString GetStringCharact(const CString&) { return CString(); }
  virtual long GetPlageShortCharact(const CString&, short&, short&) { return kNoCharact; }
  virtual long GetLstShortCharact(const CString&, CArray<short, short>&) { return kNoCharact; }
  virtual long GetLstShortCharact(const CString&, CString&) { return kNoCharact; }
  virtual POSITION GetCaractStartPosition() { return nullptr; }
  virtual void GetNextCaract(POSITION&, CString&, _SCaract*&) {}
  virtual void GetNextCaract(POSITION&, CString&, CString&, CString&, short&, long&, short&, CString&, _UValue&) {}
  virtual POSITION GetComponentStartPosition() { return nullptr; }
  virtual void GetNextComponent(POSITION&, int&, CReference*&) {}
  virtual int GetComponentCount() { return -1; }
  virtual CReference* GetComponentAt(int) { return nullptr; }
  virtual BOOL BuildComponents() { return FALSE; }
  // Loads the article's row.
  virtual BOOL Get() { return FALSE; }
  virtual BOOL Exist() { return FALSE; }
  virtual BOOL Load() { return FALSE; }
  virtual BOOL LoadProvider() { return FALSE; }
  virtual BOOL LoadSymbols() { return FALSE; }
  virtual BOOL LoadServices() { return FALSE; }
  virtual BOOL LoadProductFamily() { return FALSE; }
  virtual BOOL LoadTechDocument() { return FALSE; }
  virtual BOOL LoadRules() { return FALSE; }
  virtual BOOL LoadAccessIds() { return FALSE; }
  virtual BOOL LoadFamilyBehaviors() { return FALSE; }
  virtual ReleaseShape GetReleaseShape() { return RELEASE_UNDEFINED; }
  virtual short GetClass() { return -1; }
  virtual short GetSubstReferenceId() { return -1; }
  // Loads the behaviours.
  virtual BOOL SetBehavs() { return FALSE; }
  virtual void IsAccessEnabled(CArray<CReference*, CReference*>&) {}
  virtual BOOL IsAccessEnabled(CReference*) { return TRUE; }
  virtual BOOL IsAccessMandatory(CReference*) { return FALSE; }
  virtual BOOL AreRulesVerified() { return TRUE; }
  virtual DWORD AddBehavRule(CBehavRule*) { return 0; }
  virtual void RemoveRule(DWORD) {}
  virtual BOOL Complete() { return FALSE; }
  virtual void Enable(BOOL) {}
  virtual BOOL IsEnable() { return FALSE; }
  virtual void Mandatory(BOOL) {}
  virtual BOOL IsMandatory() { return FALSE; }
  virtual void SetEnableFlags(DWORD) {}
  virtual DWORD GetEnableFlags() { return 0; }
  virtual short GetPanelNames(CStringArray&, int) { return -1; }
  virtual CString GetPanelNames(int) { return CString(); }
  virtual void Init();
  virtual WORD GetNatifClipFormat() { return m_cfPrivateNatif; }

 protected:
  virtual long ConvertToId() { return 0; }

 public:
  // Shows the reference's property sheet (modeless), or brings it forward.
  virtual void DisplayProperties();
  virtual void DisplayImage(CDC&, int, int, WORD, CRect&, BOOL) {}
  virtual void DisplayImage() {}
  virtual void GetImageRect(CRect&) {}
  virtual void GetPictureRect(CRect&) {}
  virtual void DisplayPicture(CDC&, int, int, WORD, CRect&, BOOL, float, BOOL) {}
  virtual void GetDrawingRect(CRect&) {}
  virtual void DisplayDrawing(CDC&, int, int, WORD, CRect&, BOOL, float) {}

  // ---- Plain accessors (each under the lock) ----
  CSqlUser* GetConnection();
  void SetConnection(CSqlUser* connection);
  short GetRefId();
  void GetRefId(short& id);
  void SetId(short id);
  CString GetName();
  void GetName(CString& name);
  void SetName(const CString& name);
  CString GetLabel();
  void GetLabel(CString& label);
  void SetLabel(const CString& label);
  long GetEAN();
  void SetEAN(long ean);
  long GetEANBase();
  void SetEANBase(long eanBase);
  void GetEanRef(long& eanBase, long& ean);
  CString GetStringEAN();
  CString GetStringEANBase();
  CString GetImageFileName();
  void SetImageFileName(const CString& name);
  short GetProvider();
  void GetProvider(short& id);
  void SetProvider(short id);
  CString GetCatalogName();
  short GetServiceId();
  void GetServiceId(short& id);
  void SetService(short id);
  short GetProductFamily();
  void GetProductFamily(short& id);
  void SetProductFamily(short id);
  CString GetPrice();
  WORD GetStatus();
  void SetStatus(WORD status);
  void SetPanelNames(const CString& names);
  CFunctGrp* GetContainerFunctGrp();
  void SetContainerFunctGrp(CFunctGrp* group);
  BOOL IsProduct();
  void SetCatalogPage(short) {}
  void SetHalfModuleNb(short) {}
  long GetTypeBits();
  void SetTypeBits(long bits);
  WORD GetLoadedParts();

  // ---- Accessors that load their part first ----
  CString GetProviderName();
  CString GetCatalogLabel();
  CString GetPaperCatalogLabel();
  void GetCatalogInformation(CString& provider, CString& catalogue, CString& catalogueLabel, float& version,
                             CString& paperCatalogue);
  void SetCatalogInformation(const CString& provider, const CString& catalogue, const CString& catalogueLabel,
                             float version, const CString& paperCatalogue);
  CString GetServiceName();
  CString GetServiceLabel();
  CString GetService(ServiceType type);
  CString GetProductFamilyName();
  CString GetProductFamilyLabel();

  // ---- Identity ----
  // "provider/catalogue/name", empty when one of them is unknown.
  CString GetKey();
  BOOL operator==(CReference& other);
  ReferenceState GetState();

  // ---- Parents and counts (parent id -1: no parent) ----
  int GetParentCount();
  POSITION GetParentStartPosition();
  void GetNextParent(POSITION& pos, short& parentId, WORD& count);
  void GetNextParent(POSITION& pos, CReference*& parent, WORD& count);
  WORD GetCount(CReference* parent);
  CString GetStringCount(CReference* parent);
  void SetCount(short parentId, WORD count);
  void SetCount(CReference* parent, WORD count);
  WORD IncrementReference(CReference* parent, WORD count);
  WORD DecrementReference(CReference* parent, WORD count);
  BOOL RemoveReference(CReference* parent);
  BOOL ReplaceParent(short oldId, short newId);
  BOOL ReplaceParent(CReference* oldParent, CReference* newParent);
  BOOL IsChildOf(CReference* parent);

  // ---- Behaviours ----
  POSITION GetBehavStartPosition(BOOL byName);
  void GetNextBehav(POSITION& pos, CString& name, CString& label, WORD& count);
  void GetNextBehav(POSITION& pos, CString& name, SBehTerm*& record);
  void GetNextBehav(POSITION& pos, short& id, SBehTerm*& record);
  BOOL GetTerminal(BOOL next, const CString& behaviour, CString& terminal);
  BOOL IsBehavPresent(const CString& behaviour);
  int GetBehavCount(const CString& behaviour);
  int GetBehavCount(short id);
  SBehTerm* AddBehav(short id, CString name, CString label, CString terminal);

  // ---- Displayed properties ----
  // The keywords shown, by display position; an empty entry is a keyword
  // not shown. Read from the user's registry by the first GetString and
  // again after it was emptied (the "Format" page's Apply).
  static CStringArray static_saPropertiesFormat;
  // The values of the user's keyword list: names and (shown << 16) |
  // position. FALSE when the key cannot be opened or read.
  static BOOL ReadPropertiesFormat(CStringArray& names, CDWordArray& data);
  // One tab-separated line of the shown keywords' values ("Invalid!" for
  // one the reference cannot give).
  CString GetString();
  void GetString(CString& line);

  // The sheet DisplayProperties made (the reference owns it), or null.
  CReferencePropertySheet* GetPropertySheet();

  // ---- Clipboard ----
  // Delayed: promises of the key formats, the native format and CF_TEXT,
  // rendered from a copy of the record made now; otherwise the record at
  // once under the native format. Framework exceptions pass to the caller.
  void CopyToClipboard(BOOL delayed);

  // The result of the typed characteristic getters that find no value.
  static constexpr long kNoCharact = static_cast<long>(static_cast<int>(0x8000FFFF));

 protected:
  // Registers the three formats of the base when not yet registered.
  static void RegisterFormats();
  // The defaults of a new reference (under the lock).
  void InitFields();
  void DeleteBehavs();
  // Closes and deletes the property sheet.
  void DeletePropertySheet();
  // True when the part's bit is set (under the lock).
  bool IsLoaded(WORD part);
  void MarkLoaded(WORD part);
  void ClearLoaded(WORD part);
  // Runs the loader when the part's bit is clear; the lock is not held.
  template <class Loader>
  BOOL EnsureLoaded(WORD part, Loader loader) {
    if (IsLoaded(part)) return TRUE;
    return loader();
  }
  // The enable operations that both derived classes share.
  void SetEnableBit(DWORD bit, BOOL on);
  BOOL HasEnableBit(DWORD bit) { return (ReadField(m_dwEnableFlags) & bit) != 0; }
  BOOL EnsureBehavs() { return EnsureLoaded(LOADED_BEHAVS, [this] { return SetBehavs(); }); }
  // One field read or written under the lock.
  template <class T>
  T ReadField(const T& field) {
    CSingleLock lock(&m_lock, TRUE);
    return field;
  }
  template <class T, class V>
  void WriteField(T& field, const V& value) {
    CSingleLock lock(&m_lock, TRUE);
    field = value;
  }
  // The field after its part was loaded (the loader runs unlocked).
  CString LoadedText(WORD part, BOOL (CReference::*loader)(), const CString& field);
  // The key word of the numeric key format: 0 for a plain reference.
  DWORD NumericKey();

  CSqlUser* m_pConnection;
  short m_nId;
  long m_lTypeBits;
  CString m_sName;
  CString m_sLabel;
  long m_lEanBase;
  long m_lEan;
  CString m_sImageFileName;
  short m_nProviderId;
  CString m_sProviderName;
  CString m_sCatalogName;
  CString m_sCatalogLabel;
  float m_fCatalogVersion;
  CString m_sPaperCatalog;
  short m_nProductFamilyId;
  CString m_sProductFamilyName;
  CString m_sProductFamilyLabel;
  CString m_sPrice;
  WORD m_wStatus;
  DWORD m_dwEnableFlags;
  CMap<short, short, WORD, WORD> m_mapParents;
  CMapStringToPtr m_mapBehavsByName;
  CMap<short, short, SBehTerm*, SBehTerm*> m_mapBehavsById;
  WORD m_wLoaded;
  short m_nServiceId;
  CString m_sServiceName;
  CString m_sServiceLabel;
  CString m_aServices[6];
  CString m_sPanelNames;
  CCriticalSection m_lock;
  CFunctGrp* m_pContainerGroup;
  CReferencePropertySheet* m_pPropertySheet;

  friend class CReferenceOleDataSource;
};
