#pragma once
// CPage: the sheet of a document, its size in page units and its name.
#include <afx.h>

class CPage : public CObject {
  DECLARE_SERIAL(CPage)

 public:
  CPage();
  CPage(CSize size, const char* name);
  CPage(int cx, int cy, const char* name);
  ~CPage() override;

  void Set(CSize size) { m_size = size; }
  void Set(int cx, int cy) { m_size = CSize(cx, cy); }
  const CSize& Get() const { return m_size; }
  int Width() const { return m_size.cx; }
  int Height() const { return m_size.cy; }
  void SetName(const char* name) { m_strName = name ? name : ""; }
  const CString& GetName() const { return m_strName; }

  // cx, cy (4 bytes each, signed), then the name in the archive's string form.
  void Serialize(CArchive& ar) override;

 protected:
  CSize m_size;
  CString m_strName;
};
