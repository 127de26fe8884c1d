#include "system/AtomTable.h"

#include "system/AnsiCase.h"

namespace sys {

std::optional<ATOM> AtomTable::integerAtom(std::string_view name) {
    if (name.empty() || name.front() != '#') return std::nullopt;
    name.remove_prefix(1);
    unsigned value = 0;
    if (name.empty() || name.size() > 5) return ATOM{0};
    for (char c : name) {
        if (c < '0' || c > '9') return ATOM{0};
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value < kFirstString ? static_cast<ATOM>(value) : ATOM{0};
}

ATOM AtomTable::add(std::string_view name) {
    if (std::optional<ATOM> number = integerAtom(name)) return *number;
    if (name.empty() || name.size() > kMaxName) return 0;
    std::lock_guard lock(mutex_);
    std::string key = ansiFold(name);
    if (auto it = byName_.find(key); it != byName_.end()) {
        ++atoms_.lookup(it->second)->references;
        return it->second;
    }
    ATOM atom = atoms_.add(std::make_unique<Atom>(Atom{std::string(name), 1}));
    if (atom != 0) byName_.emplace(std::move(key), atom);
    return atom;
}

ATOM AtomTable::find(std::string_view name) const {
    if (std::optional<ATOM> number = integerAtom(name)) return *number;
    std::lock_guard lock(mutex_);
    auto it = byName_.find(ansiFold(name));
    return it == byName_.end() ? 0 : it->second;
}

bool AtomTable::remove(ATOM atom) {
    if (atom == 0) return false;
    if (atom < kFirstString) return true;
    std::lock_guard lock(mutex_);
    Atom* entry = atoms_.lookup(atom);
    if (entry == nullptr) return false;
    if (--entry->references == 0) {
        byName_.erase(ansiFold(entry->name));
        atoms_.remove(atom);
    }
    return true;
}

std::optional<std::string> AtomTable::name(ATOM atom) const {
    if (atom == 0) return std::nullopt;
    if (atom < kFirstString) return "#" + std::to_string(atom);
    std::lock_guard lock(mutex_);
    const Atom* entry = atoms_.lookup(atom);
    if (entry == nullptr) return std::nullopt;
    return entry->name;
}

std::size_t AtomTable::references(ATOM atom) const {
    std::lock_guard lock(mutex_);
    const Atom* entry = atom >= kFirstString ? atoms_.lookup(atom) : nullptr;
    return entry == nullptr ? 0 : entry->references;
}

AtomTable& globalAtoms() {
    static AtomTable table;
    return table;
}

}  // namespace sys
