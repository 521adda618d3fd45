#pragma once
// Recording of a metafile context's calls as enhanced-metafile records.
#include "GdiObjects.h"

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tv::gdi {

struct DCObject;

class EmfRecorder {
 public:
  // frame: the picture's frame in hundredths of a millimetre, or null to
  // take the bounds of what is drawn; path: the file written on close, or
  // empty for a memory metafile.
  EmfRecorder(DCObject& dc, const RECT* frame, std::string description, std::string path);
  ~EmfRecorder();
  EmfRecorder(const EmfRecorder&) = delete;
  EmfRecorder& operator=(const EmfRecorder&) = delete;

  // A record of plain 32-bit fields.
  void Fields(DWORD type, std::initializer_list<std::int32_t> fields);
  // EMR_POLYLINE and its kin: bounds, count, points (32-bit points).
  void Poly(DWORD type, const POINT* points, DWORD count);
  // EMR_POLYPOLYLINE / EMR_POLYPOLYGON.
  void PolyPoly(DWORD type, const POINT* points, const DWORD* counts, DWORD polys);
  // EMR_EXTTEXTOUTW of ANSI text.
  void Text(int x, int y, UINT options, const RECT* rect, std::string_view text, const INT* dx);
  // EMR_SELECTOBJECT; a pen, brush or font gets its creation record first.
  void Select(const std::shared_ptr<GdiObject>& object);
  // EMR_DELETEOBJECT for an object that was recorded.
  void Forget(DWORD handle);
  // EMR_STRETCHDIBITS of a 32-bit picture taken from a bitmap.
  void Picture(const RECT& dest, BitmapObject& source, const RECT& from, DWORD rop);
  // Grows the bounds by logical points of the context.
  void Touch(std::initializer_list<POINT> points);
  void Touch(const POINT* points, size_t count);

  // Ends the metafile: EMR_EOF, the header, the file.
  std::vector<std::uint8_t> Finish();
  const std::string& Path() const { return path_; }

 private:
  void Begin(DWORD type);
  void End();
  DWORD IndexFor(const GdiObject& object);
  void Create(const GdiObject& object, DWORD index);
  void ExtPenRecord(const PenObject& pen, DWORD index);
  void PatternBrushRecord(const BrushObject& brush, DWORD index);

  DCObject& dc_;
  std::optional<RECT> frame_;
  std::string description_;
  std::string path_;
  std::vector<std::uint8_t> records_;
  size_t recordStart_ = 0;
  DWORD recordCount_ = 0;
  std::map<DWORD, DWORD> indexes_;  // object handle -> metafile object index
  std::vector<bool> used_;
  RECT bounds_{0, 0, -1, -1};  // device units; empty while right < left
};

// DeleteObject of a drawing object: every metafile being recorded that
// created it records EMR_DELETEOBJECT and frees its index.
void ForgetInRecorders(DWORD handle);

}  // namespace tv::gdi
