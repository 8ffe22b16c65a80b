// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

LinkedList* CreateLinkedList(std::size_t) { return nullptr; }
void* InsertListItem(LinkedList*) { return nullptr; }
int ListItemCount(const LinkedList*) { return 0; }
void RewindList(LinkedList*) {}
void* AdvanceList(LinkedList*) { return nullptr; }
void RemoveCurrentItem(LinkedList*) {}
void EmptyList(LinkedList*) {}
void* AllocateTable(int count, std::size_t size) { return calloc(count, size); }
void* AllocateMultiTable(int r, int c, std::size_t s) { return calloc(r * c, s); }
