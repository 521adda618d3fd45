// The tree description: nodes, identifiers, rotations, queries and marks.
#include "ArbolinTestSupport.h"

#include "arbolin/ArbolinSymbolDescriptionExtension.h"

using namespace arbolintest;

namespace {

// Counts the live CCountedExtension objects, so a test can see whether the tree deleted the
// extensions handed to it. The count is shared by the whole program: the deletion test expects
// exactly 4 after four insertions, so it needs every earlier test to have brought the count back
// to 0.
int g_extensionsAlive = 0;

class CCountedExtension : public CArbolinSymbolDescriptionExtension {
 public:
  CCountedExtension() { ++g_extensionsAlive; }
  ~CCountedExtension() override { --g_extensionsAlive; }
};

// Follows the sibling chain from the first child. Identifier 0 means "no node" and ends the loop,
// so a childless father gives an empty vector.
std::vector<std::uint32_t> Children(CArbolinDescription& tree, std::uint32_t father) {
  std::vector<std::uint32_t> ids;
  for (std::uint32_t id = tree.first_child_identifier(father); id; id = tree.next_sibling_identifier(id))
    ids.push_back(id);
  return ids;
}

class Description : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestLibrary();
    tree = NewTree();
  }
  std::unique_ptr<CArbolinDescription> tree;
};

}  // namespace

TEST_F(Description, ANewTreeIsItsRoot) {
  EXPECT_EQ(tree->root_identifier(), 1u);
  EXPECT_EQ(tree->number_of_nodes(), 1u);
  EXPECT_EQ(tree->first_child_identifier(1), 0u);
  EXPECT_EQ(tree->father_identifier(1), 0u);
  EXPECT_EQ(tree->Name_Of_Symbol(1), CString("PgVisuV"));
  EXPECT_EQ(MessageOf([&] { tree->first_child_identifier(9); }),
            "CArbolinDescription::first_child_identifier(node=9) - node does not exist");
  // Node 9 does not exist either, yet the message is about the layout: that condition is checked
  // before the node is looked up.
  EXPECT_EQ(MessageOf([&] { tree->X_Implantation(9); }),
            "CArbolinDescription::X_Implantation(node=9) - LAYOUT must be performed first");
}

TEST_F(Description, TheRootsChildrenKeepTheirGridOrder) {
  const std::uint32_t a = Insert(*tree, 1, {"C100", 50, 10});
  // Asks to be first but ends up last. The root's children are ordered by Y and then by X: c
  // (20,10), a (50,10), b (10,20).
  const std::uint32_t b = Insert(*tree, 1, {"C100", 10, 20, {2, 0}, {0, 0}, {}, 0, E_Rotation_0, E_Rotation_0, E_First_In_Childs});
  const std::uint32_t c = Insert(*tree, 1, {"C100", 20, 10});
  EXPECT_EQ(Children(*tree, 1), (std::vector<std::uint32_t>{c, a, b}));
  // Position (20,10) is already held by c, and two children of the root can not share one.
  EXPECT_EQ(MessageOf([&] { Insert(*tree, 1, {"C100", 20, 10}); }),
            "CArbolinDescription::Insert_Not_A_Root(sym=C100,funcname=F) - X,Y position already used");
  // Below another node the asked order holds.
  const std::uint32_t d = Insert(*tree, a, {"C100", 50, 10});
  const std::uint32_t e = Insert(*tree, a, {"C100", 10, 20, {2, 0}, {0, 0}, {}, 0, E_Rotation_0, E_Rotation_0, E_First_In_Childs});
  // With E_After_Node_In_Childs the reference is the future sibling, not the father: f is placed
  // after d and becomes a child of a.
  const std::uint32_t f = Insert(*tree, d, {"C100", 20, 10, {2, 0}, {0, 0}, {}, 0, E_Rotation_0, E_Rotation_0, E_After_Node_In_Childs});
  EXPECT_EQ(Children(*tree, a), (std::vector<std::uint32_t>{e, d, f}));
  // The root plus a to f; the refused duplicate left no node behind.
  EXPECT_EQ(tree->number_of_nodes(), 7u);
}

TEST_F(Description, InsertionRefusals) {
  // Each row is refused for one reason. The reference is the node the insertion refers to: 77 is
  // unknown, and 1 is the root, which has no father and so can not have a node placed after it.
  // The DYN row fails because it gives no length.
  struct Case {
    NodeArgs args;
    std::uint32_t reference;
    std::string message;
  } cases[] = {
      {{"C100", 0, 0, {0, 2}}, 1, "CArbolinDescription::Insert_Node(sym=C100,funcname=F) - Incorrect axial rule"},
      {{"C100", 0, 0, {2, 0}, {2, 2}}, 1, "CArbolinDescription::Insert_Node(sym=C100,funcname=F) - Incorrect rectangular rule"},
      {{"C100"}, 77, "CArbolinDescription::Insert_Node(sym=C100,funcname=F) - Unknown referenced node"},
      {{"C100", 0, 0, {2, 0}, {0, 0}, {}, 0, E_Rotation_0, E_Rotation_0, T_Insertion_Location(3)}, 1,
       "CArbolinDescription::Insert_Node(sym=C100,funcname=F) - Don't know where to insert"},
      {{"C100", 0, 0, {2, 0}, {0, 0}, {}, 0, E_Rotation_0, E_Rotation_0, E_After_Node_In_Childs}, 1,
       "CArbolinDescription::Insert_Node(sym=C100,funcname=F) - No parent on E_After_Node_In_Childs"},
      {{"DYN"}, 1, "CArbolinDescription::Insert_Node(sym=DYN,funcname=F) - Null length for dynamic symbol"},
      {{"NOSUCH"}, 1, " CArbolinSymbol::CArbolinSymbol can not get symbol NOSUCH in lib."},
  };
  for (const Case& c : cases) {
    const int before = g_extensionsAlive;
    // Every refusal gets its own new extension, because the tree takes ownership even when the
    // insertion fails.
    EXPECT_EQ(MessageOf([&] { Insert(*tree, c.reference, c.args, new CCountedExtension); }), c.message);
    EXPECT_EQ(g_extensionsAlive, before);  // the refused extension was deleted
  }
  EXPECT_EQ(tree->number_of_nodes(), 1u);
  EXPECT_EQ(MessageOf([&] {
              // Only the second-to-last flag makes this call fail: the deep tree test passes true,
              // true with otherwise like arguments and is accepted.
              tree->Insert_Node(E_Last_In_Childs, 1, "C100", "F", "R", Rules(), {0, 0}, {2, 0}, 0, 0, 0,
                                E_Rotation_0, E_Rotation_0, true, nullptr, 0, 0, false, true);
            }),
            "CArbolinDescription::Insert_Node(sym=C100,funcname=F) - incorrect calculation condition");
}

TEST_F(Description, RotationsAreInheritedAndDynamicNinetyBecomesTwoSeventy) {
  // The last rotation turns what hangs below the node, not the node itself. So p, with no rotation
  // of its own, stands at the 90 given by g, and c below p at 90 + 90 = 180.
  const std::uint32_t g = Insert(*tree, 1, {"HAX", 0, 0, {2, 0}, {0, 0}, {}, 0, E_Rotation_0, E_Rotation_90});
  const std::uint32_t p = Insert(*tree, g, {"HAX", 0, 0, {2, 0}, {0, 0}, {}, 0, E_Rotation_0, E_Rotation_90});
  EXPECT_EQ(tree->Cumulated_Rotation(p), 90);
  const std::uint32_t c = Insert(*tree, p, {"C100"});
  EXPECT_EQ(tree->Cumulated_Rotation(c), 180);
  // The one before it is the symbol's own rotation. For DYN a requested 90 is stored as 270.
  const std::uint32_t bar = Insert(*tree, g, {"DYN", 0, 0, {2, 0}, {0, 0}, {}, 400, E_Rotation_90});
  EXPECT_EQ(tree->symbol_rotation(bar), E_Rotation_270);
  // 90 inherited from g plus its own 270 makes 360, which wraps to 0.
  EXPECT_EQ(tree->Cumulated_Rotation(bar), (90 + 90 + 180) % 360);
  // Terminal also carries a length but keeps its 90, so its sum is 90 + 90 = 180.
  const std::uint32_t terminal = Insert(*tree, g, {"Terminal", 0, 0, {2, 0}, {0, 0}, {}, 60, E_Rotation_90});
  EXPECT_EQ(tree->symbol_rotation(terminal), E_Rotation_90);
  EXPECT_EQ(tree->Cumulated_Rotation(terminal), 180);
  EXPECT_EQ(tree->Symbol_Length(terminal), 60u);
}

TEST_F(Description, DeletionRemovesExactlyTheSubtreeWithItsExtensions) {
  const std::uint32_t a = Insert(*tree, 1, {"HAX"}, new CCountedExtension);
  const std::uint32_t b = Insert(*tree, a, {"TWO"}, new CCountedExtension);
  Insert(*tree, b, {"C60"}, new CCountedExtension);
  const std::uint32_t keep = Insert(*tree, a, Axial("C100", 0, 0), new CCountedExtension);
  EXPECT_EQ(g_extensionsAlive, 4);
  // The layout is done first so that the deletion below has one to invalidate.
  EXPECT_TRUE(tree->Layout(175, 500, 750, false));
  EXPECT_TRUE(tree->is_layouted());
  EXPECT_EQ(MessageOf([&] { tree->DeleteNodeAndItsSons(tree->root_identifier()); }),
            "CArbolinDescription::DeleteNodeAndItsSons() - No deletion allowed on root");
  EXPECT_EQ(MessageOf([&] { tree->DeleteNodeAndItsSons(99); }),
            "CArbolinDescription::DeleteNodeAndItsSons() - Unknown referenced node");
  // Takes b and its C60 child: extensions go from 4 to 2, and nodes from 5 to 3, namely the root,
  // a and keep.
  tree->DeleteNodeAndItsSons(b);
  EXPECT_EQ(g_extensionsAlive, 2);
  EXPECT_FALSE(tree->is_layouted());  // a stale layout is not kept
  EXPECT_EQ(tree->number_of_nodes(), 3u);
  EXPECT_EQ(Children(*tree, a), (std::vector<std::uint32_t>{keep}));
  // Destroying the tree deletes the extensions of the remaining nodes.
  tree.reset();
  EXPECT_EQ(g_extensionsAlive, 0);
}

TEST_F(Description, IdentifiersAreCountedPerTree) {
  EXPECT_EQ(Insert(*tree, 1, {"HAX"}), 2u);
  auto second = NewTree();
  EXPECT_EQ(second->root_identifier(), 1u);
  EXPECT_EQ(Insert(*tree, 2, {"C100"}), 3u);  // not 2 again
  // The second tree starts at 2 again although the first has already reached 3.
  EXPECT_EQ(Insert(*second, 1, {"HAX"}), 2u);
  // An exhausted tree stops, the other goes on.
  tree->Tree().Set_Next_Identifier(0xFFFFFFFF);
  // The highest 32-bit identifier is still handed out. One more would wrap to 0, the value that
  // means "no node".
  EXPECT_EQ(Insert(*tree, 2, {"C100"}), 0xFFFFFFFFu);
  EXPECT_EQ(MessageOf([&] { Insert(*tree, 2, {"C100"}); }), "C_Tree<C_Node>::Set_Node");
  // Tried twice because a refusal must not move the counter on to a value that the next insertion
  // would accept.
  EXPECT_EQ(MessageOf([&] { Insert(*tree, 2, {"C100"}); }), "C_Tree<C_Node>::Set_Node");
  EXPECT_EQ(Insert(*second, 2, {"C100"}), 3u);
  second.reset();
  tree.reset();
}

TEST_F(Description, ADeepTreeIsWalkedAndDestroyedWithoutRecursion) {
  // Each new node becomes the father of the next, giving one chain. The total is the root, this
  // HAX and 10000 C100 nodes, 10002 in all.
  std::uint32_t father = Insert(*tree, 1, {"HAX"});
  for (int i = 0; i < 10000; ++i)
    father = tree->Insert_Node(E_Last_In_Childs, father, "C100", "F", "R", Rules(), {0, 0}, {2, 0}, 0, 0, 0,
                               E_Rotation_0, E_Rotation_0, true, nullptr, 0, 0, true, true);
  EXPECT_EQ(tree->number_of_nodes(), 10002u);
  // Identifiers are given out consecutively, so in a chain the father's is one less than the
  // child's.
  EXPECT_EQ(tree->father_identifier(father), father - 1);
  // Destroyed here, inside the test: a destructor calling itself once per level could exhaust the
  // stack on such a chain.
  tree.reset();
}

TEST_F(Description, QueriesRefuseUnknownNodes) {
  const std::uint32_t a = Insert(*tree, 1, {"HAX", 3, 4});
  EXPECT_EQ(tree->X_Position(a), 3);
  EXPECT_EQ(tree->Y_Position(a), 4);
  EXPECT_EQ(tree->Name_Of_Symbol(a), CString("HAX"));
  EXPECT_EQ(tree->material_reference(a), CString("R"));
  EXPECT_EQ(MessageOf([&] { tree->Symbol_Length(42); }), "CArbolinDescription::Symbol_Length(node=42) - node does not exist");
  EXPECT_EQ(MessageOf([&] { tree->SubstituteSymbolNameForANode(42, "C60", nullptr, nullptr); }),
            "CArbolinDescription::SubstituteSymbolNameForANode(sym=C60) - Unknown referenced node");
  // Node a was inserted without a length, and DYN is a dynamic symbol that needs one, so the swap
  // is refused.
  EXPECT_EQ(MessageOf([&] { tree->SubstituteSymbolNameForANode(a, "DYN", nullptr, nullptr); }),
            "CArbolinDescription::SubstituteSymbolNameForANode(sym=DYN) - dynamic inconsistancy");
  // The last argument replaces the material reference, here "R" by "NEW".
  tree->SubstituteSymbolNameForANode(a, "TWO", nullptr, "NEW");
  EXPECT_EQ(tree->Name_Of_Symbol(a), CString("TWO"));
  EXPECT_EQ(tree->material_reference(a), CString("NEW"));
}
