#pragma once
// What the functional group and its rule engine share inside the library:
// their user texts, the questions and warnings that follow the message
// mode, and the module lock around the query layer.
#include "framework/SingleLock.h"
#include "framework/String.h"
#include "select/Connection.h"
#include "win32/WinMessageBox.h"

namespace selectlib {

// The group's texts by their string ids: the library's string table, else
// the group's own copy ("" for an id it does not use).
CString GroupText(unsigned id);
// GroupText(id) with %1 and %2 replaced.
CString FormatGroupText(unsigned id, const CString& p1, const CString& p2 = CString());

// A question: with the message mode on, a box of the given type and its
// answer; off, no box and the silent answer.
int AskUser(const CString& text, UINT type, int silentAnswer);
// A warning: a box with the mode on, a log line at level 1 with it off.
void WarnUser(const CString& text, UINT type);

// The module lock for one query-layer call.
struct SelectLock {
  SelectLock() : lock(&GetSelectLock(), TRUE) {}
  CSingleLock lock;
};

}  // namespace selectlib
