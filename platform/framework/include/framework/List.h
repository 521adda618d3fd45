#pragma once
// CList: the framework's doubly linked list template, and the base of
// CObList, CPtrList and CStringList. A POSITION is a node; it stays valid
// until that node is removed. Asking for the head or tail of an empty list,
// or passing a null position where a node is needed, throws
// CInvalidArgException.
//
// Nodes are taken from blocks of the list's block size, as the original
// does: a list of tens of thousands of elements (a board's devices, a
// project's labels) costs a tenth of the allocations and keeps its nodes
// side by side. A freed node goes back to the list's own free nodes; the
// blocks go back to the heap when the list becomes empty.
#include "framework/CollectionElements.h"
#include "framework/Exception.h"
#include "framework/Object.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 public:
  typedef TYPE BASE_TYPE;
  typedef ARG_TYPE BASE_ARG_TYPE;

 protected:
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

 public:
  explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
  ~CList() override {
    RemoveAll();
    ReleaseBlocks();
  }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
  const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
  TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
  const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }

  TYPE RemoveHead() {
    CNode* node = NonEmpty(m_pNodeHead);
    TYPE value = std::move(node->data);
    FreeNode(node);
    return value;
  }
  TYPE RemoveTail() {
    CNode* node = NonEmpty(m_pNodeTail);
    TYPE value = std::move(node->data);
    FreeNode(node);
    return value;
  }

  POSITION AddHead(ARG_TYPE newElement) { return Position(LinkAfter(nullptr, newElement)); }
  POSITION AddTail(ARG_TYPE newElement) { return Position(LinkAfter(m_pNodeTail, newElement)); }
  // Adds copies of the other list's elements, keeping their order (the other
  // list may be this one).
  void AddHead(CList* pNewList) {
    std::vector<TYPE> items = Items(NonNull(pNewList));
    for (auto it = items.rbegin(); it != items.rend(); ++it) AddHead(*it);
  }
  void AddTail(CList* pNewList) {
    for (TYPE& item : Items(NonNull(pNewList))) AddTail(item);
  }

  void RemoveAll() {
    while (m_pNodeHead) FreeNode(m_pNodeHead);
  }

  POSITION GetHeadPosition() const { return Position(m_pNodeHead); }
  POSITION GetTailPosition() const { return Position(m_pNodeTail); }

  TYPE& GetNext(POSITION& rPosition) {
    CNode* node = NodeAt(rPosition);
    rPosition = Position(node->pNext);
    return node->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    CNode* node = NodeAt(rPosition);
    rPosition = Position(node->pNext);
    return node->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* node = NodeAt(rPosition);
    rPosition = Position(node->pPrev);
    return node->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    CNode* node = NodeAt(rPosition);
    rPosition = Position(node->pPrev);
    return node->data;
  }

  TYPE& GetAt(POSITION position) { return NodeAt(position)->data; }
  const TYPE& GetAt(POSITION position) const { return NodeAt(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { NodeAt(pos)->data = newElement; }
  void RemoveAt(POSITION position) { FreeNode(NodeAt(position)); }

  // A null position inserts at the head (InsertBefore) or tail (InsertAfter).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    if (!position) return AddHead(newElement);
    return Position(LinkAfter(NodeAt(position)->pPrev, newElement));
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    if (!position) return AddTail(newElement);
    return Position(LinkAfter(NodeAt(position), newElement));
  }

  // The first element equal to searchValue after startAfter (from the head
  // when null); null when none.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    CNode* node = startAfter ? NodeAt(startAfter)->pNext : m_pNodeHead;
    for (; node; node = node->pNext)
      if (CompareElements<TYPE>(&node->data, &searchValue)) return Position(node);
    return nullptr;
  }
  // The position of the element at a 0-based index; null when out of range.
  POSITION FindIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    CNode* node = m_pNodeHead;
    while (nIndex-- > 0) node = node->pNext;
    return Position(node);
  }

  void Serialize(CArchive& ar) override;

 protected:
  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  INT_PTR m_nCount = 0;
  INT_PTR m_nBlockSize;  // nodes a block holds

 private:
  static POSITION Position(CNode* node) { return reinterpret_cast<POSITION>(node); }
  static CNode* NodeAt(POSITION position) {
    if (!position) AfxThrowInvalidArgException();
    return reinterpret_cast<CNode*>(position);
  }
  static CNode* NonEmpty(CNode* node) {
    if (!node) AfxThrowInvalidArgException();
    return node;
  }
  static CList* NonNull(CList* list) {
    if (!list) AfxThrowInvalidArgException();
    return list;
  }
  static std::vector<TYPE> Items(const CList* list) {
    std::vector<TYPE> items;
    for (CNode* node = list->m_pNodeHead; node; node = node->pNext) items.push_back(node->data);
    return items;
  }

  // A block: the link to the block allocated before it, then its nodes.
  struct CBlock {
    CBlock* pNext;
  };
  static constexpr std::size_t kNodesOffset =
      (sizeof(CBlock) + alignof(CNode) - 1) / alignof(CNode) * alignof(CNode);

  // Room for one node, from the free nodes, else the newest block's nodes
  // never handed out, else a new block; its data is not constructed yet.
  CNode* TakeNode() {
    if (CNode* node = m_pNodeFree) {
      m_pNodeFree = node->pNext;
      return node;
    }
    if (m_pNodeFresh == m_pNodeFreshEnd) {
      const std::size_t n = static_cast<std::size_t>(std::max<INT_PTR>(m_nBlockSize, 1));
      void* raw = ::operator new(kNodesOffset + n * sizeof(CNode), std::align_val_t{alignof(CNode)});
      auto* block = static_cast<CBlock*>(raw);
      block->pNext = m_pBlocks;
      m_pBlocks = block;
      // Handed out from the block's start, so that nodes added one after
      // another lie in address order; a node is touched first when it is
      // taken (a list of tens of thousands of elements does not walk each
      // new block once more to link its nodes).
      m_pNodeFresh = reinterpret_cast<CNode*>(static_cast<unsigned char*>(raw) + kNodesOffset);
      m_pNodeFreshEnd = m_pNodeFresh + n;
    }
    return m_pNodeFresh++;
  }
  // Room of a node whose data is destroyed (or was never built).
  void GiveBack(CNode* node) {
    node->pNext = m_pNodeFree;
    m_pNodeFree = node;
  }
  void ReleaseBlocks() {
    while (m_pBlocks) {
      CBlock* next = m_pBlocks->pNext;
      ::operator delete(m_pBlocks, std::align_val_t{alignof(CNode)});
      m_pBlocks = next;
    }
    m_pNodeFree = nullptr;
    m_pNodeFresh = m_pNodeFreshEnd = nullptr;
  }

  // Links a new node after `prev` (at the head when null).
  CNode* LinkAfter(CNode* prev, ARG_TYPE newElement) {
    CNode* node = TakeNode();
    try {
      ::new (static_cast<void*>(&node->data)) TYPE(newElement);
    } catch (...) {
      GiveBack(node);
      if (m_nCount == 0) ReleaseBlocks();
      throw;
    }
    node->pPrev = prev;
    node->pNext = prev ? prev->pNext : m_pNodeHead;
    (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node;
    (prev ? prev->pNext : m_pNodeHead) = node;
    ++m_nCount;
    return node;
  }

  void FreeNode(CNode* node) {
    (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
    node->data.~TYPE();
    GiveBack(node);
    if (--m_nCount == 0) ReleaseBlocks();
  }

  CNode* m_pNodeFree = nullptr;
  // The newest block's nodes never handed out: [m_pNodeFresh, m_pNodeFreshEnd).
  CNode* m_pNodeFresh = nullptr;
  CNode* m_pNodeFreshEnd = nullptr;
  CBlock* m_pBlocks = nullptr;
};

#if __has_include("framework/Archive.h")
// Loading adds to what the list holds, as the original does.
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
    for (CNode* node = m_pNodeHead; node; node = node->pNext) SerializeElements<TYPE>(ar, &node->data, 1);
    return;
  }
  for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
    TYPE newData[1]{};
    SerializeElements<TYPE>(ar, newData, 1);
    AddTail(newData[0]);
  }
}
#else
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
}
#endif
