#pragma once
// CTovrenCurseurAttribut: the attribute tool. It picks one of the title
// block's editable fields under the pointer and edits its text in the
// attribute dialog; the tool stays until its command or Escape ends it.
//
// Its points are the view's logical units as they come (the title block is
// laid out on the page, not scaled with the content). It holds pointers
// into the worksheet's attribute list, not owned: whoever rebuilds that
// list updates the views, and the view has the tool collect them again
// (CTovrenView::RefreshAttributeTool), so no pointer outlives its list.
#include "../../resources/TovrenIds.h"
#include "framont/RubberCursor.h"

class CAttribut;
class CSymbolWorksheet;
class CTovrenDoc;
class CTovrenView;

class CTovrenCurseurAttribut : public CRubberCursor {
 public:
  static constexpr UINT kCommand = ID_TOVREN_ATTRIBUTE_TOOL;
  static constexpr UINT kCursor = IDC_TOVREN_CURSOR_ATTRIBUTE;
  // A point this close to the previous one (both axes) is the same place.
  static constexpr int kSamePlace = 4;
  // What an empty text is stored as: the field keeps a rectangle to click.
  static constexpr const char* kEmptyText = "     ";

  CTovrenCurseurAttribut();

  // The worksheet's editable attributes, each with its rectangle on the
  // page at scale 1; the page model name with them. Forgets the current
  // attribute: it may belong to a list that is gone.
  void CollectAttributes();

  // Whether an attribute lies under the point (logical units).
  BOOL ValidatePoint(CPoint* pt) override;
  // Edits the current attribute; the tool stays.
  BOOL DoAction() override;
  // A press acts at once: a field, or the error message.
  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  // Escape ends the tool and the view forgets it.
  void KeyDownCursor(UINT nChar, UINT nRepCnt, UINT nFlags) override;

  CAttribut* GetCurrentAttribute() const { return m_pCurrent; }
  const CString& GetPageModel() const { return m_strPageModel; }
  const CPtrArray& GetCollected() const { return m_attributes; }

  // The text a field shows: its value, else its default text.
  static CString TextOf(const CAttribut& attribute);

 private:
  CTovrenView* GetTovrenView() const;
  CTovrenDoc* GetDocument() const;
  CSymbolWorksheet* GetWorksheet() const;
  // The rectangle of the attribute's text on the page model at scale 1.
  CRect PageRect(const CAttribut& attribute) const;
  bool IsCollected(const CAttribut* pAttribute) const;
  CAttribut* AttributeAt(CPoint pt) const;

  CString m_strPageModel;
  CPtrArray m_attributes;  // CAttribut*, the worksheet's
  CAttribut* m_pCurrent = nullptr;
  // The worksheet the attributes were collected from: another one (a new
  // project in this document) means they are gone.
  CSymbolWorksheet* m_pWorksheet = nullptr;
};
