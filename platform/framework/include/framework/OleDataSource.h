#pragma once
// COleDataSource: data offered on the clipboard, some of it at once (cached)
// and some promised and rendered only when a program asks for it, in this
// process or in another (OnRenderData, OnRenderGlobalData, OnRenderFileData
// of a derived class).
//
// SetClipboard makes the clipboard the data source's owner: the source
// is deleted exactly once, when any program empties the clipboard (or
// FlushClipboard renders its promises and lets it go). A source that the
// caller deletes while it is on the clipboard renders nothing more.
#include "framework/CmdTarget.h"
#include "framework/OleFunctions.h"

#include <vector>

class CFile;

class COleDataSource : public CCmdTarget {
  DECLARE_DYNAMIC(COleDataSource)

 public:
  COleDataSource();
  ~COleDataSource() override;

  // The source owns the block (or medium) given, and frees it when it is
  // emptied or deleted; the clipboard gets a copy of it.
  void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
  void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
  // Promises: rendered through OnRenderData when asked for (global memory
  // unless lpFormatEtc names another medium).
  void DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
  void DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
  // Forgets every format (and frees the cached data).
  void Empty();

  // Empties the clipboard and puts this source's formats on it; throws
  // COleException when the clipboard cannot be opened or set.
  void SetClipboard();
  // Renders every promise of the program's source on the clipboard, so the
  // data stays when the program ends, and releases the source.
  static void PASCAL FlushClipboard();
  // The program's source that is on the clipboard now, or null.
  static COleDataSource* PASCAL GetClipboardOwner();

  // Renders one format into the medium; the default asks
  // OnRenderGlobalData, then OnRenderFileData into a CSharedFile.
  virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);
  // *phGlobal null: a new block is made and returned in it. FALSE by default.
  virtual BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal);
  // Writes the format into the file; FALSE by default.
  virtual BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile);

 private:
  struct Item {
    FORMATETC format;
    STGMEDIUM medium;  // tymed TYMED_NULL for a promise
    bool rendered = false;  // a promise rendered onto the clipboard already
  };
  Item& Add(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc, DWORD tymed);
  Item* Find(CLIPFORMAT cfFormat);
  // A handle the clipboard may own for an item (of the medium *tymed): a
  // copy of the cached data, or the rendering of a promise; null when none.
  HANDLE HandleFor(Item& item, DWORD* tymed);

  std::vector<Item> m_items;

  friend struct OleClipboardAccess;
};
