// Animated icons of the RIFF "ACON" format. The data come from resources
// and files, so every chunk is bounded by the bytes left around it and
// every image offset is checked before an icon is made.
#include "ostrel/AniImageList.h"

#include <commctrl.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "win32/ByteIO.h"

namespace {

constexpr DWORD Tag(const char (&s)[5]) {
  return DWORD(BYTE(s[0])) | DWORD(BYTE(s[1])) << 8 | DWORD(BYTE(s[2])) << 16 | DWORD(BYTE(s[3])) << 24;
}

constexpr DWORD kRiff = Tag("RIFF"), kAcon = Tag("ACON"), kAnih = Tag("anih"), kRate = Tag("rate"),
                kSeq = Tag("seq "), kList = Tag("LIST"), kFram = Tag("fram"), kInfo = Tag("INFO"),
                kIcon = Tag("icon"), kInam = Tag("INAM"), kIart = Tag("IART");
constexpr DWORD kHeaderSize = 36;
// More steps than this no animation of ours has; a larger count is a
// damaged header and would only make huge arrays.
constexpr DWORD kMostSteps = 4096;
constexpr size_t kIconDirHeader = 6, kIconDirEntry = 16, kResDirEntry = 14;

// One chunk: its tag and a reader over exactly its data. The reader it
// came from moves past the data and its pad byte.
struct Chunk {
  DWORD tag = 0;
  tv::ByteReader data;
};

// FALSE when the header is cut or the length runs past what is left.
bool NextChunk(tv::ByteReader& in, Chunk* out) {
  out->tag = in.U32();
  const DWORD length = in.U32();
  if (!in.ok() || length > in.remaining()) return false;
  out->data = tv::ByteReader(in.View(length));
  if (length % 2 && in.remaining()) in.Skip(1);
  return true;
}

DWORD ByteSum(const BYTE* p, DWORD n) { return std::accumulate(p, p + n, DWORD{0}); }

void CopyText(tv::ByteReader& in, char* out, size_t capacity) {
  const size_t n = std::min(in.remaining(), capacity - 1);
  in.Bytes(out, n);
  out[n] = 0;
}

}  // namespace

// The chunk walk, kept apart from the list's storage.
class CAniImageListReader {
 public:
  explicit CAniImageListReader(CAniImageList& list) : m_list(list) {}

  bool Read(tv::ByteReader in) {
    Chunk riff;
    if (!NextChunk(in, &riff) || riff.tag != kRiff || riff.data.U32() != kAcon || !riff.data.ok()) return false;
    Chunk c;
    while (riff.data.remaining()) {
      if (!NextChunk(riff.data, &c) || !ReadChunk(c)) return false;
    }
    AssignFrames();
    return m_list.m_pRates != nullptr;
  }

 private:
  bool ReadChunk(Chunk& c) {
    if (c.tag == kAnih) return ReadHeader(c.data);
    if (c.tag == kRate) return ReadSteps(c.data, m_list.m_pRates);
    if (c.tag == kSeq) return ReadSteps(c.data, m_list.m_pSequence);
    if (c.tag != kList) return true;
    const DWORD type = c.data.U32();
    if (!c.data.ok()) return false;
    if (type == kFram) return ReadFrames(c.data);
    if (type == kInfo) return ReadInfo(c.data);
    return true;
  }

  bool ReadHeader(tv::ByteReader& in) {
    BYTE raw[kHeaderSize] = {};
    in.Bytes(raw, std::min<size_t>(in.remaining(), kHeaderSize));
    tv::ByteReader h(raw, kHeaderSize);
    auto& a = m_list.m_anih;
    a = {h.U32(), h.U32(), h.U32(), h.U32(), h.U32(), h.U32(), h.U32(), h.U32(), h.U32()};
    if (!(a.fl & 1) || a.cFrames == 0 || a.cSteps > kMostSteps) return false;
    delete[] m_list.m_pRates;
    delete[] m_list.m_pSequence;
    delete[] m_list.m_pStepFrames;
    m_list.m_pRates = new DWORD[a.cSteps];
    m_list.m_pSequence = new DWORD[a.cSteps];
    m_list.m_pStepFrames = new CAniImageList::FRAME*[a.cSteps];
    for (DWORD i = 0; i < a.cSteps; ++i) {
      m_list.m_pRates[i] = a.jifRate;
      m_list.m_pSequence[i] = i;
      m_list.m_pStepFrames[i] = nullptr;
    }
    return true;
  }

  // "rate" and "seq ": ignored before "anih" made the arrays; at most one
  // entry per step is taken.
  bool ReadSteps(tv::ByteReader& in, DWORD* steps) {
    if (!steps) return true;
    const DWORD n = std::min<DWORD>(m_list.m_anih.cSteps, static_cast<DWORD>(in.remaining() / 4));
    for (DWORD i = 0; i < n; ++i) steps[i] = in.U32();
    return true;
  }

  bool ReadFrames(tv::ByteReader& in) {
    Chunk c;
    while (in.remaining()) {
      if (!NextChunk(in, &c)) return false;
      if (c.tag != kIcon) continue;
      auto bytes = c.data.View(c.data.size());
      m_frames.push_back(m_list.LoadIconFromMemory(bytes.data(), static_cast<DWORD>(bytes.size())));
    }
    return true;
  }

  bool ReadInfo(tv::ByteReader& in) {
    Chunk c;
    while (in.remaining()) {
      if (!NextChunk(in, &c)) return false;
      if (c.tag == kInam) CopyText(c.data, m_list.m_szTitle, sizeof m_list.m_szTitle);
      if (c.tag == kIart) CopyText(c.data, m_list.m_szAuthor, sizeof m_list.m_szAuthor);
    }
    return true;
  }

  // Each step gets the frame its index names; an index naming no frame
  // leaves the step without one.
  void AssignFrames() {
    m_list.m_anih.cFrames = static_cast<DWORD>(m_frames.size());
    if (!m_list.m_pStepFrames) return;
    for (DWORD i = 0; i < m_list.m_anih.cSteps; ++i) {
      const DWORD index = m_list.m_pSequence[i];
      m_list.m_pStepFrames[i] = index < m_frames.size() ? m_frames[index] : nullptr;
    }
  }

  CAniImageList& m_list;
  std::vector<CAniImageList::FRAME*> m_frames;
};

CAniImageList::CAniImageList()
    : m_anih{}, m_pRates(nullptr), m_pSequence(nullptr), m_pStepFrames(nullptr), m_pFrames(nullptr), m_szTitle{},
      m_szAuthor{} {}

CAniImageList::~CAniImageList() { FreeMemory(); }

int CAniImageList::LoadFromResource(const char* lpszName) {
  HINSTANCE module = AfxFindResourceHandle(lpszName, "RT_ANIICON");
  HRSRC found = module ? FindResource(module, lpszName, "RT_ANIICON") : nullptr;
  if (!found) return 0;
  const DWORD size = SizeofResource(module, found);
  const void* data = LockResource(LoadResource(module, found));
  if (!data || size == 0) return 0;
  return LoadFromMemory(data, size);
}

int CAniImageList::LoadFromResource(UINT nID) { return LoadFromResource(MAKEINTRESOURCE(nID)); }

int CAniImageList::LoadFromMemory(const void* pData, DWORD dwSize) {
  FreeMemory();
  if (!pData) return 0;
  CAniImageListReader reader(*this);
  if (reader.Read(tv::ByteReader(pData, dwSize))) return 1;
  FreeMemory();
  return 0;
}

HICON CAniImageList::GetImage(UINT nStep) const {
  if (nStep >= m_anih.cSteps || !m_pStepFrames || !m_pStepFrames[nStep]) return nullptr;
  return m_pStepFrames[nStep]->hIcon;
}

UINT CAniImageList::GetTimeInterval(UINT nStep) const {
  if (nStep >= m_anih.cSteps || !m_pRates) return 0;
  return m_pRates[nStep] * 1000 / 60;
}

UINT CAniImageList::GetIconCount() const {
  UINT n = 0;
  for (FRAME* f = m_pFrames; f; f = f->pNext) ++n;
  return n;
}

void CAniImageList::FreeMemory() {
  while (m_pFrames) {
    FRAME* next = m_pFrames->pNext;
    if (m_pFrames->hIcon) DestroyIcon(m_pFrames->hIcon);
    delete[] m_pFrames->pData;
    delete m_pFrames;
    m_pFrames = next;
  }
  delete[] m_pRates;
  delete[] m_pSequence;
  delete[] m_pStepFrames;
  m_pRates = m_pSequence = nullptr;
  m_pStepFrames = nullptr;
  m_anih = {};
  m_szTitle[0] = m_szAuthor[0] = 0;
}

namespace {

struct IconImage {
  WORD hotX = 16, hotY = 16;
  DWORD offset = 0;
  DWORD size = 0;
};

// Chooses the directory entry the platform finds best for the default size
// and checks that its image lies inside the data.
bool ChooseImage(const BYTE* data, DWORD length, bool* isIcon, IconImage* out) {
  tv::ByteReader in(data, length);
  in.U16();
  const WORD type = in.U16(), count = in.U16();
  if (!in.ok() || (type != 1 && type != 2) || count == 0) return false;
  *isIcon = type == 1;
  std::vector<BYTE> bytes;
  tv::ByteWriter dir(bytes);
  dir.U16(0);
  dir.U16(type);
  dir.U16(count);
  std::vector<IconImage> images(count);
  for (IconImage& image : images) {
    const BYTE w = in.U8(), h = in.U8(), colours = in.U8();
    in.U8();
    const WORD a = in.U16(), b = in.U16();
    image.size = in.U32();
    image.offset = in.U32();
    if (!in.ok()) return false;
    // The image's offset is its identifier in the resource directory, so
    // it must fit in 16 bits, and the image must lie inside the data after
    // the directory.
    const DWORD end = static_cast<DWORD>(kIconDirHeader + kIconDirEntry * count);
    if (image.offset < end || image.offset > 0xFFFF || image.size == 0 || image.offset >= length ||
        image.size > length - image.offset)
      return false;
    if (*isIcon) {
      dir.U8(w);
      dir.U8(h);
      dir.U8(colours);
      dir.U8(0);
    } else {
      image.hotX = a;
      image.hotY = b;
      dir.U16(w ? w : 256);
      dir.U16(static_cast<WORD>((h ? h : 256) * 2));  // a cursor directory counts mask and picture
    }
    dir.U16(0);
    dir.U16(0);
    dir.U32(image.size);
    dir.U16(static_cast<WORD>(image.offset));
  }
  const int id = LookupIconIdFromDirectoryEx(bytes.data(), *isIcon, 0, 0, LR_DEFAULTCOLOR);
  auto chosen = std::find_if(images.begin(), images.end(), [&](const IconImage& i) { return int(i.offset) == id; });
  if (chosen == images.end()) return false;
  *out = *chosen;
  return true;
}

HICON MakeIcon(const BYTE* data, DWORD length, IconImage* chosen) {
  bool isIcon = true;
  if (!ChooseImage(data, length, &isIcon, chosen)) return nullptr;
  // The platform takes the image to the data's end, as the format allows.
  const DWORD size = length - chosen->offset;
  if (isIcon)
    return CreateIconFromResourceEx(const_cast<BYTE*>(data + chosen->offset), size, TRUE, 0x30000, 0, 0,
                                    LR_DEFAULTCOLOR);
  // A cursor resource carries its hot spot in front of the image: that goes
  // into a buffer of its own, so the frame's data stay as they are.
  std::vector<BYTE> resource;
  tv::ByteWriter out(resource);
  out.U16(chosen->hotX);
  out.U16(chosen->hotY);
  out.Bytes(data + chosen->offset, size);
  return CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()), FALSE, 0x30000, 0, 0,
                                  LR_DEFAULTCOLOR);
}

}  // namespace

CAniImageList::FRAME* CAniImageList::LoadIconFromMemory(const void* pData, DWORD dwLength) {
  const BYTE* bytes = static_cast<const BYTE*>(pData);
  const DWORD sum = ByteSum(bytes, dwLength);
  for (FRAME* f = m_pFrames; f; f = f->pNext)
    if (f->dwSum == sum && f->dwLength == dwLength && std::equal(bytes, bytes + dwLength, f->pData)) return f;
  auto* frame = new FRAME{};
  frame->dwSum = sum;
  frame->dwTag = Tag("icon");
  frame->dwLength = dwLength;
  frame->pData = new BYTE[dwLength ? dwLength : 1];
  std::copy(bytes, bytes + dwLength, frame->pData);
  IconImage chosen;
  frame->hIcon = MakeIcon(frame->pData, dwLength, &chosen);
  frame->wHotX = chosen.hotX;
  frame->wHotY = chosen.hotY;
  frame->pNext = m_pFrames;
  m_pFrames = frame;
  return frame;
}
