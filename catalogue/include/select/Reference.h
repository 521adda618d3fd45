/*
 * Holds one article's identity, catalogue, family and service data together with its place in a
 * functional group: status word, count, parent id and container group. Derived classes supply
 * database access by overriding the virtual loaders and look-ups, while the non-virtual accessors
 * work on the fields kept here. Inline getters such as GetName or GetPrice return the field as it
 * stands and trigger no load, so the part that fills it must have been read before. The inline
 * setters leave the loaded-parts word alone, so a value set by hand does not mark its part as
 * read.
 */
#pragma once
// CReference: the base of every catalogue article. Most parts of an article
// are read on first use: each part has a bit in the loaded-parts word and a
// part event; a getter calls the part's loader (virtual) when the
// bit is clear. The base class's virtual operations are empty defaults.
#include "framework/Array.h"
#include "framework/MapStringToPtr.h"
#include "framework/Object.h"
#include "framework/Position.h"
#include "framework/String.h"
#include "framework/StringArray.h"
#include "framework/WordArray.h"
#include "select/Caract.h"
#include "sqelta/SqlUser.h"

class CFunctGrp;

enum ReferenceType : int { REF_UNDEFINED = -1, REF_PRODUCT = 0, REF_ACCESSORY = 1, REF_SYSTEM = 2, REF_MACRO = 3,
                           REF_USER = 4 };
// The fixed int underlying type lets a variable hold values other than the single enumerator, so a
// switch or comparison must allow for values that have no name here.
enum ReferenceState : int { STATE_UNDEFINED = -1 };
// CFunctGrp has a static method of the same name, which hides this enum inside that class; there
// the type must be written "enum ReleaseShape".
enum ReleaseShape : int { RELEASE_UNDEFINED = -1 };
enum ServiceType : int { SERV_STUDY = 0, SERV_MOUNTING = 1, SERV_WIRING = 2, SERV_INSTALL = 3,
                         SERV_MOUNTING_COST = 4, SERV_WIRING_COST = 5 };

// Loaded-parts bits.
enum : unsigned short {
  PART_REF = 0x0001,
  PART_PROVIDER = 0x0002,
  PART_SERVICES = 0x0004,
  PART_SYMBOLS = 0x0008,
  PART_BEHAVS = 0x0010,
  PART_CHARACTS = 0x0020,
  PART_FAMILY = 0x0040,
  PART_TECHDOC = 0x0080,
  // Has no counterpart in PartEvent, and neither have PART_INFOPRODUIT and PART_LOAD: these three
  // can only be tested through their bits.
  PART_COMPONENTS = 0x0100,
  // From here bit and event positions differ: this is bit 9 but EV_CATEG is 7, and PART_TECHDOC is
  // bit 7 but EV_TECHDOC is 8. Never compute one from the other by shifting.
  PART_CATEG = 0x0200,
  PART_INFOPRODUIT = 0x0400,
  PART_LOAD = 0x8000,
};

// The part events, in this order.
enum PartEvent : int { EV_REF, EV_PROVIDER, EV_SERVICES, EV_SYMBOLS, EV_BEHAVS, EV_CHARACTS, EV_FAMILY, EV_CATEG,
                       EV_TECHDOC, EV_COUNT };

// One terminal behaviour of an article.
struct SBehTerm {
  // The entry carries id and label but not the behaviour's name, which GetNextBehav returns beside
  // it.
  short nIdBehav = -1;
  CString csLabel;
  short nCount = 1;
  CStringArray aTerminals;
  // The cursor lives in the entry itself, so two callers walking the same behaviour's terminals at
  // once would advance each other.
  int nNextTerminal = 0;  // the walk of GetTerminal over this behaviour
};

class CReference : public CObject {
  DECLARE_DYNAMIC(CReference)

 public:
  // While any of these constructors runs, virtual calls reach the versions of this class, not a
  // derived override. A loader or ConvertToId called at that point returns 0, so loading that
  // depends on a derived class has to start after construction.
  CReference();
  CReference(CSqlUser* connection, short id);
  CReference(short id, unsigned short count, CSqlUser* connection);
  CReference(const CString& provider, const CString& catalog, const CString& name, unsigned short count,
             CSqlUser* connection);
  CReference(short id, CString name, CString label, short type, short unused, short parentId, unsigned short count);
  // Virtual, so deleting through a CReference pointer also runs the derived destructor. CFunctGrp
  // owns its references in a map of untyped pointers and must cast each back to CReference before
  // deleting it.
  ~CReference() override;
  CReference& operator=(const CReference& other);

  virtual CString GetInfoProduit() { return CString(); }
  virtual short GetNbPackage() { return -1; }
  virtual float GetQtyInRef() { return -1.0f; }
  virtual CString GetLocalReference() { return CString(); }
  virtual CString GetShortLabel() { return CString(); }
  virtual short GetUnit() { return -1; }
  virtual CString GetPrice2() { return CString(); }
  virtual ReferenceType GetType();
  virtual short GetProductBehavFamilyId() { return -1; }
  // Overriding only one of two overloads hides the other for calls made through the derived type;
  // override both or add a using declaration. The same holds for the other overloaded virtuals
  // below.
  virtual int GetAccessIds(CWordArray*) { return 0; }
  virtual int GetAccessIds(CWordArray&) { return 0; }
  virtual void GetCatalogPage(short& page) { page = -1; }
  virtual short GetCatalogPage() { return -1; }
  virtual void GetHalfModuleNb(short& n) { n = -1; }
  virtual short GetHalfModuleNb() { return -1; }
  virtual void GetTermStepNb(short& n) { n = -1; }
  virtual short GetTermStepNb() { return -1; }
  virtual CString GetClassNameA() { return CString(); }
  virtual void GetSymbol(CString&, CString&) {}
  virtual short GetSymbolId() { return -1; }
  virtual int GetTerminalCount(const CString&) { return -1; }
  virtual CString GetTerminalAt(int, const CString&) { return CString(); }
  virtual int GetCharact(const CString&, CString&, CString&, short&, long&, short&, CString&, _UValue&) { return 0; }
  // The base version returns 0 without writing the output, as do the other look-ups here with an
  // output argument. Callers should initialise the variable and check the result before using it.
  virtual long GetShortCharact(const CString&, short&) { return 0; }
  virtual short GetShortCharact(const CString&) { return 0; }
  virtual long GetIntCharact(const CString&, int&) { return 0; }
  virtual int GetIntCharact(const CString&) { return 0; }
  virtual long GetFloatCharact(const CString&, float&) { return 0; }
  virtual float GetFloatCharact(const CString&) { return -1.0f; }
  virtual long GetDoubleCharact(const CString&, double&) { return 0; }
  // The default is 0.0, whereas the float form gives -1, so this value alone cannot tell a missing
  // characteristic from a real zero. The two-argument overload has a separate return value for
  // that.
  virtual double GetDoubleCharact(const CString&) { return 0.0; }
  virtual long GetStringCharact(const CString&, CString&) { return 0; }
  virtual CString GetStringCharact(const CString&) { return CString(); }
  virtual long GetLstShortCharact(const CString&, CArray<short, short>&) { return 0; }
  virtual long GetLstShortCharact(const CString&, CString&) { return 0; }
  virtual long GetPlageShortCharact(const CString&, short&, short&) { return 0; }
  // The null start means an empty walk. GetNextCaract in the base neither moves the position nor
  // sets its outputs, so a loop must test the position before the first call.
  virtual POSITION GetCaractStartPosition() { return nullptr; }
  // Hands out a pointer, not a copy. A group's m_mapCaracts keeps such pointers without owning
  // them, so an override must keep the entries alive as long as a group may use them.
  virtual void GetNextCaract(POSITION&, CString&, _SCaract*&) {}
  virtual void GetNextCaract(POSITION&, CString&, CString&, CString&, short&, long&, short&, CString&, _UValue&) {}
  virtual int GetComponentCount() { return -1; }
  virtual CReference* GetComponentAt(int) { return nullptr; }
  virtual POSITION GetComponentStartPosition() { return nullptr; }
  virtual void GetNextComponent(POSITION&, int&, CReference*&) {}
  virtual int BuildComponents() { return 0; }
  virtual int Get() { return 0; }
  virtual int Exist() { return 0; }
  virtual int Load() { return 0; }
  virtual int LoadProvider() { return 0; }
  virtual int LoadSymbols() { return 0; }
  virtual int LoadServices() { return 0; }
  virtual int LoadProductFamily() { return 0; }
  virtual int LoadProductCateg() { return 0; }
  virtual int LoadTechDocument() { return 0; }
  virtual ReleaseShape GetReleaseShape() { return RELEASE_UNDEFINED; }
  virtual short GetClass() { return -1; }
  virtual short GetSubstReferenceId() { return -1; }
  virtual int SetBehavs() { return 0; }
  virtual long GetMainFamilyBehavior(short& id, CString& name, CString& label);
  virtual void Enable(int) {}
  virtual int IsEnable() { return 0; }
  virtual void SetEnableFlags(unsigned long) {}
  virtual unsigned long GetEnableFlags() { return 0; }
  virtual short GetPanelNames(CStringArray&) { return -1; }
  virtual CString GetPanelNames(int) { return CString(); }
  virtual void Init();

 protected:
  virtual long ConvertToId() { return 0; }

 public:
  // Shows the article's property sheet modeless: made on first use and
  // kept, its window brought to the front when it is open. The sheet is
  // window code: this is defined beside it (ReferencePropertySheet.cpp).
  virtual void DisplayProperties();

  void GetName(CString& name) const { name = m_csName; }
  CString GetName() const { return m_csName; }
  void GetLabel(CString& label) const { label = m_csLabel; }
  CString GetLabel() const { return m_csLabel; }
  long GetEAN() const { return m_lEan; }
  long GetEANBase() const { return m_lEanBase; }
  void GetEAN(long) {}
  void GetEANBase(long) {}
  void GetEanRef(long& base, long& ean) const { base = m_lEanBase, ean = m_lEan; }
  CString GetImageFileName() const { return m_csImageFileName; }
  CString GetDrawingFileName() const { return m_csDrawingFileName; }
  CString GetPictureFileName() const { return m_csPictureFileName; }
  short GetProvider() const { return m_nProviderId; }
  void GetProvider(short& id) const { id = m_nProviderId; }
  void SetProvider(short id) { m_nProviderId = id; }
  CString GetCatalogName();
  CString GetCatalogLabel();
  CString GetPaperCatalogLabel();
  CString GetProviderName();
  void GetCatalogInformation(CString& provider, CString& catalog, CString& label, float& version, CString& paper);
  void SetCatalogInformation(const CString& provider, const CString& catalog, const CString& label, float version,
                             const CString& paper);
  short GetServiceId() const { return m_nServiceId; }
  void GetServiceId(short& id) const { id = m_nServiceId; }
  void SetService(short id) { m_nServiceId = id; }
  CString GetServiceName();
  CString GetServiceLabel();
  CString GetService(ServiceType type);
  short GetProductFamily();
  void GetProductFamily(short& id);
  CString GetProductFamilyName();
  CString GetProductCategName();
  CString GetProductCategLabel();
  void SetProductFamily(short id) { m_nFamilyId = id; }
  void SetProductCateg(short id) { m_nCategId = id; }
  // Keeps only the low 16 bits as a signed value: the initial 0xFFFFFFFF reads as -1, and
  // 0x00014002 reads as 0x4002. The flag tested by IsProduct lies in this half and is therefore
  // part of the result.
  short GetRefType() const { return static_cast<short>(m_dwType & 0xFFFF); }
  int IsProduct() const { return (m_dwType & 0x4000) != 0; }
  ReferenceState GetState() const;
  unsigned short GetStatus() const { return m_wStatus; }
  // Replaces the whole word and merges nothing, so the caller combines the bits: a selected main
  // reference is 0x01 | 0x10 = 17, which lies within MASK_MAIN and MASK_MAIN_COMPONENTS.
  void SetStatus(unsigned short status) { m_wStatus = status; }
  unsigned short GetCount() const { return m_wCount; }
  void SetCount(unsigned short count) { m_wCount = count; }
  unsigned short IncrementReference() { return ++m_wCount; }
  // There is no floor: the count is unsigned, so decrementing 0 gives 65535. Check the count
  // before calling.
  unsigned short DecrementReference() { return --m_wCount; }
  short GetParentId() const { return m_nParentId; }
  void SetParentId(short id) { m_nParentId = id; }
  int GetParentRef(CString& name);
  CString GetParentRef();
  CString GetPrice() const { return m_csPrice; }
  short GetId() const { return m_nId; }
  short GetRefId() const { return m_nId; }
  void GetRefId(short& id) const { id = m_nId; }
  // Changes the id only. Parts already read for the former id stay in place with their bits set,
  // so they are not read again on that account.
  void SetId(short id) { m_nId = id; }
  // Tests PART_LOAD alone. With m_wLoaded at 0x0011 the reference and behaviour parts are present,
  // yet this still returns 0.
  int IsLoaded() const { return (m_wLoaded & PART_LOAD) != 0; }
  void SetName(const CString& name) { m_csName = name; }
  void SetLabel(const CString& label) { m_csLabel = label; }
  void SetEAN(long ean) { m_lEan = ean; }
  void SetEANBase(long base) { m_lEanBase = base; }
  void SetImageFileName(const CString& name) { m_csImageFileName = name; }
  void SetPanelNames(const CString& names) { m_csPanelNames = names; }
  void SetWinThread(void* thread) { m_pThread = thread; }
  void SetContainerFunctGrp(CFunctGrp* group) { m_pContainerGrp = group; }
  CFunctGrp* GetContainerFunctGrp() const { return m_pContainerGrp; }
  void SetCatalogPage(short) {}
  void SetHalfModuleNb(short) {}
  CSqlUser* GetUser() const { return m_pConnection; }
  unsigned short GetLoadedParts() const { return m_wLoaded; }
  // Whether the part's event is signalled (diagnostics and tests).
  bool IsPartSignalled(PartEvent part) const;

  // Behaviours.
  SBehTerm* AddBehav(short id, CString name, CString label);
  POSITION GetBehavStartPosition();
  void GetNextBehav(POSITION& pos, CString& name, SBehTerm*& behav);
  void GetNextBehav(POSITION& pos, CString& name, CString& label, short& count);
  int GetBehavCount();
  int IsBehavPresent(const CString& name);
  int GetTerminal(int next, const CString& behav, CString& terminal);
  int GetNombreComportementBorne(const CString& name);
  int GetNombreComportementProduit(const CString& name);
  int IsBehavProPresent(const CString& name);
  int GetBehavs(int id, CWordArray& ids, CStringArray& names);

 protected:
  // Takes bit and event separately because their positions do not match for every part; the caller
  // must pass the pair that belongs together.
  void MarkLoaded(unsigned short bit, PartEvent part);
  void SignalPart(PartEvent part);
  void DeleteBehavs();

  CSqlUser* m_pConnection = nullptr;
  short m_nId = -1;
  unsigned long m_dwType = 0xFFFFFFFF;
  CString m_csName;
  CString m_csLabel;
  long m_lEanBase = -1;
  long m_lEan = -1;
  CString m_csImageFileName;
  CString m_csDrawingFileName;
  CString m_csPictureFileName;
  short m_nProviderId = -1;
  CString m_csProviderName;
  CString m_csCatalogName;
  CString m_csCatalogLabel;
  // An unset version is 0 here but -1 in CFunctGrp, so one test for "no version" does not fit both
  // classes.
  float m_fCatalogVersion = 0.0f;
  CString m_csPaperCatalogLabel;
  short m_nServiceId = -1;
  short m_nFamilyId = -1;
  CString m_csFamilyName;
  short m_nCategId = -1;
  CString m_csCategName;
  CString m_csCategLabel;
  CString m_csPrice;
  unsigned short m_wCount = 1;
  // 0x08 is the initial status and is in none of the group's MASK_ values, so walks with those
  // masks skip a new reference until SetStatus gives it a role.
  unsigned short m_wStatus = 0x08;
  unsigned long m_dwEnableFlags = 0x80000000UL;
  short m_nParentId = -1;
  CMapStringToPtr m_mapBehavs;
  unsigned short m_wLoaded = 0;
  CString m_csServName;
  CString m_csServLabel;
  // Six slots match the ServiceType values 0 to 5; the size is a literal, so a further service
  // type does not enlarge the array by itself.
  CString m_csService[6];
  CString m_csPanelNames;
  // The part events: signalled and reset, never waited on.
  bool m_bPartSignalled[EV_COUNT] = {};
  void* m_pThread = nullptr;
  CFunctGrp* m_pContainerGrp = nullptr;
  // Held as a CObject, so this header needs no window class; null until a sheet has been made.
  CObject* m_pPropertySheet = nullptr;
};
