// A second start of a program as its start-up does it: when a window of
// the program's class exists, it is restored and brought to the front, and
// this process ends with exit code 0; else it ends with 2.
//   x11_second_start CLASS
#include <windows.h>

int main(int argc, char** argv) {
  if (argc != 2) return 3;
  HWND first = FindWindow(argv[1], nullptr);
  if (!first) return 2;
  ShowWindow(first, SW_RESTORE);
  SetForegroundWindow(first);
  return 0;
}
