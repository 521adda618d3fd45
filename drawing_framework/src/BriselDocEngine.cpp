// The document's thin operations on the drawing engine: each passes the
// document's drawing and no window; those that change the drawing collect
// the engine's dirty areas (InvalidateRects).
#include "plandor/BriselDoc.h"

#include "grafex/Grafex.h"

namespace {

// The document's methods take packed drawings as void*, while the engine wants HPACKED. The cast
// changes only the type, so a null pointer reaches the engine as null.
HPACKED Packed(void* p) { return static_cast<HPACKED>(p); }

}  // namespace

WORD CBriselDoc::AddPacked(void* pPacked, BYTE nMode, int bClearSelection, POINT at, int bCurrentLayer) {
  // The answer is held in a local because InvalidateRects must run after the engine call, whose
  // dirty areas it collects, and before the return. The other changing calls below follow the same
  // order.
  const WORD result = SK_AddPacked(m_hMGU, Packed(pPacked), nMode, nullptr, bClearSelection, at, bCurrentLayer);
  InvalidateRects(FALSE);
  return result;
}

WORD CBriselDoc::AddPackedEx(void* pPacked, BYTE nMode, DWORD dwLayers, int bClearSelection, POINT at,
                             int bCurrentLayer) {
  const WORD result =
      SK_AddPackedEX(m_hMGU, Packed(pPacked), nMode, dwLayers, nullptr, bClearSelection, at, bCurrentLayer);
  InvalidateRects(FALSE);
  return result;
}

WORD CBriselDoc::CreateObject(BYTE nType, WORD nCount, POINT* pPoints, char* pszText, BYTE bTextGiven, int bSelect) {
  // InvalidateRects runs whatever label comes back, zero included, so a caller tests the label
  // itself.
  const WORD label = SK_CreateObject(m_hMGU, nType, nCount, pPoints, pszText, bTextGiven, nullptr, bSelect);
  InvalidateRects(FALSE);
  return label;
}

WORD CBriselDoc::DuplicateObject(BYTE nMode, WORD wLabel, SIZE offset, int bSelect, tagBLOCK* pCreated) {
  // Whatever the engine writes to pCreated goes straight to the caller; nothing is freed here.
  const WORD result = SK_DuplicateObject(m_hMGU, nMode, wLabel, offset, nullptr, bSelect, pCreated);
  InvalidateRects(FALSE);
  return result;
}

int CBriselDoc::DestroyObject(BYTE nMode, WORD wLabel) {
  const int result = SK_DestroyObject(m_hMGU, nMode, wLabel, nullptr);
  InvalidateRects(FALSE);
  return result;
}

// The Windows headers define GetObject as a macro, so in an ANSI build a call written GetObject
// arrives under this name. Despite the "Get", it collects dirty areas as the editing calls do.
WORD CBriselDoc::GetObjectA(BYTE nMode, POINT* pPoint, RECT* pRect, WORD wType, BYTE nLayer, int bClearFirst,
                            int bToggle) {
  const WORD result = SK_GetObject(m_hMGU, nMode, nullptr, pPoint, pRect, wType, nLayer, bClearFirst, bToggle);
  InvalidateRects(FALSE);
  return result;
}

int CBriselDoc::ModifyObjectEx(WORD wLabel, BYTE nMode, double fx, double fy, POINT* p1, POINT* p2, BYTE nValue,
                               RGBTRIPLE colour) {
  const int result = SK_ModifyObjectEx(m_hMGU, wLabel, nMode, nullptr, fx, fy, p1, p2, nValue, colour);
  InvalidateRects(FALSE);
  return result;
}

int CBriselDoc::SetFontText(WORD wLabel, BYTE nMode, WORD wValue, LOGFONTA font, char* pszText) {
  // The font travels by value, so the caller's LOGFONTA stays unchanged; GetFontText takes a
  // pointer instead because it fills one in.
  const int result = SK_SetFontText(m_hMGU, wLabel, nMode, nullptr, wValue, font, pszText);
  InvalidateRects(FALSE);
  return result;
}

// Unlike ModifyObjectEx, this takes a single factor and does not call InvalidateRects, which is
// left to the caller.
int CBriselDoc::ModifyObject(WORD wLabel, BYTE nMode, double fFactor, POINT* p1, POINT* p2, BYTE nValue,
                             RGBTRIPLE colour) {
  return SK_ModifyObject(m_hMGU, wLabel, nMode, nullptr, fFactor, p1, p2, nValue, colour);
}

int CBriselDoc::SetObject(BYTE nMode, POINT* pPoint, RECT* pRect, WORD wLabel, BYTE nLayer) {
  return SK_SetObject(m_hMGU, nMode, nullptr, pPoint, pRect, wLabel, nLayer);
}

// The document keeps no record of the returned handle, so the caller has to hold on to it;
// DestroyPacked is the matching release.
HPACKED CBriselDoc::CreatePacked(BYTE nMode) { return SK_CreatePacked(m_hMGU, nMode); }
HPACKED CBriselDoc::CreatePackedEx(BYTE nMode) { return SK_CreatePackedEx(m_hMGU, nMode); }

int CBriselDoc::DataComm(WORD wLabel, tagCOMM* pComm, tagBLOCK* pPoints) {
  return SK_DataComm(m_hMGU, wLabel, pComm, pPoints);
}

int CBriselDoc::DrawPacked(void* pPacked, HDC hDC, BYTE nFilter, int bStyled, BYTE nLayer, double fLimit,
                           RECT* pClip) {
  return SK_DrawPacked(m_hMGU, Packed(pPacked), hDC, nFilter, bStyled, nLayer, fLimit, pClip);
}

int CBriselDoc::DrawPackedEx(void* pPacked, HDC hDC, BYTE nFilter, int bStyled, DWORD dwLayers, double fLimit,
                             RECT* pClip, SIZE* pOffset) {
  // The draw type is fixed to SK_TYPEDRAW_NORMAL, so callers cannot choose one here as they can
  // with RestoreSelectScreen.
  return SK_DrawPackedEx(m_hMGU, Packed(pPacked), hDC, nFilter, bStyled, dwLayers, fLimit, pClip, pOffset,
                         SK_TYPEDRAW_NORMAL);
}

int CBriselDoc::DrawPackedGhost(void* pPacked, HDC hDC, int bStyled, double fScale, SIZE at, RECT* pClip) {
  return SK_DrawPackedGhost(m_hMGU, Packed(pPacked), hDC, bStyled, fScale, at, pClip);
}

int CBriselDoc::DrawPackedGhostEx(void* pPacked, HDC hDC, BYTE nFilter, int bStyled, DWORD dwLayers, double fScale,
                                  SIZE at, RECT* pClip) {
  return SK_DrawPackedGhostEx(m_hMGU, Packed(pPacked), hDC, nFilter, bStyled, dwLayers, fScale, at, pClip);
}

// pValue is untyped, so the compiler cannot check that it suits nCode. The call also has a side
// effect: the SK_IMAGE functions address the container of the latest engine call, and
// LoadDrawingPart makes such a query just to select its drawing. Do not slip a call on another
// drawing between picture calls.
int CBriselDoc::GetControl(BYTE nCode, void* pValue) { return SK_GetControl(m_hMGU, nCode, pValue); }
int CBriselDoc::SetControl(BYTE nCode, void* pValue) { return SK_SetControl(m_hMGU, nCode, pValue); }
int CBriselDoc::GetDefault(BYTE nCode, void* pValue) { return SK_GetDefault(m_hMGU, nCode, pValue); }
int CBriselDoc::SetDefault(BYTE nCode, void* pValue) { return SK_SetDefault(m_hMGU, nCode, pValue); }
int CBriselDoc::SetMap(BYTE nCode, tagORGEXT* pValue) { return SK_SetMap(m_hMGU, nCode, pValue); }
int CBriselDoc::SetView(BYTE nCode, void* pValue) { return SK_SetView(m_hMGU, nCode, pValue); }

WORD CBriselDoc::GetSetView(BYTE nType, WORD wLayer, int bFill, tagBLOCK* pList) {
  return SK_GetSetView(m_hMGU, nType, wLayer, bFill, pList);
}

WORD CBriselDoc::GetSetSelected(WORD wWithObjects, WORD wKinds, tagBLOCK* pList) {
  return SK_GetSetSelected(m_hMGU, wWithObjects, wKinds, pList);
}

int CBriselDoc::GetFontText(WORD wLabel, BYTE nCode, WORD* pValue, RECT* pRect, LOGFONTA* pFont, char* pszText) {
  return SK_GetFontText(m_hMGU, wLabel, nCode, pValue, pRect, pFont, pszText);
}

DWORD CBriselDoc::GetPackedSizeEx(void* pPacked, RECT* pRect, DWORD dwLayers) {
  return SK_GetPackedSizeEx(m_hMGU, Packed(pPacked), pRect, nullptr, dwLayers);
}

int CBriselDoc::ToolPoint(UINT nRadius, POINT* pPoint, SIZE* pOffset) {
  return SK_ToolPoint(m_hMGU, nRadius, pPoint, pOffset);
}

// wLabel is a reference, so the caller's variable may hold another label afterwards.
// EndEditMObject reads its label after the same engine call, and takes a zero answer to mean that
// no label is valid.
int CBriselDoc::SetMObject(WORD& wLabel, tagBLOCK* pList, WORD wKind, WORD wParent, int bSelect) {
  return SK_SetMObject(m_hMGU, wLabel, pList, wKind, wParent, bSelect, nullptr);
}

// BeginEditMObject and EndEditMObject follow the same engine call with InvalidateRects(FALSE).
// This method does not, so its caller takes that step.
int CBriselDoc::FixObjects(BYTE nMode, int bFix, WORD wLabel) { return SK_FixObjects(m_hMGU, nMode, bFix, wLabel); }
int CBriselDoc::GetMObject(WORD wLabel, int bClearFirst) { return SK_GetMObject(m_hMGU, wLabel, bClearFirst, nullptr); }
WORD CBriselDoc::GetLabelMObject() { return SK_GetLabelMObject(m_hMGU); }
WORD CBriselDoc::GetLabelMObject(POINT* pPoint) { return SK_GetLabelMObject(m_hMGU, pPoint); }
int CBriselDoc::GetRectMob(WORD wLabel, RECT* pRect) { return SK_GetRectMob(m_hMGU, wLabel, pRect); }
WORD CBriselDoc::GetLayerMObject(WORD wLabel) { return SK_GetLayerMObject(m_hMGU, wLabel); }

// The index counts archive blocks, not engine blocks: 0 is the header, 1 to 11 are engine blocks 0
// to 10, and 12 is engine block 12. Index 11 therefore gives block 10 with the layer chains, not
// the selection.
DWORD CBriselDoc::GetBlock(UINT nIndex, void** ppBlock) { return SK_GetBlock(m_hMGU, nIndex, ppBlock); }
void CBriselDoc::SetBlock(UINT nIndex, void* pBlock) { SK_SetBlock(m_hMGU, nIndex, pBlock); }
// LoadDrawingPart shows the order for a full rebuild: index 0 without a container, 1 to 12 with
// their sizes, 13 with size 0, then SK_UpdateHandleSize. Here the container is the document's own
// m_hMGU.
HGLOBAL CBriselDoc::GetNewBlock(UINT nIndex, DWORD dwSize) { return SK_GetNewBlock(m_hMGU, nIndex, dwSize); }

int CBriselDoc::RestoreScreen(HDC hDC, RECT* pClip) { return SK_RestoreScreen(m_hMGU, hDC, pClip); }
int CBriselDoc::RestoreSelectScreen(HDC hDC, RECT* pClip, TYPEDRAW nMode) {
  return SK_RestoreSelectScreen(m_hMGU, hDC, pClip, nMode);
}

// This bypasses StoreDrawingPart and leaves the document's modified flag alone, unlike
// OnSaveDocument, which clears it after a successful save.
int CBriselDoc::SaveBrisel(BYTE nMode, const char* pszPath, int nFile) {
  return SK_SaveBrisel(m_hMGU, nMode, pszPath, nFile);
}
UINT CBriselDoc::GetFileSize() { return SK_GetFileSize(m_hMGU); }

// These four work on the handles they are given or return and leave m_hMGU untouched.
HMGU CBriselDoc::CreateBrisel(BYTE nMode) { return SK_CreateBrisel(nMode); }
// Destroying the document's own drawing this way leaves m_hMGU naming a freed container. Replace
// the member straight afterwards, as RollBackDecor does with the snapshot.
int CBriselDoc::DestroyBrisel(void* hMGU) { return SK_DestroyBrisel(static_cast<HMGU>(hMGU)); }
HMGU CBriselDoc::LoadBrisel(const char* pszPath, BYTE nMode, int nFile) { return SK_LoadBrisel(pszPath, nMode, nFile); }
// With a null hTarget the result is a separate drawing, which is how BeginEditMObject makes its
// snapshot; the caller must then destroy it or install it.
HMGU CBriselDoc::DuplicateBrisel(void* hSource, BYTE nMode, void* hTarget) {
  return SK_DuplicateBrisel(static_cast<HMGU>(hSource), nMode, static_cast<HMGU>(hTarget));
}

HPACKED CBriselDoc::DuplicatePacked(void* pPacked, BYTE nMode, POINT at) {
  return SK_DuplicatePacked(Packed(pPacked), nMode, at);
}
int CBriselDoc::DestroyPacked(void* pPacked) { return SK_DestroyPacked(Packed(pPacked)); }

// The engine as built takes the point and the vector by value.
int CBriselDoc::ModifyPacked(void* pPacked, BYTE nMode, double fFactor, POINT* pPoint, POINT* pVector) {
  // A null pointer becomes the point (0, 0), since there is nothing to copy. With pPoint at (5, 7)
  // and pVector null, the engine gets (5, 7) and (0, 0), so it cannot tell an omitted vector from
  // a zero one.
  return SK_ModifyPacked(Packed(pPacked), nMode, fFactor, pPoint ? *pPoint : POINT{0, 0},
                         pVector ? *pVector : POINT{0, 0});
}

DWORD CBriselDoc::GetPackedSize(void* pPacked, RECT* pRect, DWORD dwLayers) {
  // No drawing is passed here, whereas GetPackedSizeEx hands over m_hMGU as well.
  return SK_GetPackedSize(Packed(pPacked), pRect, dwLayers);
}

HPACKED CBriselDoc::GetPackedClip() { return SK_GetPackedClip(nullptr); }
HPACKED CBriselDoc::GetPackedClipEx() { return SK_GetPackedClipEx(nullptr); }
BOOL CBriselDoc::IsClipboardAvailable() { return SK_IsClipboardAvailable(); }
BOOL CBriselDoc::IsClipboardAvailableEx() { return SK_IsClipboardAvailableEx(); }
// The caller names the owner window for writing; the two reading calls above pass a null window.
int CBriselDoc::SetPackedClip(void* pPacked, HWND hOwner) { return SK_SetPackedClip(Packed(pPacked), hOwner); }
int CBriselDoc::SetPackedClipEx(void* pPacked, HWND hOwner) { return SK_SetPackedClipEx(Packed(pPacked), hOwner); }
