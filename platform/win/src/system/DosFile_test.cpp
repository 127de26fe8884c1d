/*
 * Runs the DOS file calls against real host files and checks them from both sides: by what the
 * calls return and by what the host file then holds. The fixture gives each test a 5000-byte
 * C:\SOURCE\TERLIX.DAT and makes its folder current, so bare names resolve there. Many tests
 * depend on the 64 KB buffer behind each handle of a regular file: writes stay pending until the
 * buffer fills or another call needs them stored, and the order of calls in a test decides when
 * bytes reach the host. A size limit on the process stands for a full disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "system/TestRoot.h"
#include "win/kernel.h"

namespace {

// _lread and _lwrite return failure as an unsigned count, so it is a large positive number and a
// test for > 0 does not catch it.
constexpr UINT kError = static_cast<UINT>(HFILE_ERROR);

// Nothing is checked here, which lets the tests build impossible dates from valid ones by changing
// bits.
WORD dosDate(int year, int month, int day) {
    return static_cast<WORD>(((year - 1980) << 9) | (month << 5) | day);
}
// 13:45:30 becomes 26624 + 1440 + 15 = 28079; an odd second loses its last bit.
WORD dosTime(int hours, int minutes, int seconds) {
    return static_cast<WORD>((hours << 11) | (minutes << 5) | (seconds / 2));
}

// GoogleTest makes a new fixture object for every test and SetUp writes the data file again, so a
// test may change or delete it freely.
class DosFileTest : public ::testing::Test {
protected:
    sys::TestRoot root;

    void SetUp() override {
        sys::TestRoot::write(root.driveC("SOURCE/TERLIX.DAT"), std::string(5000, 'x'));
        ASSERT_EQ(dos::chdir("C:\\SOURCE"), 0);
        // Drives count from A: as 1, so 3 is C:. The folder and the drive both have to be current
        // for a name without either to reach C:\SOURCE.
        ASSERT_EQ(dos::chdrive(3), 0);
    }
};

// Copies a file the way an installer does, carrying the date over by handle. The names differ in
// case from those on the host throughout, so each open also depends on the lookup ignoring case.
TEST_F(DosFileTest, CopiesAFileInBlocksWithItsDate) {
    HFILE source = _lopen("terlix.dat", OF_READ);
    ASSERT_NE(source, HFILE_ERROR);
    EXPECT_GT(source, 0) << "callers keep -1 for no file";
    WORD date = 0, time = 0;
    ASSERT_EQ(dos::setftime(source, dosDate(1994, 3, 15), dosTime(13, 45, 30)), 0);
    ASSERT_EQ(dos::getftime(source, &date, &time), 0);
    EXPECT_EQ(date, dosDate(1994, 3, 15));
    EXPECT_EQ(time, dosTime(13, 45, 30));

    ASSERT_EQ(dos::mkdir("C:\\Dest"), 0);
    HFILE destination = _lcreat("C:\\DEST\\TERLIX.DAT", 0);
    ASSERT_NE(destination, HFILE_ERROR);
    EXPECT_NE(destination, source);
    char block[2048];
    UINT got;
    long total = 0;
    // The blocks come as 2048, 2048 and 904 bytes, then 0. Without the test for kError a failed
    // read would count as a huge block.
    while ((got = _lread(source, block, sizeof block)) > 0 && got != kError) {
        ASSERT_EQ(_lwrite(destination, block, got), got);
        total += got;
    }
    EXPECT_EQ(got, 0u) << "the end of the file reads 0";
    EXPECT_EQ(total, 5000);
    // All 5000 bytes fit in the buffer and are still pending here, so the date has to outlast
    // their being stored.
    EXPECT_EQ(dos::setftime(destination, date, time), 0);
    EXPECT_EQ(_lclose(source), 0);
    EXPECT_EQ(_lclose(destination), 0);

    dos::FileStatus status;
    ASSERT_EQ(dos::stat("c:\\dest\\terlix.dat", &status), 0);
    EXPECT_EQ(status.size, 5000);
    EXPECT_FALSE(status.isDirectory);
    EXPECT_EQ(status.date, date);
    EXPECT_EQ(status.time, time);
    EXPECT_EQ(sys::TestRoot::read(root.driveC("Dest/TERLIX.DAT")), std::string(5000, 'x'));
}

TEST_F(DosFileTest, StaleAndClosedHandlesNameNothing) {
    HFILE first = _lopen("TERLIX.DAT", OF_READ);
    ASSERT_NE(first, HFILE_ERROR);
    EXPECT_EQ(_lclose(first), 0);
    HFILE second = _lopen("TERLIX.DAT", OF_READ);
    EXPECT_NE(second, first) << "a closed handle is not given out again at once";
    // A real buffer and a count of 1 leave the handle as the one reason for each call to fail.
    char byte;
    for (HFILE stale : {first, HFILE{0}, HFILE{-1}, HFILE{4}, HFILE{0x7FFF}}) {
        EXPECT_EQ(_lread(stale, &byte, 1), kError) << stale;
        EXPECT_EQ(_lwrite(stale, &byte, 1), kError) << stale;
        EXPECT_EQ(_llseek(stale, 0, 0), HFILE_ERROR) << stale;
        EXPECT_EQ(_lclose(stale), HFILE_ERROR) << stale;
        WORD date, time;
        EXPECT_EQ(dos::getftime(stale, &date, &time), -1) << stale;
    }
    EXPECT_EQ(_lclose(second), 0);
}

TEST_F(DosFileTest, RefusesWhatCannotBeOpened) {
    sys::TestRoot::write(root.driveC("SOURCE/LOCKED.TXT"), "keep");
    ::chmod(root.driveC("SOURCE/LOCKED.TXT").c_str(), 0444);
    struct Case {
        const char* name;
        const char* path;
        // Real modes are not negative, so -1 is free to select the other call.
        int mode;  // -1: _lcreat
    };
    const Case cases[] = {
        {"missing file", "C:\\SOURCE\\MISSING.DAT", OF_READ},
        {"missing file for writing (OF_WRITE does not create)", "MISSING.DAT", OF_WRITE},
        {"a directory", "C:\\SOURCE", OF_READ},
        {"a read-only file for writing", "LOCKED.TXT", OF_READWRITE},
        {"an unmapped drive", "B:\\SETUP.INF", OF_READ},
        {"creating over a read-only file", "LOCKED.TXT", -1},
        {"creating in a missing folder", "C:\\NOPE\\X.DAT", -1},
        {"creating over a directory", "C:\\SOURCE", -1},
    };
    for (const Case& c : cases) {
        HFILE file = c.mode < 0 ? _lcreat(c.path, 0) : _lopen(c.path, c.mode);
        EXPECT_EQ(file, HFILE_ERROR) << c.name;
        // A case that wrongly succeeds must not leave its handle open for the cases after it.
        if (file != HFILE_ERROR) _lclose(file);
    }
    // _lcreat opens with O_TRUNC, so intact content shows that the refusal came before the open.
    EXPECT_EQ(sys::TestRoot::read(root.driveC("SOURCE/LOCKED.TXT")), "keep");
    // _lopen takes the access from the low two bits of the mode, and the share flag lies outside
    // them.
    HFILE reading = _lopen("LOCKED.TXT", OF_READ | OF_SHARE_DENY_WRITE);
    EXPECT_NE(reading, HFILE_ERROR) << "a read-only file opens for reading";
    _lclose(reading);
}

TEST_F(DosFileTest, CreatesEmptiesSeeksAndCuts) {
    HFILE file = _lcreat("TERLIX.DAT", 0);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_llseek(file, 0, 2), 0) << "an existing file is emptied";
    EXPECT_EQ(_lwrite(file, "0123456789", 10), 10u);
    // This seek stores the ten pending bytes first, which is why the later seek from the end finds
    // 10 - 1 = 9.
    EXPECT_EQ(_llseek(file, 4, 0), 4);
    EXPECT_EQ(_llseek(file, 2, 1), 6);
    EXPECT_EQ(_llseek(file, -1, 2), 9);
    // Neither a position before the start nor an unknown origin is accepted.
    EXPECT_EQ(_llseek(file, -20, 0), HFILE_ERROR);
    EXPECT_EQ(_llseek(file, 0, 3), HFILE_ERROR);
    EXPECT_EQ(_llseek(file, 4, 0), 4);
    EXPECT_EQ(_lwrite(file, "", 0), 0u) << "a write of 0 bytes cuts the file here";
    EXPECT_EQ(_llseek(file, 0, 0), 0);
    // Zeroed and longer than the four bytes left, so the text compared below is terminated.
    char back[16] = {};
    EXPECT_EQ(_lread(file, back, sizeof back), 4u);
    EXPECT_STREQ(back, "0123");
    EXPECT_EQ(_lclose(file), 0);

    // The attribute becomes the permission bits of the new file. The host checks those at later
    // opens, not on the descriptor that created it.
    HFILE readOnly = _lcreat("C:\\SOURCE\\RO.DAT", 1);
    ASSERT_NE(readOnly, HFILE_ERROR);
    EXPECT_EQ(_lwrite(readOnly, "abc", 3), 3u) << "the creating handle writes";
    _lclose(readOnly);
    EXPECT_EQ(_lopen("RO.DAT", OF_WRITE), HFILE_ERROR);
    EXPECT_EQ(dos::unlink("RO.DAT"), -1);
    EXPECT_EQ(errno, EACCES);
}

// Limits the size of the files the process writes while it lives.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
    // process. Ignored, it lets write fail with EFBIG, which the file calls treat as a full disk.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &previous_);
        struct rlimit small = saved_;
        // Lowering the soft limit alone leaves the hard one in place, so the destructor can raise
        // it again without privileges.
        small.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    // Undone in reverse: the limit is lifted while the signal is still ignored.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::sigaction(SIGXFSZ, &previous_, nullptr);
    }
    // Callers assert this, since without the limit the writes would succeed and the test would
    // prove nothing.
    bool ok() const { return ok_; }

private:
    struct rlimit saved_;
    struct sigaction previous_;
    bool ok_ = false;
};

constexpr UINT kBlock = 2048;
// 32 blocks of 2048 bytes are exactly 65536, so the 32nd write fills the buffer and is the first
// to reach the host.
constexpr int kBlocksToABuffer = 32;  // a handle buffers 64 KB

TEST_F(DosFileTest, AFullDiskShowsAsAShortWrite) {
    // /dev/full takes nothing; a device is written at once.
    HFILE full = _lopen("Z:\\dev\\full", OF_WRITE);
    ASSERT_NE(full, HFILE_ERROR);
    char block[kBlock] = {};
    EXPECT_EQ(_lwrite(full, block, sizeof block), 0u);
    // Nothing was pending on the device's handle, so the close has no loss to report.
    EXPECT_EQ(_lclose(full), 0);

    // A file is written a buffer at a time: the write that fills the buffer comes back with what
    // of its own bytes reached the disk, and nothing is written to the handle after that.
    struct Case {
        const char* name;
        rlim_t limit;
        // What the 32nd write returns.
        UINT fillingWrite;
    };
    // The 31 earlier writes hold 63488 bytes of the buffer. With 3000 stored, none belong to the
    // last write, which returns 0; with 64536 stored, 64536 - 63488 = 1048 do, and that is 2048 -
    // 1000.
    const Case cases[] = {
        {"the disk fills before the last block", 3000, 0},
        {"the disk fills within the last block", 64 * 1024 - 1000, kBlock - 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HFILE file = _lcreat("C:\\SOURCE\\PART.DAT", 0);
        ASSERT_NE(file, HFILE_ERROR);
        std::vector<UINT> written;
        {
            // The limit ends with this block, so the checks and the close below run without it.
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.ok());
            for (int i = 0; i < kBlocksToABuffer + 2; ++i) {
                written.push_back(_lwrite(file, block, sizeof block));
            }
        }
        // These succeed in full although not one byte had reached the disk when they returned.
        for (int i = 0; i < kBlocksToABuffer - 1; ++i) EXPECT_EQ(written[i], kBlock) << i;
        EXPECT_EQ(written[kBlocksToABuffer - 1], c.fillingWrite);
        EXPECT_EQ(written[kBlocksToABuffer], 0u) << "a handle that lost bytes takes no more";
        EXPECT_EQ(written[kBlocksToABuffer + 1], 0u);
        // There is room again by now; the close fails because the handle remembers the earlier
        // loss.
        EXPECT_EQ(_lclose(file), HFILE_ERROR);
        EXPECT_EQ(sys::TestRoot::read(root.driveC("SOURCE/PART.DAT")).size(), c.limit);
    }
}

// Here the 4096 bytes never fill the buffer, so the first attempt to store them is made by
// _lclose.
TEST_F(DosFileTest, AFullDiskFoundAtTheCloseFailsIt) {
    HFILE file = _lcreat("C:\\SOURCE\\PART.DAT", 0);
    ASSERT_NE(file, HFILE_ERROR);
    char block[kBlock] = {};
    HFILE closed;
    {
        FileSizeLimit limit(3000);
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(_lwrite(file, block, sizeof block), kBlock);
        EXPECT_EQ(_lwrite(file, block, sizeof block), kBlock);
        // Closed while the limit still holds; after the block the bytes would fit and the close
        // would succeed.
        closed = _lclose(file);
    }
    EXPECT_EQ(closed, HFILE_ERROR);
    // The host's own error comes through: flush keeps a disk-full code, and _lclose saves it
    // before its later calls can change errno.
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(sys::TestRoot::read(root.driveC("SOURCE/PART.DAT")).size(), 3000u);
}

TEST_F(DosFileTest, ReadsAndWritesOnOneHandleMeetAtItsPosition) {
    // A handle that reads ahead and writes behind: each call sees the file as if the ones
    // before it had gone straight to the disk.
    std::string content(5000, 'x');
    HFILE file = _lopen("TERLIX.DAT", OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    char back[16] = {};
    EXPECT_EQ(_lread(file, back, 10), 10u);
    // The first read took all 5000 bytes into the buffer. The seek moves the host back by the 4990
    // unused ones before it answers.
    EXPECT_EQ(_llseek(file, 0, 1), 10) << "not where the read-ahead left the host";
    EXPECT_EQ(_lwrite(file, "ab", 2), 2u) << "lands after what was read";
    content.replace(10, 2, "ab");
    EXPECT_EQ(_lread(file, back, 3), 3u) << "the write is stored before the read";
    EXPECT_EQ(std::string(back, 3), "xxx");
    EXPECT_EQ(_llseek(file, 8, 0), 8);
    EXPECT_EQ(_lread(file, back, 6), 6u);
    // Positions 8 to 13: two old bytes, the "ab" written at 10, then two more old bytes.
    EXPECT_EQ(std::string(back, 6), "xxabxx");
    EXPECT_EQ(_llseek(file, -2, 1), 12);
    EXPECT_EQ(_lwrite(file, "cd", 2), 2u);
    content.replace(12, 2, "cd");
    // The pending "cd" overwrites bytes inside the file and so adds nothing to its length.
    EXPECT_EQ(_llseek(file, 0, 2), 5000) << "the end, with what is pending";
    EXPECT_EQ(_lwrite(file, "end", 3), 3u);
    content += "end";
    EXPECT_EQ(_lread(file, back, sizeof back), 0u);
    EXPECT_EQ(_llseek(file, 4990, 0), 4990);
    // The file is 5003 bytes long by now, and 5003 - 4990 = 13.
    EXPECT_EQ(_lread(file, back, sizeof back), 13u) << "a short read only at the end";
    EXPECT_EQ(std::string(back, 13), content.substr(4990));
    EXPECT_EQ(_llseek(file, 100, 0), 100);
    EXPECT_EQ(_lwrite(file, "", 0), 0u) << "cuts where the caller is, not the host";
    content.resize(100);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(sys::TestRoot::read(root.driveC("SOURCE/TERLIX.DAT")), content);
}

TEST_F(DosFileTest, HandlesOfOneFileSeeEachOthersWrites) {
    // As through DOS's shared buffers: whatever one handle wrote, another reads, and writes of
    // two handles land in the order they were made.
    HFILE writer = _lopen("TERLIX.DAT", OF_READWRITE);
    // Another spelling of the same path. Handles are matched by the device and inode of their
    // file, not by name.
    HFILE reader = _lopen("C:\\SOURCE\\terlix.dat", OF_READ);
    ASSERT_NE(writer, HFILE_ERROR);
    ASSERT_NE(reader, HFILE_ERROR);
    char back[8] = {};
    EXPECT_EQ(_lread(reader, back, 2), 2u) << "reads the whole file ahead";
    // Before this write is buffered, the reader's unused bytes are given back, leaving its host
    // position at 2.
    EXPECT_EQ(_lwrite(writer, "abcd", 4), 4u);
    EXPECT_EQ(_lread(reader, back, 2), 2u);
    EXPECT_EQ(std::string(back, 2), "cd") << "what was read ahead is read again";
    HFILE later = _lopen("TERLIX.DAT", OF_READWRITE);
    ASSERT_NE(later, HFILE_ERROR);
    EXPECT_EQ(_lread(later, back, 4), 4u);
    EXPECT_EQ(std::string(back, 4), "abcd") << "a handle opened after the write";
    EXPECT_EQ(_lwrite(later, "EF", 2), 2u);
    // Storing the other handle's pending "EF" comes first, so "ef" lands on top of it when it is
    // stored in turn.
    EXPECT_EQ(_lwrite(writer, "ef", 2), 2u) << "at 4 too, and made after";
    EXPECT_EQ(_llseek(later, 0, 2), 5000);
    EXPECT_EQ(_lwrite(later, "tail", 4), 4u);
    EXPECT_EQ(_llseek(reader, 0, 2), 5004) << "the end counts another handle's pending writes";
    EXPECT_EQ(_lclose(writer), 0);
    EXPECT_EQ(_lclose(later), 0);
    EXPECT_EQ(_lclose(reader), 0);
    // 6 + 4994 + 4 = 5004 bytes, the end that the reader was told.
    EXPECT_EQ(sys::TestRoot::read(root.driveC("SOURCE/TERLIX.DAT")),
              "abcdef" + std::string(4994, 'x') + "tail");

    // A file made anew comes after what its other handles wrote, and they read it as it is now.
    writer = _lopen("TERLIX.DAT", OF_READWRITE);
    reader = _lopen("TERLIX.DAT", OF_READ);
    EXPECT_EQ(_lread(reader, back, 2), 2u);
    EXPECT_EQ(_llseek(writer, 100, 0), 100);
    EXPECT_EQ(_lwrite(writer, "old", 3), 3u);
    // The pending "old" is stored before the file is emptied. Left pending, it would land at 100
    // in the new file when its handle closed.
    HFILE created = _lcreat("TERLIX.DAT", 0);
    ASSERT_NE(created, HFILE_ERROR);
    // The reader still stands at 2, past the end of the emptied file.
    EXPECT_EQ(_lread(reader, back, 2), 0u) << "nothing left to read";
    EXPECT_EQ(_lwrite(created, "new", 3), 3u);
    EXPECT_EQ(_lclose(created), 0);
    EXPECT_EQ(_lclose(writer), 0);
    EXPECT_EQ(_lclose(reader), 0);
    EXPECT_EQ(sys::TestRoot::read(root.driveC("SOURCE/TERLIX.DAT")), "new");
}

TEST_F(DosFileTest, FilesLeftOpenAreStoredWhenTheProgramEnds) {
    std::string block(3 * 1000, 'b');
    // The statement runs in a child process, and 3007 bytes do not fill a buffer. They reach the
    // file because std::exit runs the handler that closes open files; _exit would skip it. Parent
    // and child share the host folder, so the result can be read here.
    EXPECT_EXIT(
        {
            HFILE file = _lcreat("C:\\SOURCE\\LOG.TXT", 0);
            _lwrite(file, "begun\r\n", 7);
            _lwrite(file, block.data(), static_cast<UINT>(block.size()));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(sys::TestRoot::read(root.driveC("SOURCE/LOG.TXT")), "begun\r\n" + block);
}

TEST_F(DosFileTest, ReadsInBlocksAcrossTheBuffersEdges) {
    // Odd blocks straddle every 64 KB boundary of a file of several buffers.
    std::string content;
    // 65536 is not a multiple of 23, so a buffer read twice or skipped shifts the letters and
    // shows in the comparison.
    for (int i = 0; i < 200000; ++i) content += static_cast<char>('a' + i % 23);
    sys::TestRoot::write(root.driveC("SOURCE/BIG.DAT"), content);
    HFILE file = _lopen("BIG.DAT", OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    std::string back;
    std::vector<char> block(65534);  // 65535 would read as the error
    // The first five reads take 197609 bytes, so the last one asks for 65534 and gets the
    // remaining 2391.
    for (UINT size : {1000u, 65534u, 7u, 65534u, 65534u, 65534u}) {
        UINT got = _lread(file, block.data(), size);
        // Stops the test before an error count is used as the length to append.
        ASSERT_NE(got, kError);
        EXPECT_EQ(got, std::min<std::size_t>(size, content.size() - back.size()));
        back.append(block.data(), got);
    }
    EXPECT_EQ(back, content);
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(DosFileTest, ADateSetAfterBufferedWritesStays) {
    HFILE file = _lcreat("C:\\SOURCE\\DATED.DAT", 0);
    ASSERT_NE(file, HFILE_ERROR);
    std::string block(kBlock, 'd');
    // 35 blocks: 32 go to the host when the buffer fills, and 3, or 6144 bytes, are still pending
    // when the date is set. Stored after it, they would give the file the present time.
    for (int i = 0; i < kBlocksToABuffer + 3; ++i) {
        ASSERT_EQ(_lwrite(file, block.data(), kBlock), kBlock);
    }
    ASSERT_EQ(dos::setftime(file, dosDate(1994, 3, 15), dosTime(13, 45, 30)), 0);
    WORD date = 0, time = 0;
    ASSERT_EQ(dos::getftime(file, &date, &time), 0);
    EXPECT_EQ(date, dosDate(1994, 3, 15));
    EXPECT_EQ(_lclose(file), 0);
    dos::FileStatus status;
    ASSERT_EQ(dos::stat("DATED.DAT", &status), 0);
    EXPECT_EQ(status.size, static_cast<LONG>(kBlock) * (kBlocksToABuffer + 3));
    EXPECT_EQ(status.date, dosDate(1994, 3, 15)) << "the pending writes went before the date";
    EXPECT_EQ(status.time, dosTime(13, 45, 30));
}

TEST_F(DosFileTest, KeepsDosDatesInTwoSecondSteps) {
    HFILE file = _lopen("TERLIX.DAT", OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    std::string host = root.driveC("SOURCE/TERLIX.DAT");
    // Sets the modification time by path, behind the open handle, and leaves the access time
    // alone. The fields are local time, as DOS dates are.
    auto setHostTime = [&](int year, int month, int day, int hours, int minutes, int seconds) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hours;
        local.tm_min = minutes;
        local.tm_sec = seconds;
        local.tm_isdst = -1;
        struct timespec times[2] = {{0, UTIME_OMIT}, {std::mktime(&local), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    };
    struct Case {
        int year, month, day, hours, minutes, seconds;
        WORD date, time;
    };
    // The expected words cover rounding, a leap day in a century year, and both ends of the range.
    const Case cases[] = {
        {1994, 3, 15, 13, 45, 31, dosDate(1994, 3, 15),
         dosTime(13, 45, 30)},  // odd seconds round down
        {2000, 2, 29, 0, 0, 0, dosDate(2000, 2, 29), dosTime(0, 0, 0)},
        {2107, 12, 31, 23, 59, 59, dosDate(2107, 12, 31), dosTime(23, 59, 58)},
        {1975, 6, 1, 12, 0, 0, dosDate(1980, 1, 1), 0},  // before DOS dates began
    };
    for (const Case& c : cases) {
        setHostTime(c.year, c.month, c.day, c.hours, c.minutes, c.seconds);
        WORD date = 0, time = 0;
        ASSERT_EQ(dos::getftime(file, &date, &time), 0);
        EXPECT_EQ(date, c.date) << c.year;
        EXPECT_EQ(time, c.time) << c.year;
    }
    struct Bad {
        WORD date, time;
    };
    // Each entry spoils one field. The month case works by OR because 1 | 13 is 13; the last
    // stores 30 in a field that counts two-second steps.
    const Bad bad[] = {
        {static_cast<WORD>(dosDate(1994, 1, 1) | (13 << 5)), 0},  // month 13
        {dosDate(1994, 2, 29), 0},                                // not a leap year
        {static_cast<WORD>(dosDate(1994, 1, 1) & ~0x1F), 0},      // day 0
        {dosDate(1994, 1, 1), static_cast<WORD>(24 << 11)},
        {dosDate(1994, 1, 1), static_cast<WORD>(60 << 5)},
        {dosDate(1994, 1, 1), 30},  // 60 seconds
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(dos::setftime(file, b.date, b.time), -1) << std::hex << b.date << " " << b.time;
        EXPECT_EQ(errno, EINVAL);
    }
    _lclose(file);
}

TEST_F(DosFileTest, MakesAndRemovesOneDirectoryLevel) {
    struct Case {
        const char* path;
        int result;
        // Compared for failures alone, as errno means nothing after a success.
        int error;
    };
    sys::TestRoot::makeFolder(root.driveC("Existing"));
    const Case cases[] = {
        {"C:\\VANDOMAR", 0, 0},
        {"C:\\Two\\Levels", -1, ENOENT},
        {"C:\\EXISTING", -1, EEXIST},  // there in another case
        {"C:\\SOURCE\\TERLIX.DAT", -1, EEXIST},
        {"C:\\SOURCE\\TERLIX.DAT\\SUB", -1, ENOTDIR},
        {"C:\\", -1, EEXIST},
        {"B:\\NEW", -1, ENOENT},
        {"C:\\My Folder", 0, 0},
    };
    for (const Case& c : cases) {
        // Cleared so that an error left by an earlier case cannot pass for this one.
        errno = 0;
        EXPECT_EQ(dos::mkdir(c.path), c.result) << c.path;
        if (c.result != 0) {
            EXPECT_EQ(errno, c.error) << c.path;
        }
    }
    EXPECT_TRUE(sys::TestRoot::exists(root.driveC("VANDOMAR")));
    EXPECT_TRUE(sys::TestRoot::exists(root.driveC("My Folder")));
    // On a host that tells case apart, this shows that the refused call made no second folder
    // beside "Existing".
    EXPECT_FALSE(sys::TestRoot::exists(root.driveC("EXISTING")));

    dos::FileStatus status;
    ASSERT_EQ(dos::stat("c:\\vandomar", &status), 0);
    EXPECT_TRUE(status.isDirectory);
    EXPECT_EQ(dos::stat("C:\\", &status), 0);
    EXPECT_TRUE(status.isDirectory);
    EXPECT_EQ(dos::stat("C:\\VANDOMAR\\NOTHING", &status), -1);

    EXPECT_EQ(dos::rmdir("C:\\SOURCE"), -1) << "not empty";
    EXPECT_EQ(dos::rmdir("c:\\vandomar"), 0);
    EXPECT_FALSE(sys::TestRoot::exists(root.driveC("VANDOMAR")));
    EXPECT_EQ(dos::unlink("C:\\SOURCE"), -1);
    EXPECT_EQ(dos::unlink("c:\\source\\terlix.dat"), 0);
    EXPECT_EQ(dos::unlink("c:\\source\\terlix.dat"), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(DosFileTest, TellsWhetherTwoPathsNameOneFile) {
    sys::TestRoot::write(root.driveC("SOURCE/OTHER.DAT"), "other");
    sys::TestRoot::write(root.path() + "/platform.ini",
                         "[drives]\nD=" + root.driveC("SOURCE") + "\n");
    // Brings the new drive mapping into effect. The current folder is set again afterwards because
    // one case uses a bare name.
    sys::resetSystemState();
    ASSERT_EQ(dos::chdir("C:\\SOURCE"), 0);
    // A hard link is the same file under an unrelated name, so comparing resolved paths could not
    // find it.
    ASSERT_EQ(::link(root.driveC("SOURCE/TERLIX.DAT").c_str(), root.driveC("LINKED.DAT").c_str()),
              0);
    struct Case {
        const char* first;
        const char* second;
        // 1 for the same file, 0 for different ones, -1 when either path leads nowhere.
        int result;
    };
    const Case cases[] = {
        {"C:\\SOURCE\\TERLIX.DAT", "c:\\source\\terlix.dat", 1},
        {"C:\\SOURCE\\TERLIX.DAT", "TERLIX.DAT", 1},  // the current directory
        {"C:\\SOURCE\\TERLIX.DAT", "C:\\SOURCE\\.\\..\\SOURCE\\TERLIX.DAT", 1},
        {"C:\\SOURCE\\TERLIX.DAT", "D:\\TERLIX.DAT", 1},  // a drive mapped to the folder
        {"C:\\SOURCE\\TERLIX.DAT", "C:\\LINKED.DAT", 1},
        {"C:\\SOURCE\\", "D:\\", 1},
        {"C:\\SOURCE\\", "D:\\.", 1},
        {"C:\\SOURCE\\TERLIX.DAT", "C:\\SOURCE\\OTHER.DAT", 0},
        {"C:\\SOURCE\\", "C:\\", 0},
        {"C:\\SOURCE\\TERLIX.DAT", "C:\\SOURCE\\NOTHING.DAT", -1},
        {"B:\\TERLIX.DAT", "C:\\SOURCE\\TERLIX.DAT", -1},  // no such drive
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dos::samefile(c.first, c.second), c.result) << c.first << " and " << c.second;
        // Asked in both orders, so a bad path is tried as the first and as the second argument.
        EXPECT_EQ(dos::samefile(c.second, c.first), c.result) << c.second << " and " << c.first;
    }
}

TEST_F(DosFileTest, TellsFreeSpaceInFiguresThatFit) {
    dos::diskfree_t info{};
    ASSERT_EQ(dos::getdiskfree(3, &info), 0);
    struct statvfs fileSystem;
    ASSERT_EQ(::statvfs(root.driveC().c_str(), &fileSystem), 0);
    // Widened before multiplying, so that the product is formed in at least 64 bits.
    unsigned long long actual =
        static_cast<unsigned long long>(fileSystem.f_bavail) * fileSystem.f_frsize;
    unsigned long long cluster =
        static_cast<unsigned long long>(info.sectors_per_cluster) * info.bytes_per_sector;
    unsigned long long told = info.avail_clusters * cluster;
    // The cluster count is at most 0xFFFF, so this is the most that can be told with the given
    // cluster size.
    unsigned long long limit = 0xFFFFull * cluster;
    EXPECT_GT(cluster, 0u);
    EXPECT_LE(told, actual);
    // With the count at its maximum, clusters of 32 KB give 65535 * 32768 = 2147450880, which
    // still fits.
    EXPECT_LE(told, 0x7FFFFFFFull) << "fits a signed 32-bit product";
    if (actual < limit) {
        EXPECT_GT(told + cluster, actual) << "short by less than a cluster";
    } else {
        EXPECT_EQ(info.avail_clusters, 0xFFFF) << "large disks read as the most there is";
    }
    EXPECT_LE(info.avail_clusters, info.total_clusters);

    dos::diskfree_t current{};
    // Drive 0 means the current one, C: here. The cluster size is compared and not the free count,
    // which can change between two calls.
    EXPECT_EQ(dos::getdiskfree(0, &current), 0);
    EXPECT_EQ(current.sectors_per_cluster, info.sectors_per_cluster);
    EXPECT_EQ(dos::getdiskfree(2, &info), -1) << "B: is not mapped";
    // Letters end at 26, Z:.
    EXPECT_EQ(dos::getdiskfree(27, &info), -1);
}

}  // namespace
