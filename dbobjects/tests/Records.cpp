/*
 * Supplies the class information and the column tables that the record classes return from GetKeys
 * and GetFields. A table row joins a column's name and type with the accessor that finds the
 * member and with its size, and a row with a null accessor ends the table.
 */
#include "Records.h"

namespace sqeltatest {

// ReadObject can create these three classes from an archive by name. Only CEveryType is
// versionable, so only it can receive an object written with another schema.
IMPLEMENT_SERIAL(CItem, CDBObject, 0)
IMPLEMENT_SERIAL(CPicture, CDBObject, 0)
IMPLEMENT_SERIAL(CEveryType, CDBObject, VERSIONABLE_SCHEMA | 2)

const FIELD CItem::keys[] = {{"Id", FT_LONG, DBFIELD_ACCESS(CItem, Id), 4}, {"", FT_LONG, nullptr, 0}};
// The size of a text counts the terminator, so it must change together with the member's array.
const FIELD CItem::fields[] = {{"Name", FT_STRING, DBFIELD_ACCESS(CItem, Name), 20},
                               {"Qty", FT_SHORT, DBFIELD_ACCESS(CItem, Qty), 2},
                               {"", FT_LONG, nullptr, 0}};

const FIELD CPicture::keys[] = {{"Id", FT_LONG, DBFIELD_ACCESS(CPicture, Id), 4}, {"", FT_LONG, nullptr, 0}};
// The accessor gives the address of the blob pointer, not the blob, so the base can create,
// replace or free the blob through it.
const FIELD CPicture::fields[] = {{"Data", FT_BINARY, DBFIELD_ACCESS(CPicture, Data), 64}, {"", FT_LONG, nullptr, 0}};

const FIELD CEveryType::keys[] = {{"Id", FT_LONG, DBFIELD_ACCESS(CEveryType, Id), 4}, {"", FT_LONG, nullptr, 0}};
// The order here is the order of the column indexes and of the archive. Moving or adding a row
// shifts the indexes and byte offsets that the tests use.
const FIELD CEveryType::fields[] = {
    {"Short", FT_SHORT, DBFIELD_ACCESS(CEveryType, Short), 2},
    {"Text", FT_STRING, DBFIELD_ACCESS(CEveryType, Text), 8},
    {"Float", FT_FLOAT, DBFIELD_ACCESS(CEveryType, Float), 4},
    {"Stamp", FT_TIMESTAMP, DBFIELD_ACCESS(CEveryType, Stamp), 16},
    {"Time", FT_TIME, DBFIELD_ACCESS(CEveryType, Time), 16},
    {"Date", FT_DATE, DBFIELD_ACCESS(CEveryType, Date), 16},
    {"Decimal", FT_DECIMAL, DBFIELD_ACCESS(CEveryType, Decimal), 6},
    {"Double", FT_DOUBLE, DBFIELD_ACCESS(CEveryType, Double), 8},
    {"Block", FT_VARCHAR, DBFIELD_ACCESS(CEveryType, Block), 10},
    {"Blob", FT_BINARY, DBFIELD_ACCESS(CEveryType, Blob), 32},
    {"Four", FT_CHAR4, DBFIELD_ACCESS(CEveryType, Four), 4},
    {"", FT_LONG, nullptr, 0}};

const FIELD CNoKey::fields[] = {{"Value", FT_LONG, DBFIELD_ACCESS(CNoKey, Value), 4}, {"", FT_LONG, nullptr, 0}};

}  // namespace sqeltatest
