// Loading an extended reference from the catalogue, part by part.
#include "Columns.h"
#include "kelvane/ExtendedReference.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

#include <cstdint>

using namespace kelvane;

namespace {

// This catalogue name does not identify the catalogue by itself, so CatalogueCondition goes on to
// the provider name.
constexpr const char* kUserCatalogue = "User";

// The condition that names the article's catalogue: by catalogue name,
// else (the user catalogue, or none) by provider name; null when neither
// can be used.
const char* CatalogueCondition(const CString& catalogueName, const CString& providerName, CString& bound) {
  if (!catalogueName.IsEmpty() && catalogueName != kUserCatalogue) {
    // The value for the #ST in the returned fragment. The fragment begins with AND and is appended
    // to a statement that already has one #ST, so this value must be bound second, after the
    // article name.
    bound = catalogueName;
    return "   AND szCatName = #ST";
  }
  if (!providerName.IsEmpty()) {
    bound = providerName;
    return "   AND szProviderName = #ST";
  }
  return nullptr;
}

// Looks an article up by name within a catalogue. The result is 1 when found, 100 when there is no
// such article or nothing names the catalogue, and 0 without a connection; other query codes are
// passed through.
long SelectId(CSqlUser* connection, const CString& name, const CString& catalogueName,
              const CString& providerName, short& id) {
  CString bound;
  const char* condition = CatalogueCondition(catalogueName, providerName, bound);
  if (!condition) return 100;
  if (!connection) return 0;
  CString statement = "SELECT nIdRef FROM Ref, Catalog  WHERE Catalog.nIdCat = Ref.nIdCat    AND szRef = #ST";
  statement += condition;
  // The query writes to a local, so the caller's id changes only on a clear answer: the id found
  // for 1, or -1 for 100. After a database error it keeps its old value.
  short found = -1;
  CQuery query(connection);
  const long rc = query.SelectOne(statement, Bound(name), Bound(bound), &found);
  if (rc == 1) id = found;
  if (rc == 100) id = -1;
  return rc;
}

// A cursor name of this object alone, so that two references never share
// a cursor on one connection.
CString OwnCursor(const char* stem, const void* self) {
  CString name;
  name.Format("%s%x", stem, static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(self)));
  return name;
}

// A cursor loader's database error: shown, the cursor released, FALSE.
BOOL CursorFailed(CSingleLock& lock, CScan& scan) {
  // Unlocked first so that other threads do not wait for this object while the error is shown.
  lock.Unlock();
  scan.ShowError();
  scan.Free();
  return FALSE;
}

// A service time without its last two characters.
CString ShortenTime(const CString& time) {
  return time.GetLength() < 2 ? CString() : time.Left(time.GetLength() - 2);
}

}  // namespace

long CExtendedReference::ConvertToId(CSqlUser* connection, CString name, CString catalogueName,
                                     CString providerName, short& id) {
  return SelectId(connection, name, catalogueName, providerName, id);
}

// Writes straight to m_nId. It uses the catalogue and provider names held in the object, so one of
// them must be set beforehand for an article known only by name.
long CExtendedReference::ConvertToId() {
  CSingleLock lock(&m_lock, TRUE);
  return SelectId(m_pConnection, m_sName, m_sCatalogName, m_sProviderName, m_nId);
}

// A reference that already has an id answers TRUE without a query; one with neither id nor name
// answers FALSE.
BOOL CExtendedReference::Exist() {
  {
    // The lock covers only this block, and ConvertToId then takes it for itself. A successful
    // lookup also stores the id, so the next call ends here.
    CSingleLock lock(&m_lock, TRUE);
    if (m_nId != -1) return TRUE;
    if (m_sName.IsEmpty()) return FALSE;
  }
  return ConvertToId() != 100;
}

// Reads the article's own row, finding its id by name first if needed. The other loaders depend on
// it: the catalogue, service, product family and technical document ids they query with are set
// here, and they do not call Get themselves.
BOOL CExtendedReference::Get() {
  if (IsLoaded(LOADED_REF)) return TRUE;
  if (GetRefId() == -1) {
    const long rc = ConvertToId();
    if (rc == 100 || rc == 0) return FALSE;
  }
  CSingleLock lock(&m_lock, TRUE);
  if (!m_pConnection) return FALSE;
  short type = 0, cat = -1, unit = -1, card = -1, famPro = -1, famAccess = -1, group = -1, service = -1;
  short categ = -1, techTree = -1, symbol = -1, subst = -1, page = -1, halfModules = -1, termSteps = -1;
  LONG eanBase = -1, ean = -1;
  TextColumn name, label, localRef, shortLabel, className, image, picture, drawing;
  CountedColumn price, price2;
  CQuery query(m_pConnection);
  // Columns and targets are matched by position alone. A column added to the statement needs its
  // target at the same place in the argument list, with a matching type.
  const long rc = query.SelectOne(
      "SELECT nRefType, szRef, szRefLabel, szLocalRef, szRefShortLabel, nIdCat, nUnit, nIdCard, lRefEanBase, "
      "lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, STRING(nSalesPrice), STRING(nSalesPrice2), nIdService, "
      "nIdCateg, szClass, nIdTechTree, nIdSymbol, nIdRefSubst, nCatalogPage, nNbHalfModules, nNbTermSteps, "
      "szImageFileName, szPictureFileName, szDrawingFileName FROM Ref   WHERE nIdRef = #SI ",
      static_cast<int>(m_nId), &type, name.s, label.s, localRef.s, shortLabel.s, &cat, &unit, &card, &eanBase,
      &ean, &famPro, &famAccess, &group, price.b, price2.b, &service, &categ, className.s, &techTree, &symbol,
      &subst, &page, &halfModules, &termSteps, image.s, picture.s, drawing.s);
  // The columns were read into locals, so a failed read leaves every field untouched and the part
  // unmarked, and the next call tries again.
  if (rc != 1) return FALSE;
  // Passing through WORD prevents sign extension: a type of 0x8000 stays 0x8000 instead of
  // becoming 0xFFFF8000.
  m_lTypeBits = static_cast<WORD>(type);
  m_sName = name.Text(20), m_sLabel = label.Text(82), m_sLocalRef = localRef.Text(20);
  // The provider id is the catalogue id of the row; LoadProvider looks it up as Catalog.nIdCat.
  m_sShortLabel = shortLabel.Text(40), m_nProviderId = cat, m_nUnit = unit, m_nIdCard = card;
  m_lEanBase = eanBase, m_lEan = ean, m_nIdBehFamPro = famPro, m_nIdBehFamAccess = famAccess;
  m_nIdBehGrp = group, m_sPrice = price.Text(), m_sPrice2 = price2.Text(), m_nServiceId = service;
  m_nProductFamilyId = categ, m_sClassName = className.Text(20), m_nIdTechTree = techTree;
  m_nIdSymbol = symbol, m_nIdRefSubst = subst, m_nCatalogPage = page, m_nHalfModuleNb = halfModules;
  m_nTermStepNb = termSteps, m_sImageFileName = image.Text(30), m_sPictureFileName = picture.Text(30);
  m_sDrawingFileName = drawing.Text(30);
  m_wLoaded |= LOADED_REF;
  return TRUE;
}

// Reads the catalogue row for m_nProviderId, which Get must have set.
BOOL CExtendedReference::LoadProvider() {
  if (IsLoaded(LOADED_PROVIDER)) return TRUE;
  CSingleLock lock(&m_lock, TRUE);
  if (!m_pConnection) return FALSE;
  CScan scan(m_pConnection, "Catalog");
  TextColumn catName, catLabel, paper, provider;
  float version = -1.0f;
  LONG catType = 0;
  // Starting at 0 sends a failed Init down the same error path as a failed Get.
  long rc = 0;
  if (scan.Init("SELECT szCatName, szCatLabel, fVersion, szPaperCat, lCatType, szProviderName FROM Catalog   "
                "WHERE nIdCat = #SI",
                static_cast<int>(m_nProviderId)))
    rc = scan.Get(GET_FIRST, catName.s, catLabel.s, &version, paper.s, &catType, provider.s);
  // An error empties the names but leaves the part unmarked, so it is read again next time. A
  // missing row, handled further down, also empties the names but counts as loaded.
  if (rc == 0) {
    m_sCatalogName.Empty(), m_sCatalogLabel.Empty(), m_sPaperCatalog.Empty(), m_sProviderName.Empty();
    return CursorFailed(lock, scan);
  }
  if (rc == 1) {
    m_sCatalogName = catName.Text(10), m_sCatalogLabel = catLabel.Text(22), m_fCatalogVersion = version;
    m_sPaperCatalog = paper.Text(42), m_sProviderName = provider.Text(16);
  } else {
    m_sCatalogName.Empty(), m_sCatalogLabel.Empty(), m_sPaperCatalog.Empty(), m_sProviderName.Empty();
  }
  m_wLoaded |= LOADED_PROVIDER;
  // The data is complete and marked by now, so the cursor is released without holding the lock.
  // The result is that of Free.
  lock.Unlock();
  return scan.Free();
}

// Reads the service row for m_nServiceId, which Get must have set. A missing row counts as loaded
// and leaves the service fields as they were.
BOOL CExtendedReference::LoadServices() {
  if (IsLoaded(LOADED_SERVICES)) return TRUE;
  CSingleLock lock(&m_lock, TRUE);
  if (!m_pConnection) return FALSE;
  CScan scan(m_pConnection, OwnCursor("Services", this));
  TextColumn name, label;
  CountedColumn values[6];
  long rc = 0;
  if (scan.Init("SELECT szServName, szServLabel, STRING(tStudy), STRING(tMounting), STRING(tWiring), "
                "STRING(tInstall), STRING(nMountingCost), STRING(nWiringCost) FROM Service WHERE nIdService = #SI",
                static_cast<int>(m_nServiceId)))
    rc = scan.Get(GET_NEXT, name.s, label.s, values[0].b, values[1].b, values[2].b, values[3].b, values[4].b,
                  values[5].b);
  if (rc == 0) return CursorFailed(lock, scan);
  if (rc == 1) {
    m_sServiceName = name.Text(10), m_sServiceLabel = label.Text(42);
    // The indexes follow the column order: 0 to 3 are the study, mounting, wiring and installation
    // times, 4 and 5 the mounting and wiring costs. That is why the loop below, which shortens the
    // times, stops at 4.
    for (int i = 0; i < 6; ++i) m_aServices[i] = values[i].Text();
    // The times come as "hh:mm:ss": the seconds are not shown.
    for (int i = 0; i < 4; ++i) m_aServices[i] = ShortenTime(m_aServices[i]);
  }
  m_wLoaded |= LOADED_SERVICES;
  lock.Unlock();
  return scan.Free();
}

// Joins through the article's own id, so unlike the provider and service loaders it needs m_nId
// but not the symbol id read by Get.
BOOL CExtendedReference::LoadSymbols() {
  if (IsLoaded(LOADED_SYMBOLS)) return TRUE;
  CSingleLock lock(&m_lock, TRUE);
  if (!m_pConnection) return FALSE;
  CScan scan(m_pConnection, "Symbols");
  TextColumn multi, uni;
  long rc = 0;
  if (scan.Init("SELECT szSymMultiName, szSymUniName FROM Ref, Symbol  WHERE Ref.nIdSymbol = Symbol.nIdSymbol   "
                "AND Ref.nIdRef = #SI",
                static_cast<int>(m_nId)))
    rc = scan.Get(GET_FIRST, multi.s, uni.s);
  // Both names are set before the error test, so after an error or without a row they are empty
  // rather than stale.
  m_sSymMultiName = rc == 1 ? multi.Text(10) : CString();
  m_sSymUniName = rc == 1 ? uni.Text(10) : CString();
  if (rc == 0) return CursorFailed(lock, scan);
  m_wLoaded |= LOADED_SYMBOLS;
  lock.Unlock();
  return scan.Free();
}

// Uses m_nProductFamilyId from Get. The part is marked as loaded in every case, even without a
// connection, so the query runs once and only that first call reports a missing family.
BOOL CExtendedReference::LoadProductFamily() {
  if (IsLoaded(LOADED_PRODUCT_FAMILY)) return TRUE;
  CSingleLock lock(&m_lock, TRUE);
  long rc = 0;
  if (m_pConnection) {
    TextColumn name, label;
    CQuery query(m_pConnection);
    rc = query.SelectOne("SELECT szCategName, szCategLabel FROM Categ  WHERE nIdCateg = #SI",
                         static_cast<int>(m_nProductFamilyId), name.s, label.s);
    if (rc == 1) m_sProductFamilyName = name.Text(10), m_sProductFamilyLabel = label.Text(42);
  }
  m_wLoaded |= LOADED_PRODUCT_FAMILY;
  return rc == 1;
}

// Finds the document's file name through m_nIdTechTree from Get. Whatever happens,
// m_sTechDocFileName is set and the part is marked, so FALSE is returned only by the call that did
// the query.
BOOL CExtendedReference::LoadTechDocument() {
  if (IsLoaded(LOADED_TECHDOC)) return TRUE;
  CSingleLock lock(&m_lock, TRUE);
  long rc = 0;
  TextColumn file;
  if (m_pConnection) {
    CQuery query(m_pConnection);
    rc = query.SelectOne("SELECT szTechFileName FROM TechDocTree  WHERE nIdTechTree = #SI",
                         static_cast<int>(m_nIdTechTree), file.s);
  }
  m_wLoaded |= LOADED_TECHDOC;
  if (rc != 1) {
    // A caller opening the document shows this page instead.
    m_sTechDocFileName = "ErrorLoadingDocument.htm";
    return FALSE;
  }
  m_sTechDocFileName = file.Text(80);
  // A row without a file name falls back to a name made from the id: 42 gives "42.htm".
  if (m_sTechDocFileName.IsEmpty()) m_sTechDocFileName.Format("%d.htm", static_cast<int>(m_nIdTechTree));
  return TRUE;
}

// Fills four parallel arrays, one entry per terminal row in nOrder: index i in each describes the
// same row. A behaviour with several rows appears several times.
BOOL CExtendedReference::GetBehavsTerminals(CWordArray& ids, CStringArray& names, CStringArray& labels,
                                            CStringArray& terminals) {
  ids.RemoveAll(), names.RemoveAll(), labels.RemoveAll(), terminals.RemoveAll();
  CSqlUser* connection = GetConnection();
  if (!connection) return FALSE;
  CScan scan(connection, "Behaviors Terminals");
  if (!scan.Init("SELECT Behav.nIdBehav,  Behav.szBehavName,  Behav.szBehavLabel, BehTerm.szTerminal FROM Ref, "
                 "BehTerm,  Behav  WHERE Ref.nIdBehGrp = BehTerm.nIdBehGrp    AND BehTerm.nIdBehav = "
                 "Behav.nIdBehav    AND nIdRef = #SI    ORDER BY BehTerm.nOrder",
                 static_cast<int>(GetRefId()))) {
    scan.ShowError();
    return FALSE;
  }
  for (;;) {
    // Declared inside the loop so that each row starts with fresh buffers and no value carries
    // over from the row before.
    short id = -1;
    TextColumn name, label, terminal;
    const long rc = scan.Get(GET_NEXT, &id, name.s, label.s, terminal.s);
    // Code 100 marks the end of the rows and is the normal way out. An error on a later row
    // returns FALSE with the rows read so far still in the arrays, so callers must check the
    // result before using them.
    if (rc == 100) return scan.Free();
    if (rc != 1) {
      scan.ShowError();
      scan.Free();
      return FALSE;
    }
    ids.Add(static_cast<WORD>(id)), names.Add(name.Text(10)), labels.Add(label.Text(42));
    terminals.Add(terminal.Text(82));
  }
}

BOOL CExtendedReference::SetBehavs() {
  if (IsLoaded(LOADED_BEHAVS)) return TRUE;
  CWordArray ids;
  CStringArray names, labels, terminals;
  // The behaviours are added only after all rows have been read, so a failed read adds none and,
  // with the part unmarked, can be repeated without duplicates.
  if (!GetBehavsTerminals(ids, names, labels, terminals)) return FALSE;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    AddBehav(static_cast<short>(ids[i]), names[i], labels[i], terminals[i]);
  MarkLoaded(LOADED_BEHAVS);
  return TRUE;
}

// Loads the parts one after another. It stops at the first required part that fails, leaving the
// later ones unread; those can still be loaded through their own methods.
BOOL CExtendedReference::Load() {
  {
    CSingleLock lock(&m_lock, TRUE);
    if (m_wLoaded & LOADED_ALL) return TRUE;
  }
  // Set before the steps, so a later call returns TRUE without going through them again. The bit
  // says that Load has run; the bit of each part tells whether that part is loaded.
  MarkLoaded(LOADED_ALL);
  using Loader = BOOL (CExtendedReference::*)();
  struct SStep {
    WORD part;
    Loader loader;
  };
  // Get has to stay first, because the provider and service steps query with ids that it reads.
  const SStep steps[] = {
      {LOADED_REF, &CExtendedReference::Get},           {LOADED_PROVIDER, &CExtendedReference::LoadProvider},
      {LOADED_SERVICES, &CExtendedReference::LoadServices}, {LOADED_SYMBOLS, &CExtendedReference::LoadSymbols},
      {LOADED_BEHAVS, &CExtendedReference::SetBehavs},
  };
  for (const SStep& step : steps) {
    if (!IsLoaded(step.part) && !(this->*step.loader)()) return FALSE;
  }
  if (!IsLoaded(LOADED_CHARACTS) && !SetCharacts(CString())) return FALSE;
  // The product family is optional: its result is ignored and does not make Load fail.
  if (!IsLoaded(LOADED_PRODUCT_FAMILY)) LoadProductFamily();
  if (!IsLoaded(LOADED_TECHDOC) && !LoadTechDocument()) return FALSE;
  return TRUE;
}
