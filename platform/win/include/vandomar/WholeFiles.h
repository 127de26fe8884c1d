// Files written as a whole, so that a reader, a crash or a power cut finds the old file or the
// new one and never a part: the text goes to a temporary file beside the target (".NAME.XXXXXX"),
// is flushed to the disk, and renames over the target, and then the folder itself is flushed so
// that the rename is on the disk too.
//
// Writers of the files of one folder take turns, whatever program they are in (an flock on the
// folder), so that each edits a file as the one before left it. A writer that is killed leaves
// its temporary file behind; the next writer of that file, in its turn, removes it. For the
// program's one thread.
#pragma once

#include <sys/stat.h>

#include <string>

namespace sys {

// A writer's turn on a folder, held from construction to destruction. Without the folder (or a
// host that locks it) a writer goes on alone, and the write finds out what it can.
class WritersTurn {
public:
    explicit WritersTurn(const std::string& folder);
    ~WritersTurn();
    WritersTurn(const WritersTurn&) = delete;
    WritersTurn& operator=(const WritersTurn&) = delete;

    bool held() const { return held_; }

private:
    int descriptor_;
    bool held_ = false;
};

// The folder of a host path ("/" for a file of the root).
std::string folderOf(const std::string& path);

// Replaces `target` by `text`, in a turn the caller holds on its folder. The new file keeps the
// mode (and, for root, the owner) of `existing`, the file it replaces; a new one gets the mode
// the umask leaves. False, errno set, when it cannot: the target as it was, or, when only the
// folder could not be flushed, the new file in place but perhaps not yet on the disk.
bool replaceWholeFile(const std::string& target, const std::string& text,
                      const struct stat* existing, const WritersTurn& turn);

// Removes the temporary files of `target` that writers killed before their rename left, when the
// caller holds the folder's turn: then no other writer of it is at work, so every one is stale.
void removeStaleTemporaries(const std::string& target, const WritersTurn& turn);

// Takes the folder's turn, removes stale temporary files of `target`, and replaces `target` (a
// plain file or none) by `text`.
bool writeWholeFile(const std::string& target, const std::string& text);

}  // namespace sys
