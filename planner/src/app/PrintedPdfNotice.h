#pragma once
// Where a print went, told to the user: the layer's printer writes a PDF
// (to the file the settings name, else into the temporary folder), which a
// person would otherwise never find. Taken before a print job and told
// after it, in pane 0 of the status bar ("Utskriften er lagret i ...");
// nothing is said when no PDF was written (a cancelled or failed job, a
// preview) or when the print command took it and it is gone.
#include <afxwin.h>

#include <filesystem>
#include <string>

class CPrintedPdfNotice {
 public:
  // Notes the last PDF written so far.
  void Begin();
  // The PDF written since Begin, or empty.
  std::string Written() const;
  // Shows where it went; returns the text shown (empty: nothing shown).
  CString Tell() const;
  static CString Text(const std::string& path);

 private:
  std::string before_;
  std::filesystem::file_time_type beforeTime_{};
  bool beforeExisted_ = false;
};
