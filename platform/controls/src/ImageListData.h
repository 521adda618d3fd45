#pragma once
// The objects behind HIMAGELIST: each image a picture and a mask of the
// list's size (mask 1 = transparent, as the original's white mask pixels).
#include "Pixels.h"
#include "controls/ImageList.h"

#include <array>
#include <memory>

namespace tv::controls {

struct ListImage {
  Pixels picture;
  std::vector<std::uint8_t> mask;
};

struct ImageListData {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  int grow = 4;
  COLORREF background = CLR_NONE;
  std::vector<ListImage> images;
  std::array<int, 16> overlays{};  // overlay 1..15 -> image index, -1 none
  // The strips GetImageInfo hands out; the list owns them.
  HBITMAP infoImage = nullptr;
  HBITMAP infoMask = nullptr;

  bool Masked() const { return (flags & ILC_MASK) != 0; }
  ~ImageListData();
};

std::shared_ptr<ImageListData> FindImageList(HIMAGELIST himl);
HIMAGELIST AddImageList(std::shared_ptr<ImageListData> list);

// Composes image i of the list over `under` (the destination's pixels) in
// the original's drawing styles.
void ComposeImage(const ImageListData& list, int i, Pixels& under, int dx, int dy, COLORREF bk, COLORREF fg,
                  UINT style);

}  // namespace tv::controls
