// The SGU text: a line-oriented description of a container or of its
// selection. Every token is followed by one space; names from the tables
// below are written exactly as listed; each line ends with "." and a line
// feed. Tokens that carry spaces of their own (" LAST MULTIOBJ LABEL",
// "( ", " )", "STRING ") therefore give two spaces in a row, which readers
// of the format expect.
#include "FileTargets.h"
#include "Guard.h"
#include "Render.h"
#include "Tables.h"
#include "grafex/SkTextExport.h"

#include <string>

using namespace grafex;

namespace {

// Writes a container, or just its selection, as lines of text tokens. Line gathers one line at a
// time and EndInto appends it to the output and empties it, so one Line object serves a whole
// record. SguText writes the head and then the objects, which WriteObject passes to WriteText or
// WriteShape by type. The whole text is built while the container is held, and SK_SaveSGU hands it
// to the target afterwards.
class Line {
 public:
  Line& Token(const std::string& t) { return text_ += t, text_ += ' ', *this; }
  Line& Number(long v) { return Token(std::to_string(v)); }
  // Adds no space, because the table names mostly bring their own. An unknown value gives an empty
  // name and leaves no trace in the line.
  Line& Name(const char* name) { return text_ += name, *this; }
  Line& Rect(const RECT& r) {
    // Gives "1 , 2 , 3 , 4 " for left 1, top 2, right 3 and bottom 4.
    return Number(r.left).Token(",").Number(r.top).Token(",").Number(r.right).Token(",").Number(r.bottom);
  }
  Line& Colour(const RGBTRIPLE& c) {
    return Token(" rgb (").Number(c.rgbtRed).Token(",").Number(c.rgbtGreen).Token(",").Number(c.rgbtBlue).Token(" )");
  }
  Line& Raw(const std::string& s) { return text_ += s, *this; }
  // The last token's space stays before the full stop, so a count of 3 ends up as "NUMBER OBJS 3
  // .". Clearing the text is what lets the caller go on with the same Line.
  void EndInto(std::string& out) { out += text_, out += ".\n", text_.clear(); }

 private:
  std::string text_;
};

const char* TypeName(int type) {
  // The object type is the index, so the empty entries at 0, 10 and 14 must stay to keep later
  // names in place.
  static const char* const kNames[] = {"",         "line ",   "polyline ", "arc ",  "text ",
                                       "rectangle ", "roundrect ", "circle ", "ellipse ", "polygon ",
                                       "",         "chord ",  "pie ",      "spline ", ""};
  return type >= 0 && type <= 14 ? kNames[type] : "";
}

const char* PenName(int style) {
  // The order is that of the Windows pen styles, from PS_SOLID at 0 to PS_NULL at 5.
  static const char* const kNames[] = {"solid ", "dash ", "dot ", "dashdot ", "dashdotdot ", "null "};
  return style >= 0 && style <= 5 ? kNames[style] : "";
}

const char* BrushName(int style) {
  // Hatches start at 2, in the order of the Windows HS_ constants, after solid and null.
  static const char* const kNames[] = {"solid ",     "null ",      "horizontal ", "vertical ",
                                       "fdiagonal ", "bdiagonal ", "cross ",      "diagcross "};
  return style >= 0 && style <= 7 ? kNames[style] : "";
}

// The stored mode is 0 or 1, not the Windows values TRANSPARENT (1) and OPAQUE (2).
const char* BackgroundName(int mode) { return mode == 0 ? "transparent " : mode == 1 ? "opaque " : ""; }

const char* FamilyName(int pitchAndFamily) {
  // The whole value is compared, pitch bits included, so 16 gives tt_roman while 18 falls to the
  // default.
  switch (pitchAndFamily) {
    case 16: return "tt_roman";
    case 32: return "tt_swiss";
    case 48: return "tt_modern";
    case 64: return "tt_deco";
    default: return "dontcare ";
  }
}

bool IsLineType(int type) { return type == SK_LINE || type == SK_POLYLINE || type == SK_ARC || type == SK_SPLINE; }
// The range test relies on the type numbers from SK_RECTANGLE to SK_POLYGON being consecutive.
// Chord and pie lie outside it and are named separately.
bool IsFilledType(int type) { return (type >= SK_RECTANGLE && type <= SK_POLYGON) || type == SK_CHORD || type == SK_PIE; }

void WriteHead(std::string& out) {
  const Bytes& h = Header();
  std::string magic;
  // Takes at most seven characters and stops at the first zero byte.
  for (std::size_t i = 0; i < 7 && h.U8(hdr::kMagic + i); ++i) magic += static_cast<char>(h.U8(hdr::kMagic + i));
  Line line;
  // A "." token separates fields within one line; only EndInto adds the line feed.
  line.Token("PRODUCT").Token(magic).Token(".").Token("VERSION").Number(h.U8(hdr::kVersion)).Token(".");
  line.Token("SUBVERSION").Number(h.U8(hdr::kSubversion)).EndInto(out);
  line.Token("LAST OBJ LABEL").Number(h.U16(hdr::kNextLabel)).Token(".");
  line.Token(" LAST MULTIOBJ LABEL").Number(h.U16(hdr::kNextMLabel)).EndInto(out);
  line.Token("DRAWRECT").Rect(h.Rect(hdr::kDrawRect)).EndInto(out);
  line.Token("WORKRECT").Rect(h.Rect(hdr::kWorkRect)).EndInto(out);
}

void WriteMObject(std::string& out, WORD offset, const MObjectHead& m) {
  Line line;
  line.Token("MULTIOBJ LABEL").Number(m.label).EndInto(out);
  line.Token("SIZERECT").Rect(m.rect).EndInto(out);
  line.Token("NUMBER OBJS").Number(m.count).EndInto(out);
  // Each member label gets a line of its own, in the order stored in the record.
  for (std::size_t i = 0; i < m.count; ++i) line.Token("LABEL OBJ").Number(MemberLabel(offset, i)).EndInto(out);
}

void WriteText(std::string& out, const PackedObject& o) {
  const TextRecord& t = o.text;
  // A text without points is written at 0, 0, and a missing tag as 0, so the line keeps its shape.
  const POINT p = o.points.empty() ? POINT{} : o.points[0];
  Line line;
  line.Token("STRING LENGTH").Number(static_cast<long>(o.string.size())).Token(".").Token("INPUT POINT");
  line.Token("( ").Number(p.x).Token(", ").Number(p.y).Token(", ").Number(o.tags.empty() ? 0 : o.tags[0]).Token(" )");
  line.EndInto(out);
  line.Token("COLOR FONT BACKG").Colour(o.colours.background).Token(".").Token("STYLE FONT BACKG");
  // Bits 10 and 11 hold the background mode, and any value but 0 counts as opaque.
  line.Token((t.flags >> 10) & 3 ? "opaque" : "transparent").EndInto(out);
  // The font colour comes from the object's line colour, as a text has no outline of its own here.
  line.Token("COLOR FONT").Colour(o.colours.line).EndInto(out);
  line.Token("FONT DESCRIPTION").EndInto(out);
  line.Token("HEIGHT").Number(t.height).Token(".").Token("ESCAPEMENT").Number(t.escapement).Token(".");
  line.Token("ORIENTATION").Number(t.orientation).EndInto(out);
  // The weight is the low four bits, in hundreds. Flags of 0x0117 give WEIGHT 7, ITALIC 1 and
  // ALIGN 1, with a transparent background.
  line.Token("FAMILY").Name(FamilyName(t.pitchAndFamily)).Token(".").Token("WEIGHT").Number(t.flags & 15).EndInto(out);
  line.Token("ITALIC").Number((t.flags >> 4) & 1).Token(".").Token("UNDERL").Number((t.flags >> 5) & 1).Token(".");
  line.Token("STRIKE").Number((t.flags >> 6) & 1).EndInto(out);
  line.Token("QUALITY").Number((t.flags >> 7) & 1).Token(".").Token("ALIGN").Number((t.flags >> 8) & 3).EndInto(out);
  // The string is written whole, however long.
  line.Token("STRING ").Raw(o.string).EndInto(out);
}

void WriteShape(std::string& out, const PackedObject& o) {
  Line line;
  line.Token("POINTS").Number(o.record.count()).EndInto(out);
  for (std::size_t i = 0; i < o.points.size(); ++i) {
    line.Token("(").Number(o.points[i].x).Token(",").Number(o.points[i].y).Token(",");
    // The tag list may be shorter than the point list, and points beyond it get tag 0.
    line.Number(i < o.tags.size() ? o.tags[i] : 0).Token(" )").EndInto(out);
  }
  line.Token("WIDTH LINE").Number(o.record.width()).EndInto(out);
  const int type = o.entry.type;
  // Types that are neither lines nor filled shapes end after the width. Line types go on to colour
  // and pen style, and filled ones also to brush and background.
  if (!IsLineType(type) && !IsFilledType(type)) return;
  line.Token("COLOR LINE").Colour(o.colours.line).Token(".").Token("STYLE LINE").Name(PenName(o.record.style()));
  line.EndInto(out);
  if (!IsFilledType(type)) return;
  line.Token("COLOR BRUSH").Colour(o.colours.brush).Token(".").Token("STYLE BRUSH").Name(BrushName(o.record.brush()));
  line.EndInto(out);
  line.Token("COLOR BACKG").Colour(o.colours.background).Token(".").Token("STYLE BACKG");
  line.Name(BackgroundName(o.record.bkMode())).EndInto(out);
}

void WriteObject(std::string& out, WORD entryOffset) {
  const PackedObject o = ContainerObject(entryOffset);
  Line line;
  line.Token("OBJECT").Number(o.entry.label).Name(TypeName(o.entry.type));
  // An owner of 0 means the object belongs to no multi-object, and the field is left out.
  if (o.entry.owner) line.Token(".").Token("MOBJ LABEL").Number(o.entry.owner);
  line.EndInto(out);
  line.Token("SIZERECT").Rect(o.rect.rect).Token(".").Token("LAYER").Number(o.rect.layer).EndInto(out);
  // A bitmap gets only its object line and its rectangle line.
  if (o.entry.type == SK_BITMAP) return;
  if (o.entry.type == SK_TEXT) WriteText(out, o);
  else WriteShape(out, o);
}

std::string SguText(BYTE mode) {
  std::string out;
  WriteHead(out);
  // Mode '!' writes the multi-object records first and then the objects. Any other mode writes the
  // selected objects in list order, without multi-object records.
  if (mode == '!') {
    ForEachMObject([&](WORD offset, const MObjectHead& m) { WriteMObject(out, offset, m); });
    ForEachEntry([&](WORD o) { WriteObject(out, o); });
  } else {
    for (auto [label, offset] : SelectionEntries()) (void)label, WriteObject(out, offset);
  }
  return out;
}

}  // namespace

int SK_SaveSGU(HMGU container, BYTE mode, char* path, int file) {
  std::string text;
  // The comma makes the callback return 1 once the text is stored. If the container call gives 0,
  // the function leaves before WriteTarget, so nothing is written.
  if (!WithContainer(container, 0, [&] { return text = SguText(mode), 1; })) return 0;
  return WriteTarget(text.data(), text.size(), path ? '3' : 0, path, file, 0);
}
