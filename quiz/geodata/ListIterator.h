// A cursor over a ValueArray or a PointerList. Code that walks a list drives it only through the
// virtual operations below, so that a RandomOrder can stand in for a plain walk:
//
//     for (walk.reset(); !walk.atEnd(); walk.next()) use(*walk.current());
//
// The iterator does not own the list, which must outlive it. current() is valid only while
// atEnd() is false; the list's index assertion catches a caller that forgets to ask.
#pragma once

#include <cstdint>

template <typename List>
class ListIterator {
public:
    // T for a ValueArray of T, a pointer for a PointerList.
    using Element = typename List::Element;

    explicit ListIterator(List& list) : index_(0), list_(&list) {}
    virtual ~ListIterator() = default;
    ListIterator(const ListIterator&) = delete;
    ListIterator& operator=(const ListIterator&) = delete;

    // The address of the element at the cursor; for a PointerList, of the stored pointer.
    virtual Element* current() { return &(*list_)[index_]; }
    virtual void reset() { index_ = 0; }
    virtual void next() {
        if (index_ < list_->count()) ++index_;
    }
    virtual void previous() {
        if (index_ > 0) --index_;
    }
    virtual bool atEnd() const { return index_ >= list_->count(); }
    virtual bool atStart() const { return index_ == 0; }

    std::int16_t index() const { return index_; }

protected:
    std::int16_t index_;
    List* list_;
};
