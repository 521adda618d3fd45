// Fuzz target: a characteristic's value written out from what the catalogue
// gives: the value type and kind, the print format and the value record.
// Input: byte 0 picks the type, byte 1 the kind, byte 2 the format's length,
// then the format, then the record (up to 264 bytes, the rest zero).
#include "select/CharactListCtrl.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const long kTypes[] = {1, 2, 4, 8, 32, 128, -1, 0};
const short kKinds[] = {256, 512, 1024, 2048, 4096, 8192, 16384, 0};

struct Writer : CCharactListCtrl {
  using CCharactListCtrl::FormatCharact;
};

std::string Input(std::uint8_t type, std::uint8_t kind, const std::string& format, const _UValue& value) {
  std::string bytes{char(type), char(kind), char(format.size())};
  bytes += format;
  bytes.append(value.bytes, sizeof value.bytes);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const long type = kTypes[data[0] % 8];
  const short kind = kKinds[data[1] % 8];
  const std::size_t formatLength = std::min<std::size_t>(data[2], size - 3);
  const CString format(reinterpret_cast<const char*>(data + 3), static_cast<int>(formatLength));
  _UValue value{};
  const std::size_t rest = size - 3 - formatLength;
  std::memcpy(value.bytes, data + 3 + formatLength, std::min(rest, sizeof value.bytes));
  const CString text = Writer::FormatCharact(type, kind, format, value);
  // A series stops after 1000 values of at most 255 characters each.
  if (text.GetLength() > 1000 * 256) std::abort();
  return 0;
}

// Seeds: records as the query layer stores them, one of each shape.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  _UValue ints{}, floats{}, shorts{}, texts{};
  ints.Put(0, 10), ints.Put(4, 16), ints.Put(8, 2), ints.PutText(kOtherOffsetNumeric, "110;230");
  floats.Put(0, 0.5f), floats.Put(4, 2.0f), floats.Put(8, 0.5f);
  shorts.Put(0, short(2)), shorts.Put(2, short(6)), shorts.Put(4, short(2)), shorts.PutText(kOtherOffsetShort, "2;4");
  texts.PutText(0, "gr\xe5"), texts.PutText(42, "bl\xe5"), texts.PutText(kOtherOffsetText, "oransje");
  const std::string seeds[] = {
      Input(0, 0, "%ld", ints),   Input(0, 1, "%d A", ints),  Input(5, 2, "%d", shorts),
      Input(1, 4, "%.1f", floats), Input(0, 3, "%d", ints),   Input(5, 6, "%d", shorts),
      Input(4, 1, "%s", texts),   Input(0, 5, "%ld", ints),   Input(3, 0, "%.1f", floats),
      Input(0, 0, "%n%s%*d", ints),
  };
  int n = 0;
  for (const std::string& seed : seeds) {
    std::ofstream(std::string(folder) + "/record" + std::to_string(++n) + ".bin", std::ios::binary) << seed;
  }
}
