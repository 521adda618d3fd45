/*
 * Gives the description extension an empty record: serializing it moves no data.
 */
#include "arbolin/ArbolinSymbolDescriptionExtension.h"

IMPLEMENT_SERIAL(CArbolinSymbolDescriptionExtension, CObject, 1)

void CArbolinSymbolDescriptionExtension::Serialize(CArchive&) {}
