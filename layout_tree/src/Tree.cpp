#include "arbolin/Tree.h"

#include "arbolin/ArbolinSymbol.h"
#include "arbolin/Exceptions.h"

C_Node::~C_Node() {
  Destroy_Children();
  delete payload;
}

void C_Node::Unlink() {
  if (father && father->first_child == this) father->first_child = next_sibling;
  if (previous_sibling) previous_sibling->next_sibling = next_sibling;
  if (next_sibling) next_sibling->previous_sibling = previous_sibling;
  father = previous_sibling = next_sibling = nullptr;
}

void C_Node::Destroy_Children() {
  // Detaches the first child of the deepest node reached until a leaf is
  // found, deletes the leaf, and climbs back: no recursion, children first
  // to last.
  C_Node* node = this;
  while (node) {
    if (node->first_child) {
      node = node->first_child;
      continue;
    }
    if (node == this) break;
    C_Node* up = node->father;
    node->Unlink();
    delete node->payload;
    node->payload = nullptr;
    delete node;  // a leaf: its destructor has nothing below it
    node = up;
  }
}

C_Node* C_Node::Last_Child() const {
  C_Node* child = first_child;
  while (child && child->next_sibling) child = child->next_sibling;
  return child;
}

C_Node* Walk(C_Node* root, const std::function<int(C_Node*)>& callback) {
  C_Node* found = nullptr;
  C_Node* node = root;
  while (node) {
    const int result = callback(node);
    if (result != 0) found = node;
    if (result != 0 && result != 3) return found;
    if (result == 0 && node->first_child) {
      node = node->first_child;
      continue;
    }
    while (node != root && !node->next_sibling) node = node->father;
    if (node == root) break;
    node = node->next_sibling;
  }
  return found;
}

void C_Tree::Set_Node(C_Node* node, CArbolinSymbol* newPayload) {
  if (overflow) ARBOLIN_THROW(X_Tree_Overflow, "C_Tree<C_Node>::Set_Node");
  node->identifier = next_identifier++;
  if (next_identifier == 1) {
    overflow = true;
    ARBOLIN_THROW(X_Tree_Overflow, "C_Tree<C_Node>::Set_Node");
  }
  // Only a node that got its identifier takes the payload: on failure it
  // stays the caller's.
  node->payload = newPayload;
}
