// Metafile pictures: every form is converted to one enhanced metafile, and
// the headers that placement needs are kept as the bytes they were read from.
#include "ostrel/DMetafile.h"

#include "win32/ByteIO.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace {

constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kMetaHeaderSize = 18;
constexpr std::size_t kEnhancedHeaderSize = 108;
constexpr DWORD kPlaceableKey = 0x9AC6CDD7;
// The original's twips-like factor (not 2540): pictures of the system were
// measured with it, so their sizes stay as they were.
constexpr int kPlaceableFactor = 2560;

// Returns the extension with its dot, in capitals, or an empty string. A dot in a folder name does
// not count: "a.b\pic" gives nothing, since its last separator follows the dot, while
// "a.b\pic.wmf" gives ".WMF".
std::string UpperExtension(const char* path) {
  const std::string text = path ? path : "";
  const std::size_t separator = text.find_last_of("\\/");
  const std::size_t dot = text.rfind('.');
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {};
  std::string extension = text.substr(dot);
  // The cast to unsigned char matters for accented letters: toupper is undefined for the negative
  // values a plain char may hold.
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension;
}

// The metafile's size in bytes from its 18-byte header (words at offset 6).
std::size_t WindowsMetafileBytes(const unsigned char* header, std::size_t length) {
  // The header counts 16-bit words, so 100 words give 200 bytes. A header too short to read gives
  // 0.
  tv::ByteReader in(header, length);
  in.Skip(6);
  const std::size_t words = in.U32();
  return in.ok() ? words * 2 : 0;
}

}  // namespace

CDMetafile::CDMetafile() = default;

CDMetafile::~CDMetafile() { DeleteMetafile(); }

// Brings the object back to its empty state. Resetting m_nKind matters as much as freeing the
// picture: InitFromMemory looks at the bytes for their kind only while it is kindNone. The cleared
// handle lets the destructor run after an earlier call without deleting twice.
void CDMetafile::DeleteMetafile() {
  placeableHeader_.clear();
  metaHeader_.clear();
  enhancedHeader_.clear();
  if (m_hEnhMetaFile) DeleteEnhMetaFile(m_hEnhMetaFile);
  m_hEnhMetaFile = nullptr;
  m_nKind = kindNone;
}

void CDMetafile::KeepEnhancedHeader() {
  enhancedHeader_.clear();
  // With no buffer the call just reports the size. A failure reports 0, which is below the header
  // size, so the kept header stays empty and GetRect then returns 0.
  const UINT size = GetEnhMetaFileBits(m_hEnhMetaFile, 0, nullptr);
  if (size < kEnhancedHeaderSize) return;
  std::vector<BYTE> bytes(size);
  if (GetEnhMetaFileBits(m_hEnhMetaFile, size, bytes.data()) != size) return;
  enhancedHeader_.assign(bytes.begin(), bytes.begin() + kEnhancedHeaderSize);
}

// The extension alone chooses the reader; any other extension fails, after the former picture has
// already been dropped.
int CDMetafile::GetFromFile(const char* path) {
  DeleteMetafile();
  const std::string extension = UpperExtension(path);
  if (extension == ".EMF") {
    m_hEnhMetaFile = GetEnhMetaFile(path);
    if (!m_hEnhMetaFile) return 0;
    m_nKind = kindEnhanced;
    KeepEnhancedHeader();
    return 1;
  }
  if (extension == ".WMF") return GetFromWindowsFile(path);
  return 0;
}

// Reads the headers first to learn the size, then the whole picture in one block. Each failure
// after the file is open resets the object, because DecodeHeaderFromFile may already have set the
// kind and a header.
int CDMetafile::GetFromWindowsFile(const char* path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return 0;
  try {
    if (!DecodeHeaderFromFile(&file)) {
      DeleteMetafile();
      return 0;
    }
    std::size_t size = WindowsMetafileBytes(metaHeader_.data(), metaHeader_.size());
    // The size in the metafile header leaves out the placeable header before it: 100 words there
    // mean 200 + 22 = 222 bytes to read.
    if (m_nKind == kindPlaceable) size += kPlaceableSize;
    // Back to the start, since MakePicture expects the block to include the placeable header and
    // skips it itself.
    file.SeekToBegin();
    // A header that promises more than the file holds is a short read.
    if (size > file.GetLength()) {
      DeleteMetafile();
      return 0;
    }
    std::vector<unsigned char> bytes(size);
    if (file.Read(bytes.data(), static_cast<UINT>(size)) != size) {
      DeleteMetafile();
      return 0;
    }
    // The kind is set by now, so InitFromMemory does not decode the headers again.
    return InitFromMemory(bytes.data(), bytes.size());
  } catch (CFileException* e) {
    e->Delete();
    DeleteMetafile();
    return 0;
  }
}

// Tries the first 22 bytes as a placeable header. Without the key they already belong to the
// metafile header, hence the seek back before that header is read. The caller clears what was
// stored when 0 is returned.
int CDMetafile::DecodeHeaderFromFile(CFile* file) {
  BYTE placeable[kPlaceableSize];
  const UINT got = file->Read(placeable, kPlaceableSize);
  tv::ByteReader key(placeable, got);
  if (got == kPlaceableSize && key.U32() == kPlaceableKey) {
    placeableHeader_.assign(placeable, placeable + kPlaceableSize);
    m_nKind = kindPlaceable;
  } else {
    file->SeekToBegin();
    m_nKind = kindWindows;
  }
  BYTE header[kMetaHeaderSize];
  if (file->Read(header, kMetaHeaderSize) != kMetaHeaderSize) return 0;
  metaHeader_.assign(header, header + kMetaHeaderSize);
  return 1;
}

// The kind comes from the resource's bytes, not from its type, because DeleteMetafile has set
// kindNone. The locked bytes belong to the module and need no release.
int CDMetafile::GetFromResources(const char* name, const char* type) {
  DeleteMetafile();
  HINSTANCE module = AfxFindResourceHandle(name, type);
  HRSRC info = FindResource(module, name, type);
  if (!info) return 0;
  HGLOBAL data = LoadResource(module, info);
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return 0;
  return InitFromMemory(static_cast<const unsigned char*>(bytes), SizeofResource(module, info)) ? 1 : 0;
}

// The caller must have the clipboard open, as GetClipboardData requires and nothing here opens it.
int CDMetafile::GetFromClipBoard() {
  DeleteMetafile();
  // The clipboard keeps its own picture; ours is a copy that we may delete.
  HENHMETAFILE shared = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  if (!shared) return 0;
  m_hEnhMetaFile = CopyEnhMetaFile(shared, nullptr);
  if (!m_hEnhMetaFile) return 0;
  m_nKind = kindEnhanced;
  KeepEnhancedHeader();
  return 1;
}

int CDMetafile::DecodeHeaderFromMemory(const unsigned char* bytes, std::size_t length) {
  tv::ByteReader in(bytes, length);
  const DWORD first = in.U32();
  if (!in.ok()) return 0;
  // EMR_HEADER is 1 as a 32-bit value. A Windows metafile also starts with the word 1, but its
  // next word is the header size, 9, so the two forms do not collide here.
  if (first == EMR_HEADER) {
    in.Seek(40);
    if (length < kEnhancedHeaderSize || in.U32() != ENHMETA_SIGNATURE) return 0;
    m_nKind = kindEnhanced;
    enhancedHeader_.assign(bytes, bytes + kEnhancedHeaderSize);
    return 1;
  }
  // Both headers must be present, 22 + 18 = 40 bytes, before either is copied.
  if (first == kPlaceableKey) {
    if (length < kPlaceableSize + kMetaHeaderSize) return 0;
    m_nKind = kindPlaceable;
    placeableHeader_.assign(bytes, bytes + kPlaceableSize);
    metaHeader_.assign(bytes + kPlaceableSize, bytes + kPlaceableSize + kMetaHeaderSize);
    return 1;
  }
  if (length < kMetaHeaderSize) return 0;
  m_nKind = kindWindows;
  metaHeader_.assign(bytes, bytes + kMetaHeaderSize);
  return 1;
}

// Turns bytes into the enhanced metafile that the object owns. The old picture goes but the
// headers stay, because GetFromWindowsFile has filled them before calling. In the condition the
// order counts: MakePicture needs the kind that DecodeHeaderFromMemory sets. A failure of either
// empties the object.
int CDMetafile::InitFromMemory(const unsigned char* bytes, std::size_t length) {
  if (m_hEnhMetaFile) DeleteEnhMetaFile(m_hEnhMetaFile);
  m_hEnhMetaFile = nullptr;
  if (!bytes || (m_nKind == kindNone && !DecodeHeaderFromMemory(bytes, length)) || !MakePicture(bytes, length)) {
    DeleteMetafile();
    return 0;
  }
  // Converted pictures take their header from the new metafile, so that GetRect works for them
  // too; an enhanced one had its header copied while decoding.
  if (m_nKind != kindEnhanced) KeepEnhancedHeader();
  return 1;
}

int CDMetafile::MakePicture(const unsigned char* bytes, std::size_t length) {
  if (m_nKind == kindWindows) {
    const std::size_t size = WindowsMetafileBytes(metaHeader_.data(), metaHeader_.size());
    if (size > length) return 0;
    m_hEnhMetaFile = SetWinMetaFileBits(static_cast<UINT>(size), bytes, nullptr, nullptr);
  } else if (m_nKind == kindPlaceable) {
    tv::ByteReader in(placeableHeader_.data(), placeableHeader_.size());
    // Skips the key and the handle word, 4 + 2 bytes, to reach the bounding box.
    in.Skip(6);
    const int left = in.I16(), top = in.I16(), right = in.I16(), bottom = in.I16();
    const int unitsPerInch = in.U16();
    // The length is compared with 22 before the subtraction, which would otherwise wrap round to a
    // huge unsigned value.
    const std::size_t size = WindowsMetafileBytes(metaHeader_.data(), metaHeader_.size());
    // Without units per inch the picture has no size: refused, not divided by.
    if (!in.ok() || unitsPerInch == 0 || length < kPlaceableSize || size > length - kPlaceableSize) return 0;
    // The box is scaled by its own units per inch: 1000 units at 1440 per inch give 1000 * 2560 /
    // 1440, rounded to 1778. MulDiv keeps the product in 64 bits.
    const METAFILEPICT picture{MM_ANISOTROPIC, MulDiv(right - left, kPlaceableFactor, unitsPerInch),
                               MulDiv(bottom - top, kPlaceableFactor, unitsPerInch), nullptr};
    m_hEnhMetaFile = SetWinMetaFileBits(static_cast<UINT>(size), bytes + kPlaceableSize, nullptr, &picture);
  } else if (m_nKind == kindEnhanced) {
    tv::ByteReader in(bytes, length);
    in.Seek(48);
    // The enhanced header states the file's size in bytes at offset 48; a size beyond the given
    // block is refused.
    const std::size_t size = in.U32();
    if (!in.ok() || size > length) return 0;
    m_hEnhMetaFile = SetEnhMetaFileBits(static_cast<UINT>(size), bytes);
  }
  return m_hEnhMetaFile ? 1 : 0;
}

// Gives the frame rectangle stored at offset 24 of the header, each edge multiplied by m_dScale
// and cut towards zero: 101 at a scale of 0.5 becomes 50. Returns 0 when no header was kept.
int CDMetafile::GetRect(CRect* out) {
  if (enhancedHeader_.size() < kEnhancedHeaderSize || !out) return 0;
  tv::ByteReader in(enhancedHeader_.data(), enhancedHeader_.size());
  in.Seek(24);
  const int left = in.I32(), top = in.I32(), right = in.I32(), bottom = in.I32();
  auto scaled = [this](int v) { return static_cast<int>(v * m_dScale); };
  *out = CRect(scaled(left), scaled(top), scaled(right), scaled(bottom));
  return 1;
}

// Places the picture in the target. modeStretch alone fills the target, modeStretch with
// modeProportional fits the picture without distortion, and without modeStretch it keeps its own
// size and may stick out. The work is done on ordered edges, and a mirrored target is mirrored
// back at the end.
int CDMetafile::AdjustRect(const CRect& target, CRect* out, short mode) {
  const int x0 = std::min(target.left, target.right), x1 = std::max(target.left, target.right);
  const int y0 = std::min(target.top, target.bottom), y1 = std::max(target.top, target.bottom);
  CRect picture;
  const bool stretch = (mode & modeStretch) && !(mode & modeProportional);
  // A picture of no size cannot be fitted (it would divide by zero).
  if (stretch || !GetRect(&picture) || picture.Width() <= 0 || picture.Height() <= 0) {
    *out = target;
    return 1;
  }
  int w = picture.Width(), h = picture.Height();
  if (mode & modeStretch) {
    // The smaller factor makes both sides fit: a 200 by 100 picture in a 100 by 100 target gets
    // min(1, 0.5) and becomes 100 by 50.
    const double factor = std::min(double(y1 - y0) / h, double(x1 - x0) / w);
    w = static_cast<int>(w * factor);
    h = static_cast<int>(h * factor);
  }
  CRect placed;
  if (mode & modeLeft) placed.left = x0;
  else if (mode & modeRight) placed.left = x1 - w;
  else placed.left = x0 + (x1 - x0 - w) / 2;
  placed.right = placed.left + w;
  // modeLow means the smaller y, whichever way the target points. With neither flag the rest is
  // split evenly: a height of 50 in 0 to 100 starts at 25.
  if (mode & modeLow) placed.top = y0;
  else if (mode & modeHigh) placed.top = y1 - h;
  else placed.top = y0 + (y1 - y0 - h) / 2;
  placed.bottom = placed.top + h;
  // The output keeps the target's orientation.
  if (target.bottom < target.top) std::swap(placed.top, placed.bottom);
  if (target.right < target.left) std::swap(placed.left, placed.right);
  *out = placed;
  return 1;
}
