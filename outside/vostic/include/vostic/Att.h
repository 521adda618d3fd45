#pragma once
// Attributes of a library symbol and the library's attribute models.
#include <afx.h>

#include <memory>
#include <vector>

class CBib;

#define MODEL_BEHAVIOR_EXPORTED 0x02  // a title-block field, exported as a layered text
#define MODEL_BEHAVIOR_LOCKED 0x04
#define MODEL_BEHAVIOR_FIXED 0x08

class CModel {
 public:
  CModel() = default;
  CModel(const char* name, const char* label, DWORD behavior = 0, const char* face = "Arial", long size = 10,
         DWORD textColor = 0, DWORD bkColor = 0xFFFFFF, long style = 0, long format = 0x109);

  const char* GetName() const { return m_strName; }
  const char* GetLabel() const { return m_strLabel; }
  DWORD GetBehavior() const { return m_dwBehavior; }
  // face receives at most 31 characters and a NUL; every out pointer may be null.
  void GetFont(char* face, long* size, DWORD* textColor, DWORD* bkColor, long* style, long* format = nullptr) const;

  void CopyFrom(const CModel& other) { *this = other; }
  void Serialize(CArchive& ar);

 private:
  CString m_strName, m_strLabel, m_strFace;
  long m_lSize = 10;
  DWORD m_dwTextColor = 0, m_dwBkColor = 0xFFFFFF;
  long m_lStyle = 0, m_lFormat = 0x109;
  DWORD m_dwBehavior = 0;
};

// One attribute: a model name, a value (a 32-bit word or a text), and its
// text's anchor, angle and format in the symbol's frame.
class CAtt {
 public:
  CAtt() = default;
  CAtt(const char* model, long word, POINT pos, int angle = 0, long format = 0x109);
  CAtt(const char* model, const char* text, POINT pos, int angle = 0, long format = 0x109);

  const CModel* GetModel() const { return m_pModel; }
  const char* GetModelName() const { return m_strModel; }
  bool IsWord() const { return m_bWord; }
  // A word as 4 little-endian bytes (the rest of the buffer zeroed), a text
  // with its NUL, cut to the buffer. The bytes written; 0 for no buffer.
  int GetValue(void* buffer, int size, void* reserved = nullptr) const;
  void GetFormattedValue(CString& value) const;
  // The angle at which the anchor is reported by GetAttPos.
  void SetAngle(int degrees) { m_nSetAngle = degrees; }
  // The anchor turned by the set angle (quarter turns about the symbol's
  // origin), the text angle (own angle plus the set one) and the format.
  // FALSE for an attribute without a place.
  BOOL GetAttPos(POINT* pos, int* angle, long* format) const;

  void SetPlaced(bool placed) { m_bPlaced = placed; }
  void Bind(const CModel* model) { m_pModel = model; }
  void Serialize(CArchive& ar);

 private:
  CString m_strModel;
  bool m_bWord = false;
  long m_lWord = 0;
  CString m_strText;
  POINT m_pos{};
  int m_nAngle = 0;
  long m_lFormat = 0x109;
  bool m_bPlaced = true;
  int m_nSetAngle = 0;
  const CModel* m_pModel = nullptr;
};

class CListAtt {
 public:
  POSITION GetHead() const;
  int GetNextAtt(POSITION& pos, CAtt** att) const;
  // The first attribute whose model name is exactly `model`.
  int GetAtt(const char* model, CAtt** att) const;
  int GetCount() const { return int(m_items.size()); }

  std::vector<std::unique_ptr<CAtt>>& Items() { return m_items; }
  const std::vector<std::unique_ptr<CAtt>>& Items() const { return m_items; }

 private:
  std::vector<std::unique_ptr<CAtt>> m_items;
};

class CListModel {
 public:
  explicit CListModel(CBib* bib = nullptr) : m_pBib(bib) {}
  int DBInit(long count);
  int DBSave();

  const CModel* Find(const char* name) const;
  const CModel* Add(const CModel& model);
  int GetCount() const { return int(m_items.size()); }
  const std::vector<std::unique_ptr<CModel>>& Items() const { return m_items; }
  void RemoveAll() { m_items.clear(); }

 private:
  CBib* m_pBib;
  std::vector<std::unique_ptr<CModel>> m_items;
};
