#pragma once
// The document tests' fixture: a new drawing document with a view that
// records every update hint, with a copy of its rectangle.
#include <afxwin.h>

#include <string>
#include <vector>

#include "fuzz/SeedDocument.h"
#include "grafex/Grafex.h"
#include "testsupport/TestEnv.h"
#include "win32/ByteIO.h"
#include "win32/WinMessageBox.h"

#include <gtest/gtest.h>

namespace plandortest {

class CRecordingView : public CView {
 public:
  struct Hint {
    LPARAM hint;
    bool hasRect;
    RECT rect;
  };
  std::vector<Hint> hints;

  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
    Hint h{lHint, pHint != nullptr, {}};
    // Hint 51100 passes its rectangle as the hint object.
    if (pHint && lHint == HINT_BRISEL_REPAINT) h.rect = *reinterpret_cast<RECT*>(pHint);
    hints.push_back(h);
  }
  std::vector<Hint> Of(LPARAM kind) const {
    std::vector<Hint> out;
    for (const Hint& h : hints)
      if (h.hint == kind) out.push_back(h);
    return out;
  }
};

// The document with its protected steps within the tests' reach.
class CExposedDoc : public CBriselDoc {
 public:
  using CBriselDoc::GetDefaults;
  using CBriselDoc::InvalidateRects;
  using CBriselDoc::SetDefaults;
};

struct DocFixture {
  CExposedDoc doc;
  CRecordingView view;
  DocFixture() {
    doc.m_bAutoDelete = FALSE;
    doc.AddView(&view);
    doc.OnNewDocument();
    view.hints.clear();
  }
  ~DocFixture() { doc.RemoveView(&view); }
  HMGU D() const { return doc.GetMGU(); }
};

// Sends a payload command through the document's command routing.
template <typename Record>
BOOL Send(CBriselDoc& doc, UINT id, Record* record) {
  return doc.OnCmdMsg(id, CN_COMMAND, record, nullptr);
}

// Selects every object inside the drawing's whole range.
inline void SelectAll(CBriselDoc& doc) {
  SSelectRectData rec;
  rec.rect = RECT{-32000, 32000, 32000, -32000};
  Send(doc, ID_BRISEL_SELECT_RECT, &rec);
}

inline RECT ObjectRect(HMGU d, WORD label) {
  tagCOMM comm{};
  tagBLOCK points{};
  SK_DataComm(d, label, &comm, &points);
  if (points.handle) SK_GlobalFree(points.handle);
  return comm.rect;
}

inline tagCOMM Describe(HMGU d, WORD label) {
  tagCOMM comm{};
  tagBLOCK points{};
  SK_DataComm(d, label, &comm, &points);
  if (points.handle) SK_GlobalFree(points.handle);
  return comm;
}

// Whether the engine finds two drawings identical. A picture's record holds
// the run-time handle of its descriptor, which differs between any two
// containers: each drawing is compared as its container file reads back,
// where the engine drops such handles.
inline bool EngineIdentical(HMGU a, HMGU b) {
  const auto reread = [](HMGU d) {
    std::vector<char> bytes(SK_GetFileSize(d));
    SK_SaveBrisel(d, '^', bytes.data(), 0, DWORD(bytes.size()));
    return SK_LoadBrisel(bytes.data(), '^', 0, DWORD(bytes.size()));
  };
  HMGU x = reread(a), y = reread(b);
  const bool same = x && y && SK_IsIdentical(x, y) == 1;
  if (x) SK_DestroyBrisel(x);
  if (y) SK_DestroyBrisel(y);
  return same;
}

// One object of a drawing as the tests look at it.
struct DrawnObject {
  int type = 0;
  std::vector<POINT> points;
  std::string text;
  tagCOMM comm{};
};

// The live objects of a drawing in label order (labels past 64 end at the
// first one missing).
inline std::vector<DrawnObject> ObjectsOf(HMGU drawing) {
  std::vector<DrawnObject> out;
  for (WORD label = 1; label < 2000; ++label) {
    DrawnObject o;
    tagBLOCK block{};
    if (!SK_DataComm(drawing, label, &o.comm, &block)) {
      if (block.handle) SK_GlobalFree(block.handle);
      if (label > 64) break;
      continue;
    }
    o.type = o.comm.type;
    if (block.handle) {
      const auto* bytes = static_cast<const std::uint8_t*>(SK_GlobalLock(block.handle));
      // The block: a text's string and its zero, then the points.
      const std::size_t size = block.capacity;
      std::size_t at = 0;
      if (o.type == SK_TEXT) {
        while (at < size && bytes[at]) o.text.push_back(char(bytes[at++]));
        ++at;
      }
      tv::ByteReader r(bytes + at, size > at ? size - at : 0);
      for (int i = 0; i < o.comm.pointCount && r.remaining() >= 8; ++i) {
        const LONG x = r.I32();
        o.points.push_back(POINT{x, r.I32()});
      }
      SK_GlobalFree(block.handle);
    }
    if (o.comm.state != SK_STATE_DESTROYED) out.push_back(o);
  }
  return out;
}

inline std::vector<int> TypesOf(const std::vector<DrawnObject>& objects) {
  std::vector<int> types;
  for (const DrawnObject& o : objects) types.push_back(o.type);
  return types;
}

inline COLORREF ColourOf(const RGBTRIPLE& c) { return RGB(c.rgbtRed, c.rgbtGreen, c.rgbtBlue); }

// The message boxes shown since the last reset: none, or only `text`.
inline void ExpectOnlyMessage(const char* text) {
  const auto boxes = tv::ShownMessageBoxes();
  if (!text) {
    EXPECT_TRUE(boxes.empty());
    return;
  }
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(text, boxes[0].text);
}

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace plandortest
