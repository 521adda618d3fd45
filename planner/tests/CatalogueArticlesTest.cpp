// The catalogue articles the symbols, the mounting and the bill share:
// each read once while a project is read or a cabinet mounted, read afresh
// by the next operation, and every answer the one a new reference gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProjectFileTestSupport.h"
#include "select/ExtendedReference.h"
#include "sqelta/Query.h"
#include "symbols/CatalogueArticles.h"
#include "vostic/Sym.h"

namespace plannertest::cataloguearticles {

using Article = std::shared_ptr<CCatalogueArticles::CArticle>;

Article Find(const char* name) { return CCatalogueArticles::Find("Quenor", name); }

long Built() { return CCatalogueArticles::GetBuiltCount(); }

void Execute(const std::string& statement) { ASSERT_EQ(CQuery(GetConnection()).Query(statement.c_str()), 1) << statement; }

using CatalogueArticles = SampleSymbols;

TEST_F(CatalogueArticles, OutsideAScopeEachRequestReadsItsOwnArticle) {
  const long before = Built();
  const Article first = Find("Q60C16-1"), second = Find("Q60C16-1");
  EXPECT_NE(first, second);
  EXPECT_EQ(Built() - before, 2);
  EXPECT_FALSE(CCatalogueArticles::IsScopeOpen());
}

TEST_F(CatalogueArticles, WithinAScopeOneArticleServesEveryRequestUntilTheLastScopeCloses) {
  Article first;
  {
    const CCatalogueArticles::CScope outer;
    const long before = Built();
    first = Find("Q60C16-1");
    {
      const CCatalogueArticles::CScope inner;
      EXPECT_EQ(Find("Q60C16-1"), first);
    }
    EXPECT_TRUE(CCatalogueArticles::IsScopeOpen());
    EXPECT_EQ(Find("Q60C16-1"), first);
    EXPECT_NE(Find("Q60C16-3"), first);
    EXPECT_EQ(CCatalogueArticles::Find("Tessik", "Q60C16-1") == first, false);
    EXPECT_EQ(Built() - before, 3);
  }
  EXPECT_FALSE(CCatalogueArticles::IsScopeOpen());
  EXPECT_NE(Find("Q60C16-1"), first);
}

// The article asked for last answers the next request only for the same
// provider and name: alternating requests, names that extend one another
// and a provider that differs keep their own articles.
TEST_F(CatalogueArticles, TheLastArticleAskedForServesOnlyItsOwnProviderAndName) {
  const CCatalogueArticles::CScope scope;
  const Article one = Find("Q60C16-1"), three = Find("Q60C16-3");
  EXPECT_NE(one, three);
  EXPECT_EQ(Find("Q60C16-1"), one);
  EXPECT_EQ(Find("Q60C16-1"), one);
  EXPECT_EQ(Find("Q60C16-3"), three);
  const Article longer = Find("Q60C16-10");
  EXPECT_NE(longer, one);
  EXPECT_EQ(Find("Q60C16-1"), one);
  EXPECT_NE(Find("Q60C16-"), one);
  const Article other = CCatalogueArticles::Find("Quenorx", "Q60C16-1");
  EXPECT_NE(other, one);
  EXPECT_EQ(CCatalogueArticles::Find("Quenorx", "Q60C16-1"), other);
  EXPECT_EQ(Find("Q60C16-1"), one);
  EXPECT_EQ(std::string(Find("Q60C16-3")->GetReference().GetLabel()),
            std::string(three->GetReference().GetLabel()));
}

// FindLastKept answers the article Find would answer only when that is
// the kept one asked for last, and holds nothing.
TEST_F(CatalogueArticles, TheLastKeptArticleIsFoundOnlyForItsOwnProviderAndName) {
  EXPECT_EQ(CCatalogueArticles::FindLastKept("Quenor", "Q60C16-1"), nullptr);
  {
    const CCatalogueArticles::CScope scope;
    EXPECT_EQ(CCatalogueArticles::FindLastKept("Quenor", "Q60C16-1"), nullptr);
    const Article one = Find("Q60C16-1");
    const long uses = one.use_count();
    EXPECT_EQ(CCatalogueArticles::FindLastKept("Quenor", "Q60C16-1"), one.get());
    EXPECT_EQ(one.use_count(), uses);
    EXPECT_EQ(CCatalogueArticles::FindLastKept("Quenor", "Q60C16-3"), nullptr);
    EXPECT_EQ(CCatalogueArticles::FindLastKept("Quenorx", "Q60C16-1"), nullptr);
    EXPECT_EQ(CCatalogueArticles::FindLastKept("Quenor", "Q60C16-10"), nullptr);
    const Article three = Find("Q60C16-3");
    EXPECT_EQ(CCatalogueArticles::FindLastKept("Quenor", "Q60C16-1"), nullptr);
    EXPECT_EQ(CCatalogueArticles::FindLastKept("Quenor", "Q60C16-3"), three.get());
  }
  EXPECT_EQ(CCatalogueArticles::FindLastKept("Quenor", "Q60C16-3"), nullptr);
}

// The stamp of the kept article asked for last stands while that article
// does: the same one asked for again keeps it, another one or the closing
// of the last scope changes it, and none is kept outside a scope.
TEST_F(CatalogueArticles, TheLastKeptStampChangesWithTheArticleAskedForLast) {
  EXPECT_EQ(CCatalogueArticles::GetLastKeptStamp(), 0ul);
  unsigned long first = 0;
  {
    const CCatalogueArticles::CScope scope;
    EXPECT_EQ(CCatalogueArticles::GetLastKeptStamp(), 0ul);
    const Article one = Find("Q60C16-1");
    first = CCatalogueArticles::GetLastKeptStamp();
    EXPECT_NE(first, 0ul);
    EXPECT_EQ(Find("Q60C16-1"), one);
    EXPECT_EQ(CCatalogueArticles::GetLastKeptStamp(), first);
    Find("Q60C16-3");
    const unsigned long second = CCatalogueArticles::GetLastKeptStamp();
    EXPECT_NE(second, first);
    EXPECT_EQ(Find("Q60C16-1"), one);
    EXPECT_NE(CCatalogueArticles::GetLastKeptStamp(), second);
    EXPECT_NE(CCatalogueArticles::GetLastKeptStamp(), first);
  }
  EXPECT_EQ(CCatalogueArticles::GetLastKeptStamp(), 0ul);
  Find("Q60C16-1");
  EXPECT_EQ(CCatalogueArticles::GetLastKeptStamp(), 0ul);
  const CCatalogueArticles::CScope again;
  Find("Q60C16-1");
  EXPECT_NE(CCatalogueArticles::GetLastKeptStamp(), 0ul);
  EXPECT_NE(CCatalogueArticles::GetLastKeptStamp(), first);
}

// What the planner asks of an article, from a kept one (asked twice, the
// second time from what it kept) and from a new reference alike.
struct SAnswers {
  short id;
  std::string label, provider, category;
  long ean, eanBase;
  float perPackage;
  short halfModules, secondHalfModules;
  bool fictitious;
  std::vector<std::string> panels;
};

SAnswers AnswersOf(CExtendedReference& reference, short half, short second, bool fictitious,
                   const CStringArray& panels) {
  SAnswers a{reference.GetId(), reference.GetLabel().GetString(), reference.GetProviderName().GetString(),
             reference.GetProductCategName().GetString(), reference.GetEAN(), reference.GetEANBase(),
             reference.GetQtyInRef(), half, second, fictitious, {}};
  for (INT_PTR i = 0; i < panels.GetSize(); ++i) a.panels.push_back(panels[i].GetString());
  return a;
}

SAnswers AnswersOf(CCatalogueArticles::CArticle& article) {
  CStringArray panels;
  article.GetPanelNames(panels);
  const short half = article.GetShortCharact("-NbrDMd"), second = article.GetShortCharact("-NbrDMdB");
  const bool fictitious = article.IsBehavProPresent("-GrpFict");
  return AnswersOf(article.GetReference(), half, second, fictitious, panels);
}

SAnswers NewReferenceAnswers(const char* name) {
  CExtendedReference reference("Quenor", "Quenor", name, 1, GetConnection());
  CStringArray panels;
  reference.GetPanelNames(panels);
  const short half = reference.GetShortCharact("-NbrDMd"), second = reference.GetShortCharact("-NbrDMdB");
  const bool fictitious = reference.IsBehavProPresent("-GrpFict") != 0;
  return AnswersOf(reference, half, second, fictitious, panels);
}

void ExpectSame(const SAnswers& kept, const SAnswers& fresh) {
  EXPECT_EQ(kept.id, fresh.id);
  EXPECT_EQ(kept.label, fresh.label);
  EXPECT_EQ(kept.provider, fresh.provider);
  EXPECT_EQ(kept.category, fresh.category);
  EXPECT_EQ(kept.ean, fresh.ean);
  EXPECT_EQ(kept.eanBase, fresh.eanBase);
  EXPECT_FLOAT_EQ(kept.perPackage, fresh.perPackage);
  EXPECT_EQ(kept.halfModules, fresh.halfModules);
  EXPECT_EQ(kept.secondHalfModules, fresh.secondHalfModules);
  EXPECT_EQ(kept.fictitious, fresh.fictitious);
  EXPECT_EQ(kept.panels, fresh.panels);
}

TEST_F(CatalogueArticles, AKeptArticleAnswersAsANewReferenceDoesFoundOrNot) {
  struct Case {
    const char* name;
    bool found;
    short halfModules;
  };
  const Case cases[] = {
      {"Q60C16-1", true, 2}, {"Q60C32-3", true, 6},
      // A fictitious group, and an article of a reference group's panels.
      {"BOM-GRUPPE", true, -1}, {"SBM-MEK", true, -1},
      // Not in the catalogue, and no name at all.
      {"FINNES-IKKE", false, -1}, {"", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SAnswers fresh = NewReferenceAnswers(c.name);
    EXPECT_EQ(fresh.id != -1, c.found);
    EXPECT_EQ(fresh.halfModules, c.halfModules);
    const CCatalogueArticles::CScope scope;
    const Article article = Find(c.name);
    EXPECT_TRUE(article->IsSettled());
    ExpectSame(AnswersOf(*article), fresh);
    const long before = Built();
    ASSERT_EQ(Find(c.name), article);
    ExpectSame(AnswersOf(*Find(c.name)), fresh);
    EXPECT_EQ(Built(), before);
  }
  // The fictitious group is one, the breaker is not.
  EXPECT_TRUE(NewReferenceAnswers("BOM-GRUPPE").fictitious);
  EXPECT_FALSE(NewReferenceAnswers("Q60C16-1").fictitious);
}

TEST_F(CatalogueArticles, TheNextScopeReadsACatalogueThatChangedMeanwhile) {
  {
    const CCatalogueArticles::CScope scope;
    EXPECT_EQ(std::string(Find("Q60C16-1")->GetReference().GetLabel()), "Automatsikring C16 1-polet 6 kA");
    EXPECT_EQ(Find("Q60C16-3")->GetShortCharact("-NbrDMd"), 6);
  }
  Execute("UPDATE Ref SET szRefLabel = 'Endret' WHERE szRef = 'Q60C16-1'");
  Execute("UPDATE DatShort_1 SET nValue = 5 WHERE nIdRef = 4 AND nIdModel = 100");
  Execute("DELETE FROM Ref WHERE szRef = 'Q60C32-3'");
  const CCatalogueArticles::CScope scope;
  EXPECT_EQ(std::string(Find("Q60C16-1")->GetReference().GetLabel()), "Endret");
  EXPECT_EQ(Find("Q60C16-3")->GetShortCharact("-NbrDMd"), 5);
  EXPECT_EQ(Find("Q60C32-3")->GetReference().GetId(), -1);
  EXPECT_EQ(Find("Q60C32-3")->GetReference().GetEAN(), -1);
}

// A look-up that failed on the connection is no answer: the next request
// tries again, and reads the article once the catalogue answers.
TEST_F(CatalogueArticles, ALookUpThatFailedIsNotKept) {
  const CCatalogueArticles::CScope scope;
  ResetSelectConnections();
  const Article failed = Find("Q60C16-1");
  EXPECT_FALSE(failed->IsSettled());
  EXPECT_EQ(failed->GetReference().GetId(), -1);
  EXPECT_NE(Find("Q60C16-1"), failed);
  ASSERT_NE(Connect(nullptr, nullptr, cataloguePath_.data(), nullptr, const_cast<char*>("5.2.07")), 0);
  const Article read = Find("Q60C16-1");
  EXPECT_TRUE(read->IsSettled());
  EXPECT_EQ(read->GetReference().GetId(), 2);
  EXPECT_EQ(Find("Q60C16-1"), read);
}

// ---- Reading a project ----

using ArticlesOfAProjectRead = ProjectFiles;

// A project of devices of two articles, one the catalogue lacks and one
// the library lacks, on an empty worksheet.
void FillProject(ProjectDoc& doc) {
  doc.MakeEmptyTree();
  CSymbolWorksheet* root = doc.GetLayout()->GetRoot();
  struct Row {
    const char* symbol;
    const char* reference;
    int count;
  };
  const Row rows[] = {{"QDISJ1M", "Q60C16-1", 12}, {"QDISJ1M", "Q60C16-3", 8}, {"QDISJ1M", "FINNES-IKKE", 3},
                      {"UKJENT-SYMBOL", "FINNES-IKKE", 2}};
  int n = 0;
  for (const Row& row : rows) {
    for (int i = 0; i < row.count; ++i, ++n) {
      auto* device = new CSymbol(row.symbol, row.reference, "Quenor", nullptr);
      device->SetLabel(CString("Q") + std::to_string(n + 1).c_str());
      doc.GetLayout()->AddSymbol(root, device, 200 + (n % 10) * 180, 400 + (n / 10) * 300);
      device->LoadFromLibrary();
    }
  }
}

// Each device's reference and its two module counts, in tree order.
std::vector<std::string> DeviceLines(ProjectDoc& doc) {
  std::vector<std::string> lines;
  CSymbolList& children = doc.GetLayout()->GetRoot()->GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    const CSymbol* device = children.GetNext(pos);
    lines.push_back(std::string(device->GetSymbolName()) + " " + device->GetReferenceName().GetString() + " " +
                    std::to_string(device->GetHalfModules()) + " " + std::to_string(device->GetSecondHalfModules()));
  }
  return lines;
}

TEST_F(ArticlesOfAProjectRead, EachArticleIsReadOnceAndEveryDeviceKeepsWhatItsArticleSays) {
  ProjectDoc made;
  FillProject(made);
  const std::vector<std::string> placed = DeviceLines(made);
  ASSERT_EQ(placed.size(), 25u);
  EXPECT_EQ(placed.front(), "QDISJ1M Q60C16-1 2 0");
  EXPECT_EQ(placed[12], "QDISJ1M Q60C16-3 6 0");
  EXPECT_EQ(placed.back(), "UKJENT-SYMBOL FINNES-IKKE 0 0");
  const std::string path = Path("articles.qtv");
  ASSERT_TRUE(made.OnSaveDocument(path.c_str()));
  tv::ResetMessageBoxes();
  const long before = Built();
  ProjectDoc read;
  ASSERT_TRUE(read.OnOpenDocument(path.c_str()));
  EXPECT_FALSE(CCatalogueArticles::IsScopeOpen());
  EXPECT_EQ(DeviceLines(read), placed);
  // The worksheet's and the three devices' articles.
  EXPECT_EQ(Built() - before, 4);
  // Each symbol the library lacks is still reported on its own.
  EXPECT_EQ(BoxesWith("du produit UKJENT-SYMBOL"), 2);
  EXPECT_EQ(read.GetUsedLabels().GetCount(), 25);
}

// A device read takes what the device before it was given when it asks
// with the same name of the same article: whatever the order of names and
// articles, each ends with what a device of its own, loaded outside a
// project read, is given.
TEST_F(ArticlesOfAProjectRead, EveryDeviceGetsTheLibraryAnswersOfItsOwnNameAndArticle) {
  // The name a device ends with (one the library lacks takes its
  // article's first panel name when placed) and its half modules.
  struct Row {
    const char* symbol;
    const char* reference;
    const char* name;
    long halfModules;
  };
  const Row rows[] = {{"QDISJ1M", "Q60C16-1", "QDISJ1M", 2},      {"QDISJ1M", "Q60C16-1", "QDISJ1M", 2},
                      {"QDIFF2M", "Q60C16-1", "QDIFF2M", 2},      {"QDISJ1M", "Q60C16-3", "QDISJ1M", 6},
                      {"QDISJ1M", "Q60C16-1", "QDISJ1M", 2},      {"UKJENT-SYMBOL", "Q60C16-1", "F1", 2},
                      {"UKJENT-SYMBOL", "Q60C16-1", "F1", 2},     {"QDISJ1M", "Q60C16-1", "QDISJ1M", 2},
                      {"QDIFF4M", "Q60C16-3", "QDIFF4M", 6},      {"QDIFF4M", "Q60C16-3", "QDIFF4M", 6},
                      {"QDISJ1M", "FINNES-IKKE", "QDISJ1M", 0}};
  ProjectDoc made;
  made.MakeEmptyTree();
  int n = 0;
  for (const Row& row : rows) {
    auto* device = new CSymbol(row.symbol, row.reference, "Quenor", nullptr);
    device->SetLabel(CString("Q") + std::to_string(++n).c_str());
    made.GetLayout()->AddSymbol(made.GetLayout()->GetRoot(), device, 200 + n * 180, 400);
    device->LoadFromLibrary();
  }
  const std::string path = Path("answers.qtv");
  ASSERT_TRUE(made.OnSaveDocument(path.c_str()));
  tv::ResetMessageBoxes();
  ProjectDoc read;
  ASSERT_TRUE(read.OnOpenDocument(path.c_str()));
  // Each device the library lacks is reported on its own: the two placed
  // as "UKJENT-SYMBOL" took their article's first panel name then, which
  // the library lacks too.
  EXPECT_EQ(BoxesWith("du produit F1"), 2);
  EXPECT_EQ(BoxesWith("du produit"), 2);
  CSymbolList& children = read.GetLayout()->GetRoot()->GetChildren();
  ASSERT_EQ(children.GetCount(), static_cast<INT_PTR>(std::size(rows)));
  int at = 0;
  for (POSITION pos = children.GetHeadPosition(); pos; ++at) {
    CSymbol* device = children.GetNext(pos);
    CSymbol alone(rows[at].symbol, rows[at].reference, "Quenor", nullptr);
    alone.LoadFromLibrary();
    EXPECT_EQ(device->GetSymbolName(), rows[at].name) << at;
    EXPECT_EQ(device->GetHalfModules(), rows[at].halfModules) << at;
    const CSym* sym = device->GetLibrarySymbol();
    if (std::string(rows[at].name) == "F1") {
      EXPECT_EQ(sym, nullptr) << at;
    } else {
      ASSERT_NE(sym, nullptr) << at;
      EXPECT_STREQ(sym->GetName(), rows[at].name) << at;
    }
    EXPECT_EQ(device->GetSymbolName(), alone.GetSymbolName()) << at;
    EXPECT_EQ(device->GetLibrarySymbol(), alone.GetLibrarySymbol()) << at;
    EXPECT_EQ(device->GetHookConnection(), alone.GetHookConnection()) << at;
    EXPECT_EQ(device->GetHookPoint(), alone.GetHookPoint()) << at;
    EXPECT_EQ(device->GetHalfModules(), alone.GetHalfModules()) << at;
    EXPECT_EQ(device->GetSecondHalfModules(), alone.GetSecondHalfModules()) << at;
  }
  // The devices are of more than one library symbol, hook and module count.
  EXPECT_NE(rows[0].symbol, rows[2].symbol);
  const auto Alone = [](const Row& row) {
    auto symbol = std::make_unique<CSymbol>(row.symbol, row.reference, "Quenor", nullptr);
    symbol->LoadFromLibrary();
    return symbol;
  };
  EXPECT_NE(Alone(rows[0])->GetLibrarySymbol(), Alone(rows[2])->GetLibrarySymbol());
  EXPECT_NE(Alone(rows[0])->GetHalfModules(), Alone(rows[3])->GetHalfModules());
}

// Devices of one symbol name one after the other, of two providers and of
// reference names of one length that differ in one place or another: each
// takes the module counts of its own article (the catalogue has the
// references only from one provider).
TEST_F(ArticlesOfAProjectRead, ADeviceTakesTheAnswersOfItsOwnProviderAndReferenceName) {
  struct Row {
    const char* provider;
    const char* reference;
    long halfModules;
  };
  const Row rows[] = {{"Quenor", "Q60C16-1", 2},   {"Quenor", "Q60C16-1", 2},   {"Quenorx", "Q60C16-1", 0},
                      {"Quenorx", "Q60C16-1", 0},  {"Quenor", "Q60C16-1", 2},   {"Quenor", "Q60C16-3", 6},
                      {"Quenor", "QR40-2-30", 4},  {"Quenor", "QR63-4-30", 8},  {"Quenor", "QSETT-C16", 6},
                      {"Quenor", "QPROVE-10", 2},  {"Quenor", "QPROVE-10", 2},  {"Quenorx", "QPROVE-10", 0},
                      {"Quenor", "ZN-1F400-I0", 0}, {"Quenor", "ZN-1F400-I1", 3}, {"Quenor", "ZN-1F400-I0", 0},
                      {"Quenor", "ZN-2F400-I1", 0}, {"Quenor", "ZN-1F400-I1", 3}};
  // Two names alike but for their last character, of other counts.
  Execute("INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) SELECT nIdRef, 100, 3 FROM Ref WHERE szRef = 'ZN-1F400-I1'");
  ProjectDoc made;
  made.MakeEmptyTree();
  int n = 0;
  for (const Row& row : rows) {
    auto* device = new CSymbol("QDISJ1M", row.reference, row.provider, nullptr);
    device->SetLabel(CString("Q") + std::to_string(++n).c_str());
    made.GetLayout()->AddSymbol(made.GetLayout()->GetRoot(), device, 200 + n * 180, 400);
    device->LoadFromLibrary();
  }
  const std::string path = Path("providers.qtv");
  ASSERT_TRUE(made.OnSaveDocument(path.c_str()));
  ProjectDoc read;
  ASSERT_TRUE(read.OnOpenDocument(path.c_str()));
  CSymbolList& children = read.GetLayout()->GetRoot()->GetChildren();
  ASSERT_EQ(children.GetCount(), static_cast<INT_PTR>(std::size(rows)));
  int at = 0;
  for (POSITION pos = children.GetHeadPosition(); pos; ++at) {
    const CSymbol* device = children.GetNext(pos);
    CSymbol alone("QDISJ1M", rows[at].reference, rows[at].provider, nullptr);
    alone.LoadFromLibrary();
    EXPECT_EQ(device->GetHalfModules(), rows[at].halfModules) << at;
    EXPECT_EQ(device->GetHalfModules(), alone.GetHalfModules()) << at;
  }
}

TEST_F(ArticlesOfAProjectRead, TheNextOpenSeesACatalogueChangedMeanwhile) {
  ProjectDoc made;
  FillProject(made);
  const std::string path = Path("changed.qtv");
  ASSERT_TRUE(made.OnSaveDocument(path.c_str()));
  {
    ProjectDoc read;
    ASSERT_TRUE(read.OnOpenDocument(path.c_str()));
    EXPECT_EQ(DeviceLines(read)[0], "QDISJ1M Q60C16-1 2 0");
  }
  Execute("UPDATE DatShort_1 SET nValue = 3 WHERE nIdRef = 2 AND nIdModel = 100");
  Execute("INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES (2, 101, 4)");
  ProjectDoc read;
  ASSERT_TRUE(read.OnOpenDocument(path.c_str()));
  const std::vector<std::string> lines = DeviceLines(read);
  EXPECT_EQ(lines[0], "QDISJ1M Q60C16-1 3 4");
  EXPECT_EQ(lines[11], "QDISJ1M Q60C16-1 3 4");
  EXPECT_EQ(lines[12], "QDISJ1M Q60C16-3 6 0");
}

// ---- Mounting and the bill ----

constexpr const char* kTables =
    "[FAMILY]\nF1=1;Zelvor N;1\n[VIGNETTE CONFIGURATEUR]\nV1=1;ZELVORN-1;Zelvor N, 1 felt;1\n"
    "[TABLETTE]\nT1=1;Vern\n";

using ArticlesOfTheBill = MountedProjects;

// The bill's lines as "reference count label".
std::vector<std::string> BillText(ProjectDoc& doc) {
  std::vector<std::string> lines;
  CTovrenNomenclatureDoc* bill = doc.GetBillOfMaterials();
  for (POSITION pos = bill->Items().GetHeadPosition(); pos;) {
    const CTovrenNomenclatureItem& item = bill->Items().GetNext(pos);
    lines.push_back(std::string(item.m_strReference) + " " + std::to_string(item.m_nCount) + " " +
                    item.m_strLabel.GetString());
  }
  return lines;
}

TEST_F(ArticlesOfTheBill, EachArticleIsReadOnceAndADeletedOneIsSlettetArtikkelAtTheNextFill) {
  InstallFamilies(kTables);
  auto doc = Project();
  CSymbolWorksheet* root = doc->GetLayout()->GetRoot();
  const char* const references[] = {"Q60C16-1", "Q60C16-3", "FINNES-IKKE"};
  for (int i = 0; i < 30; ++i) {
    auto* device = new CSymbol("QDISJ1M", references[i % 3], "Quenor", nullptr);
    doc->GetLayout()->AddSymbol(root, device, 200 + (i % 10) * 180, 400 + (i / 10) * 300);
    device->LoadFromLibrary();
  }
  const long before = Built();
  doc->FillBillOfMaterials();
  EXPECT_FALSE(CCatalogueArticles::IsScopeOpen());
  // The three devices' articles (the worksheet's record takes no number).
  EXPECT_EQ(Built() - before, 3);
  const std::vector<std::string> first = {"Q60C16-1 10 Automatsikring C16 1-polet 6 kA",
                                          "Q60C16-3 10 Automatsikring C16 3-polet 6 kA",
                                          "FINNES-IKKE 10 Slettet artikkel"};
  EXPECT_EQ(BillText(*doc), first);
  Execute("DELETE FROM Ref WHERE szRef = 'Q60C16-3'");
  doc->GetLayout()->SetBillMountingValid(FALSE);
  doc->FillBillOfMaterials();
  const std::vector<std::string> second = {"Q60C16-1 10 Automatsikring C16 1-polet 6 kA",
                                           "Q60C16-3 10 Slettet artikkel", "FINNES-IKKE 10 Slettet artikkel"};
  EXPECT_EQ(BillText(*doc), second);
}

}  // namespace plannertest::cataloguearticles
