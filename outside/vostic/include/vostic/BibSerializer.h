#pragma once
// The symbol block of a layout file: one framework object record holding
// whole symbols (with their types, models and drawings), so that a tree
// read from a file lays out without any library.
#include "vostic/Sym.h"

#include <afx.h>
#include <afxtempl.h>

typedef CTypedPtrList<CPtrList, CSym*> CSymList;

class CBibSerializer : public CObject {
  DECLARE_SERIAL(CBibSerializer)

 public:
  void Serialize(CArchive& ar) override;
  static CBibSerializer theBibSerializer;
};

// What the serializer writes and where what it read goes. The library is
// the one read symbols are bound to; the list written is not owned; the
// symbols read are owned by the serializer until Get_Symbols_List hands
// them over.
class CBibSerializer_Interface {
 public:
  static void Set_Bib(CBib* bib);
  static void Set_Symbols_List(const CSymList* list);
  // Appends the symbols last read to the list, which then owns them.
  static void Get_Symbols_List(CSymList* list);
  static void Reset();
};
