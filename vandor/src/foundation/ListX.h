// Intrusive singly linked lists: a list is one head pointer, each node holds the pointer to the next node
// in a member named by the caller; the last node's next pointer is null. Every operation walks from the
// head. Nodes made by ListX_addFirstNew and ListX_insertNew come from StdPlus_malloc, uncleared, and are
// meant for plain records; ListX_freeAll releases nodes with StdPlus_free.
#pragma once

#include "StdPlus.h"

#include <cstddef>
#include <type_traits>

template <class T> using ListX_Next = T* T::*;

// Keeps node arguments out of template deduction, so that null can be passed.
template <class T> using ListX_Same = std::type_identity_t<T>;

// Calls `callback` on each node (when given), then frees it, from first to last; the list becomes empty.
template <class T> void ListX_freeAll(T** head, ListX_Next<T> next, void (*callback)(T*) = nullptr) {
    T* node = *head;
    while (node) {
        T* following = node->*next;
        if (callback)
            callback(node);
        StdPlus_free(node);
        node = following;
    }
    *head = nullptr;
}

// Links node in front of `before` (null = at the end).
template <class T>
void ListX_insert(T** head, ListX_Next<T> next, ListX_Same<T>* before, ListX_Same<T>* node) {
    T** link = head;
    while (*link && *link != before)
        link = &((*link)->*next);
    node->*next = *link;
    *link = node;
}

template <class T>
T* ListX_insertNew(T** head, ListX_Next<T> next, ListX_Same<T>* before, size_t size = sizeof(T)) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "list-allocated nodes are plain records");
    T* node = static_cast<T*>(StdPlus_malloc(size < sizeof(T) ? sizeof(T) : size));
    ListX_insert(head, next, before, node);
    return node;
}

template <class T> T* ListX_addFirstNew(T** head, ListX_Next<T> next, size_t size = sizeof(T)) {
    return ListX_insertNew(head, next, *head, size);
}

// Unlinks node without freeing it.
template <class T> void ListX_remove(T** head, ListX_Next<T> next, ListX_Same<T>* node) {
    for (T** link = head; *link; link = &((*link)->*next)) {
        if (*link == node) {
            *link = node->*next;
            return;
        }
    }
}

template <class T> void ListX_reverse(T** head, ListX_Next<T> next) {
    T* reversed = nullptr;
    T* node = *head;
    while (node) {
        T* following = node->*next;
        node->*next = reversed;
        reversed = node;
        node = following;
    }
    *head = reversed;
}

template <class T> T* ListX_getLast(T* const* head, ListX_Next<T> next) {
    T* node = *head;
    while (node && node->*next)
        node = node->*next;
    return node;
}

// The node at the 0-based index (an index below 0 gives the first node); null beyond the end.
template <class T> T* ListX_get(T* const* head, ListX_Next<T> next, int index) {
    T* node = *head;
    for (int i = 0; node && i < index; ++i)
        node = node->*next;
    return node;
}

// The 0-based index of node, -1 when it is not in the list.
template <class T> int ListX_getIndex(T* const* head, ListX_Next<T> next, const ListX_Same<T>* node) {
    int index = 0;
    for (T* current = *head; current; current = current->*next, ++index)
        if (current == node)
            return index;
    return -1;
}

template <class T> int ListX_getN(T* const* head, ListX_Next<T> next) {
    int count = 0;
    for (T* current = *head; current; current = current->*next)
        ++count;
    return count;
}

// The node in front of node; null for the first node.
template <class T> T* ListX_getPrev(T* const* head, ListX_Next<T> next, const ListX_Same<T>* node) {
    T* previous = nullptr;
    for (T* current = *head; current && current != node; current = current->*next)
        previous = current;
    return previous;
}
