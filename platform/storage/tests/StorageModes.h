// The open modes the storage tests use, spelt as the planner passes them.
#pragma once

#include "storage/ObjBase.h"

namespace storagetest {

constexpr DWORD kCreate = 0x11012;  // transacted, share-exclusive, read-write, create
constexpr DWORD kOpen = 0x10012;    // transacted, share-exclusive, read-write
constexpr DWORD kReader = STGM_READ | STGM_SHARE_DENY_WRITE;
constexpr DWORD kChild = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

}  // namespace storagetest
