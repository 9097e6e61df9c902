// The walk over statements and expressions: a node first, then its parts, in the order C evaluates
// them where it has one. A subclass looks at each node on the way in and decides whether its parts are
// walked; leaving a statement is reported after its parts.
//
// Parts, in order: a block's variable definitions, then its statements; a definition's initialiser; an
// expression statement's expressions; an if's condition, then block, else block; a for's init, condition,
// step and body; another loop's condition and body; a switch's selector, then each case group's labels
// and body; a return's value; an operator's operands, left to right; an element access's base and index;
// a member access's structure; a call's called expression and arguments; the operand of a cast or sizeof;
// the terms of a sum or product; the elements of an initialiser list. Other nodes have no parts.
#pragma once

class KoExpression;
class KoInstruction;
class KoObject;

class KoModelWalker {
public:
    virtual ~KoModelWalker() = default;

    void walk(KoInstruction* statement);
    void walk(KoExpression* expression);

protected:
    // Whether the lists of expressions (of a statement, a call, a sum or product, an initialiser list) are
    // copied before they are walked, so that the walk may replace the expression it is at.
    enum class Parts { Live, Snapshot };
    // Evaluation is the order above. ValueFirst is the order the variable collectors and the form
    // builders have always taken, which decides what they find first: an assignment's value before its
    // target, a case group's body before its labels.
    enum class Order { Evaluation, ValueFirst };
    // Parts a walker may leave out wherever they occur, as a set (Skip::IfCondition | Skip::Selector).
    struct Skip {
        enum : unsigned {
            None = 0,
            IfCondition = 1u << 0,   // of an if
            LoopCondition = 1u << 1, // of a while, do-while or for
            Selector = 1u << 2,      // of a switch
            CaseLabel = 1u << 3,
            AssignedValue = 1u << 4, // the right side of an assignment
            CalledExpression = 1u << 5,
        };
    };
    explicit KoModelWalker(Parts parts = Parts::Live, Order order = Order::Evaluation,
                           unsigned skip = Skip::None)
        : snapshot_(parts == Parts::Snapshot), valueFirst_(order == Order::ValueFirst), skip_(skip) {}

    // Called on the way into a node; false leaves its parts out. A hook that returns false may have
    // replaced the node in its holder, and deleted it: the walk does not look at it again.
    virtual bool enter(KoInstruction*) { return true; }
    virtual bool enter(KoExpression*) { return true; }
    // Called after the parts of a statement that was entered.
    virtual void leave(KoInstruction*) {}

private:
    class PartWalk; // the parts of each kind of node, in KoModelWalker.cpp

    template <class List> void walkEach(const List& parts);

    bool looksAt(unsigned part) const { return !(skip_ & part); }

    bool snapshot_;
    bool valueFirst_;
    unsigned skip_;
};
