/*
 * Holds a link text and hands it to the shell to open. A null link is kept as an empty one, and an
 * empty one gives a null result without calling the shell.
 */
#include "pelmic/Hyperlink.h"

#include <windows.h>

CHyperlink::CHyperlink(const char* link) : m_link(link ? link : "") {}

CHyperlink::CHyperlink(const CHyperlink& other) : m_link(other.m_link) {}

CHyperlink& CHyperlink::operator=(const char* link) {
  m_link = link ? link : "";
  return *this;
}

CHyperlink& CHyperlink::operator=(const CHyperlink& other) {
  m_link = other.m_link;
  return *this;
}

HINSTANCE CHyperlink::Navigate() {
  if (m_link.IsEmpty()) return nullptr;
  // As ShellExecute defines it, a result above 32 means success.
  return ::ShellExecute(nullptr, "open", m_link, nullptr, nullptr, SW_SHOWNORMAL);
}
