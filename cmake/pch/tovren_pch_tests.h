// Precompiled for every test program: the system's headers and GoogleTest.
#include "tovren_pch_system.h"

#include <gtest/gtest.h>
