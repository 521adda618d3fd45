// The worksheet's mounting: its children's records around the preparation
// of its configurator board.
#include "SymbolWorksheet.h"

#include "../../resources/TovrenIds.h"
#include "app/XException.h"
#include "configurators/SymbolConfigBoard.h"

namespace {

// Where the message of a second board says it was raised.
constexpr const char* kSource = "SymbolWorksheet";
constexpr int kSecondBoardLine = 652;

[[noreturn]] void ThrowSecondBoard() {
  CString text;
  text.LoadString(IDS_TOVREN_ONE_CONFIGURATOR_ONLY);
  throw XMount(text, kSource, kSecondBoardLine, __TIMESTAMP__);
}

}  // namespace

void CSymbolWorksheet::AddMountInfo(CMountingInfo* pParentNode, int nZone, int, int) {
  CSymbolConfigBoard* pBoard = FindOnlyBoard();
  if (!pBoard) {
    MountChildren(pParentNode, nZone);
    return;
  }
  // The board's tables live from PrepareMount to EndMount: a mounting that
  // fails, even while preparing, still ends the board so that they go.
  try {
    pBoard->PrepareMount();
    MountChildren(pParentNode, nZone);
  } catch (...) {
    pBoard->EndMount();
    throw;
  }
  pBoard->EndMount();
}

CSymbolConfigBoard* CSymbolWorksheet::FindOnlyBoard() {
  CSymbolConfigBoard* pFound = nullptr;
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* pBoard = dynamic_cast<CSymbolConfigBoard*>(children.GetNext(pos));
    if (!pBoard) continue;
    if (pFound) ThrowSecondBoard();
    pFound = pBoard;
  }
  return pFound;
}

void CSymbolWorksheet::MountChildren(CMountingInfo* pParentNode, int nZone) {
  const CPoint at = GetPosition();
  CSymbolList& children = GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;)
    children.GetNext(pos)->AddMountInfo(pParentNode, nZone, at.x, at.y);
}
