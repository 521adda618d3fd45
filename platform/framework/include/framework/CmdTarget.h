#pragma once
// CCmdTarget: the base of every class that receives commands and messages
// through a message map (windows, documents, the application and threads).
// OnCmdMsg looks a command up in the object's own map chain; classes that
// route commands on (frames, views) override it and ask the next targets.
#include "framework/MessageMap.h"
#include "framework/Object.h"

// Filled by OnCmdMsg, when given, instead of calling the handler: whether
// and where a handler exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // nCode: CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra is the CCmdUI), or a
  // control's notification code with its message in the high word. For
  // CN_COMMAND pExtra is the payload of a payload command. TRUE when a
  // handler took it (for payload and _EX handlers: the handler's answer).
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The application's wait cursor (counted).
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

 protected:
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  friend class CWnd;
  friend class CWinThread;
};

namespace tv {

// The first entry of pMap's chain for a window message (registered ones
// included), or nullptr.
const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT message);
// The first entry of pMap's chain for a command of that message, code and id.
const AFX_MSGMAP_ENTRY* FindCommandEntry(const AFX_MSGMAP* pMap, UINT message, UINT code, UINT id);

}  // namespace tv
