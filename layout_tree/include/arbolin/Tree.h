#pragma once
// The node tree of a layout: C_Node holds one payload and its links;
// C_Tree is the root and hands out the tree's node identifiers. Walks and
// destruction follow the links without recursion, so a tree may nest
// nodes thousands deep.
#include <cstdint>
#include <functional>

class CArbolinSymbol;

struct C_Node {
  CArbolinSymbol* payload = nullptr;  // owned
  C_Node* first_child = nullptr;
  C_Node* father = nullptr;
  C_Node* previous_sibling = nullptr;
  C_Node* next_sibling = nullptr;
  std::uint32_t identifier = 0;
  std::uint32_t depth = 0;

  C_Node() = default;
  C_Node(const C_Node&) = delete;
  C_Node& operator=(const C_Node&) = delete;
  ~C_Node();

  // Unlinks the node from its father and siblings.
  void Unlink();
  // Destroys every child subtree, first to last, with their payloads.
  void Destroy_Children();
  C_Node* Last_Child() const;
};

// A pre-order walk: the callback answers 0 to go on into the node's
// children, 3 to skip them, anything else to stop. Returns the last node
// for which it answered other than 0, or null.
C_Node* Walk(C_Node* root, const std::function<int(C_Node*)>& callback);


class C_Tree : public C_Node {
 public:
  // Gives the node the payload and the tree's next identifier. After
  // 4294967295 identifiers the tree is exhausted: X_Tree_Overflow, for this
  // tree only, from then on.
  void Set_Node(C_Node* node, CArbolinSymbol* payload);
  void Restart_Identifiers() { next_identifier = 1; }
  // Tests: the next identifier to hand out.
  void Set_Next_Identifier(std::uint32_t next) { next_identifier = next; }

 private:
  std::uint32_t next_identifier = 1;
  bool overflow = false;
};
