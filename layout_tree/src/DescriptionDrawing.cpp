// Drawing the laid-out tree: the draw list for a view, the drawing at an
// origin and zoom, and the whole sheet fitted into an area.
#include "arbolin/ArbolinBackground.h"
#include "arbolin/ArbolinDescription.h"
#include "arbolin/ArbolinNodeText.h"
#include "arbolin/DrawList.h"
#include "arbolin/Exceptions.h"

#include "vostic/Cnct.h"
#include "vostic/Sym.h"

#include <export/ExtendedDC.h>
#include <numbra/Numbra.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

// About 0.909. The scheme is centred, so in the tighter direction a margin of some 4.5 percent of
// the zone is left on either side.
const float CArbolinDescription::the_ratio_to_apply_for_scheme_insertion = float(1.0 / 1.1);

namespace {

// Only zero counts as no area. A negative height is normal here, as the top may be the larger
// value.
bool HasNoArea(const CRect& r) { return r.Width() == 0 || r.Height() == 0; }

// The background's rectangle of the connection named "ZONEDIT".
bool EditZone(const CArbolinBackground* background, CRect& out) {
  // The first match wins. With no background, no symbol or no such connection the output keeps its
  // former value.
  const CSym* sym = background ? background->Symbol() : nullptr;
  if (!sym) return false;
  const CListCnct* cncts = sym->GetListCnct();
  for (POSITION pos = cncts->GetHead(); pos;) {
    CCnct* cnct = nullptr;
    if (!cncts->GetNextCnct(pos, &cnct) || !cnct) break;
    if (std::string(cnct->GetTypeName()) != "ZONEDIT") continue;
    RECT r{};
    cnct->GetRect(&r, 0, nullptr);
    out = r;
    return true;
  }
  return false;
}

}  // namespace

// The list is kept per view and used again until another view is asked for. A new one is built
// apart and stored only when complete, so an exception on the way leaves no list and the result is
// false.
bool CArbolinDescription::Build_Draw_List(unsigned view) {
  if (m_drawList && m_drawList->View() == view) return true;
  m_drawList.reset();
  try {
    auto list = std::make_unique<CArbolinDrawList>(view);
    Walk(&m_tree, [&list, view](C_Node* node) {
      // The root has no father and is left out: the sheet drawing paints it separately as the
      // background.
      if (!node->father || !node->payload || node->payload->must_not_been_displayed) return 0;
      // The level is the father's category, or 32 below a root that has no payload.
      const UINT level = node->father->payload ? node->father->payload->Category() : 32;
      node->payload->Insert_In_Draw_List(view, level, *list);
      return 0;
    });
    m_drawList = std::move(list);
  } catch (const XExceptions&) {
  } catch (CException* e) {
    e->Delete();
  } catch (const std::exception&) {
  }
  return m_drawList != nullptr;
}

bool CArbolinDescription::is_valid_for_view(unsigned view) {
  if (m_drawList && m_drawList->View() == view) return m_drawList->Count() > 0;
  // A list for the question only: the current one stays.
  std::unique_ptr<CArbolinDrawList> kept = std::move(m_drawList);
  const bool valid = Build_Draw_List(view) && m_drawList->Count() > 0;
  m_drawList = std::move(kept);
  return valid;
}

void CArbolinDescription::DrawAllText(CArbolinSymbol::C_Drawing_Context& context) {
  for (const auto& text : m_texts) text->Draw(context);
}

// The caller must have built the list. The texts come last and so lie over the symbols.
void CArbolinDescription::Draw_List_And_Texts(CArbolinSymbol::C_Drawing_Context& context) {
  m_drawList->Draw(context);
  DrawAllText(context);
}

void CArbolinDescription::Draw(CDC* dc, void* handle, const CPoint& origin, float zoom, unsigned view,
                               const CRect& clip, const CRect&) {
  if (!m_laidOut || HasNoArea(m_layoutRectangle) || !Build_Draw_List(view)) return;
  // The context holds pointers to these, so it gets local copies instead of the caller's constant
  // objects.
  RECT clipCopy = clip;
  POINT originCopy = origin;
  CArbolinSymbol::C_Drawing_Context c{dc, handle, view, 2, zoom, &clipCopy, &originCopy, 2};
  try {
    Draw_List_And_Texts(c);
  } catch (...) {
    // After an exception the list is discarded, and the next drawing builds a new one.
    m_drawList.reset();
    throw;
  }
}

void CArbolinDescription::Draw(CDC* dc, void* handle, unsigned view, const CRect& area, bool fit,
                               const CRect& target, bool mode_one) {
  // Quality is 1 when asked for, else 0 on a printer and 2 on other devices.
  const int quality = mode_one ? 1 : (C_extended_dc::isPrinting(dc) ? 0 : 2);
  RECT rectangle = area;
  POINT offset{0, 0};
  CArbolinSymbol::C_Drawing_Context c{dc, handle, view, 2, 1.0f, &rectangle, &offset, quality};
  CArbolinBackground* background = Background();
  // The background is drawn at scale 1 with no offset, before the zone is known. A description
  // that is laid out may lack one; the layout rectangle is then its own zone.
  if (m_tree.payload)
    m_tree.payload->Draw(c);
  else if (!m_laidOut)
    ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::Draw() - can not draw background");
  if (!m_laidOut || HasNoArea(m_layoutRectangle)) return;
  CRect zone = m_layoutRectangle;
  if (m_tree.payload && !EditZone(background, zone)) return;
  if (!Build_Draw_List(view)) return;
  const CRect& l = m_layoutRectangle;
  // The smaller ratio decides, so the scheme fits both ways. A layout of 2000 by 1000 in a zone of
  // 1000 by 800 has ratios 0.5 and 0.8, giving 0.5 / 1.1, about 0.4545.
  const double s = std::min(std::fabs(double(zone.Height()) / double(l.Height())),
                            std::fabs(double(zone.Width()) / double(l.Width()))) *
                   double(the_ratio_to_apply_for_scheme_insertion);
  // Puts the scaled layout's centre on the zone's centre: zone centre 500, layout centre 1000 and
  // scale 0.4545 give 500 - 454.5, cut to 45.
  offset = POINT{LONG(double(zone.CenterPoint().x) - double(l.CenterPoint().x) * s),
                 LONG(double(zone.CenterPoint().y) - double(l.CenterPoint().y) * s)};
  if (fit) {
    RECT t{};
    RECT z = zone, g = target;
    ZN_IntersectionRect(&t, &g, &z);
    const double zw = std::fabs(double(zone.Width())), zh = std::fabs(double(zone.Height()));
    const double tw = std::fabs(double(t.right - t.left)), th = std::fabs(double(t.bottom - t.top));
    // A target that does not meet the zone leaves nothing to fit into.
    if (tw == 0 || th == 0) return;
    // The side on which the zone exceeds the intersection more is widened evenly at both ends. A
    // zone 100 wide and 200 high meeting the target in 100 by 100 has ratios 2 and 1, so d is 50
    // and the height becomes 200.
    if (zh / th > zw / tw) {
      const LONG d = LONG((zh - th * zw / tw) * 0.5);
      t.top += d;
      t.bottom -= d;
    } else {
      const LONG d = LONG((zw - tw * zh / th) * 0.5);
      t.left -= d;
      t.right += d;
    }
    // The window is set before the conversions below, since they depend on it.
    dc->SetWindowOrg(t.left, t.top);
    dc->SetWindowExt(t.right - t.left, t.bottom - t.top);
    RECT inner = zone;
    C_extended_dc::lPtoDP(dc, &inner);
    ZN_CorrectRect(&inner);
    // The inset is made in device units, so the margin of 40 is the same at every zoom. The
    // rectangle is put in order after each conversion, as the y axis may change direction.
    ZN_InflateRect(&inner, -40);
    C_extended_dc::dPtoLP(dc, &inner);
    ZN_CorrectRect(&inner);
    dc->IntersectClipRect(&inner);
    rectangle = t;
  }
  // The context refers to the rectangle and offset by pointer, and both have changed since the
  // background was drawn.
  c = CArbolinSymbol::C_Drawing_Context{dc, handle, view, 2, float(s), &rectangle, &offset, quality};
  Draw_List_And_Texts(c);
}
