/*
 * Starts a kit unlocked and without a family-side id.
 */
#include "tovreninterface/TovrenKitData.h"

#include "tovreninterface/TovrenInterface.h"

CTovrenKitData::CTovrenKitData() : m_nId(ULVARN_ID_UNDEFINED), m_bLocked(0) {}
