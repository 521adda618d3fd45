#pragma once
// The tour: the program driven by injected keys and mouse as a person
// would use it, one step at a time, each at the next moment the program
// waits for input (its idle loop, a menu loop, a dialog's modal loop). A
// step's picture is the whole headless screen, saved as DIR/NN-name.png
// once the step's input has been handled; the printed page goes to
// DIR/tvdemo-print.pdf. Each file written is named on standard output.
#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

class CMainFrame;

class CTour {
 public:
  CTour(std::string folder, CMainFrame* pFrame);
  ~CTour();

  // The next step, or the picture of the last one.
  void Idle();
  bool Done() const { return m_next >= m_steps.size() && m_pendingShot.empty(); }
  // After the program's windows are gone: 0 when every step ran and every
  // file was written, else 1 (with the reason on standard error).
  int Finish();

 private:
  struct Step {
    std::string shot;  // the picture's name; empty for none
    std::function<void()> act;
  };
  void Add(std::string shot, std::function<void()> act);
  void AddSteps();
  void Activate();
  // A picture of the screen now, as DIR/NN-name.png.
  void Shoot(const std::string& name);
  // An action for the next idle of the modal window whose caption holds
  // `caption`: a picture of the screen first when `shot` is given.
  void ForDialog(const std::string& caption, const std::string& shot, std::function<void(HWND)> act);

  std::string m_folder;
  CMainFrame* m_pFrame;
  std::vector<Step> m_steps;
  size_t m_next = 0;
  std::string m_pendingShot;
  int m_nShots = 0;
  std::vector<std::string> m_written;
  UINT_PTR m_watchdog = 0;
};
