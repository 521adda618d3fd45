// The control's dispatch interface: each dispatch id over the grid, the
// selection and the print settings; every call is recorded.
#include "spreadsheet/SheetControl.h"

#include "SheetArguments.h"
#include "SheetDrawing.h"
#include "SheetPrintArea.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace spreadsheet {
namespace {

// Answers a caller's Invoke by wrapping the arguments, trying the id as a method and then as a
// property, and recording the outcome. Handlers check the argument count first, then read values
// through SheetArguments, whose refusals unwind to Invoke as exceptions. What they change is the
// state that the window code paints from: the grid, the selected ranges, the active cell and the
// colour, usually followed by Redraw. An id or access kind that no case accepts ends as
// DISP_E_MEMBERNOTFOUND.
constexpr size_t kMaxRecordedCalls = 100000;

// The flags are bits and may be combined: a late-bound client can send DISPATCH_METHOD together
// with DISPATCH_PROPERTYGET, so each kind is tested by itself.
bool IsGet(WORD flags) { return (flags & DISPATCH_PROPERTYGET) != 0; }
bool IsPut(WORD flags) { return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0; }
bool IsMethod(WORD flags) { return (flags & DISPATCH_METHOD) != 0; }

// The result pointer is null when the caller doesn't want the value; the call still succeeds.
void ReturnLong(VARIANT* result, long value) {
  if (!result) return;
  result->vt = VT_I4;
  result->lVal = value;
}

void ReturnShort(VARIANT* result, long value) {
  if (!result) return;
  result->vt = VT_I2;
  result->iVal = static_cast<SHORT>(value);
}

// The string passes to the caller, who frees it with the VARIANT.
void ReturnText(VARIANT* result, const std::string& text) {
  if (!result) return;
  result->vt = VT_BSTR;
  result->bstrVal = tv::AnsiToBstr(text);
}

}  // namespace

CSheetControl::CSheetControl() = default;
CSheetControl::~CSheetControl() = default;

// The cast gives null when the window's control is of another class, so callers must test the
// result.
CSheetControl* CSheetControl::FromWindow(HWND hWnd) {
  return dynamic_cast<CSheetControl*>(tv::FindActiveXControl(hWnd));
}

// The arguments are described before Dispatch runs, so a refused call is recorded with its
// arguments too. A SheetRefusal doesn't leave this method: its status becomes the return value,
// and the error number and text go to the caller's EXCEPINFO if there is one.
HRESULT CSheetControl::Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* info, UINT*) {
  SheetArguments args(params);
  SheetCall call{dispid, flags, args.Describe(), S_OK};
  shownWidths_.clear();  // any call may change a text, a font or a width
  try {
    call.result = Dispatch(dispid, flags, args, result);
  } catch (const SheetRefusal& refusal) {
    call.result = refusal.hr;
    if (refusal.hr == DISP_E_EXCEPTION && info) {
      *info = EXCEPINFO{};
      // Only a DISP_E_EXCEPTION refusal fills these fields; a wrong count or type is told by the
      // status alone. The caller frees both strings.
      info->wCode = refusal.code;
      info->bstrSource = tv::AnsiToBstr("Spreadsheet");
      info->bstrDescription = tv::AnsiToBstr(refusal.description);
    }
  }
  // A long session keeps only its latest calls.
  if (calls_.size() >= kMaxRecordedCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxRecordedCalls / 2);
  // At 100000 records the oldest 50000 are dropped in one go, so the shifting is paid once per
  // 50000 calls and not on each call.
  calls_.push_back(std::move(call));
  return calls_.back().result;
}

// A method handler gets the first try, and its answer stands unless it doesn't know the id and the
// flags also ask for a property. Id 0x1D sent as method plus get thus falls through to Property
// and returns the active row, while sent as a method alone it is not found.
HRESULT CSheetControl::Dispatch(DISPID dispid, WORD flags, SheetArguments& args, VARIANT* result) {
  if (IsMethod(flags)) {
    const HRESULT hr = Method(dispid, args);
    if (hr != DISP_E_MEMBERNOTFOUND || !(IsGet(flags) || IsPut(flags))) return hr;
  }
  return Property(dispid, flags, args, result);
}

HRESULT CSheetControl::Property(DISPID dispid, WORD flags, SheetArguments& args, VARIANT* result) {
  const bool get = IsGet(flags), put = IsPut(flags);
  // The value of a put is its last argument.
  const UINT v = args.Count() ? args.Count() - 1 : 0;
  // A put of one value over every selected range.
  auto putOnSelection = [&](auto read, auto apply) {
    // The value is read and checked once, before the loop, so a refused value leaves the selected
    // ranges unchanged. With nothing selected the value is still checked, and the call succeeds
    // without changing a cell.
    if (!put) return DISP_E_MEMBERNOTFOUND;
    args.Expect(1);
    const auto value = read();
    for (const SheetRange& range : selection_) apply(range, value);
    Redraw();
    return S_OK;
  };
  switch (dispid) {
    case 0x1C:
      if (!get) break;
      args.Expect(0);
      ReturnLong(result, activeCol_);
      return S_OK;
    case 0x1D:
      if (!get) break;
      args.Expect(0);
      ReturnLong(result, activeRow_);
      return S_OK;
    case 0x20:
      if (!put) break;
      args.Expect(1);
      // Keeps the low 24 bits, the red, green and blue of a COLORREF: -1 becomes 0xFFFFFF, white.
      colour_ = args.Long(0) & 0xFFFFFF;
      Redraw();
      return S_OK;
    case 0x23:
    case 0x25:
    case 0x3C:
    case 0x50: {
      if (!put) break;
      args.Expect(1);
      // Four print switches share this body and the id picks the member. Paint reads none of them,
      // so no Redraw follows.
      const BOOL on = args.Bool(0) ? TRUE : FALSE;
      (dispid == 0x23 ? print_.rowNumbers
       : dispid == 0x25 ? print_.columnHeadings
       : dispid == 0x3C ? print_.gridLines
                        : print_.fitToWidth) = on;
      return S_OK;
    }
    case 0x28:
    case 0x29:
      if (!put) break;
      args.Expect(1);
      (dispid == 0x28 ? print_.header : print_.footer) = args.Text(0);
      return S_OK;
    case 0x2E: {
      if (!put) break;
      args.Expect(1);
      const std::string area = args.Text(0);
      // An empty text passes unchecked. Anything else must read as a cell reference before it is
      // stored, so a refusal keeps the earlier area.
      if (!area.empty() && !ReadCellReference(area)) Refuse(kBadPrintArea, "Ugyldig utskriftsomr\xE5""de: " + area);
      print_.area = area;
      return S_OK;
    }
    case 0x54:
      return putOnSelection(
          [&] {
            const std::string format = args.Text(0);
            if (!IsNumberFormat(format)) Refuse(kBadNumberFormat, "Ugyldig tallformat: " + format);
            return format;
          },
          [&](const SheetRange& r, const std::string& format) { grid_.ApplyNumberFormat(r, format); });
    case 0x57:
      if (!get) break;
      args.Expect(0);
      ReturnLong(result, grid_.LastColumn());
      return S_OK;
    case 0x58:
      if (!get) break;
      args.Expect(0);
      ReturnLong(result, grid_.LastRow());
      return S_OK;
    case 0x5D:
      if (!get) break;
      args.Expect(0);
      ReturnShort(result, static_cast<long>(selection_.size()));
      return S_OK;
    case 0x6B:
      if (!put) break;
      args.Expect(1);
      // Mode 1 lets a Ctrl-click add a range in OnMouseDown; in mode 0 such a click replaces the
      // selection.
      selectionMode_ = args.Choice(0, 0, 1);
      return S_OK;
    case 0x51B:
      return putOnSelection([&] { return args.Choice(0, 0, 3); },
                            [&](const SheetRange& r, long alignment) { grid_.ApplyHorizontal(r, alignment); });
    case 0x51C:
      return putOnSelection([&] { return args.Bool(0); },
                            [&](const SheetRange& r, bool locked) { grid_.ApplyLocked(r, locked); });
    case 0x51D:
      return putOnSelection([&] { return args.Choice(0, 0, 2); },
                            [&](const SheetRange& r, long alignment) { grid_.ApplyVertical(r, alignment); });
    case 0x59C:
      if (!put) break;
      args.Expect(1);
      charSet_ = args.Choice(0, 0, 255);
      return S_OK;
    case 0x110:
      if (!put) break;
      args.Expect(2);
      grid_.SetHeading(args.Column(0), args.Text(v));
      Redraw();
      return S_OK;
    case 0x117: {
      if (!put) break;
      args.Expect(3);
      const long row = args.Row(0), col = args.Column(1);
      const double value = args.Double(v);
      // Infinity and NaN convert to a double without error, so they have to be stopped here before
      // they reach the grid.
      if (!std::isfinite(value)) Refuse(kBadValue, "Ugyldig tall");
      grid_.SetNumber(row, col, value);
      Redraw();
      return S_OK;
    }
    case 0x119: {
      if (get) {
        args.Expect(2);
        ReturnText(result, grid_.DisplayText(args.Row(0), args.Column(1)));
        return S_OK;
      }
      if (!put) break;
      args.Expect(3);
      const long row = args.Row(0), col = args.Column(1);
      grid_.SetText(row, col, args.Text(v));
      Redraw();
      return S_OK;
    }
    case 0x11B: {
      if (get) {
        args.Expect(1);
        ReturnShort(result, grid_.Width(args.Column(0)));
        return S_OK;
      }
      if (!put) break;
      args.Expect(2);
      const long col = args.Column(0);
      // The upper limit of 0x7FFF is the largest short, so the cast loses nothing.
      grid_.SetWidth(col, static_cast<short>(args.Choice(v, 0, 0x7FFF)));
      Redraw();
      return S_OK;
    }
    case 0x128: {
      if (!put) break;
      args.Expect(2);
      const long col = args.Column(0);
      grid_.SetHidden(col, args.Bool(v));
      Redraw();
      return S_OK;
    }
    default: break;
  }
  return DISP_E_MEMBERNOTFOUND;
}

// Method has no result to fill: the ids that hand back values write them through the caller's LONG
// references.
HRESULT CSheetControl::Method(DISPID dispid, SheetArguments& args) {
  switch (dispid) {
    case 0x8B: {
      args.Expect(5);
      const SheetRange range = args.Range(0, true);
      grid_.Clear(range, args.Choice(4, 1, 3));
      Redraw();
      return S_OK;
    }
    case 0x8E:
      args.Expect(0);
      CopySelection();
      return S_OK;
    case 0x97:
      args.Expect(1);
      if (!Print(args.Bool(0) ? TRUE : FALSE)) Refuse(kPrintFailed, "Utskriften kunne ikke startes");
      return S_OK;
    case 0x9E:
      args.Expect(0);
      for (const SheetRange& range : selection_) grid_.ClearFormats(range);
      Redraw();
      return S_OK;
    case 0xA9: {
      args.Expect(2);
      // Both references are checked before either is written, so a wrong type in the second leaves
      // the first variable as it was.
      LONG* row = args.LongReference(0);
      LONG* col = args.LongReference(1);
      *row = activeRow_;
      *col = activeCol_;
      return S_OK;
    }
    case 0xAE: {
      args.Expect(5);
      // The index counts from 0: with two ranges 0 and 1 are accepted. With no range the upper
      // limit is -1, and any index is refused before selection_ is read.
      const long index = args.Choice(0, 0, static_cast<long>(selection_.size()) - 1);
      const SheetRange& range = selection_[static_cast<size_t>(index)];
      LONG* out[4] = {args.LongReference(1), args.LongReference(2), args.LongReference(3), args.LongReference(4)};
      *out[0] = range.row1, *out[1] = range.col1, *out[2] = range.row2, *out[3] = range.col2;
      return S_OK;
    }
    case 0xD3:
      args.Expect(2);
      activeRow_ = args.Row(0);
      activeCol_ = args.Column(1);
      Redraw();
      return S_OK;
    case 0xD4: {
      args.Expect(4);
      // The four settings are read before the loop, so a bad one can't leave some ranges formatted
      // and others not.
      const long horizontal = args.Choice(0, 0, 3);
      const bool wrap = args.Bool(1);
      const long vertical = args.Choice(2, 0, 2);
      args.Choice(3, 0, 0);  // text turned on its side is not offered
      for (const SheetRange& range : selection_) {
        grid_.ApplyHorizontal(range, horizontal);
        grid_.ApplyWrap(range, wrap);
        grid_.ApplyVertical(range, vertical);
      }
      Redraw();
      return S_OK;
    }
    case 0xD9: {
      args.Expect(9);
      SheetFont font;
      font.name = args.Text(0);
      // The size is in points, as CreateSheetFont divides by 72.
      font.size = static_cast<short>(args.Choice(1, 1, 409));
      font.bold = args.Bool(2), font.italic = args.Bool(3), font.underline = args.Bool(4);
      font.strikeout = args.Bool(5);
      font.colour = args.Long(6) & 0xFFFFFF;
      // The values go unused but are still converted, so an argument that can't become a Boolean
      // refuses the call.
      args.Bool(7), args.Bool(8);  // outline and shadow: drawn as plain text
      if (font.name.empty()) Refuse(kBadValue, "Skrift uten navn");
      if (fontForDefault_) {
        // -1 on each side means all rows and all columns. The flag comes from id 0xDA and holds
        // until that id is called again.
        grid_.ApplyFont(SheetRange{-1, -1, -1, -1}, font);
      } else {
        for (const SheetRange& range : selection_) grid_.ApplyFont(range, font);
      }
      Redraw();
      return S_OK;
    }
    case 0xDA:
      args.Expect(3);
      args.Bool(0), args.Bool(1);  // the heading bands always take the sheet's font
      fontForDefault_ = args.Bool(2);
      return S_OK;
    case 0xE3: {
      args.Expect(5);
      const SheetRange range = args.Range(0);
      FitColumns(grid_, range, args.Bool(4));
      Redraw();
      return S_OK;
    }
    case 0xE4:
      args.Expect(4);
      // The new range is checked before the assignment, so a refusal keeps the old selection. The
      // active cell doesn't move.
      selection_ = {args.Range(0)};
      Redraw();
      return S_OK;
    case 0xE6: {
      args.Expect(8);
      const SheetRange range = args.Range(0);
      if (!args.Bool(4)) Refuse(kBadValue, "Bare rader kan sorteres");
      if (range.AllRows() || range.AllColumns()) Refuse(kBadRowOrColumn, std::string("Sorteringsomr\xE5""det m\xE5 ha rader og kolonner"));
      std::vector<long> keys;
      for (UINT i = 5; i < 8; ++i) {
        const long key = args.Long(i);
        // A key of 0 passes as it is, and the size of any other must be a column inside the range.
        // For columns 2 to 4, -3 is accepted and 5 refused; the sign goes on to SortRows.
        if (key != 0 && (std::labs(key) < range.col1 || std::labs(key) > range.col2))
          Refuse(kBadValue, "Sorteringskolonnen ligger utenfor omr\xE5""det: " + std::to_string(key));
        keys.push_back(key);
      }
      grid_.SortRows(range, keys);
      Redraw();
      return S_OK;
    }
    default: break;
  }
  return DISP_E_MEMBERNOTFOUND;
}

// Ranges are neither merged nor compared: one added twice counts twice and is copied twice by
// SelectionText.
void CSheetControl::AddSelection(const SheetRange& range) {
  selection_.push_back(range);
  Redraw();
}

// Calls may come before the window exists, and then there is nothing to refresh. The scroll bars
// go first because a change to the grid can move the last row or column in use.
void CSheetControl::Redraw() {
  if (!m_hWnd) return;
  UpdateScrollBars();
  InvalidateRect(m_hWnd, nullptr, TRUE);
}

}  // namespace spreadsheet
