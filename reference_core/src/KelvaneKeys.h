/*
 * Gives the registry paths without their hive: the code that opens a key chooses it, and
 * kKelvaneKey is used under both HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
 */
#pragma once
// The registry keys the library reads, below the program's key.
namespace kelvane {

constexpr const char* kProgramKey = "Software\\Quenor\\TovrenPlan";
constexpr const char* kKelvaneKey = "Software\\Quenor\\TovrenPlan\\Kelvane";
constexpr const char* kCDRomDirectoriesKey = "Software\\Quenor\\TovrenPlan\\CDRomDirectories";
constexpr const char* kDirectoriesKey = "Software\\Quenor\\TovrenPlan\\Directories";
constexpr const char* kDisplayedPropertiesKey = "Software\\Quenor\\TovrenPlan\\Kelvane\\Reference\\Displayed Properties";
constexpr const char* kReferenceCharactListKey =
    "Software\\Quenor\\TovrenPlan\\Kelvane\\Reference\\Properties\\CharacteristicPage\\Rowlex";
// The group sheet's characteristics page passes this key to its base class.
constexpr const char* kGroupCharactListKey =
    "Software\\Quenor\\TovrenPlan\\Kelvane\\Functional Group\\Properties\\CharacteristicPage\\Rowlex";

}  // namespace kelvane
