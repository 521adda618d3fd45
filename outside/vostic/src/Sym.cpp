// Library symbols: their records, drawing and copies.
#include "vostic/Sym.h"

#include "Records.h"
#include "vostic/Bib.h"

#include "grafex/SkPacked.h"

#include <cstring>
#include <string>

IMPLEMENT_SERIAL(CSym, CStoreObject, 1)

const INDEXACCESS CSym::m_Indexes[] = {
    {"Name", FT_STRING, STOREINDEX_ACCESS(CSym, GetNameKey)},
    {"", tagFIELDTYPE(0), nullptr},
};

CSym::CSym() = default;

CSym::CSym(CBib* bib, const char* name) : CStoreObject(bib), m_pBib(bib) { SetName(name); }

CSym::~CSym() { ReleaseDrawing(); }

// Names longer than the buffer are cut; the zero fill supplies the terminator that strncpy leaves
// out in that case.
void CSym::SetName(const char* name) {
  std::memset(m_szName, 0, sizeof m_szName);
  if (name) std::strncpy(m_szName, name, sizeof m_szName - 1);
}

void CSym::ReleaseDrawing() {
  if (m_graph.m_hPacked) SK_DestroyPacked(m_graph.m_hPacked);
  m_graph.m_hPacked = nullptr;
}

// Empties the symbol for reuse, its name included, but keeps the library pointer and the
// m_bUseBibLists choice, which DBGet needs after calling this.
void CSym::Clean() {
  CStoreObject::Clean();
  ReleaseDrawing();
  SetName("");
  m_dwType = 0;
  m_bDynamic = FALSE;
  m_origin = POINT{};
  m_nCategory = 0;
  m_cnct.Items().clear();
  m_att.Items().clear();
  m_packedBytes.clear();
  m_ownTypes.clear();
  m_ownModels.clear();
}

int CSym::DBGet(int) {
  // The name is the key to load by and Clean erases it, so it is kept aside and put back.
  const std::string name = m_szName;
  Clean();
  SetName(name.c_str());
  if (!m_pBib || !m_pBib->IsOpen()) return 0;
  SetDBUser(m_pBib, 0);
  if (!Load("Name", 1)) {
    // A failed load may have filled some fields; the symbol goes back to empty with just its name.
    Clean();
    SetName(name.c_str());
    return 0;
  }
  // With the library's lists, the symbol's types and models are copied afresh from them. Without,
  // the copies it already holds stay, and a name that has none gets a plain default.
  if (m_bUseBibLists)
    Bind(m_pBib->GetListModel(), m_pBib->GetListCnctType());
  else
    Bind(nullptr, nullptr);
  return 1;
}

// Rebuilds the drawing handle from the packed bytes. No bytes means a symbol without a drawing,
// which is a success; 0 is returned only when the bytes cannot be unpacked.
int CSym::LoadInMemory() {
  ReleaseDrawing();
  if (m_packedBytes.empty()) return 1;
  m_graph.m_hPacked = SK_LoadPacked(reinterpret_cast<const char*>(m_packedBytes.data()), '^', 0,
                                    static_cast<DWORD>(m_packedBytes.size()));
  return m_graph.m_hPacked != nullptr;
}

void CSym::GetOrigin(POINT* origin) const {
  if (origin) *origin = m_origin;
}

CCnct* CSym::AddCnct(const char* typeName, const RECT& rect, const POINT& point) {
  m_cnct.Items().push_back(std::make_unique<CCnct>(typeName, rect, point));
  return m_cnct.Items().back().get();
}

CAtt* CSym::AddAtt(const CAtt& att) {
  m_att.Items().push_back(std::make_unique<CAtt>(att));
  return m_att.Items().back().get();
}

// Saves the drawing to bytes and loads the symbol's own handle from them, so the caller still owns
// the one passed in. That must not be this symbol's own handle, which is destroyed first. Null
// removes the drawing and succeeds.
int CSym::SetPacked(HPACKED packed) {
  ReleaseDrawing();
  m_packedBytes.clear();
  if (!packed) return 1;
  m_packedBytes.resize(SK_GetSavedPackedSize(packed));
  if (m_packedBytes.empty() || !SK_SavePacked(packed, '^', reinterpret_cast<char*>(m_packedBytes.data()), 0,
                                              static_cast<DWORD>(m_packedBytes.size()))) {
    m_packedBytes.clear();
    return 0;
  }
  return LoadInMemory();
}

void CSym::BindToBib() {
  if (m_pBib) Bind(m_pBib->GetListModel(), m_pBib->GetListCnctType());
}

// Points each connection and attribute to a type or model owned by this symbol, one copy per name,
// so the symbol does not depend on the lists afterwards. A name found nowhere gets a default: a
// type with behavior 0, or a model labelled with its own name.
void CSym::Bind(const CListModel* models, const CListCnctType* types) {
  auto ownType = [&](const char* name) -> const CCnctType* {
    for (const auto& own : m_ownTypes)
      if (std::strcmp(own->GetType(), name) == 0) return own.get();
    auto copy = std::make_unique<CCnctType>(name, 0);
    if (const CCnctType* known = types ? types->Find(name) : nullptr) copy->CopyFrom(*known);
    m_ownTypes.push_back(std::move(copy));
    return m_ownTypes.back().get();
  };
  auto ownModel = [&](const char* name) -> const CModel* {
    for (const auto& own : m_ownModels)
      if (std::strcmp(own->GetName(), name) == 0) return own.get();
    const CModel* known = models ? models->Find(name) : nullptr;
    m_ownModels.push_back(std::make_unique<CModel>(known ? *known : CModel(name, name)));
    return m_ownModels.back().get();
  };
  // Lists given: the copies are taken afresh from them.
  if (models) m_ownModels.clear();
  // From here until the loops below have run, connections and attributes may still point to
  // destroyed copies, so nothing may use their types or models in between.
  if (types) m_ownTypes.clear();
  for (const auto& cnct : m_cnct.Items()) cnct->Bind(ownType(cnct->GetTypeName()));
  for (const auto& att : m_att.Items()) att->Bind(ownModel(att->GetModelName()));
}

// Copies everything but the name and the library pointer. The lists are those of the receiving
// side and gain the types and models they lack; where a name is known there, that definition is
// kept and Bind then uses it in place of the source's.
int CSym::CopySym(const CSym* source, CListModel* models, CListCnctType* types) {
  if (!source || source == this) return 0;
  m_dwType = source->m_dwType;
  m_bDynamic = source->m_bDynamic;
  m_origin = source->m_origin;
  m_nCategory = source->m_nCategory;
  m_cnct.Items().clear();
  m_att.Items().clear();
  for (const auto& cnct : source->m_cnct.Items()) {
    m_cnct.Items().push_back(std::make_unique<CCnct>(*cnct));
    if (types && cnct->GetType()) types->Add(*cnct->GetType());
  }
  for (const auto& att : source->m_att.Items()) {
    m_att.Items().push_back(std::make_unique<CAtt>(*att));
    if (models && att->GetModel()) models->Add(*att->GetModel());
  }
  m_ownTypes.clear();
  m_ownModels.clear();
  // Must follow the Add calls above, so that the lists already hold every definition the source
  // had bound. It also ties the copied items to this symbol's copies instead of the source's,
  // which may be destroyed earlier.
  Bind(models, types);
  m_packedBytes = source->m_packedBytes;
  // The source may hold a drawing handle without saved bytes; these are then made from the handle.
  if (m_packedBytes.empty() && source->m_graph.m_hPacked) return SetPacked(source->m_graph.m_hPacked);
  return LoadInMemory();
}

void CSym::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << CString(m_szName) << m_dwType << BYTE(m_bDynamic ? 1 : 0) << m_origin << DWORD(m_nCategory);
    ar << DWORD(m_cnct.GetCount());
    for (const auto& cnct : m_cnct.Items()) cnct->Serialize(ar);
    ar << DWORD(m_att.GetCount());
    for (const auto& att : m_att.Items()) att->Serialize(ar);
    return;
  }
  CString name;
  BYTE dynamic = 0;
  DWORD category = 0;
  ar >> name;
  // SetName would cut a longer name silently, and the symbol would then carry another key than its
  // record.
  if (name.GetLength() >= SYM_NAME_SIZE) AfxThrowArchiveException(CArchiveException::badIndex);
  SetName(name);
  ar >> m_dwType >> dynamic >> m_origin >> category;
  m_bDynamic = dynamic != 0;
  m_nCategory = category;
  m_cnct.Items().clear();
  for (DWORD i = vostic::ReadCount(ar); i > 0; --i) {
    auto cnct = std::make_unique<CCnct>();
    cnct->Serialize(ar);
    m_cnct.Items().push_back(std::move(cnct));
  }
  m_att.Items().clear();
  for (DWORD i = vostic::ReadCount(ar); i > 0; --i) {
    auto att = std::make_unique<CAtt>();
    att->Serialize(ar);
    m_att.Items().push_back(std::move(att));
  }
}

void CSym::SerializeExt(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << DWORD(m_packedBytes.size());
    if (!m_packedBytes.empty()) ar.Write(m_packedBytes.data(), static_cast<UINT>(m_packedBytes.size()));
    return;
  }
  const DWORD size = vostic::ReadCount(ar, vostic::kMaxDrawingBytes);
  std::vector<BYTE> bytes;
  // Read piecewise, so that a damaged size meets the end of the data first.
  while (bytes.size() < size) {
    const std::size_t start = bytes.size();
    // A size of 150000 is read as 65536, 65536 and 18928 bytes.
    const std::size_t piece = std::min<std::size_t>(size - start, 65536);
    bytes.resize(start + piece);
    ar.EnsureRead(bytes.data() + start, static_cast<UINT>(piece));
  }
  // Replaced only after the last piece has arrived, so an exception leaves the former bytes in
  // place.
  m_packedBytes = std::move(bytes);
}

void CSym::SerializeTypesAndModels(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << DWORD(m_ownTypes.size());
    for (const auto& type : m_ownTypes) type->Serialize(ar);
    ar << DWORD(m_ownModels.size());
    for (const auto& model : m_ownModels) model->Serialize(ar);
    return;
  }
  m_ownTypes.clear();
  for (DWORD i = vostic::ReadCount(ar); i > 0; --i) {
    auto type = std::make_unique<CCnctType>();
    type->Serialize(ar);
    m_ownTypes.push_back(std::move(type));
  }
  m_ownModels.clear();
  for (DWORD i = vostic::ReadCount(ar); i > 0; --i) {
    auto model = std::make_unique<CModel>();
    model->Serialize(ar);
    m_ownModels.push_back(std::move(model));
  }
}

// Writes or reads the symbol with its types, models and drawing bytes in one run, so it can be
// restored without a library's lists. The order of the three parts is the format. Loading does not
// build the drawing handle; the caller does that with LoadInMemory.
void CSym::SerializeWhole(CArchive& ar) {
  if (ar.IsLoading()) Clean();
  Serialize(ar);
  SerializeTypesAndModels(ar);
  SerializeExt(ar);
  // Comes last because it links the connections and attributes to the types and models just read;
  // null lists keep those from being replaced.
  if (ar.IsLoading()) Bind(nullptr, nullptr);
}
