#pragma once
// Whether a printed or exported cabinet shows its devices inside their
// enclosures, as outside readers see the files: ezdxf on a layout tree's
// DXF (every drawn insert but the enclosures' lies inside a larger one, and
// the outermost ones are the enclosures' bodies), and
// poppler's SVG of a printed worksheet (every device housing lies inside an
// enclosure's body). The checks are Python programs run on the file.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/TestEnv.h"

namespace plannertest::drawninside {

// The DXF's inserts: "<drawn> <outermost>" on the first line, then the
// outermost extents, each with the texts its inserts carry (an enclosure's
// reference among them), then each insert that carries texts (a device's
// label among them) with its extent (that of its texts when it draws
// nothing else). An insert holding the text in the environment's
// TOVREN_TEST_SHEET_TEXT (a text the user put beside the board) is left
// out, and so are the attribute texts. The exports come at the scale of
// their sheet: edges are compared to a thousandth of the drawing's size
// (or the share `slack` gives), or to a unit of the file where that is
// coarser.
constexpr const char* kDxfInserts = R"py(
import os, sys, ezdxf
from ezdxf import bbox
doc = ezdxf.readfile(sys.argv[1])
sheet_text = os.environ.get("TOVREN_TEST_SHEET_TEXT", "")
boxes = []
labelled = []
for insert in doc.modelspace().query("INSERT"):
    entities = list(insert.virtual_entities())
    texts = [e.dxf.text for e in entities if e.dxftype() == "TEXT" and e.dxf.text]
    if sheet_text and sheet_text in texts:
        continue
    drawn = [e for e in entities if e.dxf.layer != "002 - Attributs" and e.dxftype() != "TEXT"]
    box = bbox.extents(drawn)
    if box.has_data:
        boxes.append((box, texts))
        if texts: labelled.append((box, texts))
    elif texts:
        # A pass of attributes only: where its texts are.
        written = bbox.extents([e for e in entities if e.dxftype() == "TEXT"])
        if written.has_data: labelled.append((written, texts))
size = max([max(b.size.x, b.size.y) for b, _ in boxes] or [1.0])
# Exports at a small scale come in whole units: never finer than one.
tolerance = max(1.0, size * float(os.environ.get("TOVREN_TEST_DXF_SLACK", "0.001")))
def within(outer, inner):
    return all(outer.extmin[i] - tolerance <= inner.extmin[i] and inner.extmax[i] <= outer.extmax[i] + tolerance
               for i in (0, 1))
# A payload drawn in several passes gives several inserts of one extent.
key = lambda b: tuple(round(v / tolerance) for v in (b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y))
area = lambda b: b.size.x * b.size.y
outermost = {}
for b, texts in boxes:
    if not any(area(c) > area(b) and within(c, b) for c, _ in boxes):
        outermost.setdefault(key(b), (b, set()))[1].update(texts)
print(len(boxes), len(outermost))
for k in sorted(outermost):
    b, texts = outermost[k]
    print("outermost %g,%g %g,%g %s" % (b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y, " ".join(sorted(texts))))
for b, texts in labelled:
    print("insert %g,%g %g,%g %s" % (b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y, " ".join(texts)))
)py";

// The printed page through pdftocairo's SVG: the filled boxes of the
// enclosures' bodies (E4E4E0) and of the devices' housings (F4F4EE), then
// "<enclosures> <devices> <outside>" and each device box outside every
// enclosure box.
constexpr const char* kPdfDevices = R"py(
import re, subprocess, sys, xml.etree.ElementTree as ET
svg = subprocess.run(["pdftocairo", "-svg", sys.argv[1], "-"], capture_output=True, check=True).stdout
root = ET.fromstring(svg)
def matrix(text):
    m = [1.0, 0.0, 0.0, 1.0, 0.0, 0.0]
    for name, args in re.findall(r"(\w+)\s*\(([^)]*)\)", text or ""):
        v = [float(a) for a in re.split(r"[\s,]+", args.strip()) if a]
        if name == "matrix": n = v
        elif name == "translate": n = [1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0]
        elif name == "scale": n = [v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0]
        else: continue
        m = [m[0]*n[0] + m[2]*n[1], m[1]*n[0] + m[3]*n[1], m[0]*n[2] + m[2]*n[3], m[1]*n[2] + m[3]*n[3],
             m[0]*n[4] + m[2]*n[5] + m[4], m[1]*n[4] + m[3]*n[5] + m[5]]
    return m
def combine(a, b):
    return [a[0]*b[0] + a[2]*b[1], a[1]*b[0] + a[3]*b[1], a[0]*b[2] + a[2]*b[3], a[1]*b[2] + a[3]*b[3],
            a[0]*b[4] + a[2]*b[5] + a[4], a[1]*b[4] + a[3]*b[5] + a[5]]
def fill_of(e):
    fill = e.get("fill")
    style = e.get("style") or ""
    found = re.search(r"fill:\s*([^;]+)", style)
    if found: fill = found.group(1)
    found = re.match(r"rgb\(([\d.]+)%,\s*([\d.]+)%,\s*([\d.]+)%\)", (fill or "").strip())
    return tuple(round(float(c) * 255 / 100) for c in found.groups()) if found else None
boxes = {"enclosure": [], "device": []}
wanted = {(0xE4, 0xE4, 0xE0): "enclosure", (0xF4, 0xF4, 0xEE): "device"}
def walk(e, m):
    tag = e.tag.split("}")[-1]
    if tag in ("defs", "symbol", "clipPath", "mask"): return
    m = combine(m, matrix(e.get("transform")))
    if tag == "path":
        kind = next((k for c, k in wanted.items() if fill_of(e) and all(abs(a - b) <= 2 for a, b in zip(fill_of(e), c))), None)
        numbers = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?(?:e-?\d+)?", e.get("d") or "")]
        if kind and len(numbers) >= 4:
            points = [(m[0]*x + m[2]*y + m[4], m[1]*x + m[3]*y + m[5]) for x, y in zip(numbers[0::2], numbers[1::2])]
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            box = (min(xs), min(ys), max(xs), max(ys))
            if box[2] - box[0] > 0.5 and box[3] - box[1] > 0.5: boxes[kind].append(box)
    for child in e: walk(child, m)
walk(root, [1.0, 0.0, 0.0, 1.0, 0.0, 0.0])
inside = lambda o, i: o[0] - 0.5 <= i[0] and o[1] - 0.5 <= i[1] and i[2] <= o[2] + 0.5 and i[3] <= o[3] + 0.5
outside = [d for d in boxes["device"] if not any(inside(e, d) for e in boxes["enclosure"])]
print(len(boxes["enclosure"]), len(boxes["device"]), len(outside))
for d in outside: print("outside %.1f,%.1f %.1f,%.1f" % d)
)py";

// An extent of the drawing (y up) and the texts drawn with it.
struct SDrawnBox {
  double left = 0, bottom = 0, right = 0, top = 0;
  std::vector<std::string> texts;
  bool Carries(const std::string& text) const {
    for (const std::string& t : texts)
      if (t == text) return true;
    return false;
  }
  bool Holds(const SDrawnBox& inner, double tolerance) const {
    return left - tolerance <= inner.left && inner.right <= right + tolerance && bottom - tolerance <= inner.bottom &&
           inner.top <= top + tolerance;
  }
};

// "x0,y0 x1,y1 text text ...": a box of the report.
inline SDrawnBox ReadBox(const std::string& line) {
  SDrawnBox box;
  std::istringstream in(line);
  char comma = 0;
  in >> box.left >> comma >> box.bottom >> box.right >> comma >> box.top;
  for (std::string text; in >> text;) box.texts.push_back(text);
  return box;
}

struct SDxfInserts {
  size_t drawn = 0, outermost = 0;
  std::string report;
  // Each outermost extent's line: its corners and its inserts' texts.
  std::vector<std::string> outermostLines;
  std::vector<SDrawnBox> outermostBoxes;
  // The inserts that carry texts, each with its own.
  std::vector<SDrawnBox> labelled;
  // Whether the outermost extents are exactly those of inserts carrying
  // these references (an enclosure's body each), one an extent.
  bool OutermostAre(const std::vector<std::string>& references) const {
    if (outermostLines.size() != references.size()) return false;
    for (const std::string& reference : references) {
      size_t carrying = 0;
      for (const std::string& line : outermostLines)
        if ((line + " ").find(" " + reference + " ") != std::string::npos) ++carrying;
      if (carrying != 1) return false;
    }
    return true;
  }
};

// The DXF's inserts; `sheetText` is a text beside the board that counts
// for no insert, `slack` the share of the drawing's size an edge may pass.
inline SDxfInserts DxfInserts(const std::string& dxf, const std::string& sheetText = "", double slack = 0.001) {
  SDxfInserts inserts;
  if (!sheetText.empty()) ::setenv("TOVREN_TEST_SHEET_TEXT", sheetText.c_str(), 1);
  ::setenv("TOVREN_TEST_DXF_SLACK", std::to_string(slack).c_str(), 1);
  inserts.report = tvtest::RunPython(kDxfInserts, dxf);
  ::unsetenv("TOVREN_TEST_SHEET_TEXT");
  ::unsetenv("TOVREN_TEST_DXF_SLACK");
  std::istringstream lines(inserts.report);
  lines >> inserts.drawn >> inserts.outermost;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("outermost ", 0) == 0) {
      inserts.outermostLines.push_back(line);
      inserts.outermostBoxes.push_back(ReadBox(line.substr(10)));
    } else if (line.rfind("insert ", 0) == 0) {
      inserts.labelled.push_back(ReadBox(line.substr(7)));
    }
  }
  return inserts;
}

// A device as the worksheet shows it: the text its drawing carries (its
// label) and its extent (y up).
struct SPlacedDevice {
  std::string label;
  double left = 0, bottom = 0, right = 0, top = 0;
};

// What is wrong with the drawn places of the devices, empty when nothing:
// each device is drawn (an insert carrying its label, the largest when
// several do), inside one outermost extent (an enclosure's body), and two
// devices side by side on the worksheet (their heights overlapping) come
// in the same order across and do not overlap each other. Edges are
// compared to a thousandth of the largest body, or a unit of the file.
inline std::string RowsDrawnAsPlaced(const SDxfInserts& inserts, const std::vector<SPlacedDevice>& devices) {
  double size = 0;
  for (const SDrawnBox& body : inserts.outermostBoxes)
    size = std::max({size, body.right - body.left, body.top - body.bottom});
  const double tolerance = std::max(1.0, size * 0.001);
  std::ostringstream wrong;
  std::vector<const SDrawnBox*> drawn;
  for (const SPlacedDevice& device : devices) {
    const SDrawnBox* found = nullptr;
    for (const SDrawnBox& box : inserts.labelled)
      if (box.Carries(device.label) &&
          (!found || (box.right - box.left) * (box.top - box.bottom) >
                         (found->right - found->left) * (found->top - found->bottom)))
        found = &box;
    drawn.push_back(found);
    if (!found) {
      wrong << device.label << " is not drawn\n";
      continue;
    }
    bool inside = false;
    for (const SDrawnBox& body : inserts.outermostBoxes) inside = inside || body.Holds(*found, tolerance);
    if (!inside) wrong << device.label << " is drawn outside the enclosure\n";
  }
  for (size_t i = 0; i < devices.size(); ++i)
    for (size_t j = i + 1; j < devices.size(); ++j) {
      const SPlacedDevice &a = devices[i], &b = devices[j];
      if (!drawn[i] || !drawn[j] || a.top <= b.bottom || b.top <= a.bottom) continue;
      const bool aLeftOfB = a.left < b.left;
      const SDrawnBox &da = *drawn[i], &db = *drawn[j];
      if ((da.left < db.left) != aLeftOfB)
        wrong << a.label << " and " << b.label << " are drawn the other way round\n";
      const SDrawnBox &leftBox = aLeftOfB ? da : db, &rightBox = aLeftOfB ? db : da;
      if (leftBox.right > rightBox.left + tolerance) wrong << a.label << " and " << b.label << " overlap\n";
    }
  return wrong.str();
}

struct SPrintedDevices {
  int enclosures = -1, devices = -1, outside = -1;
  std::string report;
};

inline SPrintedDevices PrintedDevices(const std::string& pdf) {
  SPrintedDevices printed;
  printed.report = tvtest::RunPython(kPdfDevices, pdf);
  std::istringstream(printed.report) >> printed.enclosures >> printed.devices >> printed.outside;
  return printed;
}

}  // namespace plannertest::drawninside
