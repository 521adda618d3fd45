/*
 * Checks the look-ups for cables and power sources against small tables that the tests create
 * themselves in a new catalogue. The fixture opens the connection, adds the cable table with its
 * rows and resets the cable interface; the source test does the same for its own table. The reset
 * comes after the rows and before the first question, an order to keep because groups are read on
 * first use.
 */
#include "CatalogueDb.h"

#include "select/Cable.h"

namespace {

class Cables : public selecttest::Connected {
 protected:
  void SetUp() override {
    // Must come first: it makes the database and opens the connection that the query below uses.
    Connected::SetUp();
    CQuery q(GetConnection());
    ASSERT_EQ(q.Query("CREATE TABLE Cable (szCableName CHAR(22), szCableLabel CHAR(22), CableStyle SMALLINT, "
                      "CableTyp CHAR(22), CableMaterial CHAR(22), Insulator CHAR(32), Sheath CHAR(22), NbrWire "
                      "INTEGER, WireSection REAL, NeutralWireSection REAL, PEWireSection REAL, IbCableBuried REAL, "
                      "IbCable REAL, Numbering INTEGER)"),
              1);
    // A2 is the one copper cable without an earth wire, its PE section being 0. A3 and A3b differ
    // only in section, and the last two rows differ from the others in material or in type.
    ASSERT_EQ(q.Query("INSERT INTO Cable VALUES ('A2', '', 2, 'A', 'Cu', '', '', 2, 1.5, 0, 0, 0, 0, 0), "
                      "('A3', '', 2, 'A', 'Cu', '', '', 3, 1.5, 0, 1.5, 0, 0, 0), "
                      "('A3b', '', 2, 'A', 'Cu', '', '', 3, 2.5, 0, 2.5, 0, 0, 0), "
                      "('A4', '', 2, 'A', 'Cu', '', '', 4, 2.5, 0, 2.5, 0, 0, 0), "
                      "('AAl', '', 2, 'A', 'Al', '', '', 3, 16, 0, 0, 0, 0, 0), "
                      "('B', '', 2, 'B', 'Cu', '', '', 3, 16, 0, 0, 0, 0, 0)"),
              1);
    CInterfaceCable::Reset();
  }
};

TEST_F(Cables, TypesAreDistinctAndLookupsReadTheirGroupOnFirstUse) {
  CInterfaceCable cables;
  // A look-up before any list finds its group all the same.
  const CCaracteristiquesDeCable* c = cables.GetCableMultipolaire("A", "Cu", 2, 1.5f, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->m_csName, "A2");
  EXPECT_EQ(cables.GetCableMultipolaire("A", "Cu", 3, 1.5f, 0), nullptr);  // that one has an earth wire
  EXPECT_EQ(cables.GetFil("A", "Cu", 1.5f), nullptr);
  // Type A stands in five rows and must be listed once.
  CStringArray types;
  ASSERT_EQ(cables.GetListeTypes(2, types), 1);
  ASSERT_EQ(types.GetSize(), 2);
  EXPECT_STREQ(types[0], "A");
  EXPECT_STREQ(types[1], "B");
  CArray<int, const int&> counts;
  // A3 and A3b both have 3 wires, and the count is listed once; 4 comes from A4.
  ASSERT_EQ(cables.GetListeNombresConducteursMultipolaire("A", "Cu", 3, 1, counts), 1);
  ASSERT_EQ(counts.GetSize(), 2);
  EXPECT_EQ(counts[0], 3);
  EXPECT_EQ(counts[1], 4);
}

}  // namespace

#include "select/Source.h"

namespace {

TEST_F(Cables, SourcesAnswerPerTypeWithoutRepeats) {
  CQuery q(GetConnection());
  ASSERT_EQ(q.Query("CREATE TABLE Source (TypeSource INTEGER, RegimeNeutre INTEGER, Reseau INTEGER, Tension INTEGER, "
                    "Puissance REAL, UnitePuissance INTEGER, Intensite REAL)"),
            1);
  ASSERT_EQ(q.Query("INSERT INTO Source VALUES (1, 1, 2, 230, 100, 1, 250), (1, 1, 2, 230, 160, 1, 400), "
                    "(1, 2, 2, 400, 100, 1, 144), (2, 1, 1, 230, 5, 2, 20)"),
            1);
  CInterfaceSources::Reset();
  CArray<int, int> regimes, voltages;
  // Type 1 has three rows with the regimes 1, 1 and 2, which gives two entries.
  CInterfaceSources::GetRegimesDeNeutre(regimes, 1);
  ASSERT_EQ(regimes.GetSize(), 2);
  CInterfaceSources::GetTensions(voltages, 1, 1, 2);
  // Two rows share 230 volts and the question is put twice, yet the list must hold the value once.
  CInterfaceSources::GetTensions(voltages, 1, 1, 2);
  ASSERT_EQ(voltages.GetSize(), 1);
  EXPECT_EQ(voltages[0], 230);
  EXPECT_FLOAT_EQ(CInterfaceSources::GetIntensite(1, 1, 2, 230, 160), 400.0f);
  // No row has power 999, and the unit then comes back as 0.
  EXPECT_EQ(CInterfaceSources::GetUniteDePuissance(1, 1, 2, 230, 999), 0);
}

}  // namespace
