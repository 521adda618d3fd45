#pragma once
// Parts shared by the manufacturer and the user-catalogue articles: the
// one-row look-up of a part, the service row (their Service tables differ
// only in column names) and the cutting of a panel-names text.
#include "Rows.h"
#include "framework/StringArray.h"
#include "select/Reference.h"
#include "sqelta/Query.h"

namespace selectlib {

// The one row of `text` (one marker: the part's id) read into the outputs:
// SelectOne's answer (1 for a row), 0 without a connection.
template <typename... Outputs>
long SelectPartRow(CSqlUser* user, const char* text, int id, Outputs... outputs) {
  CQuery query(user);
  return user ? query.SelectOne(text, id, outputs...) : 0;
}

// Runs `text` (one marker: the service id) on the owner's "Services" cursor.
// Its columns: name, label, the study, mounting, wiring and install times,
// then the mounting and wiring costs as STRING(...). The outputs change only
// when a row is read. 1 after the statement (no row included), 0 after an
// error (shown).
inline int ReadServiceRow(CSqlUser* user, const void* owner, const char* text, short serviceId, CString& name,
                          CString& label, CString (&service)[6]) {
  TextBuf n, l, t[4];
  CountedBuf mounting, wiring;
  auto keep = [&] {
    name = Cut(n.s, 10), label = Cut(l.s, 42);
    for (int i = 0; i < 4; ++i) service[i] = WithoutSeconds(Cut(t[i].s, 18));
    service[SERV_MOUNTING_COST] = mounting.Text(), service[SERV_WIRING_COST] = wiring.Text();
    return false;
  };
  return ScanRows(user, CursorName("Services", owner), text, Bound(serviceId), keep, n.s, l.s, t[0].s, t[1].s,
                  t[2].s, t[3].s, mounting.b, wiring.b);
}

// Appends each name of a ','-separated panel-names text to names (an empty
// name between two commas included); the number of names, 0 for an empty
// text.
inline short CutPanelNames(const CString& text, CStringArray& names) {
  short count = 0;
  for (int start = 0; !text.IsEmpty() && start <= text.GetLength(); ++count) {
    int comma = text.Find(',', start);
    if (comma < 0) comma = text.GetLength();
    names.Add(text.Mid(start, comma - start));
    start = comma + 1;
  }
  return count;
}

}  // namespace selectlib
