#pragma once
// Archive records as bytes: a record made by hand from its layout, an
// object's record stored into or loaded from bytes, and files of bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <afx.h>

namespace plannertest {

using Bytes = std::vector<BYTE>;

inline void Append(Bytes& out, const std::string& text) {
  out.push_back(BYTE(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

inline void Append(Bytes& out, long value) {
  for (int i = 0; i < 4; ++i) out.push_back(BYTE(static_cast<unsigned long>(value) >> (8 * i)));
}

inline void AppendWord(Bytes& out, unsigned value) {
  out.push_back(BYTE(value & 0xFF));
  out.push_back(BYTE((value >> 8) & 0xFF));
}

inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

inline void AppendFloat(Bytes& out, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Append(out, static_cast<long>(bits));
}

// An object's class as the archive writes it the first time: the new-class
// tag, the schema and the name.
inline void AppendNewClass(Bytes& out, const std::string& name, unsigned schema) {
  AppendWord(out, 0xFFFF);
  AppendWord(out, schema);
  AppendWord(out, unsigned(name.size()));
  out.insert(out.end(), name.begin(), name.end());
}

inline Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// What a store archive holds after `write` ran on it.
template <class Write>
Bytes ArchiveBytes(Write write) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
  }
  const auto length = static_cast<UINT>(file.GetLength());
  BYTE* data = file.Detach();
  Bytes bytes(data, data + length);
  std::free(data);
  return bytes;
}

// An object's record alone.
inline Bytes Stored(CObject& object) {
  return ArchiveBytes([&object](CArchive& ar) { object.Serialize(ar); });
}

// An object as the archive writes it: class, schema and record.
inline Bytes Written(const CObject& object) {
  return ArchiveBytes([&object](CArchive& ar) { ar << &object; });
}

// Reads a record into the object; the cause of the archive error, or -1.
inline int Load(CObject& object, Bytes bytes) {
  CMemFile file(bytes.data(), UINT(bytes.size()));
  try {
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
    ar.Close();
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

}  // namespace plannertest
