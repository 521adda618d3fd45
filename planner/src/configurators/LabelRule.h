#pragma once
// The marking of a busbar set or kit as the property and landmark dialogs
// edit it: a free prefix and a numeric part, and the check that refuses a
// marking another symbol of the project already carries.
#include <afx.h>
#include <afxcoll.h>

struct SLabelParts {
  CString strPrefix;
  CString strNumber;
};

// The prefix runs up to and including the last character that is not a
// digit; the number is the rest. Digits only give an empty prefix.
SLabelParts SplitLabel(const CString& label);

// Prefix followed by number; empty when the prefix is empty (the number
// alone is no marking).
CString JoinLabel(const CString& prefix, const CString& number);

// Whether `newLabel` may be given: it may when it is the label the dialog
// started with, or when no entry of `used` equals it; both ignoring case.
// The list is not changed.
bool IsLabelAccepted(const CString& newLabel, const CString& initialLabel, const CStringList& used);

// The tokens of a ";"-separated text, each once in order of first
// occurrence, joined with ";" (empty tokens dropped, case counts).
CString DistinctValues(const CString& text);

class CEdit;

// The dialogs' OK: true when `newLabel` is accepted; otherwise message 27250
// (OK only) and the number edit takes the focus with its whole text
// selected and in view.
bool CheckLabel(const CString& newLabel, const CString& initialLabel, const CStringList& used, CEdit& numberEdit);

// A string of the planner's resources.
CString LoadText(UINT nId);
