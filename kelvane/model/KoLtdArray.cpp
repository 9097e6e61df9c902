/*
 * Makes, copies, prints and frees an array type made of an element type and an optional dimension.
 * The element is taken with hold and given back with release, while a unique_ptr owns the
 * dimension. Printing passes to the element first and adds this array's brackets after it.
 */
#include "model/KoLtdArray.h"

#include "expressions/KoExpression.h"

KO_DEFINE_INSTANCE_LIST(KoLtdArray)

KoLtdArray::KoLtdArray(KoProgram& program, KoType* element, KoExpression* dimension)
    : KoType(program), element_(hold(element)), dimension_(dimension) {
    instanceList().append(this);
}

KoLtdArray::KoLtdArray(const KoLtdArray& other)
    : KoType(other), element_(hold(other.element_ ? other.element_->clone() : nullptr)),
      dimension_(other.dimension_ ? other.dimension_->clone() : nullptr) {
    instanceList().append(this);
}

KoLtdArray::~KoLtdArray() {
    // A plain return is not enough: the unique_ptr member is destroyed after this body and would
    // delete the dimension a second time.
    if (program().tearingDown()) {
        (void)dimension_.release(); // the program deletes it
        return;
    }
    release(element_);
    instanceList().remove(this);
}

// The argument must not be the dimension already kept, which reset would delete.
void KoLtdArray::setDimension(KoExpression* dimension) {
    dimension_.reset(dimension);
}

SourceText& KoLtdArray::printSource(SourceText& os) const {
    printComponent(element_, os) << "[ ";
    if (dimension_)
        dimension_->printSource(os);
    return os << " ]";
}

// The outermost array's brackets come last: dimension 3 over an element array of dimension 2 over
// int gives int m [2] [3].
SourceText& KoLtdArray::printDeclaration(const RWCString& name, SourceText& os) const {
    if (element_)
        element_->printDeclaration(name, os);
    else
        os << "void " << name;
    os << " [";
    if (dimension_)
        dimension_->printSource(os);
    return os << "]";
}

RWCString& KoLtdArray::appendLabel(RWCString& label) {
    appendComponentLabel(element_, label).append("[ ");
    if (dimension_)
        dimension_->appendLabel(label);
    return label.append(" ]");
}
