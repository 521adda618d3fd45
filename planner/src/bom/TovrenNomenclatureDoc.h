#pragma once
// CTovrenNomenclatureDoc: the bill of materials of a project: its lines in
// insertion order, one per reference name, with a modified flag (changed
// since the document last cleared it) and a filled flag (the lines belong
// to the current symbol tree). The document owns one, fills it from the
// mount-info tree, stores it in the ".dat" beside the project (Serialize)
// and exports it as the ".txt" (WriteText).
#include <afx.h>
#include <afxtempl.h>

#include "TovrenNomenclatureItem.h"

class CFunctGrp;

using CTovrenNomenclatureList = CList<CTovrenNomenclatureItem, const CTovrenNomenclatureItem&>;

class CTovrenNomenclatureDoc : public CObject {
 public:
  CTovrenNomenclatureDoc() = default;
  ~CTovrenNomenclatureDoc() override = default;
  CTovrenNomenclatureDoc(const CTovrenNomenclatureDoc&) = delete;
  CTovrenNomenclatureDoc& operator=(const CTovrenNomenclatureDoc&) = delete;

  BOOL IsModified() const { return m_bModified; }
  void SetModified(BOOL bModified) { m_bModified = bModified; }
  BOOL IsFilled() const { return m_bFilled; }
  void SetFilled(BOOL bFilled) { m_bFilled = bFilled; }

  // Merges the line: a name beginning with "_" is ignored (no change at
  // all); a known name adds its count; else a copy is appended. Sets the
  // modified flag unless ignored.
  void MergeItem(const CTovrenNomenclatureItem& item);
  // The catalogue article of that provider and name (default connection)
  // with `count` pieces, unless it is a fictitious group ("-GrpFict").
  void AddArticle(const CString& provider, const CString& reference, int count);
  // The group's main reference (unless "-GrpFict") and its accessories,
  // with their quantities; a null group changes nothing.
  void AddFunctGrp(CFunctGrp* pGroup);
  // The line's count from the group's main reference, then the group's
  // accessories merged; sets the modified flag. A null group changes nothing.
  void SetItemFromFunctGrp(CFunctGrp* pGroup, CTovrenNomenclatureItem& item);
  void RemoveItem(const CString& reference);
  CTovrenNomenclatureItem* FindItem(const CString& reference);
  void CopyItemsTo(CTovrenNomenclatureList& list) const;
  // Every line goes; sets the modified flag, keeps the filled flag.
  void RemoveAllItems();
  BOOL HasNoItem() const { return m_items.IsEmpty(); }
  const CTovrenNomenclatureList& Items() const { return m_items; }

  // The ".dat": the number of lines, then each line's record. Reading reads
  // by the version in force and merges each record into the bill (which is
  // not emptied first), then sets the filled flag. A damaged record throws
  // the framework's archive or file exception; the lines read so far stay.
  void Serialize(CArchive& ar) override;
  // The ".txt": "Version5.0", then one line per bill line, written to a
  // file opened in text mode. File errors throw CFileException.
  void WriteText(CStdioFile& file) const;

 private:
  void MergeAccessories(CFunctGrp& group);

  BOOL m_bModified = FALSE;
  BOOL m_bFilled = FALSE;
  CTovrenNomenclatureList m_items{10};
};
