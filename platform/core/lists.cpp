// Lists of fixed-size records and zero-filled tables, owned by the core until
// ShutdownCore. A record keeps its address for as long as it is in its list, since
// the game works on the current record through the pointer it was given.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/core_internal.h"
#include "platform/platform.h"

namespace {

// A record lives right behind its links; the header's size keeps the record at the
// alignment malloc gives, so any record type may be stored.
struct Node {
  Node* prev;
  Node* next;
};
constexpr std::size_t kHeader = (sizeof(Node) + alignof(std::max_align_t) - 1) /
                                alignof(std::max_align_t) * alignof(std::max_align_t);

unsigned char* RecordOf(Node* node) { return reinterpret_cast<unsigned char*>(node) + kHeader; }

}  // namespace

struct LinkedList {
  explicit LinkedList(std::size_t size) : recordSize(size) {}
  ~LinkedList() {
    EmptyList(this);
    while (spare != nullptr) {
      Node* const next = spare->next;
      std::free(spare);
      spare = next;
    }
  }
  LinkedList(const LinkedList&) = delete;
  LinkedList& operator=(const LinkedList&) = delete;

  const std::size_t recordSize;
  Node* first = nullptr;
  Node* last = nullptr;
  Node* current = nullptr;
  Node* spare = nullptr;  // removed nodes kept for reuse, so a busy list stops allocating
  int count = 0;
};

namespace {

std::vector<std::unique_ptr<LinkedList>>& Lists() {
  static std::vector<std::unique_ptr<LinkedList>> lists;
  return lists;
}

std::vector<void*>& Tables() {
  static std::vector<void*> tables;
  return tables;
}

Node* TakeNode(LinkedList* list) {
  Node* node = list->spare;
  if (node != nullptr) {
    list->spare = node->next;
  } else {
    node = static_cast<Node*>(std::malloc(kHeader + list->recordSize));
    if (node == nullptr) return nullptr;
  }
  std::memset(RecordOf(node), 0, list->recordSize);
  return node;
}

void Unlink(LinkedList* list, Node* node) {
  (node->prev != nullptr ? node->prev->next : list->first) = node->next;
  (node->next != nullptr ? node->next->prev : list->last) = node->prev;
  node->next = list->spare;
  list->spare = node;
  --list->count;
}

}  // namespace

LinkedList* CreateLinkedList(std::size_t recordSize) {
  auto& lists = Lists();
  lists.push_back(std::make_unique<LinkedList>(recordSize));
  return lists.back().get();
}

void* InsertListItem(LinkedList* list) {
  if (list == nullptr) return nullptr;
  Node* const node = TakeNode(list);
  if (node == nullptr) return nullptr;
  node->prev = list->current;
  node->next = list->current != nullptr ? list->current->next : list->first;
  (node->prev != nullptr ? node->prev->next : list->first) = node;
  (node->next != nullptr ? node->next->prev : list->last) = node;
  list->current = node;
  ++list->count;
  return RecordOf(node);
}

int ListItemCount(const LinkedList* list) { return list != nullptr ? list->count : 0; }

void RewindList(LinkedList* list) {
  if (list != nullptr) list->current = nullptr;
}

void* AdvanceList(LinkedList* list) {
  if (list == nullptr) return nullptr;
  Node* const next = list->current != nullptr ? list->current->next : list->first;
  if (next == nullptr) return nullptr;  // the last record stays current
  list->current = next;
  return RecordOf(next);
}

void RemoveCurrentItem(LinkedList* list) {
  if (list == nullptr || list->current == nullptr) return;
  Node* const removed = list->current;
  list->current = removed->prev;
  Unlink(list, removed);
}

void EmptyList(LinkedList* list) {
  if (list == nullptr) return;
  while (list->first != nullptr) Unlink(list, list->first);
  list->current = nullptr;
}

namespace {

void* ZeroedTable(std::size_t count, std::size_t size) {
  if (count == 0 || size == 0 || count > SIZE_MAX / size) return nullptr;
  void* const table = std::calloc(count, size);
  if (table != nullptr) Tables().push_back(table);
  return table;
}

}  // namespace

void* AllocateTable(int count, std::size_t recordSize) {
  if (count <= 0) return nullptr;
  return ZeroedTable(static_cast<std::size_t>(count), recordSize);
}

void* AllocateMultiTable(int rows, int columns, std::size_t elementSize) {
  if (rows <= 0 || columns <= 0) return nullptr;
  // rows * columns fits: both are below 2^31
  return ZeroedTable(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), elementSize);
}

namespace core {

void ResetLists() {
  Lists().clear();
  for (void* table : Tables()) std::free(table);
  Tables().clear();
}

}  // namespace core
