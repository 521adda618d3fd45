#pragma once
// The archive form of the configurators' record lists, the framework's: the
// element count, then each record's fixed bytes (T::kArchiveSize, written
// and read through T::Write / T::Read). Loading appends.
#include <afx.h>

#include <cstdint>
#include <vector>

#include "win32/ByteIO.h"

template <class LIST>
void SerializeConfigRecords(LIST& list, CArchive& ar) {
  using Record = typename LIST::BASE_TYPE;
  std::vector<std::uint8_t> bytes;
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      bytes.clear();
      tv::ByteWriter out(bytes);
      list.GetNext(pos).Write(out);
      ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    return;
  }
  bytes.resize(Record::kArchiveSize);
  // Each record is read whole before it is added: a damaged count ends at
  // the end of the archive (an archive exception), never in an allocation
  // sized by the count.
  for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
    ar.EnsureRead(bytes.data(), static_cast<UINT>(bytes.size()));
    tv::ByteReader in(bytes.data(), bytes.size());
    Record record;
    record.Read(in);
    list.AddTail(record);
  }
}
