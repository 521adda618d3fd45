// What the payloads draw: the sheet with its frame, attributes and logo,
// vignettes as turned and scaled copies of their drawings, dynamic
// vignettes as stretched rectangles, and the layers of the layered export.
#include "arbolin/ArbolinBackground.h"
#include "arbolin/ArbolinNodeText.h"
#include "arbolin/ArbolinVignette.h"
#include "arbolin/DrawList.h"
#include "arbolin/SymbolCategory.h"

#include "pavesa/Pavesa.h"
#include "pixlor/Dib.h"
#include "vostic/Cnct.h"
#include "vostic/Sym.h"

#include <export/ExtendedDC.h>
#include <grafex/DataObject.h>
#include <grafex/SkPacked.h>
#include <grafex/SkRender.h>
#include <numbra/Numbra.h>
#include <ostrel/DMetafile.h>
#include <ostrel/FormatText.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace arbolin;

namespace {

// Asked afresh on each call, not cached. In mode 1 the draw methods name a layer with AddLayer
// before they paint.
bool ExportMode() { return C_extended_dc::get_current_mode_graphic() == 1; }

// The cast to unsigned char matters: toupper is undefined for negative values, which accented
// characters give where char is signed.
std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Null means there is no symbol, and the Draw methods then skip the picture. The drawing stays the
// symbol's property, so callers must neither change nor destroy it.
HPACKED DrawingOf(const CSym* sym) { return sym ? sym->GetGraphic()->GetSymPacked() : nullptr; }

// Reduces any angle to 0 to 3 quarter turns, negative ones included: -90 gives -1, then 3; 450
// gives 5, then 1. Angles between quarters are cut toward zero, so 100 counts as 1.
int QuarterTurns(int degrees) { return ((degrees / 90) % 4 + 4) % 4; }

// Rectangles here may be of either order (y up): empty means no area.
bool HasArea(const RECT& r) { return r.left != r.right && r.top != r.bottom; }

// Only the copy of r is put in order, so callers may pass y-up rectangles; clip is used as it
// comes. A null clip lets everything through.
bool Meets(const RECT& r, const RECT* clip) {
  RECT n = r;
  ZN_CorrectRect(&n);
  return !clip || ZN_IsIntersectionRect(&n, clip);
}

// Stock objects selected for one drawing and put back after it.
class StockSelection {
 public:
  StockSelection(CDC* dc, int pen, int brush) : dc_(dc) {
    oldPen_ = C_extended_dc::selectStockObject(dc, pen);
    oldBrush_ = C_extended_dc::selectStockObject(dc, brush);
  }
  // Runs at the end of the enclosing scope, so whatever is drawn after that block sees the former
  // pen and brush again.
  ~StockSelection() {
    C_extended_dc::selectObject(dc_, oldBrush_);
    C_extended_dc::selectObject(dc_, oldPen_);
  }
  // A copy would put the old objects back a second time, possibly over a later selection.
  StockSelection(const StockSelection&) = delete;
  StockSelection& operator=(const StockSelection&) = delete;

 private:
  CDC* dc_;
  HGDIOBJ oldPen_, oldBrush_;
};

}  // namespace

// The mask is compared as a whole number, not bit by bit: 7 and 13 both give "050-BusBar", while 7
// | 8 gives the name of 15, which is none. Unlisted masks return an empty string, which callers
// replace with a name of their own. The returned text is static and must not be freed.
const char* arbolin::Export_Layer_Name(DWORD mask) {
  static const struct {
    DWORD keys[4];
    const char* name;
  } table[] = {
      {{3}, "010-BehindCabinet "},    {{4}, "015-Cabinet"},           {{5}, "020-CabinetComponent"},
      {{6}, "045-SupBusBar"},         {{7, 13}, "050-BusBar"},        {{8}, "025-Crossbar"},
      {{9}, "030-Upright"},           {{10}, "035-MountingPlateLevel1"}, {{11}, "040-MountingPlateLevel2"},
      {{12}, "055-Rail"},             {{16, 27}, "070-Device"},       {{17}, "071-Device"},
      {{18}, "072-Device"},           {{19, 20}, "075-FrontPlate"},   {{23, 32}, "080-DeviceFront"},
      {{26, 36, 48, 51}, "135-Device"}, {{28}, "085-Frame"},          {{29}, "090-InternalDoor"},
      {{35}, "115-CabinetFrame"},     {{38}, "120-DoorPlate"},        {{41}, "121-Device"},
      {{42}, "130-Door"},             {{45}, "131-Device"},           {{53}, "140-Window"},
  };
  for (const auto& entry : table)
    for (DWORD key : entry.keys)
      if (key != 0 && key == mask) return entry.name;
  // Mask 0 ends here too: the unused key slots are zero, and the test on key keeps them from
  // matching it.
  return "";
}

// ---------------------------------------------------------------- common

void CArbolinSymbol::Insert_In_Draw_List(unsigned, UINT, CArbolinDrawList&) {}
void CArbolinSymbol::Draw(C_Drawing_Context&) {}
bool CArbolinSymbol::Has_Attributes_On_Layer(DWORD) const { return false; }

// Builds the text with the font of the attribute's model and the caller's wording, placed at the
// attribute's transformed position. Returns null if the symbol, the attribute, its model or its
// position is missing. found is set only on success, so a non-null result guarantees a usable
// attribute.
std::unique_ptr<CFormatText> CArbolinSymbol::Attribute_Text(const char* name, const char* text, const POINT* offset,
                                                           float scale, CAtt** found) const {
  CAtt* att = nullptr;
  if (!symbol || !symbol->GetListAtt()->GetAtt(name, &att) || !att->GetModel()) return nullptr;
  const int angle = Fixing_Point_Test(Category()) ? Rotation() : 0;
  // The angle is stored on the symbol's own attribute, so this const method still changes shared
  // data.
  att->SetAngle(angle);
  char face[32] = {};
  long size = 0, style = 0, format = 0;
  DWORD textColor = 0, bkColor = 0;
  att->GetModel()->GetFont(face, &size, &textColor, &bkColor, &style, &format);
  POINT anchor{};
  // Both values are here only because GetAttPos fills them; the text takes its angle from the
  // category test above and its format from the model.
  int anchorAngle = 0;
  long anchorFormat = 0;
  if (!att->GetAttPos(&anchor, &anchorAngle, &anchorFormat)) return nullptr;
  Transform_Attribute_Point(&anchor, offset, scale);
  CPoint at(anchor);
  if (found) *found = att;
  // The scaled size is cut to a whole number: 25 at scale 0.5 gives 12.
  return std::make_unique<CFormatText>(style, long(float(size) * scale), face, textColor, bkColor, format, text, angle,
                                       nullptr, &at);
}

void CArbolinSymbol::Draw_Attribute(const char* name, const char* text, CDC* dc, const RECT* clip, float scale,
                                    const POINT* offset) const {
  if (!calculated || must_not_been_displayed || !symbol || !dc) return;
  CAtt* att = nullptr;
  std::unique_ptr<CFormatText> formatted = Attribute_Text(name, text, offset, scale, &att);
  if (!formatted) return;
  RECT r{};
  formatted->GetEncombreText(&r);
  // Outside export the clip test alone decides; the model's behaviour and name play no part.
  if (!ExportMode()) {
    if (Meets(r, clip)) formatted->Paint(dc, nullptr);
    return;
  }
  const std::string model = Upper(att->GetModel()->GetName());
  // Export keeps only attributes whose model has behaviour bit 0x02 set, and leaves out the
  // CROSSREF model in any letter case.
  if (!(att->GetModel()->GetBehavior() & 0x02) || model == "CROSSREF") return;
  C_extended_dc::AddLayer("002 - Attributs");
  if (Meets(r, clip)) formatted->Paint(dc, nullptr, 1, 0, model.c_str(), att->GetModel()->GetLabel(), text);
}

// ---------------------------------------------------------------- background

void CArbolinBackground::Insert_In_Draw_List(unsigned, UINT, CArbolinDrawList& list) {
  // One entry covers the whole sheet: all layers in the mask, and part 2, for which Draw does
  // picture and texts together.
  list.Insert(this, 0xFFFFFFFF, 2, 0);
}

// The order counts, as later output covers earlier: white paper, sheet drawing, attributes, then
// the logo on top.
void CArbolinBackground::Draw(C_Drawing_Context& c) {
  HPACKED drawing = DrawingOf(symbol);
  if ((c.part == 1 || c.part == 2) && drawing) {
    RECT page{};
    Page_Rectangle(&page);
    if (c.quality == 1 && !ExportMode() && c.dc) {
      StockSelection white(c.dc, WHITE_PEN, WHITE_BRUSH);
      // The paper reaches past the page by 20 units on three sides and 40 at the bottom, with y
      // up. A page from (0, 1000) to (1500, 0) gets a rectangle from (-20, 1020) to (1520, -40).
      C_extended_dc::rectangle(c.dc, page.left - 20, page.top + 20, page.right + 20, page.bottom - 40);
    }
    if (ExportMode()) C_extended_dc::AddLayer("001 - Sheet");
    SK_DrawPacked(static_cast<HMGU>(c.container), drawing, C_extended_dc::get_hdc(c.dc), 10, 1, 0, 0.0, &page);
  }
  if (c.part == 0 || c.part == 2) {
    const POINT none{0, 0};
    Draw_Attribute("N_SITE", location_name, c.dc, c.clip, 1.0f, &none);
    Draw_Attribute("L_SITE_P", label, c.dc, c.clip, 1.0f, &none);
    Draw_Attribute("Info", info_text, c.dc, c.clip, 1.0f, &none);
    if (c.dc) Draw_Logo(c.dc, logo_file);
  }
}

namespace {

// An unreadable file draws nothing. The picture is played into the rectangle that AdjustRect fits
// to the zone, after the inset.
void Draw_Metafile_Logo(CDC* dc, const char* file, const RECT& zone) {
  CDMetafile picture;
  if (!picture.GetFromFile(file)) return;
  CRect out;
  picture.AdjustRect(CRect(zone), &out, 48);
  RECT r = out;
  ZN_InflateRect(&r, -10);
  PlayEnhMetaFile(C_extended_dc::get_hdc(dc), picture.m_hEnhMetaFile, &r);
}

// A bitmap fitted into the zone with its proportions, 5 units inside.
// Unreadable files and pictures without pixels draw nothing.
void Draw_Bitmap_Logo(CDC* dc, const char* file, const RECT& zone) {
  CFile in;
  if (!in.Open(file, CFile::modeRead | CFile::shareDenyWrite)) return;
  CDib dib;
  if (!dib.OpenDIB(in)) return;
  DWORD w = 0, h = 0;
  dib.GetDIBSize(&w, &h);
  if (w == 0 || h == 0) return;
  // The zone has y up, so its height is top minus bottom; 10 is the 5 unit margin on both sides.
  const double aw = double(zone.right - zone.left - 10), ah = double(zone.top - zone.bottom - 10);
  // Full width is tried first. In a 210 by 110 zone, 200 by 100 is usable: a 400 by 100 bitmap
  // becomes 200 by 50 with 25 above and below. A 100 by 100 one would need a height of 200, so the
  // branch below makes it 100 by 100 with 50 left and right.
  const double h1 = std::trunc(aw / double(w) * double(h));
  double width = aw, height = h1, xMargin = 0, yMargin = (ah - h1) / 2;
  if (ah < h1) {
    height = ah;
    width = std::trunc(double(w) * (ah / double(h)));
    xMargin = (aw - width) / 2;
    yMargin = 0;
  }
  const LONG left = zone.left + LONG(xMargin) + 5, bottom = zone.bottom + LONG(yMargin) + 5;
  // The top edge is bottom plus height because the sheet's y runs up, while the source rectangle
  // counts pixels from 0.
  RECT destination{left, bottom + LONG(height), left + LONG(width), bottom};
  RECT source{0, 0, LONG(w), LONG(h)};
  dib.PaintDIB(dc, &destination, &source);
}

}  // namespace

void CArbolinBackground::Draw_Logo(CDC* dc, const char* logoFile) const {
  if (!sheet_symbol || !logoFile || !*logoFile) return;
  const std::string file = logoFile;
  // The last three characters choose the reader, in any letter case; every other file name is
  // tried as a metafile.
  const bool bitmap = file.size() >= 3 && Upper(file.substr(file.size() - 3)) == "BMP";
  const CListCnct* cncts = sheet_symbol->GetListCnct();
  // GetNextCnct moves pos on, so the continue below cannot stall the loop. Each ZONELOGO connector
  // gets its own logo.
  for (POSITION pos = cncts->GetHead(); pos;) {
    CCnct* cnct = nullptr;
    if (!cncts->GetNextCnct(pos, &cnct) || !cnct) break;
    if (std::string(cnct->GetTypeName()) != "ZONELOGO") continue;
    RECT zone{};
    cnct->GetRect(&zone, 0, nullptr);
    // The try sits inside the loop, so a failure in one zone does not stop the next. Only MFC
    // exceptions are caught, and they must be released with Delete.
    try {
      if (bitmap)
        Draw_Bitmap_Logo(dc, logoFile, zone);
      else
        Draw_Metafile_Logo(dc, logoFile, zone);
    } catch (CException* e) {
      // A logo that cannot be read is left out; the sheet is drawn anyway.
      e->Delete();
    }
  }
}

// ---------------------------------------------------------------- vignettes

namespace {

// The layer values a category group can appear on. Any other group gets an empty list, so its
// vignettes never enter the draw list.
std::vector<int> LayerValuesOfGroup(int group) {
  switch (group) {
    case 1: return {2};
    case 2:
    case 5: return {2, 5};
    case 3: return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    case 4: return {2, 3, 4, 5};
    default: return {};
  }
}

// The drawing turned (and scaled) for one pass; owned when it is a copy.
struct PassDrawing {
  // copy must be true only for a drawing this struct may destroy; the symbol's own drawing is held
  // with copy false. Keep instances local, since a copied one would destroy the same drawing
  // twice.
  HPACKED drawing = nullptr;
  bool copy = false;
  ~PassDrawing() {
    if (copy) SK_DestroyPacked(drawing);
  }
};

}  // namespace

void CArbolinVignette::Insert_In_Draw_List(unsigned view, UINT fatherCategory, CArbolinDrawList& list) {
  if (must_not_been_displayed) return;
  for (int value : LayerValuesOfGroup(GetCategoryGroup(Category()))) {
    const DWORD mask = ZN_LayerValueToPosition(value);
    RECT r{};
    Bounding_Rectangle(&r, mask);
    // An empty rectangle does not drop the layer by itself; it is one of the inputs to the level,
    // and only level 0 leaves the layer out.
    const BOOL hasObjects = HasArea(r);
    const int level = PavesaGetLevelLayer(int(view), value, Category(), fatherCategory, 1, hasObjects);
    if (level == 0) continue;
    list.Insert(this, mask, 1, DWORD(level));
    // Texts get an entry of their own, part 0, at the same level as the picture, which is part 1.
    if (Has_Attributes_On_Layer(mask)) list.Insert(this, mask, 0, DWORD(level));
  }
}

// Each group has a single layer that carries its texts, so they are not repeated on every layer
// the vignette is drawn on. The values used here must stay in the lists of LayerValuesOfGroup, or
// the texts would never be listed.
bool CArbolinVignette::Has_Attributes_On_Layer(DWORD mask) const {
  switch (GetCategoryGroup(Category())) {
    case 1: return mask == ZN_LayerValueToPosition(2);
    case 2:
    case 5: return mask == ZN_LayerValueToPosition(5);
    case 3:
    case 4: {
      if (mask != ZN_LayerValueToPosition(5)) return false;
      RECT r{};
      // The qualified call takes the base class rectangle even if a derived class overrides the
      // method.
      CArbolinSymbol::Bounding_Rectangle(&r, mask);
      return Category() == 28 || HasArea(r);
    }
    default: return false;
  }
}

void CArbolinVignette::Draw(C_Drawing_Context& c) {
  HPACKED drawing = DrawingOf(symbol);
  if (must_not_been_displayed || !drawing) return;
  const POINT p = Fixing_Point();
  POINT a{X_Implantation, Y_Implantation};
  ApplyScale(&a, c.scale);
  const POINT origin = c.origin ? *c.origin : POINT{0, 0};
  // Moves the fixing point p onto the scaled position plus origin. With p.x 10, position 100,
  // scale 0.5 and origin 20, a.x is 50 and d.x is 60, so p lands on 70. This holds because the
  // drawing is scaled about p, which leaves p in place.
  POINT d{a.x - p.x + origin.x, a.y - p.y + origin.y};
  RECT r{};
  Bounding_Rectangle(&r, 0xFFFFFFFF);
  // Follows the same mapping as the drawing: bring p to zero, scale, then move to the target. In
  // the example above, an edge at 30 becomes 20, then 10, then 80.
  OffsetRect(&r, -p.x, -p.y);
  ApplyScale(&r, c.scale);
  OffsetRect(&r, a.x + origin.x, a.y + origin.y);
  if (!Meets(r, c.clip)) return;
  if (c.part == 1 || c.part == 2) {
    PassDrawing pass;
    // SK_ModifyPacked works in place, so turning and scaling need a copy; otherwise each repaint
    // would turn the symbol's own drawing further. If no copy can be made, the original is drawn
    // unturned and unscaled.
    pass.drawing = SK_DuplicatePacked(drawing, 0, POINT{0, 0});
    pass.copy = pass.drawing != nullptr;
    if (!pass.copy) {
      pass.drawing = drawing;
    } else {
      POINT pivot = p;
      if (!Turns_About_Fixing_Point()) {
        RECT size{};
        SK_GetPackedSize(pass.drawing, &size, 0xFFFFFFFF);
        ZN_CenterRect(&size, &pivot);
      }
      // One '7' operation is applied per quarter turn, so -90 takes three. Scaling follows and is
      // always about p, whatever the pivot of the turn, to agree with the offset d.
      for (int i = QuarterTurns(Cumulated_Rotation); i > 0; --i)
        SK_ModifyPacked(pass.drawing, '7', 0.0, pivot, POINT{0, 0});
      if (c.scale != 1.0f) SK_ModifyPacked(pass.drawing, '6', c.scale, p, POINT{0, 0});
    }
    bool drawIt = c.quality == 1;
    if (!drawIt) {
      RECT device = r;
      C_extended_dc::lPtoDP(c.dc, &device);
      // Below quality 1, a vignette whose shorter side is under 8 device units becomes a plain
      // box: 40 by 7 is boxed, 40 by 8 is drawn. labs is needed because the conversion may swap
      // the edges.
      drawIt = std::min(std::labs(device.right - device.left), std::labs(device.bottom - device.top)) >= 8;
    }
    if (drawIt) {
      if (ExportMode()) {
        std::string layer = Export_Layer_Name(c.layer_mask);
        // The cast shows the full mask as "vue : -1".
        if (layer.empty()) layer = "vue : " + std::to_string(int(c.layer_mask));
        C_extended_dc::AddLayer(layer.c_str());
      }
      SIZE offset{d.x, d.y};
      SK_DrawPackedEx(static_cast<HMGU>(c.container), pass.drawing, C_extended_dc::get_hdc(c.dc), '*', 1,
                      c.layer_mask, c.quality == 1 ? 0.0 : 4.0, nullptr, &offset, 0);
    } else {
      StockSelection framed(c.dc, BLACK_PEN, WHITE_BRUSH);
      C_extended_dc::rectangle(c.dc, &r);
    }
  }
  if (c.part == 0 || c.part == 2) {
    // Attributes take the same scale and offset as the drawing, and are drawn even when the
    // picture was reduced to a box.
    Draw_Attribute("FUNCNAME", function_name, c.dc, c.clip, c.scale, &d);
    Draw_Attribute("REFMAT", material_reference, c.dc, c.clip, c.scale, &d);
  }
}

// ---------------------------------------------------------------- dynamic vignettes

bool CArbolinDynamicVignette::Has_Attributes_On_Layer(DWORD mask) const {
  HPACKED drawing = DrawingOf(symbol);
  if (must_not_been_displayed || !drawing) return false;
  CDataObject object;
  // Asking for object 0 is enough: a layer has texts exactly when the drawing has at least one
  // object on it.
  return SK_GetObjectPacked(drawing, &object, BYTE(ZN_PositionToValueLayer(mask)), 0) != 0;
}

void CArbolinDynamicVignette::Draw(C_Drawing_Context& c) {
  HPACKED drawing = DrawingOf(symbol);
  if (must_not_been_displayed || !drawing) return;
  const POINT p = Fixing_Point();
  POINT a{X_Implantation, Y_Implantation};
  ApplyScale(&a, c.scale);
  const POINT origin = c.origin ? *c.origin : POINT{0, 0};
  // Objects are looked up by layer value, while the context carries a layer position.
  const BYTE layer = BYTE(ZN_PositionToValueLayer(c.layer_mask));
  // An object of the pass's layer stretched to the length and placed.
  auto placed = [&](const CDataObject& object) {
    RECT r = object.rect;
    // Stretching comes first, while the rectangle is still in the drawing's own coordinates; the
    // placing steps then match those of a plain vignette.
    Stretch_Rectangle(&r);
    OffsetRect(&r, -p.x, -p.y);
    ApplyScale(&r, c.scale);
    OffsetRect(&r, a.x + origin.x, a.y + origin.y);
    return r;
  };
  if (c.part == 1 || c.part == 2) {
    // The stretched objects go on the pass's layer, as a vignette's do, not
    // on whatever layer the last payload left.
    if (ExportMode()) {
      std::string name = Export_Layer_Name(c.layer_mask);
      if (name.empty()) name = "vue : " + std::to_string(int(c.layer_mask));
      C_extended_dc::AddLayer(name.c_str());
    }
    CDataObject object;
    for (UINT i = 0; SK_GetObjectPacked(drawing, &object, layer, i); ++i) {
      const RECT r = placed(object);
      if (!Meets(r, c.clip)) continue;
      CPen pen(object.penStyle, object.lineWidth, object.lineColour);
      CBrush brush;
      // Styles 0 and 1 are the solid and the null brush. Higher ones are hatches shifted by 2, so
      // 5 becomes hatch 3.
      if (object.brushStyle <= 1) {
        LOGBRUSH lb{UINT(object.brushStyle), object.brushColour, 0};
        brush.CreateBrushIndirect(&lb);
      } else {
        brush.CreateHatchBrush(object.brushStyle - 2, object.brushColour);
      }
      CPen* oldPen = C_extended_dc::selectObject(c.dc, &pen);
      CBrush* oldBrush = C_extended_dc::selectObject(c.dc, &brush);
      // Background colour and mode show in the gaps of hatched brushes and broken pens, so they
      // are set for each object.
      const COLORREF oldBk = C_extended_dc::setBkColor(c.dc, object.backgroundColour);
      const int oldMode = C_extended_dc::setBkMode(c.dc, object.backgroundMode);
      C_extended_dc::rectangle(c.dc, &r);
      C_extended_dc::setBkMode(c.dc, oldMode);
      C_extended_dc::setBkColor(c.dc, oldBk);
      // The old brush and pen must be back before the loop body ends, because the local ones are
      // destroyed there and GDI objects must not be deleted while selected.
      C_extended_dc::selectObject(c.dc, oldBrush);
      C_extended_dc::selectObject(c.dc, oldPen);
    }
  }
  if (c.part == 0 || c.part == 2) {
    POINT d{a.x - p.x + origin.x, a.y - p.y + origin.y};
    CDataObject first;
    // At exactly 90 degrees the texts are raised by the scaled height of the layer's first
    // stretched object: a height of 80 at scale 0.5 adds 40 to d.y. Without such an object the
    // offset stays as it is.
    if (Cumulated_Rotation == 90 && SK_GetObjectPacked(drawing, &first, layer, 0)) {
      RECT r = first.rect;
      Stretch_Rectangle(&r);
      OffsetRect(&r, -p.x, -p.y);
      ApplyScale(&r, c.scale);
      d.y += std::labs(r.bottom - r.top);
    }
    Draw_Attribute("FUNCNAME", function_name, c.dc, c.clip, c.scale, &d);
    Draw_Attribute("REFMAT", material_reference, c.dc, c.clip, c.scale, &d);
  }
}

// ---------------------------------------------------------------- node texts

void CArbolinNodeText::Draw(CArbolinSymbol::C_Drawing_Context& c) const {
  // The context is passed by reference, so these two values remain set for the caller after the
  // call.
  c.layer_mask = 0;
  c.part = 2;
  POINT anchor{absolute_x, absolute_y};
  ApplyScale(&anchor, c.scale);
  if (c.origin) anchor.x += c.origin->x, anchor.y += c.origin->y;
  // Size and position are changed on a copy, so the stored text keeps its unscaled values for the
  // next drawing.
  CFormatText copy;
  copy = *text;
  copy.SetFormatText(text->Style(), long(float(text->Points()) * c.scale), text->Face(), text->TextColor(),
                     text->BkColor(), text->Format(), text->Text(), text->Angle(), nullptr);
  copy.SetImplantText(&anchor);
  // The rectangle has to be recomputed after the new size and anchor are set, because the clip
  // test below relies on it.
  copy.CalcRectText();
  RECT r{};
  copy.GetEncombreText(&r);
  if (Meets(r, c.clip)) copy.Paint(c.dc, nullptr);
}
