#pragma once
// CSym: one symbol of a library, kept in the library's object store under
// its name. Its main record holds the name, type bits, dynamic flag, origin,
// category, connections and attributes; its extension record the packed
// drawing. A loaded symbol holds its own copies of the connection types and
// models it names, so it stays whole when it travels without its library.
#include "vostic/Att.h"
#include "vostic/Cnct.h"

#include "grafex/GrafexTypes.h"
#include "sqelta/StoreObject.h"

#include <memory>
#include <vector>

class CBib;

#define SYM_TYPE_BACKGROUND 0x02
#define SYM_TYPE_VIGNETTE 0x04
#define SYM_NAME_SIZE 32  // the stored name field, NUL included

// The symbol's drawing; owned by the symbol.
class CSymGraph {
 public:
  HPACKED GetSymPacked() const { return m_hPacked; }

 private:
  friend class CSym;
  HPACKED m_hPacked = nullptr;
};

class CSym : public CStoreObject {
  DECLARE_SERIAL(CSym)

 public:
  CSym();
  CSym(CBib* bib, const char* name);
  ~CSym() override;
  CSym(const CSym&) = delete;
  CSym& operator=(const CSym&) = delete;

  // Reads the symbol of this name from the library: 1 when it exists. The
  // argument is kept for the callers' form.
  int DBGet(int complete);
  // Makes the drawing from the packed bytes read; non-zero on success (also
  // for a symbol without drawing).
  int LoadInMemory();
  // Connection types and models are taken from the library's lists when
  // the symbol is read.
  void UseBibLists() { m_bUseBibLists = true; }
  // Copies another symbol's content; its types and models are found by
  // name in the given lists, and added to them when missing.
  int CopySym(const CSym* source, CListModel* models, CListCnctType* types);

  const char* GetName() const { return m_szName; }
  DWORD GetType() const { return m_dwType; }
  BOOL IsDynamic() const { return m_bDynamic; }
  void GetOrigin(POINT* origin) const;
  UINT GetCategoryCode() const { return m_nCategory; }
  CListCnct* GetListCnct(void* = nullptr) { return &m_cnct; }
  const CListCnct* GetListCnct(void* = nullptr) const { return &m_cnct; }
  CListAtt* GetListAtt(void* = nullptr) { return &m_att; }
  const CListAtt* GetListAtt(void* = nullptr) const { return &m_att; }
  CSymGraph* GetGraphic() { return &m_graph; }
  const CSymGraph* GetGraphic() const { return &m_graph; }
  CBib* GetBib() const { return m_pBib; }

  void Serialize(CArchive& ar) override;
  int IsExtSerial() const override { return 1; }
  void SerializeExt(CArchive& ar) override;
  void Clean() override;
  // The symbol with its types and models and its drawing, in one record
  // (the layout file's symbol block).
  void SerializeWhole(CArchive& ar);

  // Authoring (the library generator and tests).
  void SetType(DWORD type) { m_dwType = type; }
  void SetDynamic(BOOL dynamic) { m_bDynamic = dynamic; }
  void SetOrigin(POINT origin) { m_origin = origin; }
  void SetCategory(UINT category) { m_nCategory = category; }
  CCnct* AddCnct(const char* typeName, const RECT& rect, const POINT& point);
  CAtt* AddAtt(const CAtt& att);
  // Keeps a copy of the drawing (null: none); non-zero on success.
  int SetPacked(HPACKED packed);
  // Binds the connections and attributes to the library's lists (an
  // authored symbol before Store).
  void BindToBib();

 protected:
  const INDEXACCESS* GetIndexes() const override { return m_Indexes; }
  static const INDEXACCESS m_Indexes[];

 private:
  void* GetNameKey() { return m_szName; }
  void SetName(const char* name);
  void ReleaseDrawing();
  // Points every connection and attribute at an own copy of its type or
  // model, taken from the lists when given.
  void Bind(const CListModel* models, const CListCnctType* types);
  void SerializeTypesAndModels(CArchive& ar);

  CBib* m_pBib = nullptr;
  bool m_bUseBibLists = false;
  char m_szName[SYM_NAME_SIZE] = {};
  DWORD m_dwType = 0;
  BOOL m_bDynamic = FALSE;
  POINT m_origin{};
  UINT m_nCategory = 0;
  CListCnct m_cnct;
  CListAtt m_att;
  std::vector<BYTE> m_packedBytes;
  CSymGraph m_graph;
  std::vector<std::unique_ptr<CCnctType>> m_ownTypes;
  std::vector<std::unique_ptr<CModel>> m_ownModels;
};
