// The layer visibility and the current layer.
#include "plandor/ShowStyle.h"

#include <cstring>

CShowStyle::CShowStyle(const BYTE* layers, BYTE nCurrentLayer) : m_nCurrentLayer(nCurrentLayer) {
  if (layers) std::memcpy(m_layers, layers, sizeof m_layers);
  else std::memset(m_layers, 1, sizeof m_layers);
}
