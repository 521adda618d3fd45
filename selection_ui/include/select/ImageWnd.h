#pragma once
// CImageWnd: the picture window that shows an article's drawing and its
// product picture, one above the other.
#include <afxwin.h>

#include "framework/OlePicture.h"

class CReference;

class CImageWnd : public CWnd {
 public:
  CImageWnd();
  ~CImageWnd() override;

  int ReadDirectory();
  void ReadDefaultImageFileName();
  void GetFullFileName(BOOL drawing, CString& name);
  void SetFileNames(const CString& drawing, const CString& picture);
  void Display(CReference* reference, BOOL activate);
  void DisplayBitmap();
  // Creates the window owned by the list (visible when flag 0x4 is set).
  BOOL CreatePictureWindow(CWnd* owner);

  const CString& GetDrawingFile() const { return m_csDrawingFile; }
  const CString& GetPictureFile() const { return m_csPictureFile; }
  const CString& GetDefaultFile() const { return m_csDefaultFile; }
  IPicture* GetDrawing() const { return m_pDrawing; }
  IPicture* GetPicture() const { return m_pPicture; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  static IPicture* LoadPicture(const CString& path);
  static SIZE PixelSize(IPicture* picture);

  CString m_csDrawingFolder;
  CString m_csPictureFolder;
  CString m_csDrawingFile;
  CString m_csPictureFile;
  CString m_csDefaultFile;
  IPicture* m_pDrawing = nullptr;
  IPicture* m_pPicture = nullptr;
};
