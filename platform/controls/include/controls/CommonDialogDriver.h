#pragma once
// Driving the common dialogs headless, on the dialog driver
// (controls/DialogDriver.h): each answer is an action for the next modal
// dialog. The answers work the dialog as a person would (text typed into
// its boxes, OK clicked), so the dialog's own checks still run: a name that
// must exist, the overwrite question (answer it with
// tv::QueueMessageBoxAnswer), the default extension, a page range out of
// bounds. A common dialog nobody answers ends as by Esc: it returns FALSE
// with CommDlgExtendedError 0, and tv::ShownDialogs() records it.
#include <windows.h>

#include <string>

namespace tv {

// Types the path (or name) into the open or save dialog's name box and
// presses OK.
void QueueFileDialogAnswer(const std::string& path, const std::string& captionPart = {});
// Selects the folder in the folder browser and presses OK.
void QueueFolderAnswer(const std::string& path, const std::string& captionPart = {});
// Sets the colour dialog's current colour (opening its full part) and
// presses OK.
void QueueColorAnswer(COLORREF colour, const std::string& captionPart = {});

struct FontAnswer {
  std::string face;        // empty keeps the face shown
  int points = 0;          // 0 keeps the size shown
  std::string style;       // "Normal", "Kursiv", "Fet", "Fet kursiv"; empty keeps it
  int underline = -1;      // 0 or 1; -1 keeps it
  int strikeOut = -1;
  COLORREF colour = CLR_INVALID;  // one of the colour list's, else kept
};
void QueueFontAnswer(const FontAnswer& answer, const std::string& captionPart = {});

struct PrintAnswer {
  int copies = 0;        // 0 keeps the number shown
  int fromPage = 0;      // with toPage: the page range; 0 keeps the choice shown
  int toPage = 0;
  bool selection = false;
};
void QueuePrintAnswer(const PrintAnswer& answer, const std::string& captionPart = {});

}  // namespace tv
