/*
 * Carries an error's description from the place that raises it to its handler. The derived classes
 * pass their own name as the class text, so a handler can choose by C++ type or just show the
 * texts through the base. Since the strings are copied, the caller's buffers may go away while the
 * exception travels.
 */
#pragma once
// The planner's exceptions, thrown by value: a class text, a message, the
// raising source file, its line and time stamp. Every text is the object's
// own copy.
#include <string>

// Catch it by reference: a copy into the base type loses what a derived class adds, such as the
// symbol.
class XException {
 public:
  XException(const char* pszClass, const char* pszMessage, const char* pszFile, int nLine,
             const char* pszTimeStamp);
  XException(const XException& other) = default;
  XException& operator=(const XException& other) = default;
  virtual ~XException();

  // The returned pointers last only as long as the object, so a handler that keeps a text must
  // copy it.
  const char* GetClass() const { return m_class.c_str(); }
  const char* GetMessage() const { return m_message.c_str(); }
  const char* GetFile() const { return m_file.c_str(); }
  int GetLine() const { return m_line; }
  const char* GetTimeStamp() const { return m_timeStamp.c_str(); }

 private:
  std::string m_class;
  std::string m_message;
  std::string m_file;
  int m_line;
  std::string m_timeStamp;
};

class XMemory : public XException {
 public:
  XMemory(const char* pszMessage, const char* pszFile, int nLine, const char* pszTimeStamp)
      : XException("XMemory", pszMessage, pszFile, nLine, pszTimeStamp) {}
};

class XFile : public XException {
 public:
  XFile(const char* pszMessage, const char* pszFile, int nLine, const char* pszTimeStamp)
      : XException("XFile", pszMessage, pszFile, nLine, pszTimeStamp) {}
};

class XMount : public XException {
 public:
  XMount(const char* pszMessage, const char* pszFile, int nLine, const char* pszTimeStamp)
      : XException("XMount", pszMessage, pszFile, nLine, pszTimeStamp) {}
};

class XBibUse : public XException {
 public:
  XBibUse(const char* pszMessage, const char* pszFile, int nLine, const char* pszTimeStamp)
      : XException("XBibUse", pszMessage, pszFile, nLine, pszTimeStamp) {}
};

// A symbol the library does not hold; the handlers show its name.
class XBibSymbolNotFound : public XException {
 public:
  // A null symbol is stored as an empty string, so GetSymbol does not return null.
  XBibSymbolNotFound(const char* pszSymbol, const char* pszMessage, const char* pszFile, int nLine,
                     const char* pszTimeStamp)
      : XException("XBibSymbolNotFound", pszMessage, pszFile, nLine, pszTimeStamp),
        m_symbol(pszSymbol ? pszSymbol : "") {}
  const char* GetSymbol() const { return m_symbol.c_str(); }

 private:
  std::string m_symbol;
};
