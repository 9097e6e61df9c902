// A set of variable references (variables, array elements, members, dereferences) taken from the model,
// in insertion order. Two references are one element when the set's comparator finds them the same, so
// on the plain comparator a[i] and a[j] are one element a and on the exact one two. The set refers to
// the references; they stay the model's.
#pragma once

#include "RWTPtrDlist.h"

class KoCall;
class KoComparator;

class KoCallSet {
public:
    explicit KoCallSet(const KoComparator* comparator);
    // A new set on the same comparator, filled by inserting the other set's elements in order.
    KoCallSet(const KoCallSet& other);
    KoCallSet& operator=(const KoCallSet& other) = default;
    virtual ~KoCallSet() = default;

    // Appends the reference unless an element is the same as it.
    virtual void insert(KoCall* reference);
    // Removes the first element that is the same as the reference.
    void remove(KoCall* reference);
    void insertAll(const KoCallSet& other);
    // Removes, for each element of the other set in its order, the first element the same as it.
    void removeAll(const KoCallSet& other);
    // Keeps only what is the same as the reference.
    void intersect(KoCall* reference);
    // Keeps, in this set's order, the elements that have a same element in the other set.
    void intersect(const KoCallSet& other);

    // Whether the reference does not clash with the set: a clash is an element that names the same array
    // as the reference through a different subscript. Anything but an element access never clashes. Not
    // a membership test, and independent of the set's own comparator.
    bool contains(KoCall* reference) const;
    bool containsAll(const KoCallSet& other) const;

    KoCallSet& operator+=(const KoCallSet& other);
    KoCallSet& operator-=(const KoCallSet& other);
    KoCallSet& operator*=(const KoCallSet& other);
    KoCallSet operator+(const KoCallSet& other) const;
    KoCallSet operator-(const KoCallSet& other) const;
    KoCallSet operator*(const KoCallSet& other) const;

    // "KoCallSet Begin", each element's C text indented by four blanks, "KoCallSet End", on standard
    // output.
    void print() const;

    const RWTPtrDlist<KoCall>& calls() const { return calls_; }
    size_t entries() const { return calls_.entries(); }
    bool isEmpty() const { return calls_.isEmpty(); }
    const KoComparator* comparator() const { return comparator_; }

protected:
    RWTPtrDlist<KoCall> calls_;      // the elements, not owned
    const KoComparator* comparator_; // not owned
};
