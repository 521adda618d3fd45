#pragma once
// Drawings of the document tests and of the fuzz seeds, made through the
// document's own payload commands, and the drawing part written and read
// with CArchive in memory.
#include <afx.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "plandor/BriselDoc.h"
#include "plandor/DecorData.h"
#include "plandor/PlandorIds.h"

namespace plandortest {

// A bitmap file of w x h pixels of one colour (24 bits, bottom-up rows).
inline std::vector<BYTE> BitmapFile(int w, int h, COLORREF colour) {
  const int row = (w * 3 + 3) & ~3;
  const DWORD imageSize = DWORD(row * h), fileSize = 54 + imageSize;
  std::vector<BYTE> b(fileSize, 0);
  const auto put = [&](std::size_t at, DWORD v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = BYTE(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put(2, fileSize, 4), put(10, 54, 4), put(14, 40, 4), put(18, DWORD(w), 4), put(22, DWORD(h), 4);
  put(26, 1, 2), put(28, 24, 2), put(34, imageSize, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE* p = &b[54 + y * row + x * 3];
      p[0] = GetBValue(colour), p[1] = GetGValue(colour), p[2] = GetRValue(colour);
    }
  return b;
}

inline void PutFile(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Sends 51300 with its record through `send`; the new label, 0 on failure.
template <typename Send>
int CreateWith(Send send, int kind, std::vector<POINT> points, const char* text = nullptr, int angle = 0) {
  std::string copy = text ? text : "";
  SDecorData rec;
  rec.kind = kind;
  rec.count = int(points.size());
  rec.points = points.data();
  rec.text = text ? copy.data() : nullptr;
  rec.angle = angle;
  return send(&rec) ? rec.label : 0;
}

// 51300 through the document's command routing.
inline int Create(CBriselDoc& doc, int kind, std::vector<POINT> points, const char* text = nullptr, int angle = 0) {
  return CreateWith([&](SDecorData* rec) { return doc.OnCmdMsg(ID_BRISEL_CREATE, CN_COMMAND, rec, nullptr); }, kind,
                    std::move(points), text, angle);
}

// One object of every kind the create command accepts and two pictures
// whose files lie in `folder`; the two picture files are returned.
inline std::vector<std::vector<BYTE>> BuildDrawing(CBriselDoc& doc, const std::string& folder, int textAngle = 0) {
  Create(doc, 1, {{10, 20}, {110, -20}});
  Create(doc, 2, {{0, 0}, {40, 10}, {80, -30}, {120, 0}});
  Create(doc, 3, {{200, 0}, {250, 50}, {300, 0}});
  Create(doc, 4, {{-40, -50}, {60, -80}}, "Tavle\nrad 2", textAngle);
  Create(doc, 5, {{0, 100}, {50, 60}});
  Create(doc, 7, {{400, 400}, {450, 400}});
  Create(doc, 8, {{-100, 50}, {-20, 0}});
  Create(doc, 9, {{300, 0}, {340, 60}, {380, 0}});
  std::vector<std::vector<BYTE>> pictures{BitmapFile(3, 2, RGB(200, 10, 10)), BitmapFile(5, 4, RGB(0, 90, 250))};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const std::string path = folder + "/picture" + std::to_string(i) + ".bmp";
    PutFile(path, pictures[i]);
    Create(doc, 14, {{500 + 100 * int(i), 100}, {580 + 100 * int(i), 20}}, path.c_str());
  }
  return pictures;
}

inline std::vector<BYTE> StoreBytes(CBriselDoc& doc) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> bytes(std::size_t(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), UINT(bytes.size()));
  return bytes;
}

// -1 when the part was read, else the archive exception's cause (-2 for
// any other exception).
inline int LoadBytes(CBriselDoc& doc, const BYTE* data, std::size_t size) {
  std::vector<BYTE> copy(data, data + size);
  CMemFile file(copy.data(), UINT(copy.size()));
  CArchive ar(&file, CArchive::load);
  try {
    doc.Serialize(ar);
    ar.Close();
    return -1;
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    e->Delete();
    ar.Abort();
    return cause;
  } catch (CException* e) {
    e->Delete();
    ar.Abort();
    return -2;
  }
}

inline int LoadBytes(CBriselDoc& doc, const std::vector<BYTE>& bytes) {
  return LoadBytes(doc, bytes.data(), bytes.size());
}

}  // namespace plandortest
