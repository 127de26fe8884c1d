// How a message's parameters cross to another program, and who holds what afterwards.
//
// Messages other than DDE's cross as they are. For DDE messages the window in wParam becomes
// the receiver's handle for that window, atoms travel by name and are added to the receiver's
// table, and global memory travels by content into a new block of the receiver's:
//
//   message                  low word of lParam            high word of lParam
//   INITIATE                 application atom              topic atom
//   ACK answering INITIATE   application atom              topic atom
//   ACK answering EXECUTE    status                        the sender's own command block
//   ACK otherwise            status                        item atom
//   DATA, POKE, ADVISE       memory                        item atom
//   REQUEST, UNADVISE        format                        item atom
//   EXECUTE                  as it is                      memory (the commands)
//   TERMINATE                as it is                      as it is
//
// An ACK answers INITIATE when its receiver is the window whose INITIATE is being handled;
// it answers EXECUTE when its high word is the block an EXECUTE from its receiver brought,
// and that block is freed once the ACK is out, since the sender frees its own. Ownership
// follows the DDE rules: the receiver of a posted message owns the atoms and (where the
// protocol gives it the memory) the block it gets, so the sender's own are released here once
// the frame is out; an INITIATE's atoms stay the sender's, so the receiver's copies are deleted
// when the sent message returns. Memory whose flags hand it to the receiver on a positive
// acknowledgement (DATA with fRelease and fAckReq, POKE with fRelease, ADVISE) is freed here
// when that acknowledgement comes back.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bus/Frame.h"
#include "win/types.h"

namespace bus {

class DdeCrossing {
public:
    struct Outgoing {
        MessageBody body;
        std::vector<ATOM> atomsGivenAway;
        std::vector<HGLOBAL> blocksGivenAway;
        std::vector<HGLOBAL> copiesDone;  // freed whether or not the frame got out
        struct AwaitedAck {
            HWND local = 0;
            WindowRef remote;
            std::string item;
            HGLOBAL original = 0;
        };
        std::optional<AwaitedAck> awaitedAck;

        void keepEverything();  // a broadcast: the sender keeps what it has
    };

    // The body of `message` for window `receiver` of another program (handle 0 when it goes to
    // all of that program's windows); nullopt when it cannot cross (memory larger than a frame).
    std::optional<Outgoing> encode(UINT message, WPARAM wParam, LPARAM lParam,
                                   const WindowRef& receiver);
    // Settles what the sender gave away once the frame is out (or not).
    void finish(const Outgoing& outgoing, bool handedOver);

    struct Incoming {
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        std::vector<ATOM> atomsOnLoan;  // deleted again after a sent message returns
    };
    // The parameters for this program's window `receiver`; registers what it now holds.
    Incoming decode(const MessageBody& body, HWND receiver);
    void returnLoans(const Incoming& incoming);

    // While a window of another program has its INITIATE handled here, an ACK to it answers
    // that INITIATE.
    class InitiateScope {
    public:
        InitiateScope(DdeCrossing& crossing, const std::optional<WindowRef>& from);
        ~InitiateScope();
        InitiateScope(const InitiateScope&) = delete;
        InitiateScope& operator=(const InitiateScope&) = delete;

    private:
        DdeCrossing& crossing_;
        bool pushed_ = false;
    };

    void forgetProgram(pid_t program);
    void forgetAll();

    // For tests: the blocks EXECUTEs from `remote` to `local` brought that are not yet answered.
    std::size_t unansweredExecutes(HWND local, const WindowRef& remote) const;

private:
    struct ExecuteCopy {
        HGLOBAL copy = 0;
        HGLOBAL original = 0;
    };
    struct Conversation {
        std::vector<ExecuteCopy> executes;
        std::vector<Outgoing::AwaitedAck> awaitedAcks;
    };
    using Key = std::pair<HWND, WindowRef>;  // this program's window, the other program's

    bool initiating(const WindowRef& window) const;
    void encodeAck(WPARAM wParam, LPARAM lParam, const WindowRef& receiver, Outgoing& out);
    void settleAck(HWND receiver, const WindowRef& from, WORD status, const std::string& item);

    std::map<Key, Conversation> conversations_;
    std::vector<WindowRef> initiating_;
};

DdeCrossing& ddeCrossing();

// Whether a message carries a pointer (a far-pointer token): it means nothing to another
// program, and one that comes from another is refused, since it could name a token live here.
bool carriesPointer(UINT message);

}  // namespace bus
