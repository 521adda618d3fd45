// The drawing main frame: the framework's, with a class of its own.
#include "plandor/BriselMainFrame.h"

IMPLEMENT_DYNAMIC(CBriselMainFrame, CBaseMainFrame)

BEGIN_MESSAGE_MAP(CBriselMainFrame, CBaseMainFrame)
END_MESSAGE_MAP()

CBriselMainFrame::CBriselMainFrame() = default;

CBriselMainFrame::~CBriselMainFrame() = default;
