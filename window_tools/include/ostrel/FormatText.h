#pragma once
// CFormatText: the system's text object. One or more lines ("\r\n" between
// them) with a font description, a text and a background colour, an
// alignment word, an angle of 0, 90, 180 or 270 degrees and an anchor
// point; it measures its enclosing rectangle, paints itself through the
// export library's extended context (screen, printer and layered export
// alike), paints a filled placeholder for a placing cursor and a preview
// into a font dialog's sample window.
//
// Coordinates are logical units of the drawing (tenths of a millimetre in
// the planner) with the y axis pointing up.
//
// Style bits: 0x01 strike-out, 0x02 underline, 0x04 opaque background,
// 0x08 italic, 0x10 bold. Format word: the lines' alignment inside the
// block (0x01 left, 0x02 centred, 0x04 right), the anchor against the block
// horizontally (0x08 left edge, 0x10 centre, 0x20 right edge) and vertically
// (0x40 top edge, 0x80 middle, 0x100 bottom edge); in each group the first
// bit found wins.
//
// Fonts: without a manager the text builds its own font on first use and
// keeps it until its attributes change; with a manager it borrows the
// manager's font for each measuring or painting and keeps no pointer to it
// afterwards, since the manager's fonts live only until its next Purge.
#include <afxwin.h>

class CFontMgr;

class CFormatText : public CObject {
  DECLARE_DYNAMIC(CFormatText)

 public:
  // Style 0, 11 points, "Arial", black on white, format 0x109, angle 0,
  // no manager, anchor (0, 0), empty text.
  CFormatText();
  // The anchor is copied (0, 0 when null); a null text is the empty text.
  CFormatText(long lStyle, long lPoints, const CString& strFace, DWORD dwTextColor, DWORD dwBkColor, long lFormat,
              const char* lpszText, int nAngle, CFontMgr* pFontMgr, CPoint* pAnchor);
  ~CFormatText() override;
  CFormatText(const CFormatText&) = delete;

  // Copies attributes, enclosing rectangle (not measured again), anchor and
  // text. A receiver with a manager takes the other's manager (and none
  // stays none); the font follows whichever manager the receiver has then.
  CFormatText& operator=(const CFormatText& other);

  // A null text is "AaBbCcDd".
  void SetFormatText(long lStyle, long lPoints, const CString& strFace, DWORD dwTextColor, DWORD dwBkColor,
                     long lFormat, const char* lpszText, int nAngle, CFontMgr* pFontMgr);
  // Replaces the text (unless null) and measures again; returns 1.
  int SetValue(const char* lpszText);
  void GetValue(CString* pstrText);
  // Returns the previous angle.
  int SetAngle(int nAngle);
  int GetAngle();
  // Moves the enclosing rectangle with the anchor, without measuring.
  void SetImplantText(POINT* pPoint);
  void GetImplantText(POINT* pPoint);
  void GetEncombreText(RECT* pRect);
  // The attributes as set (stored with the texts that own one).
  long GetStyle() const { return m_lStyle; }
  long GetPoints() const { return m_lPoints; }
  const CString& GetFace() const { return m_strFace; }
  DWORD GetTextColor() const { return m_dwTextColor; }
  DWORD GetBkColor() const { return m_dwBkColor; }
  long GetFormat() const { return m_lFormat; }
  const CString& GetText() const { return m_strText; }
  // The font description of the text, its height in points (unconverted).
  void SetStructFont(LOGFONTA* pLogFont);
  void PurgeFont();

  void CalcRectText();
  // Paints at the point, or at the anchor when it is null; the integers and
  // strings go to the layered export with each line. 0 when the font
  // cannot be made.
  int Paint(CDC* pDC, POINT* pAt, int nAttribute1, int nAttribute2, const CString& strModel,
            const CString& strLabel, const CString& strValue);
  int Paint(CDC* pDC, POINT* pAt);
  // Each line's rectangle filled in the text colour (the placing cursor).
  void PaintCursor(CDC* pDC, POINT* pAt);
  // The preview in a font dialog's sample window, with the dialog's font.
  void PaintRect(CDC* pDC, LOGFONTA* pLogFont, CWnd* pSample);

  // The font dialog on this text (editable, or all controls disabled);
  // the text takes the dialog's text when it ends with OK.
  long Modify(int bShowPositions);
  long View(int bShowPositions);

 protected:
  // The font dialogs edit the attributes in place.
  friend class CDlgFont;
  friend class CDlgFontEx;

  // The font in use (the manager's, or an own one built on demand); 1 when
  // there is one.
  int GetFont();

  CString m_strText;
  long m_lStyle;
  long m_lPoints;
  CString m_strFace;
  DWORD m_dwTextColor;
  DWORD m_dwBkColor;
  long m_lFormat;
  int m_nAngle;
  CRect m_rcEncombre;
  CFont* m_pFont;
  CFontMgr* m_pFontMgr;
  CPoint m_ptImplant;

 private:
  // Drops the font: deleted when owned, forgotten when the manager's.
  void DropFont();
  // A borrowed font is not kept past the call that borrowed it.
  void ReleaseBorrowedFont();
  void TraceOrig(CDC* pDC, int x, int y);
};
