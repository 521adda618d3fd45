// CLogObject: one pen, brush or font description of a metafile's object table.
#include "plandor/MetaBrisel.h"

CLogObject::CLogObject(const LOGPEN& pen) : m_nKind(PEN), m_pPen(std::make_unique<LOGPEN>(pen)) {}

CLogObject::CLogObject(const LOGBRUSH& brush) : m_nKind(BRUSH), m_pBrush(std::make_unique<LOGBRUSH>(brush)) {}

CLogObject::CLogObject(const LOGFONTW& font) : m_nKind(FONT), m_pFont(std::make_unique<LOGFONTW>(font)) {}
