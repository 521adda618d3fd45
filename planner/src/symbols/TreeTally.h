#pragma once
// CTreeTally: what a walk over a tree just read would gather (the module
// and terminal totals, the labels in walk order), gathered while the tree
// is read instead: each symbol is counted as its parent takes it in, when
// it is still in the cache, rather than in walks over the whole tree
// afterwards (a cache miss a symbol each).
//
// While a tally reads (CReading), every child a parent reads is given to it
// (CSymbolParent::ReadChildren); the root is given by whoever reads it.
// The order is the walk's (a symbol, then its children in order): a child's
// own label goes in front of its descendants', which were gathered while it
// was read. A child left out of the tree takes its descendants' counts
// with it.
#include <afx.h>

class CSymbol;

class CTreeTally {
 public:
  // Where the tally stood before a child was read.
  struct SMark {
    POSITION tail = nullptr;
    long lModules = 0;
    long lTerminals = 0;
  };

  // Labels go to `labels`, emptied first.
  explicit CTreeTally(CStringList& labels);
  CTreeTally(const CTreeTally&) = delete;
  CTreeTally& operator=(const CTreeTally&) = delete;

  // The tally that reads now, or null.
  static CTreeTally* Reading();

  // Asked before every child read.
  SMark Here() const { return {m_labels.GetTailPosition(), m_lModules, m_lTerminals}; }
  // The symbol read since `mark` joins the tree: its own counts, its label
  // in front of its descendants'.
  void Take(const SMark& mark, const CSymbol& symbol);
  // What was gathered since `mark` is not in the tree.
  void DropSince(const SMark& mark);

  long GetModules() const { return m_lModules; }
  long GetTerminals() const { return m_lTerminals; }

  // Makes the tally the one that reads, for the scope.
  class CReading {
   public:
    explicit CReading(CTreeTally& tally);
    ~CReading();
    CReading(const CReading&) = delete;
    CReading& operator=(const CReading&) = delete;

   private:
    CTreeTally* m_pOuter;
  };

 private:
  CStringList& m_labels;
  long m_lModules = 0;
  long m_lTerminals = 0;
};
