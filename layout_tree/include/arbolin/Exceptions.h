#pragma once
// The layout tree's exception family, thrown by value. Making one, and
// copying one, writes two lines to the process-wide log: the class with the
// source file (without folders), line and the source file's time stamp,
// then the message.
#include <string>

class XExceptions {
 public:
  // A null message is "Default Exception".
  XExceptions(const char* message, const char* className, const char* sourceFile, int line, const char* stamp);
  XExceptions(const XExceptions& other);
  XExceptions& operator=(const XExceptions& other);
  ~XExceptions() = default;

  const char* Message() const { return m_message.c_str(); }
  const char* ClassName() const { return m_className.c_str(); }
  const char* SourceFile() const { return m_sourceFile.c_str(); }
  int Line() const { return m_line; }
  const char* Stamp() const { return m_stamp.c_str(); }

 private:
  void Log() const;

  std::string m_message;
  std::string m_className;
  std::string m_sourceFile;
  int m_line;
  std::string m_stamp;
};

#define ARBOLIN_EXCEPTION_CLASS(name)                                                               \
  class name : public XExceptions {                                                                 \
   public:                                                                                          \
    name(const char* message, const char* sourceFile, int line, const char* stamp)                  \
        : XExceptions(message, #name, sourceFile, line, stamp) {}                                   \
  };

ARBOLIN_EXCEPTION_CLASS(X_Memory_Use)
ARBOLIN_EXCEPTION_CLASS(X_File_Use)
ARBOLIN_EXCEPTION_CLASS(X_Function_Use)
ARBOLIN_EXCEPTION_CLASS(X_Function_Fails)
ARBOLIN_EXCEPTION_CLASS(X_Tree_Overflow)
ARBOLIN_EXCEPTION_CLASS(X_Layout_Fails)
ARBOLIN_EXCEPTION_CLASS(X_Bib_Use)

#undef ARBOLIN_EXCEPTION_CLASS

namespace arbolin {
// printf-style formatting of a message.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
}  // namespace arbolin

// Throws `cls` with a formatted message from the calling source line.
#define ARBOLIN_THROW(cls, ...) throw cls(arbolin::Format(__VA_ARGS__).c_str(), __FILE__, __LINE__, __TIMESTAMP__)
