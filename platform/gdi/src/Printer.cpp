// The printer: a context that writes a PDF through cairo, page by page.
#include "DeviceContext.h"
#include "PrintJob.h"
#include "gdi/DeviceContextHooks.h"
#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <cairo-pdf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace tv::gdi {

// Covers a job dropped in mid-document. EndDoc and AbortDoc set pdf to null, so nothing is
// released twice.
PrintJob::~PrintJob() {
  if (pdf) cairo_surface_destroy(pdf);
}

namespace {

constexpr const char* kPrinterName = "Tovren PDF";

std::mutex lastMutex;
std::string lastOutput;
// Shared by all printer contexts and atomic, so two jobs of one process get different ids and
// temporary file names.
std::atomic<int> jobCounter{0};

struct Paper {
  double widthMm, heightMm;
};

// Works out the sheet in millimetres, starting from A4 portrait. A named size comes first,
// explicit width and length then override it one by one, and landscape swaps the sides last, so A4
// becomes 297 by 210.
Paper PaperOf(const DEVMODE* mode) {
  Paper paper{210, 297};
  if (!mode) return paper;
  // The paper code is also read when no size field is flagged at all. It is passed over only when
  // a width or length is given without it.
  if ((mode->dmFields & DM_PAPERSIZE) || !(mode->dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH))) {
    switch (mode->dmPaperSize) {
      case DMPAPER_LETTER: paper = {215.9, 279.4}; break;
      case DMPAPER_LEGAL: paper = {215.9, 355.6}; break;
      case DMPAPER_A3: paper = {297, 420}; break;
      case DMPAPER_A5: paper = {148, 210}; break;
      default: break;
    }
  }
  // These fields count tenths of a millimetre: 2100 means 210 mm.
  if ((mode->dmFields & DM_PAPERWIDTH) && mode->dmPaperWidth > 0) paper.widthMm = mode->dmPaperWidth / 10.0;
  if ((mode->dmFields & DM_PAPERLENGTH) && mode->dmPaperLength > 0) paper.heightMm = mode->dmPaperLength / 10.0;
  if ((mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE)
    std::swap(paper.widthMm, paper.heightMm);
  return paper;
}

void SetUp(DCObject& dc, const DEVMODE* mode) {
  int dpi = 300;
  if (mode && (mode->dmFields & DM_PRINTQUALITY) && mode->dmPrintQuality > 0) dpi = mode->dmPrintQuality;
  // The vertical resolution follows the horizontal one unless it is given itself.
  int dpiY = dpi;
  if (mode && (mode->dmFields & DM_YRESOLUTION) && mode->dmYResolution > 0) dpiY = mode->dmYResolution;
  const Paper paper = PaperOf(mode);
  dc.dpiX = dpi;
  dc.dpiY = dpiY;
  dc.deviceWidth = Round(paper.widthMm / 25.4 * dpi);
  dc.deviceHeight = Round(paper.heightMm / 25.4 * dpiY);
  dc.sizeMmX = Round(paper.widthMm);
  dc.sizeMmY = Round(paper.heightMm);
  dc.surfaceScale = 72.0 / dpi;
  // ResetDC comes through here again, so an existing job is kept along with any document open in
  // it.
  if (!dc.print) dc.print = std::make_unique<PrintJob>();
  dc.print->widthPt = paper.widthMm / 25.4 * 72;
  dc.print->heightPt = paper.heightMm / 25.4 * 72;
}

// A null string matches nothing, so callers may pass optional arguments straight in.
bool SameText(const char* a, const char* b) { return a && b && tv::AnsiCompareNoCase(a, b) == 0; }

std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp && *tmp ? tmp : "/tmp";
  // Callers add their own slash: "/var/tmp/" becomes "/var/tmp".
  if (folder.back() == '/') folder.pop_back();
  return folder;
}

// Runs the print command with the PDF as its last argument; the file name
// goes in as a positional parameter, never through the command's text.
void RunPrintCommand(const std::string& command, const std::string& pdf) {
  const std::string script = command + " \"$1\"";
  const pid_t pid = fork();
  if (pid == 0) {
    // The second "sh" becomes $0, which makes the PDF path $1, as the script expects.
    execl("/bin/sh", "sh", "-c", script.c_str(), "sh", pdf.c_str(), static_cast<char*>(nullptr));
    // Reached only if the shell could not be started. _exit leaves out the exit handlers and stdio
    // buffers copied from the parent, and 127 makes the parent report a failure.
    _exit(127);
  }
  if (pid > 0) {
    int status = 0;
    // Blocks until the shell ends; EndDoc relies on this, as it may delete the PDF right
    // afterwards.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      std::fprintf(stderr, "tovren: print command failed: %s\n", command.c_str());
  }
}

}  // namespace

}  // namespace tv::gdi

using namespace tv::gdi;

namespace tv {

const char* PrinterName() { return kPrinterName; }

void DefaultDevMode(DEVMODE* out) {
  if (!out) return;
  std::memset(out, 0, sizeof *out);
  // The memset above has left the last byte zero, so the copied name is terminated even if cut
  // short.
  std::strncpy(reinterpret_cast<char*>(out->dmDeviceName), kPrinterName, CCHDEVICENAME - 1);
  out->dmSpecVersion = DM_SPECVERSION;
  out->dmSize = sizeof(DEVMODE);
  // SetUp and PaperOf look at most values only when their bit is set here, so a field added below
  // needs its flag too.
  out->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLOR;
  out->dmOrientation = DMORIENT_PORTRAIT;
  out->dmPaperSize = DMPAPER_A4;
  out->dmCopies = 1;
  out->dmPrintQuality = 300;
  out->dmYResolution = 300;
  out->dmColor = DMCOLOR_COLOR;
}

std::string LastPrintOutput() {
  std::lock_guard lock(lastMutex);
  return lastOutput;
}

}  // namespace tv

// Any name other than DISPLAY, in either case of letters, yields the PDF printer. The device name
// is looked at only when no driver is given.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR, const DEVMODE* mode) {
  if (SameText(driver, "DISPLAY") || (!driver && SameText(device, "DISPLAY"))) return tv::CreateScreenDC();
  auto dc = std::make_shared<DCObject>(DCKind::Printer);
  SetUp(*dc, mode);
  InitDefaults(*dc);
  return RegisterDC(dc);
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* mode) {
  return CreateDC(driver, device, port, mode);
}

HDC ResetDC(HDC hdc, const DEVMODE* mode) {
  auto dc = FindDC(hdc);
  // Refused while a page is open, since the metrics its drawing uses would change halfway.
  if (!dc || dc->kind != DCKind::Printer || (dc->print && dc->print->inPage)) return nullptr;
  SetUp(*dc, mode);
  return hdc;
}

// Chooses where the PDF goes, opens it and returns the positive job id. The order is the caller's
// own output file, then the print command, then the file named in the environment, then a
// temporary file that is kept.
int StartDoc(HDC hdc, const DOCINFO* info) {
  auto dc = FindDC(hdc);
  if (!dc || dc->kind != DCKind::Printer || !dc->print || dc->print->inDocument) return SP_ERROR;
  PrintJob& job = *dc->print;
  // Taken before the file is opened, so a failed start uses up a number.
  const int id = ++jobCounter;
  const char* command = std::getenv("TOVREN_PRINT_COMMAND");
  const char* file = std::getenv("TOVREN_PRINT_FILE");
  job.command.clear();
  job.keepFile = true;
  // The port name "FILE:" is no path, so it falls through to the other choices.
  if (info && info->lpszOutput && *info->lpszOutput && !SameText(info->lpszOutput, "FILE:")) {
    job.pdfPath = tv::LinuxPath(info->lpszOutput);
  } else if (command && *command) {
    job.command = command;
    job.keepFile = false;
    job.pdfPath = TempFolder() + "/tovren-print-" + std::to_string(getpid()) + "-" + std::to_string(id) + ".pdf";
  } else if (file && *file) {
    job.pdfPath = file;
  } else {
    job.pdfPath = TempFolder() + "/tovren-print-" + std::to_string(getpid()) + "-" + std::to_string(id) + ".pdf";
  }
  job.pdf = cairo_pdf_surface_create(job.pdfPath.c_str(), job.widthPt, job.heightPt);
  // Cairo reports failure through an error surface, not a null pointer, and that surface needs
  // releasing as well.
  if (cairo_surface_status(job.pdf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(job.pdf);
    job.pdf = nullptr;
    return SP_ERROR;
  }
  if (info && info->lpszDocName)
    cairo_pdf_surface_set_metadata(job.pdf, CAIRO_PDF_METADATA_TITLE, tv::AnsiToUtf8(info->lpszDocName).c_str());
  cairo_pdf_surface_set_metadata(job.pdf, CAIRO_PDF_METADATA_CREATOR, "Tovren");
  job.inDocument = true;
  job.pages = 0;
  return id;
}

// Changes state only; the page goes into the PDF at EndPage.
int StartPage(HDC hdc) {
  auto dc = FindDC(hdc);
  if (!dc || !dc->print || !dc->print->inDocument || dc->print->inPage) return SP_ERROR;
  dc->print->inPage = true;
  return 1;
}

int EndPage(HDC hdc) {
  auto dc = FindDC(hdc);
  if (!dc || !dc->print || !dc->print->inPage) return SP_ERROR;
  cairo_surface_show_page(dc->print->pdf);
  dc->print->inPage = false;
  ++dc->print->pages;
  return 1;
}

int EndDoc(HDC hdc) {
  auto dc = FindDC(hdc);
  if (!dc || !dc->print || !dc->print->inDocument) return SP_ERROR;
  PrintJob& job = *dc->print;
  // Closes a page left open, so that it is shown and counted before the file is finished.
  if (job.inPage) EndPage(hdc);
  cairo_surface_finish(job.pdf);
  // Finishing writes out the rest of the file, so the status is read after that and before the
  // surface is released.
  const bool ok = cairo_surface_status(job.pdf) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(job.pdf);
  job.pdf = nullptr;
  // Cleared before the error return, so the context can start another document after a failed one.
  job.inDocument = false;
  if (!ok) return SP_ERROR;
  // The command has to run before the removal below, as it reads that file.
  if (!job.command.empty()) RunPrintCommand(job.command, job.pdfPath);
  if (!job.keepFile) std::remove(job.pdfPath.c_str());
  std::lock_guard lock(lastMutex);
  lastOutput = job.pdfPath;
  return 1;
}

int AbortDoc(HDC hdc) {
  auto dc = FindDC(hdc);
  if (!dc || !dc->print || !dc->print->inDocument) return SP_ERROR;
  PrintJob& job = *dc->print;
  // Finishing closes the file even if something else still holds a reference to the surface; then
  // the partial PDF can be deleted. No command runs and the last output path stays as it was.
  cairo_surface_finish(job.pdf);
  cairo_surface_destroy(job.pdf);
  job.pdf = nullptr;
  job.inDocument = job.inPage = false;
  std::remove(job.pdfPath.c_str());
  return 1;
}

// The callback is ignored; only the handle is checked.
int SetAbortProc(HDC hdc, ABORTPROC) { return FindDC(hdc) ? 1 : SP_ERROR; }

// Answers 0, not supported, to every escape code on a valid context.
int Escape(HDC hdc, int, int, LPCSTR, LPVOID) { return FindDC(hdc) ? 0 : SP_ERROR; }
