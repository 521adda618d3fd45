#pragma once
// CMapPage: how the page units of a CPage map to the logical coordinates of
// a document's data (origin, signed scales) and to user values (a factor and
// a unit text). A page position p maps to (p - origin) x signed scale.
#include <afx.h>

class CPage;

class CMapPage : public CObject {
  DECLARE_SERIAL(CMapPage)

 public:
  explicit CMapPage(CPage* page = nullptr);
  ~CMapPage() override;

  // The page is not owned; it must be set before any size operation.
  void SetRefPage(CPage* page) { m_pPage = page; }
  void SetMapPage(CPoint origin, double scale, int xSign, int ySign);
  void SetUser(double factor, char* unit);

  // The logical position of the page's top-left corner.
  int OrgX() const;
  int OrgY() const;
  int XSign() const { return m_dScaleX >= 0 ? 1 : -1; }
  int YSign() const { return m_dScaleY >= 0 ? 1 : -1; }
  // The page's extent in logical units, signed.
  int Width() const;
  int Height() const;
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint Origin() const { return CPoint(OrgX(), OrgY()); }
  // Not normalised: with a negative y scale the top is above the bottom.
  CRect PageRect() const;

  // Page units to logical and back, in place; the origin applies in x only.
  void X_HM2L(int* v, int n) const;
  void Y_HM2L(int* v, int n) const;
  void X_L2HM(int* v, int n) const;
  void Y_L2HM(int* v, int n) const;

  double GetUserValue(int v) const { return v * m_dUser; }
  // A zero user factor gives 0 (no logical value maps to a user value then).
  int GetLogicValue(double d) const;
  // Appends the user value of v ("%-.2f"), a blank and the unit text.
  void GetUserString(int v, CString& out) const;

  double ScaleX() const { return m_dScaleX; }
  double ScaleY() const { return m_dScaleY; }
  double UserFactor() const { return m_dUser; }
  const CString& UserUnit() const { return m_strUser; }
  const CPoint& PageOrigin() const { return m_ptOrigin; }

  // Origin x, y (4 bytes each), the two scales and the user factor (8-byte
  // doubles), the unit text; the page pointer is not stored.
  void Serialize(CArchive& ar) override;

 protected:
  CPage* m_pPage;
  CPoint m_ptOrigin;
  double m_dScaleX;
  double m_dScaleY;
  double m_dUser;
  CString m_strUser;
};
