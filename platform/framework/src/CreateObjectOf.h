#pragma once
// Making a framework object from a run-time class that a caller handed in
// (a template's document, frame or view class, a floating frame's class).
#include "framework/Object.h"

namespace tv {

// A new object of pClass when it is a T, else nullptr. The class comes from
// the application, so one of the wrong kind is refused and its object
// deleted rather than used as a T.
template <class T>
T* CreateObjectOf(CRuntimeClass* pClass) {
  if (!pClass) return nullptr;
  CObject* pObject = pClass->CreateObject();
  auto* pTyped = dynamic_cast<T*>(pObject);
  if (!pTyped) delete pObject;
  return pTyped;
}

}  // namespace tv
