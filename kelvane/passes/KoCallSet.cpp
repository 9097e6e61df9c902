/*
 * Keeps a list in which no two references count as the same, by scanning it from the front on each
 * insertion and removal, so the reference inserted first stands for its equals. The bulk
 * operations come down to insert and remove, and the operators to the bulk operations. The clash
 * test stands apart and uses two comparators of its own.
 */
#include "passes/KoCallSet.h"

#include "expressions/KoCall.h"
#include "expressions/KoCallAddress.h"
#include "passes/KoExactComparator.h"

#include <iostream>

KoCallSet::KoCallSet(const KoComparator* comparator) : comparator_(comparator) {}

// The base insert is named outright, since an override in a derived class is not reached during
// construction.
KoCallSet::KoCallSet(const KoCallSet& other) : comparator_(other.comparator_) {
    for (KoCall* reference : other.calls_)
        KoCallSet::insert(reference);
}

void KoCallSet::insert(KoCall* reference) {
    for (KoCall* element : calls_)
        if (comparator_->sameCall(element, reference))
            return;
    calls_.append(reference);
}

void KoCallSet::remove(KoCall* reference) {
    for (auto it = calls_.begin(); it != calls_.end(); ++it)
        if (comparator_->sameCall(*it, reference)) {
            // The erase invalidates the iterator, so the loop must end here.
            calls_.std().erase(it);
            return;
        }
}

void KoCallSet::insertAll(const KoCallSet& other) {
    // A copy, so that a set can take in itself.
    RWTPtrDlist<KoCall> elements = other.calls_;
    for (KoCall* reference : elements)
        insert(reference);
}

void KoCallSet::removeAll(const KoCallSet& other) {
    // Copied because s.removeAll(s) would otherwise erase from the list it is walking.
    RWTPtrDlist<KoCall> elements = other.calls_;
    for (KoCall* reference : elements)
        remove(reference);
}

// Works by subtraction: for {a, b, c} and b, the others are {a, c}, and removing them leaves {b}.
// A reference without a match empties the set.
void KoCallSet::intersect(KoCall* reference) {
    KoCallSet others(*this);
    others.remove(reference);
    removeAll(others);
}

// Both differences are taken before this set changes. For {a, b} and {b, c} they are {a} and {c};
// removing a leaves {b}, and removing c finds nothing.
void KoCallSet::intersect(const KoCallSet& other) {
    KoCallSet onlyHere(*this);
    onlyHere.removeAll(other);
    KoCallSet onlyThere(other);
    onlyThere.removeAll(*this);
    removeAll(onlyHere);
    removeAll(onlyThere);
}

bool KoCallSet::contains(KoCall* reference) const {
    // Null passes as free of clashes too.
    if (!reference || !isKind<KoCallAddress>(reference))
        return true;
    auto* access = static_cast<KoCallAddress*>(reference);
    for (KoCall* element : calls_) {
        if (!isKind<KoCallAddress>(element))
            continue;
        auto* elementAccess = static_cast<KoCallAddress*>(element);
        // The plain comparator looks at the base alone, the exact one also at the subscript. With
        // a[i] in the set, a[j] gives false, while a[i] and b[j] give true.
        if (KoComparator().sameCallAddress(elementAccess, access) &&
            !KoExactComparator().sameCallAddress(elementAccess, access))
            return false;
    }
    return true;
}

bool KoCallSet::containsAll(const KoCallSet& other) const {
    for (KoCall* reference : other.calls_)
        if (!contains(reference))
            return false;
    return true;
}

KoCallSet& KoCallSet::operator+=(const KoCallSet& other) {
    insertAll(other);
    return *this;
}

KoCallSet& KoCallSet::operator-=(const KoCallSet& other) {
    removeAll(other);
    return *this;
}

KoCallSet& KoCallSet::operator*=(const KoCallSet& other) {
    intersect(other);
    return *this;
}

// The result takes its comparator and its leading elements from the left side, so a + b and b + a
// can differ in order.
KoCallSet KoCallSet::operator+(const KoCallSet& other) const {
    KoCallSet result(*this);
    result.insertAll(other);
    return result;
}

KoCallSet KoCallSet::operator-(const KoCallSet& other) const {
    KoCallSet result(*this);
    result.removeAll(other);
    return result;
}

KoCallSet KoCallSet::operator*(const KoCallSet& other) const {
    KoCallSet result(*this);
    result.intersect(other);
    return result;
}

void KoCallSet::print() const {
    std::cout << "KoCallSet Begin\n";
    for (KoCall* reference : calls_) {
        SourceText text;
        reference->printSource(text);
        std::cout << "    " << text.view() << "\n";
    }
    std::cout << "KoCallSet End\n";
}
