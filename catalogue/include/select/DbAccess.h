#pragma once
// CdbAccess: every statement of the catalogue model, one operation each, on
// its own copy of the current catalogue connection, with the selection
// filters of a search (current catalogue, behaviour families, reference ids).
// Results are non-zero on success; "no row" is a success with the outputs
// described per operation. Callers hold the module lock (Connection.h).
#include "framework/Array.h"
#include "framework/DWordArray.h"
#include "framework/PtrArray.h"
#include "framework/String.h"
#include "framework/StringArray.h"
#include "framework/WordArray.h"
#include "sqelta/SqlUser.h"
#include "select/Caract.h"

#include <cstdint>
#include <vector>

// The codes of GetMatchingReferenceId. They are 32-bit codes: "none" and
// "error" are negative, as callers that test the sign expect.
inline constexpr long MATCH_ONE = 0;
inline constexpr long MATCH_MANY = 0x60000000L;
inline constexpr long MATCH_NONE = static_cast<std::int32_t>(0xE0000000u);
inline constexpr long MATCH_ERROR = static_cast<std::int32_t>(0x80004005u);

// One characteristic rule of a functional group.
struct SCharactRule {
  CString csName;
  short nOperator = 2;
  float fValue = 0.0f;
  CString csValue;
};

// One behaviour request of a functional group; the first is the main one.
struct SGroupBehav {
  CString csName;
  short nRequested = 0;
  short nSelected = 0;
  int bRequested = 0;
  int bActive = 0;
};

// One row of BehFamRule (15 shorts).
struct SBehavRuleRecord {
  short nRuleType;
  short nIdBehav[5];
  short nQte;
  short nSi;
  short nSiRuleType;
  short nSiIdBehav[5];
  short nSiQte;
};
static_assert(sizeof(SBehavRuleRecord) == 30, "a behaviour rule record is 30 bytes");

class CdbAccess {
 public:
  explicit CdbAccess(CSqlUser user);
  ~CdbAccess();
  CdbAccess(const CdbAccess&) = delete;
  CdbAccess& operator=(const CdbAccess&) = delete;

  // Filters.
  void SetCatId(short id) { m_nCatId = id; }
  short GetCatId() { return m_nCatId; }
  // The text is taken as decimal ids separated by commas; anything else in
  // it is dropped, so that only numbers reach a statement.
  void SetBehFamIds(CString& ids);
  CString& GetBehFamIds() { return m_csBehFamIds; }
  const CWordArray& GetRefFilter() const { return m_aRefFilter; }
  const CString& GetRefFilterText() const { return m_csRefFilter; }
  CSqlUser* GetUser() { return &m_user; }

  // References.
  int GetRefInfos(short id, CString& name, CString& label, short& type, short& behFamPro);
  int GetCompleteRefInfos(short id, long& eanBase, long& ean, short& page, short& halfModules);
  int ConvertToId(short catId, const CString& name, short& id);
  int ConvertToId(const CString& provider, const CString& name, short& id);
  int GetSubstRefId(short id, short& substId);
  int GetSymbols(short id, CString& multi, CString& uni);
  int GetRefComp(short id, CWordArray& ids, CWordArray& quantities);
  int GetTreeIds(short id, CArray<int, int>& treeIds);

  // Catalogues and the catalogue tree.
  int GetCatalogId(const CString& name, short& id);
  int GetCatalogInfos(short id, CString& name, CString& label, float& version, CString& paper, long& type,
                      CString& provider);
  int GetCatalogIds(CWordArray& ids);
  int GetTitle(short id, CString& name, CString& label);
  int GetTitleLabel(long treeId, CString& label);
  long GetImageFileName(long treeId, CString& file);
  int GetTreeValue(long treeId, CString& value);
  int GetTreeLevel(long treeId, short& level);
  int GetRefAtTree(const CArray<int, int>& path, short& id);
  int GetLevelValues(long parent, short level, short& titleId, CArray<int, int>& ids, CWordArray& levels,
                     CStringArray& values, int symbolOnly, int behavTypes, int unused, int noBusBar);
  int GetLevelValues(long parent, int index, short level, int& id, short& order, short& outLevel, short& titleId,
                     CStringArray& values);

  // Behaviours, families and rules.
  int GetBehavNatureEtType(const CString& name, short* nature, short* type);
  int GetBehavInfo(short id, CString& name, CString& label);
  int GetBehavLabel(const CString& name, CString& label);
  int GetBehavGrpName(short id, CString& name);
  long GetMainFamilyBehavior(short famId, short& id, CString& name, CString& label);
  int GetBehavsPro(short id, CWordArray& ids, CStringArray& names, CWordArray& quantities);
  int GetBehavs(short id, CWordArray& ids, CStringArray& names);
  int GetBehavs(short id, CWordArray& ids, CStringArray& names, CStringArray& labels);
  int GetTerminals(short id, CWordArray& behavIds, CStringArray& terminals);
  int GetBehFamIds(CPtrArray& behavs, CWordArray& famIds);
  int GetBehavRules(short famId, CPtrArray& rules);
  int GetComportementObligatoire(short famId, CStringArray& names, CStringArray& quantities);

  // Accessories.
  int GetBehFamAccessIDs(short famId, CWordArray& ids);
  int GetBehFamAccessIDs(short famId, CWordArray* ids);
  int GetAccessIDs(short id, CWordArray& ids);
  int GetAccessIDs(short id, CWordArray* ids);
  int SeekAccessIds(short column, short mode, CString text, CWordArray& ids);
  int GetAccessIds(short famId, short column, short mode, CString text, CWordArray& ids);

  // Characteristics.
  int GetModel(const CString& name, short& id, long& type, short& shape, CString& table);
  int SeekModelInfos(short refId, const CString& name, short& id, CString& label, CString& unit, long& type,
                     short& shape, CString& format, CString& table);
  int SeekModelInfos(short refId, CWordArray& ids, CStringArray& names, CStringArray& labels, CStringArray& units,
                     CWordArray& kinds, CDWordArray& types, CWordArray& shapes, CStringArray& formats,
                     CStringArray& tables, const CString* quotedNames = nullptr);
  int SeekValue(short refId, short modelId, const CString& table, long type, short shape, _UValue*& value);
  int SeekValues(short refId, const CWordArray& ids, const CStringArray& tables, const CDWordArray& types,
                 const CWordArray& shapes, CPtrArray& values);
  int GetCaract(short refId, const CString& name, CString& label, CString& unit, long& type, short& shape,
                CString& format, _UValue*& value);
  int GetCaracts(short refId, CWordArray& ids, CStringArray& names, CStringArray& labels, CStringArray& units,
                 CWordArray& kinds, CDWordArray& types, CWordArray& shapes, CStringArray& formats,
                 CStringArray& tables, CPtrArray& values, const CString* quotedNames = nullptr);
  static float GetUnicValue(long type, const _UValue& value);
  static CString GetUnicStringValue(long type, const _UValue& value);

  // Searches and characteristic filtering.
  int GetRefIds(short column, short mode, const CString& text, CWordArray& ids, int symbolOnly, int behavTypes,
                int unused, int noBusBar);
  long GetMatchingReferenceId(short& id, CString* idList = nullptr);
  short FilterCharact(CPtrArray& rules);
  static int IsMatchingCharact(short op, float rule, long type, short shape, const _UValue& value,
                               const CString* ruleText = nullptr);

  // user catalogue
  // The ids of the articles whose characteristic satisfies one rule (the
  // characteristic rule coding); the filters of this object stay as they
  // are. 1 done (ids may be empty), 0 on an error or an unknown model.
  int GetCharactRuleIds(const CString& name, short op, float rule, CWordArray& ids);

 private:
  int GetCharactMatchIds(const CString& name, short op, float rule, CWordArray& ids, const CString* ruleText);
  int UpdateRefIds(const CWordArray& ids);
  static bool IsInArray(WORD id, const CWordArray& ids);
  bool Passes(WORD id, const char* name) const;
  CString FamilyList() const;
  void RebuildRefFilterText();

  CSqlUser m_user;
  short m_nCatId = -1;
  CString m_csBehFamIds;
  std::vector<int> m_behFamIds;
  CWordArray m_aRefFilter;
  CString m_csRefFilter;
};
