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

  // The base map writes its own key and value types; they go through
  // objects of those types and are cast as values, never by writing a
  // CObject* or void* through a reference to the caller's pointer (which
  // the optimiser may take for unrelated memory and reorder).
  BOOL Lookup(BaseArgKey key, VALUE& rValue) const {
    BaseValue value{};
    if (!BASE_CLASS::Lookup(key, value)) return FALSE;
    rValue = (VALUE)value;
    return TRUE;
  }
  // The base map's own slot, written and read as VALUE: a type that may
  // alias it tells the optimiser that a write through it changes the slot.
  typedef VALUE __attribute__((__may_alias__)) AliasedValue;
  AliasedValue& operator[](BaseArgKey key) { return reinterpret_cast<AliasedValue&>(BASE_CLASS::operator[](key)); }
  void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
  BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
  void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
    BaseKey key{};
    BaseValue value{};
    BASE_CLASS::GetNextAssoc(rPosition, key, value);
    rKey = (KEY)key;
    rValue = (VALUE)value;
  }
};
