// Attributes, attribute models and their lists.
#include "vostic/Att.h"

#include "Records.h"
#include "vostic/Bib.h"

#include <numbra/Numbra.h>

#include <cstdio>
#include <cstring>

namespace {
// A position is the list index plus one, cast to a pointer, because null means the end of the
// list: index 0 becomes 1, and FromPosition takes the one off again.
POSITION ToPosition(std::size_t index) { return reinterpret_cast<POSITION>(index + 1); }
std::size_t FromPosition(POSITION pos) { return reinterpret_cast<std::size_t>(pos) - 1; }
}  // namespace

CModel::CModel(const char* name, const char* label, DWORD behavior, const char* face, long size, DWORD textColor,
               DWORD bkColor, long style, long format)
    : m_strName(name ? name : ""),
      m_strLabel(label ? label : ""),
      m_strFace(face ? face : ""),
      m_lSize(size),
      m_dwTextColor(textColor),
      m_dwBkColor(bkColor),
      m_lStyle(style),
      m_lFormat(format),
      m_dwBehavior(behavior) {}

// A null output pointer is skipped. The face buffer must hold 32 bytes; a longer name is cut to 31
// characters and its terminator.
void CModel::GetFont(char* face, long* size, DWORD* textColor, DWORD* bkColor, long* style, long* format) const {
  if (face) std::snprintf(face, 32, "%s", m_strFace.GetString());
  if (size) *size = m_lSize;
  if (textColor) *textColor = m_dwTextColor;
  if (bkColor) *bkColor = m_dwBkColor;
  if (style) *style = m_lStyle;
  if (format) *format = m_lFormat;
}

void CModel::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_strName << m_strLabel << m_strFace << m_lSize << m_dwTextColor << m_dwBkColor << m_lStyle << m_lFormat
       << m_dwBehavior;
  else
    ar >> m_strName >> m_strLabel >> m_strFace >> m_lSize >> m_dwTextColor >> m_dwBkColor >> m_lStyle >> m_lFormat >>
        m_dwBehavior;
}

CAtt::CAtt(const char* model, long word, POINT pos, int angle, long format)
    : m_strModel(model ? model : ""), m_bWord(true), m_lWord(word), m_pos(pos), m_nAngle(angle), m_lFormat(format) {}

CAtt::CAtt(const char* model, const char* text, POINT pos, int angle, long format)
    : m_strModel(model ? model : ""), m_strText(text ? text : ""), m_pos(pos), m_nAngle(angle), m_lFormat(format) {}

// Returns the number of bytes filled, or 0 without a usable buffer. A word goes out low byte
// first: 0x1234 with size 8 gives 34 12 00 00 and returns 4, while a smaller buffer gets only the
// low bytes. Text is cut to fit and counts its terminator: "abc" with size 3 gives "ab" and
// returns 3.
int CAtt::GetValue(void* buffer, int size, void*) const {
  if (!buffer || size <= 0) return 0;
  auto* out = static_cast<BYTE*>(buffer);
  std::memset(out, 0, std::size_t(size));
  if (m_bWord) {
    const int n = size < 4 ? size : 4;
    for (int i = 0; i < n; ++i) out[i] = BYTE(DWORD(m_lWord) >> (8 * i));
    return n;
  }
  const int n = std::min(size - 1, m_strText.GetLength());
  std::memcpy(out, m_strText.GetString(), std::size_t(n));
  return n + 1;
}

void CAtt::GetFormattedValue(CString& value) const {
  if (m_bWord)
    value.Format("%ld", m_lWord);
  else
    value = m_strText;
}

BOOL CAtt::GetAttPos(POINT* pos, int* angle, long* format) const {
  if (!m_bPlaced) return FALSE;
  if (pos) {
    *pos = m_pos;
    // Quarter turns in 0 to 3, also for negative angles: -90 gives 3. An angle that is no multiple
    // of 90 leaves the position unturned but still counts in the angle reported below.
    const int turns = m_nSetAngle % 90 == 0 ? ((m_nSetAngle / 90) % 4 + 4) % 4 : 0;
    for (int i = 0; i < turns; ++i) ZN_Rotate90(pos);
  }
  if (angle) *angle = ((m_nAngle + m_nSetAngle) % 360 + 360) % 360;
  if (format) *format = m_lFormat;
  return TRUE;
}

void CAtt::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strModel << BYTE(m_bWord ? 0 : 1);
    if (m_bWord)
      ar << m_lWord;
    else
      ar << m_strText;
    ar << m_pos << m_nAngle << m_lFormat << BYTE(m_bPlaced);
    return;
  }
  BYTE kind = 0, placed = 0;
  ar >> m_strModel >> kind;
  // The kind byte, 0 for a number and 1 for text, decides what is read next, so another value is
  // refused before the reading goes on.
  if (kind > 1) AfxThrowArchiveException(CArchiveException::badIndex);
  m_bWord = kind == 0;
  if (m_bWord)
    ar >> m_lWord;
  else
    ar >> m_strText;
  ar >> m_pos >> m_nAngle >> m_lFormat >> placed;
  m_bPlaced = placed != 0;
}

POSITION CListAtt::GetHead() const { return m_items.empty() ? nullptr : ToPosition(0); }

int CListAtt::GetNextAtt(POSITION& pos, CAtt** att) const {
  if (!pos) return 0;
  const std::size_t index = FromPosition(pos);
  if (index >= m_items.size()) {
    pos = nullptr;
    return 0;
  }
  // The position moves on before the item is handed out, so it is already null when the last item
  // is returned with 1.
  pos = index + 1 < m_items.size() ? ToPosition(index + 1) : nullptr;
  if (att) *att = m_items[index].get();
  return 1;
}

int CListAtt::GetAtt(const char* model, CAtt** att) const {
  if (!model) return 0;
  for (const auto& item : m_items)
    if (std::strcmp(item->GetModelName(), model) == 0) {
      if (att) *att = item.get();
      return 1;
    }
  return 0;
}

int CListModel::DBInit(long) { return m_pBib && m_pBib->ReadDescription(true, false); }

// WriteDescription replaces the whole record from both of the library's lists, so the connection
// types must be in memory too, not just the models.
int CListModel::DBSave() { return m_pBib && m_pBib->WriteDescription(); }

const CModel* CListModel::Find(const char* name) const {
  if (!name) return nullptr;
  for (const auto& model : m_items)
    if (std::strcmp(model->GetName(), name) == 0) return model.get();
  return nullptr;
}

// The first definition of a name wins: a second one is dropped and the known model returned. Items
// are held by pointer, so a returned model stays where it is while the list grows.
const CModel* CListModel::Add(const CModel& model) {
  if (const CModel* known = Find(model.GetName())) return known;
  m_items.push_back(std::make_unique<CModel>(model));
  return m_items.back().get();
}
