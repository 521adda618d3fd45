#pragma once
// The mounting of symbol trees: a layout with a worksheet of its own, a
// test board that records (and can fail) its mounting, the bar sets of
// the sample catalogue's bar articles with another maker's articles added
// to the test's copy, and a text dump of record trees.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/XException.h"
#include "configurators/SymbolConfigBoard.h"
#include "controls/DialogDriver.h"
#include "layout/IdGroupList.h"
#include "layout/ItemCounter.h"
#include "layout/MountingInfo.h"
#include "layout/TovrenLayout.h"
#include "select/Connection.h"
#include "sqelta/Query.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolWorksheet.h"

namespace plannertest {

// One line per record below the root, in tree order, indented by depth:
// reference, zone, x, y, item number, quantity and placed flag.
inline void DumpRecords(const CMountingInfo& record, int depth, std::vector<std::string>& lines) {
  for (POSITION pos = record.GetChildren().GetHeadPosition(); pos;) {
    const CMountingInfo* child = record.GetChildren().GetNext(pos);
    lines.push_back(std::string(2 * depth, ' ') + child->GetReferenceName().GetString() + " " +
                    std::to_string(child->GetZone()) + " " + std::to_string(child->GetX()) + "," +
                    std::to_string(child->GetY()) + " #" + std::to_string(child->GetItemNumber()) + " x" +
                    std::to_string(child->GetQuantity()) + (child->IsPlaced() ? " placed" : ""));
    DumpRecords(*child, depth + 1, lines);
  }
}

inline std::vector<std::string> Dump(const CMountingInfo& root) {
  std::vector<std::string> lines;
  DumpRecords(root, 0, lines);
  return lines;
}

// A record's own fields in one line: symbol, reference, provider, item
// number, rotation, length, quantity, id, label and accessories.
inline std::string Fields(const CMountingInfo& record) {
  std::string text = std::string(record.GetSymbolName()) + "|" + record.GetReferenceName().GetString() + "|" +
                     record.GetProvider().GetString() + "|#" + std::to_string(record.GetItemNumber()) + "|r" +
                     std::to_string(record.GetRotation()) + "|l" + std::to_string(record.GetLength()) + "|x" +
                     std::to_string(record.GetQuantity()) + "|id" + std::to_string(record.GetId()) + "|" +
                     record.GetLabel().GetString() + "|";
  for (INT_PTR i = 0; i < record.GetAccessories().GetSize(); ++i)
    text += (i ? "," : "") + std::string(record.GetAccessories()[i]);
  return text;
}

// The item numbers of the root's children, in order.
inline std::vector<int> ItemNumbers(const CMountingInfo& root) {
  std::vector<int> numbers;
  for (POSITION pos = root.GetChildren().GetHeadPosition(); pos;)
    numbers.push_back(root.GetChildren().GetNext(pos)->GetItemNumber());
  return numbers;
}

// Answers the wiring dialog a root Zelvor-range enclosure shows first at
// its mounting (outside service mode 1): the horizontal mode (1 none, 2
// cable ducts, 3 wire guides) and the vertical one (1 none, 2 ducts or
// covers) are clicked, then OK. Queue it before the envelope dialog's answer.
inline void QueueWiringAnswer(int nHorizontal = 1, int nVertical = 1) {
  tv::QueueDialogAction("Kanaler", [nHorizontal, nVertical](HWND dialog) {
    tv::ClickControl(dialog, 1083 + nHorizontal);
    tv::ClickControl(dialog, 1087 + nVertical);
  });
  tv::QueueDialogAction("Kanaler", [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
}

// A device of the sample catalogue, provider "Quenor".
inline CSymbol* Device(const char* reference) { return new CSymbol("QDISJ1M", reference, "Quenor", nullptr); }

// A board whose mounting writes what it does into a shared journal. Its
// PrepareMount takes a table that its EndMount gives back (Tables() counts
// those not given back); it can be told to fail while preparing or
// mounting.
class CJournalBoard : public CSymbolConfigBoard {
 public:
  CJournalBoard(std::vector<std::string>& journal, const char* name) : m_journal(journal), m_name(name) {
    SetReferenceName(name);
    SetProvider("Quenor");
  }
  ~CJournalBoard() override { delete[] m_pTable; }

  void PrepareMount() override {
    m_journal.push_back(m_name + " prepare");
    m_pTable = new int[64];
    ++s_tables;
    if (m_bFailPreparing) throw XMount("prepare failed", "JournalBoard", 1, "");
  }
  void EndMount() override {
    m_journal.push_back(m_name + " end");
    if (m_pTable) --s_tables;
    delete[] m_pTable;
    m_pTable = nullptr;
  }
  void AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) override {
    m_journal.push_back(m_name + " mount " + std::to_string(nZone) + " " + std::to_string(x) + "," +
                        std::to_string(y));
    if (m_bFailMounting) throw XMount("mount failed", "JournalBoard", 2, "");
    CSymbolConfigBoard::AddMountInfo(pParentNode, nZone, x, y);
  }

  void FailPreparing() { m_bFailPreparing = true; }
  void FailMounting() { m_bFailMounting = true; }
  static int Tables() { return s_tables; }

 private:
  std::vector<std::string>& m_journal;
  std::string m_name;
  int* m_pTable = nullptr;
  bool m_bFailPreparing = false;
  bool m_bFailMounting = false;
  static inline int s_tables = 0;
};

// A device that notes its mounting in the journal.
class CJournalDevice : public CSymbol {
 public:
  CJournalDevice(std::vector<std::string>& journal, const char* reference)
      : CSymbol("QDISJ1M", reference, "Quenor", nullptr), m_journal(journal) {}
  void AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) override {
    m_journal.push_back(std::string(GetReferenceName()) + " mount");
    CSymbol::AddMountInfo(pParentNode, nZone, x, y);
  }

 private:
  std::vector<std::string>& m_journal;
};

// A layout whose portrait worksheet the test fills.
class MountLayout {
 public:
  MountLayout() {
    auto* worksheet = new CSymbolWorksheet();
    worksheet->SetSymbolName(CTovrenLayout::kPortrait);
    layout_.SetRoot(worksheet);
  }
  CSymbolWorksheet& Worksheet() { return *layout_.GetRoot(); }
  template <class T>
  T* Add(T* symbol, int x = 0, int y = 0) {
    Worksheet().AddChild(symbol, x, y);
    return symbol;
  }
  std::unique_ptr<CMountingInfo> Mount() { return std::unique_ptr<CMountingInfo>(layout_.Mount()); }
  CTovrenLayout& Layout() { return layout_; }

 private:
  CTovrenLayout layout_;
};

// The XMount that ends the sheet's mounting; a failure of the test, and
// an XMount without message, when none does.
inline XMount MountingFailure(MountLayout& sheet) {
  try {
    sheet.Mount();
  } catch (const XMount& e) {
    return e;
  }
  ADD_FAILURE() << "the mounting went through";
  return XMount("", "", 0, "");
}

// The bar articles of the sample catalogue (system type 4, section 7 x 70
// mm) and, in the test's copy, those of another maker, "Elvik": bar type
// 92 has only its EVK-1000 (1000 mm), bar type 93 its EVK-4000 (4000 mm)
// beside the maker's QSK-3000.
inline void AddOtherMakersBars() {
  CQuery query(GetConnection());
  const char* const rows[] = {
      "INSERT INTO Catalog VALUES (9, 'Elvik', 'Elvik Skinner', 1, '', 0, 'Elvik', '2026-01-02 03:04:05')",
      "INSERT INTO Ref (nIdRef, nIdCat, szRef, nIdBehFamPro) VALUES (1910, 9, 'EVK-1000', 900)",
      "INSERT INTO Ref (nIdRef, nIdCat, szRef, nIdBehFamPro) VALUES (1911, 9, 'EVK-4000', 900)",
      "INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES (1910, 110, 4), (1910, 900, 92), (1910, 40, 70), "
      "(1910, 41, 7), (1910, 901, 1000), (1911, 110, 4), (1911, 900, 93), (1911, 40, 70), (1911, 41, 7), "
      "(1911, 901, 4000)",
  };
  for (const char* row : rows) ASSERT_EQ(query.Query(row), 1) << row;
}

// A bar set of that bar type and length (tenths of a millimetre) in the
// section of the sample's bar articles, with the quantity it had so far.
inline CSymbolBusBar* BarSet(WORD barType, long length, WORD poles, WORD barsPerPole, long quantity = -1) {
  auto* bars = new CSymbolBusBar("SKINNE", "ZN400", "Quenor", length);
  CSymbolBusBar::SValues values;
  values.wSystemType = 4;
  values.wHeight = 700;
  values.wWidth = 70;
  values.wBarType = barType;
  values.wPoles = poles;
  values.wBarsPerPole = barsPerPole;
  values.lQuantity = quantity;
  bars->SetValues(values);
  bars->SetLabel("L1");
  return bars;
}

}  // namespace plannertest
