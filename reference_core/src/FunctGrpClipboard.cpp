// A functional group on the clipboard, its summary drawn into a device
// context, and the selection of catalogue articles by a rule on one of
// their characteristics.
#include <afxadv.h>

#include "CharactColumns.h"
#include "framework/DC.h"
#include "framework/SingleLock.h"
#include "kelvane/FunctGrp.h"
#include "kelvane/FunctGrpOleDataSource.h"
#include "sqelta/Scan.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace kelvane;

IMPLEMENT_DYNAMIC(CFunctGrpOleDataSource, COleDataSource)

// ---- Data source ----

CFunctGrpOleDataSource::CFunctGrpOleDataSource(CFunctGrp* group) : m_pGroup(group) {
  // Paired with the downcount in the destructor: a delayed format may be rendered long after
  // CopyToClipboard has returned, and rendering reads the group.
  if (m_pGroup) m_pGroup->upcount();
}

CFunctGrpOleDataSource::~CFunctGrpOleDataSource() {
  if (m_pGroup) m_pGroup->downcount();
}

// Writes the requested format through an archive into a growing memory file and hands over its
// block, which the caller then owns. A format that writes nothing still returns TRUE, so
// CopyToClipboard also checks the handle and the size.
BOOL CFunctGrpOleDataSource::OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) {
  if (!m_pGroup || !lpFormatEtc || !phGlobal) return FALSE;
  const CLIPFORMAT format = lpFormatEtc->cfFormat;
  CSharedFile file(GMEM_MOVEABLE, 4096);
  CArchive ar(&file, CArchive::store, 4096);
  // The test for 0 keeps an unregistered format id from matching a request whose format is 0.
  if (format == CFunctGrp::m_cfPrivateNatif && format != 0) {
    m_pGroup->Serialize(ar);
  } else if (format == CF_TEXT) {
    const CString label = m_pGroup->GetLabelEx();
    // CF_TEXT has to end in a null character, hence the extra byte; the string key below is
    // written by the archive operator, which stores the length instead.
    ar.Write(label.GetString(), static_cast<UINT>(label.GetLength()) + 1);
  } else if (format == CFunctGrp::m_cfPrivateStringKey && format != 0) {
    ar << m_pGroup->GetLabelEx();
  }
  // Closing flushes the archive's buffer into the file. Detaching first would hand over a block
  // that lacks the buffered bytes.
  ar.Close();
  *phGlobal = file.Detach();
  return TRUE;
}

// With delayed set, only promises are placed, and a paste gets the group as it is at that moment;
// otherwise the blocks are rendered now and keep the present state.
void CFunctGrp::CopyToClipboard(BOOL delayed) {
  auto* source = new CFunctGrpOleDataSource(this);
  try {
    const CLIPFORMAT formats[] = {m_cfPrivateNatif, m_cfPrivateStringKey, CF_TEXT};
    for (CLIPFORMAT format : formats) {
      if (format == 0) continue;
      if (delayed) {
        source->DelayRenderData(format);
        continue;
      }
      // At once: the blocks the promises would render, made now; the
      // group's own format, whose block is empty, is not offered.
      FORMATETC etc{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
      HGLOBAL block = nullptr;
      if (!source->OnRenderGlobalData(&etc, &block) || !block) continue;
      if (GlobalSize(block) == 0) {
        // A block that is not offered still belongs to this method; one passed to CacheGlobalData
        // belongs to the source.
        GlobalFree(block);
        continue;
      }
      source->CacheGlobalData(format, block);
    }
    source->SetClipboard();
  } catch (CException*) {
    // Up to here the clipboard has not taken over the source. Deleting it also gives back the
    // count it holds on the group.
    delete source;
    throw;
  }
}

// ---- Dump ----

void CFunctGrp::GetDumpLines(CStringArray& lines) {
  // Appends to the array without clearing it. DumpInDC calls this with the lock already held,
  // another reason why m_lock must allow nested entry.
  CSingleLock lock(&m_lock, TRUE);
  CString line;
  line.Format("%s: %s", "constructeur", m_sProviderName.GetString());
  lines.Add(line);
  line.Format("%s: %d", "identifiant du catalogue", m_nCatalogId);
  lines.Add(line);
  line.Format("%s: %s", "nom du catalogue", m_sCatalogName.GetString());
  lines.Add(line);
  line.Format("%s: %s", "libell\xe9 du catalogue", m_sCatalogLabel.GetString());
  lines.Add(line);
  line.Format("%s: %f", "version du catalogue", static_cast<double>(m_fCatalogVersion));
  lines.Add(line);
  line.Format("%s: %s", "titre du catalogue papier \xe9quivalent", m_sPaperCatalog.GetString());
  lines.Add(line);
  line.Format("%s: %d", "type du catalogue", static_cast<int>(m_lCatalogType));
  lines.Add(line);
  line.Format("%s: %d", "nombre d'occurences du groupe fonctionnel", static_cast<int>(m_nCount));
  lines.Add(line);
  // The literals are split after \xe9 because the next letter, f, is a hex digit: unsplit, the
  // compiler would read it as part of the escape.
  lines.Add(m_bUserDefined
                ? "les r\xe9" "f\xe9rences contenues dans le groupe fonctionnel sont issues d'un catalogue utilisateur"
                : "les r\xe9" "f\xe9rences contenues dans le groupe fonctionnel sont issues d'un catalogue "
                  "constructeur");
  CString panels;
  if (IsPanelIndividuel(panels)) {
    lines.Add("vignettes a demander individuellement sur chaque r\xe9" "f\xe9rence");
  } else {
    line.Format("%s: %s", "noms des vignettes", panels.GetString());
    lines.Add(line);
  }
}

void CFunctGrp::DumpInDC(CDC& dc) {
  CSingleLock lock(&m_lock, TRUE);
  CStringArray lines;
  GetDumpLines(lines);
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  // With a height of 13 and an external leading of 2, the lines start at y = 0, 15, 30 and so on.
  const int step = metrics.tmHeight + metrics.tmExternalLeading;
  for (INT_PTR k = 0; k < lines.GetSize(); ++k) dc.TextOut(0, static_cast<int>(k) * step, lines[k]);
}

// ---- Characteristic matching ----

namespace {

// The list text of a value: after the three values of its type.
const char* ListText(long type, const _UValue& v) {
  // The text sits behind three longs, floats or shorts, so its offset depends on the type; the
  // wrong member would read into the numbers.
  switch (type) {
    case CHAR_LONG: return v.l3.szOther;
    case CHAR_FLOAT: return v.f3.szOther;
    default: return v.n3.szOther;
  }
}

// The three values of a value block, and the given value, in the model's
// type: whole numbers are truncated toward zero.
struct Values {
  double a, b, c, value;
};

Values ValuesOf(long type, float value, const _UValue& v) {
  // Because the given value is cut to the model's type, 3.9 against a long or short model is
  // compared as 3. Float values are only widened, so two equal floats stay equal as doubles.
  switch (type) {
    case CHAR_LONG:
      return {double(v.l3.lValue1), double(v.l3.lValue2), double(v.l3.lValue3), double(static_cast<long>(value))};
    case CHAR_SHORT:
      return {double(v.n3.nValue1), double(v.n3.nValue2), double(v.n3.nValue3), double(static_cast<short>(value))};
    default: return {v.f3.fValue1, v.f3.fValue2, v.f3.fValue3, value};
  }
}

// The list's pieces as numbers of the type (floats kept for a float model).
std::vector<double> ListValues(long type, const char* text, bool whole) {
  std::vector<double> values;
  CString list(text);
  int start = 0;
  // An empty text gives no values. An empty piece counts as 0, which is what atof returns: "3;;5"
  // gives 3, 0, 5.
  while (!list.IsEmpty()) {
    const int semicolon = list.Find(';', start);
    const CString piece = semicolon < 0 ? list.Mid(start) : list.Mid(start, semicolon - start);
    double x = std::atof(piece);
    if (whole || type != CHAR_FLOAT) x = std::trunc(x);
    if (type == CHAR_SHORT) x = static_cast<short>(x);
    // The cast makes the piece comparable with a stored or given float: 0.1 parsed as double
    // differs from 0.1f, and InList tests exact equality.
    values.push_back(type == CHAR_FLOAT && !whole ? static_cast<float>(x) : x);
    if (semicolon < 0) break;
    start = semicolon + 1;
  }
  return values;
}

bool InList(const std::vector<double>& list, double value) {
  for (double x : list) {
    if (x == value) return true;
  }
  return false;
}

// A term of the series start, start + step, ... not beyond end; a step of
// 0 or less has the start alone.
bool InSeries(double start, double end, double step, double value, bool whole) {
  // Tested before the step, so a series with step 0 still matches its start.
  if (value == start) return true;
  if (step <= 0 || value < start || value > end) return false;
  const double k = (value - start) / step;
  if (whole) return std::fmod(value - start, step) == 0;
  // The left side is the distance to the nearest term. From 0 in steps of 0.1, the float 0.3 gives
  // k just off 3 and passes; 0.35 lies 0.05 away and fails. Whole numbers need no tolerance: from
  // 10 in steps of 5, 20 leaves remainder 0 and 22 leaves 2.
  return std::fabs(k - std::round(k)) * step <= 1e-4 * std::fmax(1.0, step);
}

bool CompareBound(short op, double left, double value) {
  // The stored bound stands on the left, the given value on the right. Code 2, equality, is
  // settled by the caller and would give false here.
  switch (op) {
    case 0: return left <= value;
    case 1: return left < value;
    case 3: return left >= value;
    case 4: return left > value;
    default: return false;
  }
}

}  // namespace

float CFunctGrp::GetUnicValue(long type, _UValue& v) {
  switch (type) {
    case CHAR_LONG: return static_cast<float>(v.lValue);
    case CHAR_FLOAT: return v.fValue;
    case CHAR_SHORT: return v.nValue;
    default: return 0.0f;
  }
}

// For code 2 the given value must be one of those the characteristic allows. For the inequalities,
// codes 0 and 1 test the lower end and codes 3 and 4 the upper, so a range passes if some value in
// it can satisfy the rule: 10 to 20 against 15 passes both "less" and "greater", while against 25
// code 3 fails.
BOOL CFunctGrp::IsMatchingCharact(short op, float value, long type, short specialType, _UValue& v) {
  if (type != CHAR_LONG && type != CHAR_SHORT && type != CHAR_FLOAT) return FALSE;
  if (op < 0 || op > 4) return FALSE;
  const bool whole = type != CHAR_FLOAT;
  const Values x = ValuesOf(type, value, v);
  switch (specialType) {
    case CHAR_ONE_VALUE: {
      const double one = whole ? double(std::trunc(GetUnicValue(type, v))) : double(GetUnicValue(type, v));
      return op == 2 ? one == x.value : CompareBound(op, one, x.value);
    }
    case CHAR_INTERVAL:
      if (op == 2) return x.a <= x.value && x.value <= x.b;
      return CompareBound(op, op <= 1 ? x.a : x.b, x.value);
    case CHAR_SERIES:
      if (op == 2) return InSeries(x.a, x.b, x.c, x.value, whole);
      return CompareBound(op, op <= 1 ? x.a : x.b, x.value);
    case CHAR_BOUNDS_AND_LIST:
      if (op == 2) return x.value == x.a || x.value == x.b || InList(ListValues(type, ListText(type, v), false), x.value);
      return CompareBound(op, op <= 1 ? x.a : x.b, x.value);
    case CHAR_LIST: {
      const std::vector<double> list = ListValues(type, ListText(type, v), false);
      if (op == 2) return InList(list, x.value);
      // front and back below need at least one element.
      if (list.empty()) return FALSE;
      // The ends are cut to whole numbers even for a float model: "2.7;9.2" gives 2 and 9, though
      // equality above used 2.7 and 9.2. The first and last pieces serve as the bounds, so the
      // list has to be in ascending order.
      const std::vector<double> ends = ListValues(type, ListText(type, v), true);
      return CompareBound(op, op <= 1 ? ends.front() : ends.back(), x.value);
    }
    default: return FALSE;
  }
}

BOOL CFunctGrp::GetModel(const CString& model, short& id, long& type, short& specialType, CString& table) {
  table.Empty();
  CSqlUser* connection = GetConnection();
  if (!connection) return FALSE;
  CScan scan(connection, "Model");
  short foundId = -1, special = 0;
  LONG foundType = 0;
  TextColumn name;
  long rc = 0;
  if (scan.Init("SELECT nIdModel, lModelType, nModelSpecialType, szModelTable FROM Model  WHERE szModelName = #ST",
                Bound(model)))
    rc = scan.Get(GET_FIRST, &foundId, &foundType, &special, name.s);
  if (rc == 0) {
    scan.ShowError();
    scan.Free();
    return FALSE;
  }
  // The outputs are written only when a row was read. An unknown model leaves the table name
  // empty, whatever Free returns.
  if (rc == 1) id = foundId, type = foundType, specialType = special, table = name.Text(16);
  return scan.Free();
}

BOOL CFunctGrp::GetCharactMatchIds(const CString& model, short op, float value, CWordArray& ids) {
  short id = -1, special = 0;
  long type = 0;
  CString table;
  if (!GetModel(model, id, type, special, table)) return FALSE;
  // The table name goes into the statement: it must be a plain identifier.
  const CString columns = type == CHAR_FLOAT_ONLY ? CString() : ValueColumns(type, special);
  if (!IsIdentifier(table) || columns.IsEmpty()) return FALSE;
  CScan scan(GetConnection(), "Value");
  // The model id is bound as a parameter, but table and column names cannot be, so they are joined
  // into the text.
  if (!scan.Init("SELECT nIdRef," + columns + " FROM " + table + "  WHERE nIdModel = #SI", static_cast<int>(id))) {
    scan.ShowError();
    return FALSE;
  }
  for (;;) {
    short refId = -1;
    // Fresh and zeroed for each row, so no value from the row before can remain in it.
    _UValue v{};
    const long rc = FetchValue(scan, GET_NEXT, type, special, v, &refId);
    // 100 marks the end of the rows and is the only way to a normal finish. After any other
    // failure ids keeps what was added so far, so a caller discards it on FALSE.
    if (rc == 100) return scan.Free();
    if (rc != 1) {
      scan.ShowError();
      scan.Free();
      return FALSE;
    }
    if (IsMatchingCharact(op, value, type, special, v)) ids.Add(static_cast<WORD>(refId));
  }
}

// Narrows the candidates to the ids that satisfy every rule so far: {4, 7, 9} followed by {7, 9,
// 12} leaves {7, 9}. An empty candidate list is taken as "no rule yet" and filled whole, so a
// caller that goes on after FALSE starts a new selection.
BOOL CFunctGrp::UpdateRefIds(CWordArray& ids) {
  CSingleLock lock(&m_lock, TRUE);
  if (ids.GetSize() == 0) {
    m_aCandidateIds.RemoveAll();
    return FALSE;
  }
  if (m_aCandidateIds.GetSize() == 0) {
    m_aCandidateIds.Copy(ids);
    return TRUE;
  }
  // Runs backwards because RemoveAt shifts the later elements down; going forwards would skip the
  // one after each removal.
  for (INT_PTR i = m_aCandidateIds.GetSize() - 1; i >= 0; --i) {
    bool present = false;
    for (INT_PTR j = 0; j < ids.GetSize() && !present; ++j) present = ids[j] == m_aCandidateIds[i];
    if (!present) m_aCandidateIds.RemoveAt(i);
  }
  return m_aCandidateIds.GetSize() > 0;
}
