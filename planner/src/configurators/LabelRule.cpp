/*
 * Splits, joins and compares markings, and reduces a separated text to its distinct entries.
 * SplitLabel and JoinLabel treat the number as text, so its leading zeros survive. CheckLabel adds
 * the message and focus handling to the silent test of IsLabelAccepted, and its false result lets
 * a dialog stay open.
 */
#include "LabelRule.h"

#include <afxwin.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../resources/TovrenIds.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

SLabelParts SplitLabel(const CString& label) {
  const int length = label.GetLength();
  // Walks back from the end, so only trailing digits count: "A1B23" gives "A1B" and "23".
  int split = length;
  while (split > 0 && IsDigit(label[split - 1])) --split;
  return {label.Left(split), label.Mid(split)};
}

CString JoinLabel(const CString& prefix, const CString& number) {
  if (prefix.IsEmpty()) return CString();
  return prefix + number;
}

bool IsLabelAccepted(const CString& newLabel, const CString& initialLabel, const CStringList& used) {
  // Tested before the search, so the starting label passes even when `used` contains it.
  if (newLabel.CompareNoCase(initialLabel) == 0) return true;
  for (POSITION pos = used.GetHeadPosition(); pos;)
    if (newLabel.CompareNoCase(used.GetNext(pos)) == 0) return false;
  return true;
}

CString DistinctValues(const CString& text) {
  std::vector<std::string> kept;
  const std::string all(static_cast<const char*>(text));
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    const std::string token = all.substr(start, end - start);
    if (!token.empty() && std::find(kept.begin(), kept.end(), token) == kept.end()) kept.push_back(token);
    // After the last token this becomes size() + 1, which ends the loop.
    start = end + 1;
  }
  std::string joined;
  for (const std::string& token : kept) joined += (joined.empty() ? "" : ";") + token;
  return CString(joined.c_str());
}

bool CheckLabel(const CString& newLabel, const CString& initialLabel, const CStringList& used,
                CEdit& numberEdit) {
  if (IsLabelAccepted(newLabel, initialLabel, used)) return true;
  AfxMessageBox(IDS_TOVREN_LABEL_IN_USE, MB_OK);
  numberEdit.SetFocus();
  numberEdit.SetSel(0, -1);
  return false;
}

CString LoadText(UINT nId) {
  CString text;
  text.LoadString(nId);
  return text;
}
