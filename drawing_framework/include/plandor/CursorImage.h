#pragma once
// CCursorImage: places a picture file in the rectangle of two clicks; it
// stays for the next one.
#include <string>

#include "plandor/WorkAreaCursor.h"

class CCursorImage : public CWorkAreaCursor {
 public:
  // `pPicture`: the text of the picture file's full path; the tool keeps
  // its own copy.
  CCursorImage(UINT nCommand, void* pPicture);

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  BOOL DoAction() override;
  const std::string& GetPicture() const { return m_strPicture; }

 protected:
  std::string m_strPicture;
};
