#include "select/BusBar.h"

#include "Rows.h"
#include "sqelta/Query.h"

using namespace selectlib;

IMPLEMENT_DYNAMIC(CBusBar, CObject)

namespace {

// The three busbar tables joined as every statement joins them.
const char* const kJoined =
    " FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = "
    "BusBarMec.IdMecanique ";
const char* const kSection = " AND HeightBar = #SI AND WidthBar = #SI";

}  // namespace

CBusBar::CBusBar() = default;

CBusBar::CBusBar(CSqlUser* connection, short sysType, int mode, int boardDepth)
    : m_pConnection(connection), m_nMode(mode), m_nBoardDepth(boardDepth) {
  if (sysType != -1) {
    m_aSysTypes.Add(static_cast<UINT>(sysType) & 0x3FF);
    m_wFlags = 0x01;
  }
}

CBusBar::CBusBar(CSqlUser* connection, short length, short height, short width, short sysType, short busBarMounting,
                 short barMounting, short poles, short minBarByPole, short maxBarByPole, short minEntreAxe,
                 short maxEntreAxe)
    : m_pConnection(connection),
      m_nBarLength(length),
      m_nBarHeight(height),
      m_nBarWidth(width),
      m_nPoles(poles),
      m_nMinBarByPole(minBarByPole),
      m_nMaxBarByPole(maxBarByPole == -1 ? minBarByPole : maxBarByPole),
      m_nMinEntreAxe(minEntreAxe),
      m_nMaxEntreAxe(maxEntreAxe == -1 ? minEntreAxe : maxEntreAxe),
      m_nBusBarMounting(busBarMounting),
      m_nBarMounting(barMounting) {
  if (sysType != -1) m_aSysTypes.Add(static_cast<UINT>(sysType) & 0x3FF), m_wFlags |= 0x01;
  if (poles != -1) m_wFlags |= 0x02;
  if (minEntreAxe != -1) m_wFlags |= 0x04;
  if (busBarMounting != -1) m_wFlags |= 0x08;
  if (barMounting != -1) m_wFlags |= 0x10;
  if (minBarByPole != -1) m_wFlags |= 0x20;
}

short CBusBar::GetIcc() const { return m_nIndexIcc < 0 || m_nIndexIcc > 7 ? -1 : m_nIcc[m_nIndexIcc]; }

short CBusBar::GetDistIcc() const { return m_nIndexIcc < 0 || m_nIndexIcc > 7 ? -1 : m_nDistIcc[m_nIndexIcc]; }

void CBusBar::GetSupportDist(int index, short& current, short& distance) const {
  if (index < 0 || index > 7) return;
  current = m_nIcc[index], distance = m_nDistIcc[index];
}

void CBusBar::SetSupportDist(int index, short current, short distance) {
  if (index < 0 || index > 7) return;
  m_nIcc[index] = current, m_nDistIcc[index] = distance;
}

short CBusBar::GetSysType() const { return m_aSysTypes.IsEmpty() ? -1 : static_cast<short>(m_aSysTypes[0]); }

void CBusBar::SetSysType(short type) {
  m_aSysTypes.RemoveAll();
  if (type != -1) m_aSysTypes.Add(static_cast<UINT>(type));
}

CString CBusBar::GetRequest() const {
  CString r;
  if (m_nMode == 1)
    r = " AND ((BrovaneUsed = 2) OR (BrovaneUsed = 3) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))";
  else if (m_nMode == 2)
    r = " AND ((BrovaneUsed = 1) OR (BrovaneUsed = 3) OR (BrovaneUsed = 5) OR (BrovaneUsed = 7))";
  else
    r = " AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))";
  if (!m_aSysTypes.IsEmpty()) {
    r.AppendFormat("    AND (SysType = %d ", static_cast<int>(m_aSysTypes[0]));
    for (INT_PTR i = 1; i < m_aSysTypes.GetSize(); ++i) r.AppendFormat("OR SysType = %d ", static_cast<int>(m_aSysTypes[i]));
    r += ")";
  } else if (m_wFlags & 0x01) {
    r += " AND SysType = -1";
  }
  if (m_nPoles != -1 || (m_wFlags & 0x02)) r.AppendFormat(" AND (PoleNumber = %d)", m_nPoles);
  if (m_nBusBarMounting != -1 || (m_wFlags & 0x08)) r.AppendFormat(" AND (BusBarMounting = %d)", m_nBusBarMounting);
  if (m_nBarMounting != -1 || (m_wFlags & 0x10)) r.AppendFormat(" AND (BarMounting = %d)", m_nBarMounting);
  if (m_nBarByPole != -1)
    r.AppendFormat(" AND (BarByPole = %d)", m_nBarByPole);
  else if (m_wFlags & 0x20)
    r.AppendFormat(" AND (BarByPole >= %d) AND (BarByPole <= %d)", m_nMinBarByPole, m_nMaxBarByPole);
  if (m_nEntreAxe != -1)
    r.AppendFormat(" AND (Entraxe = %d)", m_nEntreAxe);
  else if (m_wFlags & 0x04)
    r.AppendFormat(" AND (Entraxe >= %d) AND (Entraxe <= %d)", m_nMinEntreAxe, m_nMaxEntreAxe);
  if (m_nBarType != -1) r.AppendFormat(" AND (BarType = %d)", m_nBarType);
  return r;
}

CString CBusBar::GetBusBarTypeRequest() const {
  if (m_aBusBarTypes.IsEmpty()) return CString();
  CString r = " AND (";
  for (INT_PTR i = 0; i < m_aBusBarTypes.GetSize(); ++i) {
    if (i) r += " OR ";
    r.AppendFormat("BusBarType=%d", static_cast<int>(m_aBusBarTypes[i]));
  }
  return r + ") ";
}

CString CBusBar::GetMecaniqueRequest() const {
  CString r;
  if (m_nFix != -1) r.AppendFormat(" AND (Mounting = %d)", m_nFix);
  if (m_nOrientation != -1) r.AppendFormat(" AND (nPosition = %d)", m_nOrientation);
  auto enclosure = [&](const char* column, const CString& value) {
    if (value.IsEmpty()) return;
    const CString literal = SqlLiteral(value);
    if (m_nMode == 2)
      r.AppendFormat(" AND (%s = %s)", column, literal.GetString());
    else
      r.AppendFormat(" AND ((%s = %s) OR (%s = '') OR (%s IS NULL))", column, literal.GetString(), column, column);
  };
  enclosure("LargeurEnv", m_csLargeurEnv);
  enclosure("ProfEnv", m_csProfEnv);
  if (m_nMode == 2) r += GetBusBarTypeRequest();
  return r;
}

long CBusBar::Count(const CString& text, int& exists, auto... in) {
  LONG count = 0;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(text, in..., &count);
  exists = rc == 1 && count != 0;
  return rc;
}

long CBusBar::Verify(int& exists) {
  return Count(CString("SELECT COUNT(*)") + kJoined + kSection + GetRequest(), exists, m_nBarHeight, m_nBarWidth);
}

long CBusBar::GetFirstMatching() {
  const CString text = CString("SELECT SysType, BusBarMounting, BarMounting, PoleNumber, Entraxe, BarByPole, "
                               "Intensity, Panel") + kJoined + kSection + GetRequest();
  short type = 0, busMount = 0, barMount = 0, poles = 0, axe = 0, perPole = 0, intensity = 0;
  TextBuf panel;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(text, m_nBarHeight, m_nBarWidth, &type, &busMount, &barMount, &poles, &axe,
                                  &perPole, &intensity, panel.s);
  if (rc != 1) return rc;
  m_nBusBarMounting = busMount, m_nBarMounting = barMount, m_nPoles = poles, m_nEntreAxe = axe;
  m_nBarByPole = perPole, m_nIntensity = intensity, m_csPanel = Cut(panel.s, 10);
  bool known = false;
  for (INT_PTR i = 0; i < m_aSysTypes.GetSize(); ++i) known = known || static_cast<short>(m_aSysTypes[i]) == type;
  if (!known) m_aSysTypes.Add(static_cast<UINT>(type));
  return rc;
}

void CBusBar::ResetAfterMounting(bool keepBarMounting) {
  if (!keepBarMounting && !(m_wFlags & 0x10)) m_nBarMounting = -1;
  if (!(m_wFlags & 0x02)) m_nPoles = -1;
  if (!(m_wFlags & 0x20)) m_nBarByPole = -1;
  if (!(m_wFlags & 0x04)) m_nEntreAxe = -1;
}

int CBusBar::IsBusBarMountingNew(int kind, int& exists) {
  if (m_wFlags & 0x08) {
    exists = kind == m_nBusBarMounting;
    return 1;
  }
  m_nBusBarMounting = -1;
  ResetAfterMounting(false);
  return static_cast<int>(Count(CString("SELECT COUNT(*)") + kJoined + " AND BusBarMounting = #SI" + GetRequest() +
                                    GetMecaniqueRequest(),
                                exists, kind));
}

int CBusBar::LoadPoleCountNew(CWordArray& counts, CStringArray& labels, CWordArray& reduced) {
  if (!(m_wFlags & 0x02)) m_nPoles = -1;
  if (!(m_wFlags & 0x20)) m_nBarByPole = -1;
  if (!(m_wFlags & 0x04)) m_nEntreAxe = -1;
  CScan scan(m_pConnection, "Pole count");
  if (!OpenScan(scan, CString("SELECT DISTINCT PoleNumber") + kJoined + GetRequest() + GetMecaniqueRequest())) return 0;
  short poles = 0;
  return WalkScan(
      scan,
      [&] {
        if (counts.IsEmpty()) m_nPoles = poles, m_bReduceNeutral = 0;
        counts.Add(poles);
        CString label;
        label.Format("%d P", poles);
        labels.Add(label);
        reduced.Add(0);
        return true;
      },
      &poles);
}

int CBusBar::LoadSectionNew(CStringArray& labels) {
  m_nBarHeight = m_nBarWidth = -1;
  CScan scan(m_pConnection, "Section");
  if (!OpenScan(scan, CString("SELECT DISTINCT WidthBar, HeightBar") + kJoined + GetRequest() + GetMecaniqueRequest()))
    return 0;
  short width = 0, height = 0;
  bool first = true;
  return WalkScan(
      scan,
      [&] {
        if (width <= 0 || height <= 0) return true;
        if (first) m_nBarWidth = width, m_nBarHeight = height;
        first = false;
        CString label;
        label.Format("%d x %d", width, height);
        labels.Add(label);
        return true;
      },
      &width, &height);
}

long CBusBar::LoadResults(int withLength) {
  m_csPanel.Empty();
  CString text = CString("SELECT Intensity, Panel, IdRefMecanique, SysType") + kJoined + kSection + GetRequest() +
                 GetMecaniqueRequest();
  if (withLength == 1) text.AppendFormat(" AND  LongueurBar = %d", m_nBarLength);
  short intensity = 0, mechanism = 0, type = 0;
  TextBuf panel;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(text, m_nBarHeight, m_nBarWidth, &intensity, panel.s, &mechanism, &type);
  if (rc == 1) {
    m_nIntensity = intensity, m_csPanel = Cut(panel.s, 10), m_nIdRefMecanique = mechanism;
    m_nLoadedSysType = type;
    SetSysType(type);
  }
  return rc;
}

long CBusBar::LoadIcc() {
  // BusBar is joined for the section columns, which only it holds.
  const CString text =
      "SELECT BusBarIcc.IdRefSupportInt , Icc1, Icc2, Icc3, Icc4, Icc5, Icc6, Icc7, Icc8, DistIcc1, DistIcc2, "
      "DistIcc3, DistIcc4, DistIcc5, DistIcc6, DistIcc7, DistIcc8 FROM BusBar, BusBarMec, BusBarLink, BusBarIcc  "
      "WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarMec.IdMecanique = BusBarLink.IdMecanique  AND "
      "BusBarLink.IdBusBarIcc = BusBarIcc.IdBusBarIcc  AND BusBarMec.IdRefMecanique = #SI AND BusBar.HeightBar = "
      "#SI AND BusBar.WidthBar = #SI AND BarByPole = #SI" +
      GetMecaniqueRequest();
  short support = -1, icc[8] = {}, dist[8] = {};
  for (int i = 0; i < 8; ++i) m_nIcc[i] = m_nDistIcc[i] = -1;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(text, m_nIdRefMecanique, m_nBarHeight, m_nBarWidth, m_nBarByPole, &support, &icc[0],
                                  &icc[1], &icc[2], &icc[3], &icc[4], &icc[5], &icc[6], &icc[7], &dist[0], &dist[1],
                                  &dist[2], &dist[3], &dist[4], &dist[5], &dist[6], &dist[7]);
  if (rc == 1) {
    m_nIdRefSupportInt = support;
    for (int i = 0; i < 8; ++i) m_nIcc[i] = icc[i], m_nDistIcc[i] = dist[i];
  }
  return rc;
}
