#pragma once
// CBusBar: the selection model of a busbar system. It holds the values
// chosen so far (-1 = not set) and asks the catalogue which values remain
// possible, and the results once the combination is complete.
#include "framework/Array.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/StringArray.h"
#include "framework/UIntArray.h"
#include "framework/WordArray.h"
#include "sqelta/SqlUser.h"

class CBusBar : public CObject {
  DECLARE_DYNAMIC(CBusBar)

 public:
  enum ModeType : int { MODE_DEFAULT = 0, MODE_1 = 1, MODE_2 = 2 };

  CBusBar();
  CBusBar(CSqlUser* connection, short sysType, int mode, int boardDepth);
  CBusBar(CSqlUser* connection, short length, short height, short width, short sysType, short busBarMounting,
          short barMounting, short poles, short minBarByPole, short maxBarByPole, short minEntreAxe,
          short maxEntreAxe);
  ~CBusBar() override = default;

  unsigned short GetFlags() const { return m_wFlags; }
  short GetBarLength() const { return m_nBarLength; }
  void SetBarLength(short v) { m_nBarLength = v; }
  short GetBarHeight() const { return m_nBarHeight; }
  void SetBarHeight(short v) { m_nBarHeight = v; }
  short GetBarWidth() const { return m_nBarWidth; }
  void SetBarWidth(short v) { m_nBarWidth = v; }
  short GetPoles() const { return m_nPoles; }
  void SetPoles(short v) { m_nPoles = v; }
  void SetReduceNeutral(int v) { m_bReduceNeutral = v; }
  int IsReduceNeutral() const { return m_bReduceNeutral; }
  short GetBarByPole() const { return m_nBarByPole; }
  void SetBarByPole(short v) { m_nBarByPole = v; }
  void SetMinBarByPole(short v) { m_nMinBarByPole = v; }
  void SetMaxBarByPole(short v) { m_nMaxBarByPole = v; }
  short GetEntreAxe() const { return m_nEntreAxe; }
  void SetEntreAxe(short v) { m_nEntreAxe = v; }
  void SetMinEntreAxe(short v) { m_nMinEntreAxe = v; }
  void SetMaxEntreAxe(short v) { m_nMaxEntreAxe = v; }
  short GetIntensity() const { return m_nIntensity; }
  void SetIntensity(short v) { m_nIntensity = v; }
  CString GetPanel() const { return m_csPanel; }
  void SetPanel(const CString& v) { m_csPanel = v; }
  CString GetLandmark() const { return m_csLandmark; }
  void SetLandmark(const CString& v) { m_csLandmark = v; }
  int GetBusBarMounting() const { return m_nBusBarMounting; }
  void SetBusBarMounting(short v) { m_nBusBarMounting = v; }
  short GetBarMounting() const { return m_nBarMounting; }
  void SetBarMounting(short v) { m_nBarMounting = v; }
  short GetFix() const { return m_nFix; }
  void SetFix(short v) { m_nFix = v; }
  short GetOrientation() const { return m_nOrientation; }
  void SetOrientation(short v) { m_nOrientation = v; }
  CString GetLargeurEnveloppe() const { return m_csLargeurEnv; }
  void SetLargeurEnveloppe(const CString& v) { m_csLargeurEnv = v; }
  CString GetProfondeurEnveloppe() const { return m_csProfEnv; }
  void SetProfondeurEnveloppe(const CString& v) { m_csProfEnv = v; }
  short GetType() const { return m_nBarType; }
  void SetType(short v) { m_nBarType = v; }
  short GetIdRefMecanique() const { return m_nIdRefMecanique; }
  void SetIdRefMecanique(short v) { m_nIdRefMecanique = v; }
  short GetIdRefSupportInt() const { return m_nIdRefSupportInt; }
  void SetIdRefSupportInt(short v) { m_nIdRefSupportInt = v; }
  void SetIndexIcc(int index) { m_nIndexIcc = index; }
  int GetMode() const { return m_nMode; }
  int GetProfondeurPlanche() const { return m_nBoardDepth; }
  CSqlUser* GetConnection() const { return m_pConnection; }
  void SetConnection(CSqlUser* c) { m_pConnection = c; }
  void ResetBusBarTypes() { m_aBusBarTypes.RemoveAll(); }
  void SetBusBarTypes(const CWordArray& types) { m_aBusBarTypes.Copy(types); }
  CString GetConstructeur() const { return CString(); }
  CString GetReferenceName() const { return CString(); }

  short GetIcc() const;
  short GetDistIcc() const;
  void GetSupportDist(int index, short& current, short& distance) const;
  void SetSupportDist(int index, short current, short distance);
  short GetSysType() const;
  void SetSysType(short type);

  CString GetRequest() const;
  CString GetBusBarTypeRequest() const;
  CString GetMecaniqueRequest() const;

  // The display name of a system type: the name of its enclosure range.
  static CString GetSystemTypeName(UINT type);

  // The questions of a selection. Each resets the values a new answer
  // would invalidate (unless fixed at construction), then asks under every
  // value still set. List operations append; 1 on success, 0 after a
  // database error (shown).
  long Verify(int& exists);
  long GetFirstMatching();
  int LoadSystemTypes(CWordArray& ids, CStringArray& names);
  int LoadSystemTypesNew(CWordArray& ids, CStringArray& names);
  // Both need a type in the system-type filter.
  int LoadLargeurEnveloppeNew(CStringArray& widths);
  int LoadProfondeurEnveloppeNew(CStringArray& depths);
  int IsOrientationNew(short orientation, int& exists);
  int IsBusBarMountingNew(int kind, int& exists);
  int IsBarMountingNew(int kind, int& exists);
  int IsBusBarMounting(int kind, int& exists);
  int IsBarMounting(int kind, int& exists);
  int LoadFixNew(CWordArray& fixings);
  int LoadPoleCountNew(CWordArray& counts, CStringArray& labels, CWordArray& reduced);
  int LoadPoleCount(CWordArray& counts, CStringArray& labels, CWordArray& reduced);
  int LoadSectionNew(CStringArray& labels);
  int IsBarPerceeNew(int& exists);
  int IsBarPleineNew(int& exists);
  int LoadLengthNew(CWordArray& lengths);
  int LoadBarByPoleCount(CWordArray& counts);
  int LoadEntreAxe(CWordArray& distances);

  // The results of a complete combination.
  // 1 when the rule row exists, 0 when none or after an error.
  int LoadRulesNew();
  long LoadResults(int withLength);
  long LoadIcc();
  long LoadPanel();
  long LoadDonneesAvecLongueurApprochanteInferieure();

  // The distinct values of one busbar column in ascending order. The column
  // must be one of the busbar tables' own (anything else is refused with 0
  // and no statement). Clear the construction flags; 100 after the rows,
  // 0 after an error (outputs emptied).
  int LoadDonneesDeTypeEntier(const CString& column, CArray<int, int>& values, int withSection);
  int LoadDonneesDeTypeEntier2(const CString& column1, const CString& column2, CArray<int, int>& values1,
                               CArray<int, int>& values2);
  int LoadDonneesDeTypeChaine(const CString& column, CStringArray& values);

 private:
  void ResetUnfixed(unsigned short values);
  long Count(const CString& text, int& exists, auto... in);
  int AskMounting(unsigned short fixed, short current, unsigned short resets, const char* condition, bool withSection,
                  int kind, int& exists);
  int CountBarType(short type, int& exists);
  int Distinct(const char* cursor, const CString& text, CWordArray& values, short* current, auto... in);
  int LoadPoles(bool withSection, CWordArray& counts, CStringArray& labels, CWordArray& reduced);
  int LoadEnveloppe(const char* cursor, const char* column, const CString& request, CStringArray& out);
  CString BothRequests() const { return GetRequest() + GetMecaniqueRequest(); }

  CSqlUser* m_pConnection = nullptr;
  unsigned short m_wFlags = 0;
  short m_nBarLength = -1;
  short m_nBarHeight = -1, m_nBarWidth = -1;
  short m_nPoles = -1;
  int m_bReduceNeutral = 0;
  short m_nBarByPole = -1, m_nMinBarByPole = -1, m_nMaxBarByPole = -1;
  short m_nEntreAxe = -1, m_nMinEntreAxe = -1, m_nMaxEntreAxe = -1;
  short m_nIntensity = -1;
  CString m_csPanel;
  short m_nIcc[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  short m_nDistIcc[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int m_nIndexIcc = -1;
  CString m_csLandmark;
  short m_nBusBarMounting = -1, m_nBarMounting = -1;
  short m_nFix = -1;
  short m_nOrientation = -1;
  CString m_csLargeurEnv, m_csProfEnv;
  short m_nBarType = -1;
  short m_nIdRefMecanique = -1, m_nIdRefSupportInt = -1;
  CUIntArray m_aSysTypes;
  short m_nLoadedSysType = -1;
  int m_nMode = 0;
  int m_nBoardDepth = -1;
  CWordArray m_aBusBarTypes;
};
