#pragma once
// CShowStyle: which of the 256 layers are visible (1) or hidden (0), and the
// current layer, the one new objects go to and the selection searches.
#include <windows.h>

class CShowStyle {
 public:
  static constexpr int kLayers = 256;

  // NULL: every layer visible.
  explicit CShowStyle(const BYTE* layers = nullptr, BYTE nCurrentLayer = 0);

  BYTE m_layers[kLayers];
  BYTE m_nCurrentLayer;
};
