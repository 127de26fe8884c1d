// A walk that visits every element of a list exactly once, in a random permutation: the
// question order of a test and the order of a city question's choices. It is driven like any
// ListIterator (reset, atEnd, current, next); previous does nothing and atStart is always true.
//
// Every order draws from the one shared generator and none reseeds it: the generator is seeded
// once when a test starts (terlix::seedTest), so a choice list made at once after another
// still puts its entries in a new order, and the same seed gives the same test again.
//
// The permutation covers the elements the list held when the order was made; elements
// appended later are never visited.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>

#include "geodata/ListIterator.h"
#include "questions/RandomGenerator.h"

template <typename List>
class RandomOrder : public ListIterator<List> {
public:
    explicit RandomOrder(List& list)
        : ListIterator<List>(list),
          used_(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(list.count()))),
          position_(0),
          count_(list.count()) {
        RandomOrder::reset();
    }

    // Starts a new permutation and moves to its first element.
    void reset() override {
        position_ = 0;
        std::fill_n(used_.get(), count_, std::uint8_t{0});
        if (count_ == 0) return;
        visit(randomBelow(count_));
    }

    // Moves to the next element of the permutation; past the last one the order is at its end
    // and stays there, with the cursor left on the last element visited.
    void next() override {
        if (position_ >= count_) return;
        ++position_;
        if (position_ >= count_) return;
        std::int16_t drawn;
        do {
            drawn = randomBelow(count_);
        } while (used_[drawn]);
        visit(drawn);
    }

    void previous() override {}
    bool atEnd() const override { return position_ >= count_; }
    bool atStart() const override { return true; }

    // A number from 0 to n - 1, for 1 <= n <= 32767.
    static std::int16_t randomBelow(std::int16_t n) {
        assert(n >= 1 && "randomBelow needs at least one number to choose from");
        return static_cast<std::int16_t>(std::int32_t{terlix::rand()} * n / (terlix::randMax + 1));
    }

    std::int16_t position() const { return position_; }

private:
    void visit(std::int16_t index) {
        used_[index] = 1;
        this->index_ = index;
    }

    std::unique_ptr<std::uint8_t[]> used_;
    std::int16_t position_;
    std::int16_t count_;
};
