#pragma once
// The mounting of symbol trees: a layout with a worksheet of its own, a
// test board that records (and can fail) its mounting, and a text dump of
// record trees.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/XException.h"
#include "configurators/SymbolConfigBoard.h"
#include "layout/IdGroupList.h"
#include "layout/ItemCounter.h"
#include "layout/MountingInfo.h"
#include "layout/TovrenLayout.h"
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

// The item numbers of the root's children, in order.
inline std::vector<int> ItemNumbers(const CMountingInfo& root) {
  std::vector<int> numbers;
  for (POSITION pos = root.GetChildren().GetHeadPosition(); pos;)
    numbers.push_back(root.GetChildren().GetNext(pos)->GetItemNumber());
  return numbers;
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

}  // namespace plannertest
