#pragma once
// CTypedPtrMap: one of the pointer maps (CMapStringToOb, CMapPtrToPtr, ...)
// that takes and gives keys and values of given types (the casts as in
// CTypedPtrArray). The walking order is the base map's.
#include "framework/MapPtrToPtr.h"
#include "framework/MapStringToOb.h"
#include "framework/MapStringToPtr.h"
#include "framework/MapWordToOb.h"
#include "framework/MapWordToPtr.h"

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
  typedef typename BASE_CLASS::BASE_KEY BaseKey;
  typedef typename BASE_CLASS::BASE_ARG_KEY BaseArgKey;
  typedef typename BASE_CLASS::BASE_VALUE BaseValue;

 public:
  explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

  BOOL Lookup(BaseArgKey key, VALUE& rValue) const { return BASE_CLASS::Lookup(key, (BaseValue&)rValue); }
  VALUE& operator[](BaseArgKey key) { return (VALUE&)BASE_CLASS::operator[](key); }
  void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
  BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
  void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
    BASE_CLASS::GetNextAssoc(rPosition, (BaseKey&)rKey, (BaseValue&)rValue);
  }
};
