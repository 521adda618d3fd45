#pragma once
// CImageWnd: the floating window that shows an article's product bitmap.
// It takes its folder from the installation, remembers its place and size
// per user, snaps to the bitmap's size, and is hidden rather than destroyed
// when the user closes it.
#include <afxwin.h>

#include "framework/CriticalSection.h"

class CReference;

class CImageWnd : public CWnd {
 public:
  // The error codes of DisplayBitmap.
  static constexpr DWORD kCannotOpen = 0xE0000001UL;
  static constexpr DWORD kTooLarge = 0xE0000002UL;
  static constexpr DWORD kOther = 0xE0000000UL;

  CImageWnd();
  ~CImageWnd() override = default;

  // Shows the reference's bitmap (its name as the title); without a
  // reference or an image file name, the default image.
  void Display(CReference* reference);
  // Sizes the window to the current file's bitmap: 0, or an error code.
  DWORD DisplayBitmap();

  CString GetImageDirectory();
  CString GetCurrentFile();
  CString GetDefaultImage();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnClose();
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  CString FullName(const CString& file) const;
  void PaintCrossedFrame(CDC& dc, const CRect& client);

  CString m_sImageDirectory;
  CString m_sCurrentFile;
  CString m_sDefaultImage;
  CCriticalSection m_lock;
};
