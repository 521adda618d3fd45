#pragma once
// CHyperlink: a link text (an address, a file or anything the shell opens)
// that can open itself with the shell.
#include <afx.h>

class CHyperlink {
 public:
  CHyperlink(const char* link);  // null gives an empty link
  CHyperlink(const CHyperlink& other);
  CHyperlink& operator=(const char* link);
  CHyperlink& operator=(const CHyperlink& other);
  operator const char*() const { return m_link; }

  // The shell's "open" on the link, with a normal window; a result of 32 or
  // less is a failure; an empty link gives null.
  HINSTANCE Navigate();

 protected:
  CString m_link;
};
