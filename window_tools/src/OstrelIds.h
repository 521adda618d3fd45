#pragma once
// Resource identifiers of the window tools' own script (resources/ostrel.rc).
#define IDB_OSTREL_TICKED 16001
#define IDB_OSTREL_UNTICKED 16002
