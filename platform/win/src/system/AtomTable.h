// The global atom table: names without regard to case, counted references.
//
// String atoms are 0xC000 to 0xFFFE and keep the spelling of their first adding; integer atoms
// ("#123", below 0xC000) are their own number and are never stored. A deleted atom's value is
// not given out again until the table has gone round once. Safe to use from the DDE bus reader
// as well as the program's thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/HandleTable.h"
#include "win/types.h"

namespace sys {

class AtomTable {
public:
    static constexpr ATOM kFirstString = 0xC000;
    static constexpr std::size_t kMaxName = 255;

    ATOM add(std::string_view name);  // 0 for an empty or too long name, or a full table
    ATOM find(std::string_view name) const;
    bool remove(ATOM atom);  // false when the atom names nothing
    std::optional<std::string> name(ATOM atom) const;
    std::size_t references(ATOM atom) const;  // 0 for a string atom that names nothing

private:
    struct Atom {
        std::string name;
        std::size_t references = 1;
    };
    static std::optional<ATOM> integerAtom(std::string_view name);  // "#123"; 0 when malformed

    mutable std::mutex mutex_;
    core::HandleTable<Atom> atoms_{kFirstString};
    std::unordered_map<std::string, ATOM> byName_;  // folded name
};

AtomTable& globalAtoms();

}  // namespace sys
