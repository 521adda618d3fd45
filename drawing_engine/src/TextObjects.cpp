// Text objects: reading their properties, changing them, measuring.
#include "Geometry.h"
#include "Guard.h"
#include "Objects.h"
#include "TextLayout.h"
#include "Window.h"
#include "grafex/SkText.h"

#include <cstring>

using namespace grafex;

namespace {

// Strings are stored without a length: the walk starts at the record's offset in the string block
// and stops at the first zero byte, which is not part of the result.
std::string StringOf(const ObjectRecord& r) {
  std::string s;
  for (std::size_t i = r.string(); Block(kStrings).U8(i); ++i) s += static_cast<char>(Block(kStrings).U8(i));
  return s;
}

// The text objects a call works on: the labelled one, or every selected text.
std::vector<WORD> TextLabels(WORD label, bool all) {
  // A labelled object that is no text gives an empty list, not an error, so the callers answer 0
  // for it; a label whose object is gone raises SK_ERR_IDENTIFIER.
  std::vector<WORD> labels;
  if (label != 0) {
    const WORD o = FindObject(label);
    if (o == SK_NOLABEL) Raise(SK_ERR_IDENTIFIER);
    if (ReadEntry(o).type == SK_TEXT) labels.push_back(label);
    return labels;
  }
  if (Used(kSelection) == 0) Raise(SK_ERR_NOTHING_SELECTED);
  for (auto [l, o] : SelectionEntries()) {
    (void)o;
    // The entry offset stored beside the label is ignored and the label looked up again. Selected
    // objects of other types are passed over, so a mixed selection still yields its texts.
    const WORD at = FindObject(l);
    if (at != SK_NOLABEL && ReadEntry(at).type == SK_TEXT) {
      labels.push_back(l);
      // Without all, the first selected text is enough: a reader can answer for one text only.
      if (!all) break;
    }
  }
  return labels;
}

// What a whole call touched, summed over its texts: changed unites the new rectangles, previous
// the old ones that differ from the new, and any tells whether a text was reached at all.
struct Areas {
  RECT changed{}, previous{};
  bool any = false;
};

// Both callers run this before they write the text's record or rectangle, so a refused box leaves
// that text as it was.
void CheckInWork(const RECT& box) {
  if (!RectInRect(HeaderRect(hdr::kWorkRect), box) || !FitsShortRange(box)) Raise(SK_ERR_OUTSIDE_WORK);
}

// A text whose rectangle stays the same adds nothing to previous: redrawing the changed area
// already covers it.
void Record(Areas& a, const RECT& oldRect, const RECT& newRect) {
  RectUnion(a.changed, newRect);
  if (!SameRect(oldRect, newRect)) RectUnion(a.previous, oldRect);
  a.any = true;
}

// Code 4: a new string (or the same one measured again).
void ChangeString(WORD label, const char* text, HWND window, Areas& areas) {
  WORD o = FindObject(label);
  ObjectEntry e = ReadEntry(o);
  ObjectRecord rec = ReadRecord(e.record);
  const std::string s = text ? std::string(text) : StringOf(rec);
  // One byte more than the string, for its closing zero. Without a new text nothing is stored, so
  // no room is asked for.
  if (text && !RoomInBlock(kStrings, s.size() + 1, true)) Raise(SK_ERR_SEGMENT_LIMIT);
  // Compaction may have moved the records: look them up again.
  o = FindObject(label), e = ReadEntry(o), rec = ReadRecord(e.record);
  const std::vector<POINT> oldPts = ObjectPoints(e);
  // A text whose byte0 is set has its two end points and one point for each line feed after the
  // first character: "a\nb\nc" has two such feeds and so 4 points. Other texts have the anchor
  // alone.
  const WORD count = rec.byte0() ? static_cast<WORD>(2 + LineFeedsAfterFirst(s)) : 1;
  const TextRecord t = ReadTextRecord(rec.textRecord());
  const TextBox box = TextRectOnWindow(window, s, t, oldPts.at(0));
  CheckInWork(box.box);
  // More points than before do not fit in the old range, so a new one is taken at the end of the
  // three point blocks, 2 bytes a point in each. An equal or smaller count reuses the old range.
  // The old points were copied into oldPts before this, since asking for room may compact and move
  // them.
  if (rec.byte0() && count > rec.count()) {
    if (!RoomForPoints(count, true)) Raise(SK_ERR_SEGMENT_LIMIT);
    o = FindObject(label), e = ReadEntry(o), rec = ReadRecord(e.record);
    rec.setFirstPoint(Used(kPointsX));
    for (int b : {kPointsX, kPointsY, kPointTags}) SetUsed(b, static_cast<WORD>(Used(b) + 2 * count));
  }
  const RECT oldRect = ObjectRect(e);
  // The new string goes to the end of the block instead of over the old one, whose place may be
  // too short, and the record is pointed at it. A null text keeps the old offset.
  if (text) {
    const WORD at = Used(kStrings);
    Block(kStrings).Copy(at, s.c_str(), s.size() + 1);
    SetUsed(kStrings, static_cast<WORD>(at + s.size() + 1));
    rec.setString(at);
  }
  rec.setCount(count);
  WriteRecord(e.record, rec);
  SetObjectRect(e, box.box);
  // The points in between start at the anchor until PlaceLinePoints is given the measured height
  // and the escapement; the first and last keep their old positions.
  std::vector<POINT> pts(count, oldPts.front());
  if (count > 1) pts.back() = oldPts.back();
  PlaceLinePoints(pts, box.measured.top - box.measured.bottom, t.escapement);
  const BYTE layer = ObjectLayer(e);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // Offsets in the point blocks are in bytes, 2 for each point. The tag is written too, because
    // a range just appended holds none for this object yet.
    SetPoint(rec.firstPoint() + 2 * i, pts[i].x, pts[i].y);
    SetPointTag(rec.firstPoint() + 2 * i, layer);
  }
  Record(areas, oldRect, box.box);
}

// Codes 19, 21 and 33: a new record, measured again.
void ChangeRecord(WORD label, BYTE code, WORD value, const LOGFONTA& font, HWND window, Areas& areas) {
  // The text record is rewritten at its own offset and the string stays, so the entry is looked up
  // once, unlike in ChangeString.
  const ObjectEntry e = ReadEntry(FindObject(label));
  const ObjectRecord rec = ReadRecord(e.record);
  TextRecord t = ReadTextRecord(rec.textRecord());
  if (code == 19) {
    FontIntoRecord(font, t);
  } else if (code == 21) {
    // Only bits 10 and 11 change. The remainder keeps the value inside them: 2 gives 0x0800, and 5
    // is stored as 1.
    t.flags = static_cast<WORD>((t.flags & ~0x0C00) | (value % 4) << 10);
  } else {
    // The same for bits 8 and 9: 2 gives 0x0200.
    t.flags = static_cast<WORD>((t.flags & ~0x0300) | (value % 4) << 8);
  }
  std::vector<POINT> pts = ObjectPoints(e);
  const std::string s = StringOf(rec);
  const TextBox box = TextRectOnWindow(window, s, t, pts.at(0));
  if (code != 21) CheckInWork(box.box);
  const RECT oldRect = ObjectRect(e);
  WriteTextRecord(rec.textRecord(), t);
  SetObjectRect(e, box.box);
  // The string is unchanged and so is the number of points; only those between the ends are
  // written back, and a text with one or two points has none.
  if (code == 19 && pts.size() > 2) {
    PlaceLinePoints(pts, box.measured.top - box.measured.bottom, t.escapement);
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) SetPoint(rec.firstPoint() + 2 * i, pts[i].x, pts[i].y);
  }
  Record(areas, oldRect, box.box);
}

// Also runs when a later text is refused. If no text was changed, the container is not marked
// modified and nothing is redrawn.
void FinishChange(const Areas& areas, HWND window) {
  if (!areas.any) return;
  SetModified();
  SetHeaderRect(hdr::kLastChanged, areas.changed);
  SetHeaderRect(hdr::kPrevious, areas.previous);
  SelectionRect();
  InvalidateArea(window, areas.changed);
  InvalidateArea(window, areas.previous);
}

}  // namespace

// Answers for one text, the labelled or first selected one, and returns 0 when there is none.
// Output pointers may be null except font for code 19.
int SK_GetFontText(HMGU container, WORD label, BYTE code, WORD* value, RECT* rect, LOGFONTA* font, char* text) {
  return WithContainer(container, 0, [&] {
    if (code != 4 && code != 19 && code != 21 && code != 33 && code != 70) Raise(SK_ERR_OPTION);
    if (label == 0 && Used(kSelection) == 0) return 0;
    const std::vector<WORD> labels = TextLabels(label, false);
    if (labels.empty()) return 0;
    const ObjectEntry e = ReadEntry(FindObject(labels.front()));
    const ObjectRecord rec = ReadRecord(e.record);
    const TextRecord t = ReadTextRecord(rec.textRecord());
    const std::string s = StringOf(rec);
    const auto stringAndRect = [&] {
      // The caller's buffer must hold the string and its zero byte. Code 70 gives the length
      // without that zero, so "abc" answers 3 and needs 4 bytes.
      if (text) std::memcpy(text, s.c_str(), s.size() + 1);
      if (rect) *rect = ObjectRect(e);
    };
    switch (code) {
      case 4: stringAndRect(); break;
      case 19:
        if (!font) Raise(SK_ERR_OPTION);
        *font = TextFont(t);
        // The quality field carries bit 7 of the flags out to the caller as 1 when clear and 2
        // when set.
        font->lfQuality = static_cast<BYTE>(((t.flags >> 7) & 1) + 1);
        break;
      case 21:
        if (value) *value = (t.flags >> 10) & 3;
        stringAndRect();
        break;
      case 33:
        if (value) *value = (t.flags >> 8) & 3;
        stringAndRect();
        break;
      case 70:
        if (value) *value = static_cast<WORD>(s.size());
        break;
    }
    return 1;
  });
}

int SK_SetFontText(HMGU container, WORD label, BYTE code, HWND window, WORD value, LOGFONTA font, char* text) {
  return WithContainer(container, 0, [&] {
    if (code != 4 && code != 19 && code != 21 && code != 33) Raise(SK_ERR_OPTION);
    Areas areas;
    try {
      for (WORD l : TextLabels(label, true)) {
        if (code == 4) ChangeString(l, text, window, areas);
        else ChangeRecord(l, code, value, font, window, areas);
      }
    } catch (const CBriselException&) {
      // The texts changed before the refusal stay changed: the container
      // says so and their areas are redrawn.
      FinishChange(areas, window);
      // Thrown on after the bookkeeping, so that WithContainer still sees the refusal.
      throw;
    }
    FinishChange(areas, window);
    return areas.any ? 1 : 0;
  });
}

// Measures with a mapping and font handed in by the caller and uses no container. The unnamed WORD
// is ignored; the length comes from the closing zero.
int SK_RectText(tagORGEXT window, tagORGEXT viewport, char* text, WORD, LOGFONTA font, RECT* rect, RECT* corners,
                WORD alignment, HWND hwnd, POINT* anchor) {
  if (!text || !anchor) return 0;
  HDC dc = AcquireDC(hwnd);
  if (!dc) return 0;
  // The mode comes first because the extents have no effect in the default text mode, and the
  // window extent precedes the viewport extent, which the isotropic mode adjusts against it.
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowOrgEx(dc, window.originX, window.originY, nullptr);
  SetWindowExtEx(dc, window.extentX, window.extentY, nullptr);
  SetViewportOrgEx(dc, viewport.originX, viewport.originY, nullptr);
  SetViewportExtEx(dc, viewport.extentX, viewport.extentY, nullptr);
  font.lfCharSet = 1, font.lfOutPrecision = 4, font.lfClipPrecision = 48;
  HFONT f = CreateFontIndirect(&font);
  HGDIOBJ old = f ? SelectObject(dc, f) : nullptr;
  RECT r{anchor->x, anchor->y, anchor->x, anchor->y};
  // DT_CALCRECT only extends the rectangle and draws nothing; DT_NOPREFIX makes an ampersand count
  // as an ordinary character.
  DrawText(dc, text, static_cast<int>(std::strlen(text)), &r, DT_CALCRECT | DT_NOPREFIX);
  // The font has to leave the context before it is deleted.
  if (old) SelectObject(dc, old);
  if (f) DeleteObject(f);
  ReleaseAcquiredDC(hwnd, dc);
  if (rect) *rect = r;
  if (corners) {
    // The height is signed: from a top of 100 to a bottom of 140 it is -40, and the second corner
    // at 100 - (-40) is again 140, whichever way the y axis runs.
    const LONG w = r.right - r.left, h = r.top - r.bottom;
    POINT c[2] = {{anchor->x, anchor->y}, {anchor->x + w, anchor->y - h}};
    // For a width of 80 the box moves left by 40 when centred and by 80 when aligned right.
    const LONG shift = alignment == 1 ? w / 2 : alignment == 2 ? w : 0;
    c[0].x -= shift, c[1].x -= shift;
    // The escapement is in tenths of a degree and is cut to whole degrees: 455 turns by -45. After
    // the turn the two corners need no longer be in left-to-right order.
    RotatePoints(-(font.lfEscapement / 10), *anchor, c, 2);
    *corners = RECT{c[0].x, c[0].y, c[1].x, c[1].y};
  }
  return 1;
}
