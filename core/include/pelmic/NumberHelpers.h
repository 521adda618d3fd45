#pragma once
// Numbers typed by a user, currency conversion and the EAN-13 check digit.
// Numbers are read and written in the C notation (a full stop), whatever the
// user's locale.
#include <afx.h>

// 1 when the text starts with a whole number other than 0 (as atoi reads
// it; what follows is ignored) or is "0"; the text is rewritten as "%d".
// "00", "abc" and the empty text give 0 with value 0.
int IsNumber(CString& text, int& value);
int IsNumber(CString& text, int min, int max, int& value);
// 1 when the text holds only digits, full stops and commas (the first
// comma counts as a full stop); value is what atof reads, and the text is
// rewritten as "%.2f". Signs and blanks give 0 with value 0.
int IsNumber(CString& text, double& value);
int IsNumber(CString& text, double min, double max, double& value);

// amount / rate and amount * rate, rounded to five decimals as "%.5f" rounds.
double ConvertEuro(double amount, double rate);
double ConvertLocal(double amount, double rate);

// The check digit of an article code given without it: from the last
// character to the first, weights 3, 1, 3, 1...; a character that is not a
// digit counts 0.
int CalculCleEAN13(CString digits);
