#pragma once
// Reference groups: sets of sister references (the product lines articles
// share) mounted together, with the names of their panels (front plates,
// vignettes). All of these read the current connection object.
#include "framework/Array.h"
#include "framework/MapStringToString.h"
#include "framework/String.h"

// Results of FindRefGrp besides a group id.
inline constexpr short REFGRP_NONE = -1;
inline constexpr short REFGRP_NOTHING = -2;
inline constexpr short REFGRP_ERROR = -3;

// The group made of exactly the given articles. The text holds the items
// separated by ',', ';' or blanks; an item is an article id (byId 1) or a
// name, bare or as a quoted literal, optionally followed by ":count" (how
// many times its sister reference stands in the group; the first item
// always stands once). The two quoted flags are kept for the callers and
// change nothing: the items are always read and bound here.
// Items whose article is unknown or has no sister reference are left out.
// Result: the group id; REFGRP_NONE when no group holds exactly the
// remaining sister references (or none remains); REFGRP_NOTHING when the
// text holds no item; REFGRP_ERROR on a statement error.
short FindRefGrp(const CString& references, int quoted1, int quoted2, int byId);
// Each element is one article name, optionally followed by ":count".
short FindRefGrp(const CArray<CString, CString>& names);

// The panel names of a group joined by ','; the number of names (1 for a
// group with one panel), -1 when the group is missing.
short GetRefGrpPanels(int group, CString& panels);
// The names of a group with several panels, in their order; -1 when the
// statement cannot start.
short GetMultiplePanels(int group, CString& panels);

// Generic vignettes (panel names starting with '#'): their labels by panel
// name, and the default prefix of one.
void ChargerLeLibelleDesVignettesGeneriques(CMapStringToString& labels);
int ChargerLePrefixeParDefautDeLaVignette(const CString& panel, CString& prefix);

// The panel names of a manufacturer article by its name: the panels of the
// group made of it alone; empty when there is none.
CString FindPanelNamesOfReference(const CString& name);
