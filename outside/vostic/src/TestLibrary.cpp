/*
 * Builds a complete library file from plain descriptions. The store is opened and its structure
 * created, then one transaction takes types and models, then the symbols, and finally the
 * description with both lists. Types and models come first because each symbol copies its
 * definitions from the library's lists before it is stored.
 */
#include "vostic/TestLibrary.h"

#include "grafex/Grafex.h"

#include "win32/PathMap.h"

namespace vostic {

namespace {
HPACKED DrawingOf(const TestSymbol& s) {
  // A null drawing is no failure: SetPacked accepts it as a symbol without one.
  if (s.drawing.left == 0 && s.drawing.top == 0 && s.drawing.right == 0 && s.drawing.bottom == 0) return nullptr;
  HMGU container = SK_CreateBrisel(0);
  if (!container) return nullptr;
  BYTE layer = BYTE(s.layer);
  SK_SetDefault(container, 10, &layer);
  POINT points[2] = {{s.drawing.left, s.drawing.top}, {s.drawing.right, s.drawing.bottom}};
  HPACKED packed = nullptr;
  if (SK_CreateObject(container, SK_RECTANGLE, 2, points, nullptr, 0, nullptr, 0))
    packed = SK_CreatePacked(container, '!');
  SK_DestroyBrisel(container);
  return packed;
}
}  // namespace

bool WriteTestLibrary(const std::string& path, const char* password, const std::vector<CCnctType>& types,
                      const std::vector<CModel>& models, const std::vector<TestSymbol>& symbols) {
  CBib bib(path.c_str(), 1);
  if (!bib.Open("Admin", password, "Quenor", nullptr) || !bib.CreateInternalStruct()) return false;
  bib.BeginTrans(nullptr);
  for (const CCnctType& type : types) bib.GetListCnctType()->Add(type);
  for (const CModel& model : models) bib.GetListModel()->Add(model);
  bool ok = true;
  for (const TestSymbol& s : symbols) {
    CSym sym(&bib, s.name.c_str());
    sym.SetType(s.type);
    sym.SetCategory(s.category);
    sym.SetDynamic(s.dynamic);
    sym.SetOrigin(s.origin);
    for (const TestCnct& c : s.cncts) sym.AddCnct(c.type.c_str(), c.rect, c.point);
    for (const TestAtt& a : s.atts)
      sym.AddAtt(a.word ? CAtt(a.model.c_str(), a.value, a.pos) : CAtt(a.model.c_str(), a.text.c_str(), a.pos));
    HPACKED packed = DrawingOf(s);
    // The call stands before ok, so later symbols are still processed after a failure while the
    // result stays false.
    ok = sym.SetPacked(packed) && ok;
    // SetPacked has made its own copy, so this handle still belongs to this function.
    if (packed) SK_DestroyPacked(packed);
    sym.BindToBib();
    ok = sym.Store() && ok;
  }
  // Saving through the model list writes the connection types as well, since both lists share one
  // description record.
  ok = bib.GetListModel()->DBSave() && bib.Commit(1) && ok;
  bib.EndTrans(nullptr, 1);
  bib.Close(0);
  return ok;
}

}  // namespace vostic
