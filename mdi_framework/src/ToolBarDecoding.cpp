// The main frame's decoding of "TOOLBAR32" descriptions into bar records:
// WORD tags, each followed by its payload, unpacked by OS_DispatchMemEx so
// that nothing past the block is read; a payload cut short ends it.
#include "framont/BaseMainFrame.h"

#include "ostrel/OsFunctions.h"

#include <algorithm>

namespace {

// A separator's WORD above this is the next record's tag.
constexpr WORD kMaxSeparatorWidth = 10000;

// The formats of the records that the vertical layout steps over.
const char* SkippedFormat(WORD nTag) {
  // Here w stands for a WORD, l for a DWORD and s for a string pointer. Each format must agree
  // with the arguments DecodeRecord passes for the same tag, as the compiler does not check them.
  switch (nTag) {
    case TB32_TITLE: return "s";
    case TB32_STYLE: return "ll";
    case TB32_SIZEIMAGE:
    case TB32_SIZEBUTTON: return "ww";
    case TB32_COMBO: return "wllww";
    case TB32_CUSTOM: return "wssllww";
    case TB32_COLUMNS: return "w";
    default: return nullptr;
  }
}

}  // namespace

BOOL CBaseMainFrame::DecodeResourceHor(void* hBlock, CRegToolBar* pReg) { return DecodeResource(hBlock, pReg, 1); }

BOOL CBaseMainFrame::DecodeResourceVer(void* hBlock, CRegToolBar* pReg) { return DecodeResource(hBlock, pReg, 2); }

// Walks the records after the leading size WORD and lets each fill pReg. FALSE means only that the
// block or pReg was missing: a record cut short ends the walk, but what was decoded before it
// stays and the result is TRUE.
BOOL CBaseMainFrame::DecodeResource(void* hBlock, CRegToolBar* pReg, WORD nOrientation) {
  auto* block = static_cast<BYTE*>(hBlock ? LocalLock(static_cast<HLOCAL>(hBlock)) : nullptr);
  if (!block || !pReg) {
    if (block) LocalUnlock(static_cast<HLOCAL>(hBlock));
    return FALSE;
  }
  const size_t blockSize = LocalSize(static_cast<HLOCAL>(hBlock));
  const WORD declared = WORD(block[0] | block[1] << 8);
  // The body never reaches past the block, whatever its size WORD says.
  const size_t size = blockSize >= 2 ? std::min<size_t>(declared, blockSize - 2) : 0;
  BYTE* body = block + 2;
  // The decoders take their limit from this member, so they work only while the loop runs. If the
  // size WORD says 100 in a block of 50 bytes, the limit lies 48 bytes into the body.
  m_pDecodeEnd = body + size;
  size_t consumed = 0;
  // A tag needs two bytes, so a single byte left over ends the loop.
  while (consumed + 2 <= size) {
    const WORD tag = WORD(body[consumed] | body[consumed + 1] << 8);
    consumed += 2;
    if (tag == TB32_END) break;
    WORD used = 0;
    if (!DecodeRecord(tag, pReg, reinterpret_cast<char*>(body + consumed), nOrientation, used)) break;
    consumed += used;
  }
  m_pDecodeEnd = nullptr;
  LocalUnlock(static_cast<HLOCAL>(hBlock));
  return TRUE;
}

// Returns whether the walk may go on. The caller sets nConsumed to 0, and a known tag that leaves
// it 0 had its payload cut short. The vertical pass handles only separators, buttons and bitmaps;
// it unpacks other known records just to learn their length and stores nothing from them, so their
// settings and objects are not entered by that pass.
bool CBaseMainFrame::DecodeRecord(WORD nTag, CRegToolBar* pReg, char* pData, WORD nOrientation, WORD& nConsumed) {
  if (nOrientation == 2 && nTag != TB32_SEPARATOR && nTag != TB32_BUTTON && nTag != TB32_BITMAP) {
    const char* format = SkippedFormat(nTag);
    if (!format) return true;  // an unknown tag has no payload
    char* text = nullptr;
    char* text2 = nullptr;
    DWORD l1 = 0, l2 = 0;
    WORD w1 = 0, w2 = 0, w3 = 0;
    const BYTE* at = reinterpret_cast<const BYTE*>(pData);
    switch (nTag) {
      case TB32_TITLE: nConsumed = OS_DispatchMemEx(at, m_pDecodeEnd, format, &text); break;
      case TB32_STYLE: nConsumed = OS_DispatchMemEx(at, m_pDecodeEnd, format, &l1, &l2); break;
      case TB32_COMBO: nConsumed = OS_DispatchMemEx(at, m_pDecodeEnd, format, &w1, &l1, &l2, &w2, &w3); break;
      case TB32_CUSTOM:
        nConsumed = OS_DispatchMemEx(at, m_pDecodeEnd, format, &w1, &text, &text2, &l1, &l2, &w2, &w3);
        break;
      case TB32_COLUMNS: nConsumed = OS_DispatchMemEx(at, m_pDecodeEnd, format, &w1); break;
      // The two size records share this case, both being a pair of WORDs.
      default: nConsumed = OS_DispatchMemEx(at, m_pDecodeEnd, format, &w1, &w2); break;
    }
    return nConsumed != 0;
  }
  switch (nTag) {
    case TB32_TITLE: nConsumed = DecodeTitle(pReg, pData); break;
    case TB32_STYLE: nConsumed = DecodeStyle(pReg, pData); break;
    // A separator may rightly use 0 bytes, so 0 does not stop the walk here.
    case TB32_SEPARATOR: nConsumed = DecodeSeparator(pReg, pData, nOrientation); return true;
    case TB32_BUTTON: nConsumed = DecodeButton(pReg, pData, nOrientation); break;
    case TB32_SIZEIMAGE: nConsumed = DecodeSizeImage(pReg, pData); break;
    case TB32_SIZEBUTTON: nConsumed = DecodeSizeButton(pReg, pData); break;
    case TB32_COMBO: nConsumed = DecodeCombo(pReg, pData); break;
    case TB32_CUSTOM: nConsumed = DecodeCustomControl(pReg, pData); break;
    case TB32_BITMAP: nConsumed = DecodeBitmap(pReg, pData, nOrientation); break;
    case TB32_COLUMNS: nConsumed = DecodeColumns(pReg, pData); break;
    default: return true;  // an unknown tag has no payload
  }
  return nConsumed != 0;
}

// ---- The decoders ----

#define TB32_AT(p) reinterpret_cast<const BYTE*>(p), m_pDecodeEnd

WORD CBaseMainFrame::DecodeTitle(CRegToolBar* pReg, char* pData) {
  char* title = nullptr;
  const WORD used = OS_DispatchMemEx(TB32_AT(pData), "s", &title);
  if (used) pReg->m_strTitle = title;
  return used;
}

WORD CBaseMainFrame::DecodeStyle(CRegToolBar* pReg, char* pData) {
  DWORD style = 0, second = 0;
  const WORD used = OS_DispatchMemEx(TB32_AT(pData), "ll", &style, &second);
  if (used) {
    // The bar is a visible child window whatever the description says.
    pReg->m_dwStyle = style | WS_CHILD | WS_VISIBLE;
    pReg->m_dwExStyle = second;
  }
  return used;
}

// The width is optional: a following tag (above 10000), or the block's end,
// leaves it out and the default width is used.
WORD CBaseMainFrame::DecodeSeparator(CRegToolBar* pReg, char* pData, WORD nOrientation) {
  WORD width = 0;
  WORD used = OS_DispatchMemEx(TB32_AT(pData), "w", &width);
  // Using 0 bytes hands the WORD back, and the loop reads it again as the next tag. A WORD of 8 is
  // a width and uses 2 bytes; 10000 still counts as a width, 10001 does not.
  if (!used || width > kMaxSeparatorWidth) {
    width = 0;
    used = 0;
  }
  if (nOrientation == 1) {
    // In the horizontal pass each separator, button, combo and custom control adds one entry to
    // m_arrHorz and one to m_listObjects, so equal positions describe the same object. The
    // vertical pass fills only m_arrVert.
    pReg->m_arrHorz.Add(width);
    pReg->m_listObjects.AddTail(new CRegObjectBar(TB32_SEPARATOR, 0, 0, 0, 0, nullptr, nullptr));
  } else {
    pReg->m_arrVert.Add(width);
  }
  return used;
}

WORD CBaseMainFrame::DecodeButton(CRegToolBar* pReg, char* pData, WORD nOrientation) {
  WORD nID = 0;
  const WORD used = OS_DispatchMemEx(TB32_AT(pData), "w", &nID);
  if (!used) return 0;
  if (nOrientation == 1) {
    // The ID goes into the high word, while separators and controls put their width in the low
    // one: button 258 is stored as 0x01020000, a separator of 8 as 0x00000008.
    pReg->m_arrHorz.Add(DWORD(nID) << 16);
    pReg->m_listObjects.AddTail(new CRegObjectBar(TB32_BUTTON, nID, 0, 0, 0, nullptr, nullptr));
  } else {
    pReg->m_arrVert.Add(DWORD(nID) << 16);
  }
  return used;
}

WORD CBaseMainFrame::DecodeSizeImage(CRegToolBar* pReg, char* pData) {
  WORD cx = 0, cy = 0;
  const WORD used = OS_DispatchMemEx(TB32_AT(pData), "ww", &cx, &cy);
  // A payload cut short leaves the earlier size in place.
  if (used) pReg->m_sizeImage = CSize(cx, cy);
  return used;
}

WORD CBaseMainFrame::DecodeSizeButton(CRegToolBar* pReg, char* pData) {
  WORD cx = 0, cy = 0;
  const WORD used = OS_DispatchMemEx(TB32_AT(pData), "ww", &cx, &cy);
  if (used) pReg->m_sizeButton = CSize(cx, cy);
  return used;
}

WORD CBaseMainFrame::DecodeCombo(CRegToolBar* pReg, char* pData) {
  WORD nID = 0, width = 0, height = 0;
  DWORD style = 0, second = 0;
  const WORD used = OS_DispatchMemEx(TB32_AT(pData), "wllww", &nID, &style, &second, &width, &height);
  if (!used) return 0;
  // Only the width enters the layout array; the ID, height and styles travel in the object record.
  pReg->m_arrHorz.Add(width);
  pReg->m_listObjects.AddTail(new CRegObjectBar(TB32_COMBO, nID, height, style, second, nullptr, nullptr));
  return used;
}

WORD CBaseMainFrame::DecodeCustomControl(CRegToolBar* pReg, char* pData) {
  WORD nID = 0, width = 0, height = 0;
  DWORD style = 0, second = 0;
  char* text = nullptr;
  char* cls = nullptr;
  // Either all seven values are used or, when the payload is cut short, nothing is added.
  const WORD used =
      OS_DispatchMemEx(TB32_AT(pData), "wssllww", &nID, &text, &cls, &style, &second, &width, &height);
  if (!used) return 0;
  pReg->m_arrHorz.Add(width);
  pReg->m_listObjects.AddTail(new CRegObjectBar(TB32_CUSTOM, nID, height, style, second, text, cls));
  return used;
}

WORD CBaseMainFrame::DecodeBitmap(CRegToolBar* pReg, char* pData, WORD nOrientation) {
  WORD nBitmap = 0;
  const WORD used = OS_DispatchMemEx(TB32_AT(pData), "w", &nBitmap);
  // Each pass sets only its own bitmap, so a description may name different ones for the two
  // layouts. Without this record the bitmap number already in pReg stays.
  if (used) (nOrientation == 1 ? pReg->m_nBitmapHorz : pReg->m_nBitmapVert) = nBitmap;
  return used;
}

WORD CBaseMainFrame::DecodeColumns(CRegToolBar* pReg, char* pData) {
  WORD columns = 0;
  const WORD used = OS_DispatchMemEx(TB32_AT(pData), "w", &columns);
  if (used) pReg->m_nColumns = columns;
  return used;
}
