#include "bus/DdeCrossing.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "bus/RemoteWindows.h"
#include "win/dde.h"
#include "win/kernel.h"
#include "wm/Internal.h"

namespace bus {

namespace {

bool isDde(UINT message) { return message >= WM_DDE_FIRST && message <= WM_DDE_LAST; }

std::string atomName(ATOM atom) {
    char name[kMaxAtomName + 1];
    UINT length = GlobalGetAtomName(atom, name, sizeof name);
    return std::string(name, length);
}

// An atom by name; a number that names no atom crosses as it is.
Word atomWord(WORD value) {
    if (value == 0) return Word::number(0);
    std::string name = atomName(value);
    if (name.empty()) return Word::number(value);
    Word word;
    word.kind = Word::Kind::Atom;
    word.atom = std::move(name);
    return word;
}

// A block by content, or nullopt when it is too large to cross.
std::optional<Word> memoryWord(HGLOBAL block) {
    if (block == 0) return Word::number(0);
    DWORD size = GlobalSize(block);
    if (size > kMaxFrame) return std::nullopt;
    Word word;
    word.kind = Word::Kind::Memory;
    word.value = block;
    if (size > 0) {
        auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
        if (bytes) word.memory.assign(bytes, bytes + size);
        GlobalUnlock(block);
    }
    return word;
}

WORD firstWordOf(const Word& memory) {
    if (memory.kind != Word::Kind::Memory || memory.memory.size() < 2) return 0;
    return static_cast<WORD>(memory.memory[0] | (memory.memory[1] << 8));
}

std::optional<WindowRef> windowRef(WPARAM wParam) {
    wm::Window* w = wm::live(wParam);
    if (!w) return std::nullopt;
    if (w->remote) return WindowRef{w->remote->program, w->remote->handle};
    return WindowRef{static_cast<std::uint32_t>(::getpid()), wParam};
}

HWND localWindow(const WindowRef& ref) {
    if (ref.program == static_cast<std::uint32_t>(::getpid())) return ref.handle;
    return remoteWindows().localFor(ref);
}

}  // namespace

bool carriesPointer(UINT message) {
    switch (message) {
        case WM_CREATE:
        case WM_NCCREATE:
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETMINMAXINFO:
        case WM_DRAWITEM:
        case WM_WINDOWPOSCHANGED:
        case WM_GETDLGCODE:
        case WM_INITDIALOG:  // the dialog's parameter
            return true;
        default: return false;
    }
}

void DdeCrossing::Outgoing::keepEverything() {
    atomsGivenAway.clear();
    blocksGivenAway.clear();
    awaitedAck.reset();
}

std::optional<DdeCrossing::Outgoing> DdeCrossing::encode(UINT message, WPARAM wParam, LPARAM lParam,
                                                         const WindowRef& receiver) {
    Outgoing out;
    out.body.message = message;
    WORD low = LOWORD(static_cast<DWORD>(lParam));
    WORD high = HIWORD(static_cast<DWORD>(lParam));
    out.body.low = Word::number(low);
    out.body.high = Word::number(high);
    if (!isDde(message)) {
        out.body.wParam = wParam;
        return out;
    }
    out.body.window = windowRef(wParam);
    if (!out.body.window) out.body.wParam = wParam;
    const Key key{wParam, receiver};
    switch (message) {
        case WM_DDE_INITIATE:
            out.body.low = atomWord(low);
            out.body.high = atomWord(high);
            break;
        case WM_DDE_ACK: encodeAck(wParam, lParam, receiver, out); break;
        case WM_DDE_DATA:
        case WM_DDE_POKE:
        case WM_DDE_ADVISE: {
            std::optional<Word> memory = memoryWord(low);
            if (!memory) return std::nullopt;
            out.body.low = std::move(*memory);
            out.body.high = atomWord(high);
            if (out.body.high.kind == Word::Kind::Atom) out.atomsGivenAway.push_back(high);
            WORD flags = firstWordOf(out.body.low);
            bool release = (flags & DDE_FRELEASE) != 0;
            bool ackRequested = message == WM_DDE_POKE || (flags & DDE_FACKREQ) != 0;
            if (message == WM_DDE_ADVISE || (release && ackRequested)) {
                out.awaitedAck = Outgoing::AwaitedAck{wParam, receiver, out.body.high.atom, low};
            } else if (release && low != 0) {
                out.blocksGivenAway.push_back(low);
            }
            break;
        }
        case WM_DDE_REQUEST:
        case WM_DDE_UNADVISE:
            out.body.high = atomWord(high);
            if (out.body.high.kind == Word::Kind::Atom) out.atomsGivenAway.push_back(high);
            break;
        case WM_DDE_EXECUTE: {
            std::optional<Word> memory = memoryWord(high);
            if (!memory) return std::nullopt;
            out.body.high = std::move(*memory);
            break;
        }
        case WM_DDE_TERMINATE: {
            // The conversation is over: the commands it brought will not be answered.
            auto it = conversations_.find(key);
            if (it != conversations_.end()) {
                for (const ExecuteCopy& e : it->second.executes) out.copiesDone.push_back(e.copy);
                conversations_.erase(it);
            }
            break;
        }
        default: break;
    }
    return out;
}

void DdeCrossing::encodeAck(WPARAM wParam, LPARAM lParam, const WindowRef& receiver,
                            Outgoing& out) {
    WORD low = LOWORD(static_cast<DWORD>(lParam));
    WORD high = HIWORD(static_cast<DWORD>(lParam));
    if (initiating(receiver)) {
        out.body.low = atomWord(low);
        out.body.high = atomWord(high);
        if (out.body.low.kind == Word::Kind::Atom) out.atomsGivenAway.push_back(low);
        if (out.body.high.kind == Word::Kind::Atom) out.atomsGivenAway.push_back(high);
        return;
    }
    auto it = conversations_.find(Key{wParam, receiver});
    if (it != conversations_.end()) {
        auto& executes = it->second.executes;
        auto e = std::find_if(executes.begin(), executes.end(),
                              [&](const ExecuteCopy& c) { return c.copy == high; });
        if (e != executes.end()) {
            out.body.high = Word::number(e->original);
            out.copiesDone.push_back(e->copy);
            executes.erase(e);
            return;
        }
    }
    out.body.high = atomWord(high);
    if (out.body.high.kind == Word::Kind::Atom) out.atomsGivenAway.push_back(high);
}

void DdeCrossing::finish(const Outgoing& outgoing, bool handedOver) {
    for (HGLOBAL copy : outgoing.copiesDone) GlobalFree(copy);
    if (!handedOver) return;
    for (ATOM atom : outgoing.atomsGivenAway) GlobalDeleteAtom(atom);
    for (HGLOBAL block : outgoing.blocksGivenAway) GlobalFree(block);
    if (outgoing.awaitedAck) {
        const auto& a = *outgoing.awaitedAck;
        conversations_[Key{a.local, a.remote}].awaitedAcks.push_back(a);
    }
}

DdeCrossing::Incoming DdeCrossing::decode(const MessageBody& body, HWND receiver) {
    Incoming in;
    in.wParam = body.window ? localWindow(*body.window) : body.wParam;
    auto word = [&](const Word& w) -> WORD {
        switch (w.kind) {
            case Word::Kind::Value: return w.value;
            case Word::Kind::Atom: return GlobalAddAtom(w.atom.c_str());
            case Word::Kind::Memory: {
                HGLOBAL block =
                    GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(w.memory.size()));
                if (block && !w.memory.empty()) {
                    std::memcpy(GlobalLock(block), w.memory.data(), w.memory.size());
                    GlobalUnlock(block);
                }
                return block;
            }
        }
        return 0;
    };
    WORD low = word(body.low);
    WORD high = word(body.high);
    in.lParam = MAKELONG(low, high);
    if (body.message == WM_DDE_INITIATE) {
        if (body.low.kind == Word::Kind::Atom && low) in.atomsOnLoan.push_back(low);
        if (body.high.kind == Word::Kind::Atom && high) in.atomsOnLoan.push_back(high);
    }
    if (body.window && body.message == WM_DDE_EXECUTE && body.high.kind == Word::Kind::Memory &&
        high) {
        conversations_[Key{receiver, *body.window}].executes.push_back(
            ExecuteCopy{high, body.high.value});
    }
    if (body.window && body.message == WM_DDE_ACK && body.high.kind == Word::Kind::Atom) {
        settleAck(receiver, *body.window, low, body.high.atom);
    }
    return in;
}

void DdeCrossing::settleAck(HWND receiver, const WindowRef& from, WORD status,
                            const std::string& item) {
    auto it = conversations_.find(Key{receiver, from});
    if (it == conversations_.end()) return;
    auto& awaited = it->second.awaitedAcks;
    auto a = std::find_if(awaited.begin(), awaited.end(), [&](const Outgoing::AwaitedAck& x) {
        return lstrcmpi(x.item.c_str(), item.c_str()) == 0;
    });
    if (a == awaited.end()) return;
    // A positive answer means the other program took the data; ours is not needed any more.
    // After a negative one the block stays ours to free.
    if (status & DDE_FACK) GlobalFree(a->original);
    awaited.erase(a);
}

void DdeCrossing::returnLoans(const Incoming& incoming) {
    for (ATOM atom : incoming.atomsOnLoan) GlobalDeleteAtom(atom);
}

bool DdeCrossing::initiating(const WindowRef& window) const {
    return std::find(initiating_.begin(), initiating_.end(), window) != initiating_.end();
}

DdeCrossing::InitiateScope::InitiateScope(DdeCrossing& crossing,
                                          const std::optional<WindowRef>& from)
    : crossing_(crossing) {
    if (!from) return;
    crossing_.initiating_.push_back(*from);
    pushed_ = true;
}

DdeCrossing::InitiateScope::~InitiateScope() {
    if (pushed_) crossing_.initiating_.pop_back();
}

void DdeCrossing::forgetProgram(pid_t program) {
    for (auto it = conversations_.begin(); it != conversations_.end();) {
        if (it->first.second.program != static_cast<std::uint32_t>(program)) {
            ++it;
            continue;
        }
        for (const ExecuteCopy& e : it->second.executes) GlobalFree(e.copy);
        it = conversations_.erase(it);
    }
}

void DdeCrossing::forgetAll() {
    for (auto& [key, conversation] : conversations_) {
        for (const ExecuteCopy& e : conversation.executes) GlobalFree(e.copy);
    }
    conversations_.clear();
    initiating_.clear();
}

std::size_t DdeCrossing::unansweredExecutes(HWND local, const WindowRef& remote) const {
    auto it = conversations_.find(Key{local, remote});
    return it == conversations_.end() ? 0 : it->second.executes.size();
}

DdeCrossing& ddeCrossing() {
    static DdeCrossing crossing;
    return crossing;
}

}  // namespace bus
