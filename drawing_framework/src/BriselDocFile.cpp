// The drawing part of a project file and its compound-file stream.
//
// The part is the container's header and blocks, each as a DWORD size and
// its bytes, then each picture as a WORD descriptor size, the descriptor, a
// DWORD image size and the image; the number of pictures is the drawing's
// own. It is written and read field by field so that it stays byte for
// byte what earlier versions wrote.
#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "grafex/Grafex.h"
#include "ostrel/Storage.h"
#include "ostrel/Stream.h"
#include "ostrel/StreamList.h"
#include "plandor/BriselDoc.h"
#include "storage/OleStreamFile.h"

namespace {

// The container as the engine lays it out: a 2640-byte header whose block
// descriptors {DWORD handle, WORD used, WORD allocated} start at 12, one
// per block; blocks 0 to 10 and 12 are stored, block 11 (the selection)
// is not, and block 10 starts with the 1024 bytes of the layer chains.
constexpr DWORD kHeaderSize = 2640;
constexpr std::size_t kDescriptors = 12, kVersion = 7, kSubversion = 8;
constexpr int kBlocks = 13, kSelectionBlock = 11, kChainBlock = 10;
constexpr WORD kChainHeads = 1024;
constexpr DWORD kBlockLimit = 64000;  // no engine block is used beyond this
constexpr WORD kImageDescriptorSize = 16;
constexpr UINT kStoredBlocks = 12;    // archive blocks 1 to 12 after the header
constexpr UINT kImagePiece = 64 * 1024;
constexpr char kMagic[7] = {'Q', 'U', 'I', 'V', 'E', 'X', 0};

WORD U16(const BYTE* p) { return WORD(p[0] | p[1] << 8); }
DWORD U32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
void PutU32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = BYTE(v >> (8 * i));
}

// The engine block of archive block i (1 to 11: blocks 0 to 10; 12: 12).
int EngineBlock(UINT i) { return i <= 11 ? int(i) - 1 : 12; }

[[noreturn]] void Refuse() { AfxThrowArchiveException(CArchiveException::genericException); }

DWORD ReadDword(CArchive& ar) {
  DWORD value = 0;
  ar >> value;
  return value;
}

// The header as stored: the engine's magic and version, every stored block
// used within its allocation and the engine's limit, the layer chains
// there. The handles it names belong to the run that wrote it: they are
// cleared, as is the selection, before the engine sees the header.
void CheckAndClearHeader(std::vector<BYTE>& header) {
  if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0 || header[kVersion] != 0 || header[kSubversion] != 0)
    Refuse();
  for (int b = 0; b < kBlocks; ++b) {
    BYTE* d = header.data() + kDescriptors + 8 * b;
    if (b != kSelectionBlock) {
      const WORD used = U16(d + 4), allocated = U16(d + 6);
      if (used > allocated || used > kBlockLimit) Refuse();
    }
    std::memset(d, 0, 4);
  }
  std::memset(header.data() + kDescriptors + 8 * kSelectionBlock + 4, 0, 4);
  if (U16(header.data() + kDescriptors + 8 * kChainBlock + 4) < kChainHeads) Refuse();
}

WORD StoredUsed(const BYTE* header, int block) { return U16(header + kDescriptors + 8 * block + 4); }

// Bytes read in bounded pieces: a size that lies ends in end-of-file, not
// in an allocation of that size.
std::vector<BYTE> ReadBounded(CArchive& ar, DWORD size) {
  std::vector<BYTE> bytes;
  while (bytes.size() < size) {
    const UINT piece = UINT(std::min<std::size_t>(kImagePiece, size - bytes.size()));
    const std::size_t at = bytes.size();
    bytes.resize(at + piece);
    ar.EnsureRead(bytes.data() + at, piece);
  }
  return bytes;
}

HGLOBAL GlobalCopy(const BYTE* data, std::size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) AfxThrowMemoryException();
  std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  return block;
}

// A container being rebuilt, freed with everything it holds unless kept.
class Rebuild {
 public:
  ~Rebuild() {
    if (m_hMGU) SK_DestroyBrisel(m_hMGU);
  }
  HMGU m_hMGU = nullptr;
  HMGU Release() { return std::exchange(m_hMGU, nullptr); }
};

}  // namespace

void CBriselDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) StoreDrawingPart(ar);
  else LoadDrawingPart(ar);
}

// Reading the blocks out compacts the drawing and clears its selection.
// The picture calls address the container of the engine's latest call,
// which the block reads leave on this drawing.
void CBriselDoc::StoreDrawingPart(CArchive& ar) {
  if (!m_hMGU) Refuse();
  for (UINT i = 0; i <= kStoredBlocks; ++i) {
    void* handle = nullptr;
    const DWORD size = SK_GetBlock(m_hMGU, i, &handle);
    ar << size;
    if (size == 0) continue;
    const void* bytes = SK_GlobalLock(static_cast<HGLOBAL>(handle));
    if (!bytes || SK_GlobalSize(static_cast<HGLOBAL>(handle)) < size) Refuse();
    ar.Write(bytes, size);
  }
  const UINT images = SK_IMAGE_GetNombreImages();
  for (UINT k = 1; k <= images; ++k) {
    const WORD descriptorSize = SK_IMAGE_GetTailleSegment(int(k));
    std::vector<BYTE> descriptor(descriptorSize, 0);
    auto* block = static_cast<HGLOBAL>(SK_IMAGE_GetSegmentImage(int(k)));
    // An empty descriptor has no buffer to copy into.
    if (const void* d = block && descriptorSize ? SK_GlobalLock(block) : nullptr)
      std::memcpy(descriptor.data(), d, std::min<std::size_t>(descriptorSize, SK_GlobalSize(block)));
    DWORD imageSize = SK_IMAGE_GetTailleImage(int(k));
    const void* image = SK_IMAGE_GetImage(int(k));
    // A picture whose image never came back (a drawing read from a plain
    // container file) is stored as an empty one, so that it reads back.
    if (!image) {
      imageSize = 0;
      if (descriptorSize >= 8) PutU32(descriptor.data() + 4, 0);
    }
    ar << descriptorSize;
    if (descriptorSize) ar.Write(descriptor.data(), descriptorSize);
    ar << imageSize;
    if (imageSize) ar.Write(image, imageSize);
  }
}

// Every check refuses with the archive exception; the half-built drawing
// is freed and nothing is read past the field that failed.
void CBriselDoc::LoadDrawingPart(CArchive& ar) {
  if (ReadDword(ar) != kHeaderSize) Refuse();
  std::vector<BYTE> header(kHeaderSize);
  ar.EnsureRead(header.data(), kHeaderSize);
  CheckAndClearHeader(header);

  Rebuild drawing;
  drawing.m_hMGU = SK_GetNewBlock(nullptr, 0, kHeaderSize);
  BYTE* target = drawing.m_hMGU ? static_cast<BYTE*>(SK_GlobalLock(drawing.m_hMGU)) : nullptr;
  if (!target) Refuse();
  std::memcpy(target, header.data(), kHeaderSize);

  for (UINT i = 1; i <= kStoredBlocks; ++i) {
    const DWORD size = ReadDword(ar);
    if (size > kBlockLimit || size != StoredUsed(header.data(), EngineBlock(i))) Refuse();
    HGLOBAL block = SK_GetNewBlock(drawing.m_hMGU, i, size);
    void* bytes = block ? SK_GlobalLock(block) : nullptr;
    if (!bytes || SK_GlobalSize(block) < size) Refuse();
    if (size) ar.EnsureRead(bytes, size);
  }
  if (!SK_GetNewBlock(drawing.m_hMGU, 13, 0)) Refuse();
  SK_UpdateHandleSize(drawing.m_hMGU);

  // The picture calls work on the container of the latest engine call.
  SK_GetControl(drawing.m_hMGU, 23, nullptr);
  const UINT images = SK_IMAGE_GetNombreImages();
  for (UINT k = 1; k <= images; ++k) {
    WORD descriptorSize = 0;
    ar >> descriptorSize;
    if (descriptorSize != kImageDescriptorSize) Refuse();
    BYTE descriptor[kImageDescriptorSize];
    ar.EnsureRead(descriptor, kImageDescriptorSize);
    const DWORD imageSize = ReadDword(ar);
    if (imageSize != U32(descriptor + 4)) Refuse();
    const std::vector<BYTE> image = ReadBounded(ar, imageSize);
    // The engine makes the picture a descriptor of its own from the bytes,
    // and takes over the image block. A record it cannot give them to is
    // damaged, and the block stays ours to free.
    HGLOBAL stored = GlobalCopy(descriptor, kImageDescriptorSize);
    SK_IMAGE_SetSegmentImage(int(k), stored);
    GlobalFree(stored);
    if (!SK_IMAGE_GetSegmentImage(int(k))) Refuse();
    if (imageSize == 0) continue;
    HGLOBAL block = GlobalCopy(image.data(), image.size());
    SK_IMAGE_SetImage(int(k), block);
    const void* taken = SK_IMAGE_GetImage(int(k));
    const void* ours = GlobalLock(block);
    GlobalUnlock(block);
    if (taken != ours) {
      GlobalFree(block);
      Refuse();
    }
  }

  if (m_hMGU) SK_DestroyBrisel(m_hMGU);
  m_hMGU = drawing.Release();
}

// ---------------------------------------------------------------- compound-file streams

BOOL CBriselDoc::SaveCompoundFile(CStorage* pStorage, const char* pszStream) {
  return SaveBriselToStorage(pStorage, pszStream);
}

BOOL CBriselDoc::LoadCompoundFile(CStorage* pStorage, const char* pszStream) {
  return LoadBriselFromStorage(pStorage, pszStream);
}

namespace {

// Serialises the document through an archive on the stream's file; no
// exception leaves: a failure aborts archive and file and answers FALSE.
BOOL SerializeThrough(CDocument* doc, CFile* file, UINT mode) {
  CArchive ar(file, mode | CArchive::bNoFlushOnDelete, 4096);
  ar.m_pDocument = doc;
  try {
    doc->Serialize(ar);
    ar.Close();
    return TRUE;
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  ar.Abort();
  file->Abort();
  return FALSE;
}

// A stream of the name in the compound file, whether the list knows it or not.
bool StreamInFile(CStorage* pStorage, const char* pszStream) {
  IStorage* root = pStorage->GetStorage();
  if (!root) return false;
  COleStreamFile probe;
  if (!probe.OpenStream(root, pszStream, CFile::modeRead | CFile::shareExclusive)) return false;
  probe.Close();
  return true;
}

}  // namespace

// The drawing part is made in memory first: a part that cannot be made
// leaves the stream, and the drawing part it held, as it was.
BOOL CBriselDoc::SaveBriselToStorage(CStorage* pStorage, const char* pszStream) {
  if (!pStorage || !pszStream) return FALSE;
  CMemFile part;
  if (!SerializeThrough(this, &part, CArchive::store)) return FALSE;
  const ULONGLONG size = part.GetLength();
  BYTE* bytes = part.Detach();
  std::unique_ptr<BYTE, void (*)(void*)> owned(bytes, std::free);
  CStreamList* list = pStorage->GetStreamList();
  CStream* stream = list->FindStream(pszStream);
  COleStreamFile* file = nullptr;
  if (!stream) {
    auto made = std::make_unique<CStream>(pStorage, pszStream);
    file = made->Create();
    if (!file) return FALSE;
    stream = made.release();
    list->AddTail(stream);
  } else {
    stream->Empty();
    file = stream->Open();
    if (!file) return FALSE;
  }
  BOOL stored = TRUE;
  try {
    file->Write(bytes, UINT(size));
  } catch (CException* e) {
    e->Delete();
    stored = FALSE;
  }
  stream->Close();
  return stored;
}

BOOL CBriselDoc::LoadBriselFromStorage(CStorage* pStorage, const char* pszStream) {
  return LoadStream(pStorage, pszStream) == StreamLoad::Loaded;
}

CBriselDoc::StreamLoad CBriselDoc::LoadStream(CStorage* pStorage, const char* pszStream) {
  if (!pStorage || !pszStream) return StreamLoad::Missing;
  CStreamList* list = pStorage->GetStreamList();
  CStream* stream = list->FindStream(pszStream);
  if (!stream) {
    if (!StreamInFile(pStorage, pszStream)) return StreamLoad::Missing;
    stream = list->AddStream(pszStream);
  }
  COleStreamFile* file = stream->Open();
  if (!file) return StreamLoad::Unreadable;
  const BOOL loaded = SerializeThrough(this, file, CArchive::load);
  stream->Close();
  return loaded && m_hMGU ? StreamLoad::Loaded : StreamLoad::Unreadable;
}

// Only a missing stream gets a new empty drawing, stored into it; a stream
// that is there but cannot be read stays as it is and the open fails.
BOOL CBriselDoc::OnOpenDocument(CStorage* pStorage, const char* pszStream) {
  DeleteContents();
  switch (LoadStream(pStorage, pszStream)) {
    case StreamLoad::Loaded:
      SetModifiedFlag(FALSE);
      SetCurrentTextFontAndStyle(&m_textStyle);
      return TRUE;
    case StreamLoad::Unreadable:
      DeleteContents();
      return FALSE;
    case StreamLoad::Missing:
      break;
  }
  if (!OnNewDocument()) return FALSE;
  OnSaveDocument(pStorage, pszStream);
  return TRUE;
}

BOOL CBriselDoc::OnSaveDocument(CStorage* pStorage, const char* pszStream) {
  const BOOL saved = SaveCompoundFile(pStorage, pszStream);
  if (saved) SetModifiedFlag(FALSE);
  return saved;
}
