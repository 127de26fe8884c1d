// The installer's copy against cp: two disks of 100 files each, about 50 MB in all, installed
// by setup running headless from a script (one 2048-byte block per idle turn, the gauge
// repainted after every block), and the same files copied with cp -r, in the same run.
//
//   bench-install SETUP [RUNS]
//
// Each run installs into a fresh destination; a first run that is not counted warms the caches,
// so all read from the page cache. Besides setup and cp, three rows say where setup's time
// goes: its start-up and end (a run that cancels at once); the same files through the
// platform's file calls as the installer makes them, without a window (bench-file-copy, beside
// setup), the part that no painting can take away; and a bare loop of 2048-byte reads and
// writes straight to the host, what the block size would cost without the platform's buffers.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTable.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFilesPerDisk = 100;
constexpr int kDisks = 2;

// Sizes from 150 to 350 KB, 250 KB on average: 200 files make about 50 MB.
std::size_t sizeOf(int index) { return (150 + (index * 37) % 201) * 1024; }

void writeDisks(const std::string& folder, std::uintmax_t& total) {
    total = 0;
    for (int d = 1; d <= kDisks; ++d) {
        std::string disk = folder + "/disk" + std::to_string(d);
        fs::create_directories(disk);
        std::string script = "[Title]\nname=Benchmark\nnDisks=" + std::to_string(kDisks) +
                             "\nDisk=" + std::to_string(d) + "\n[unpacked]\n";
        for (int i = 1; i <= kFilesPerDisk; ++i) {
            int index = (d - 1) * kFilesPerDisk + i;
            std::string name = "F" + std::to_string(index) + ".DAT";
            script += "file" + std::to_string(i) + "=" + name + "\n";
            std::string bytes(sizeOf(index), '\0');
            for (std::size_t b = 0; b < bytes.size(); ++b) {
                bytes[b] = static_cast<char>((b * 2654435761u + index) >> 11);
            }
            std::ofstream(disk + "/" + name, std::ios::binary) << bytes;
            total += bytes.size();
        }
        std::ofstream(disk + "/setup.inf", std::ios::binary) << script;
    }
}

// The files of the disks copied into `into` with reads and writes of `block` bytes.
bool copyInBlocks(const std::string& folder, const std::string& into, std::size_t block) {
    std::vector<char> buffer(block);
    for (int d = 1; d <= kDisks; ++d) {
        for (int i = 1; i <= kFilesPerDisk; ++i) {
            std::string name = "/F" + std::to_string((d - 1) * kFilesPerDisk + i) + ".DAT";
            int in = ::open((folder + "/disk" + std::to_string(d) + name).c_str(), O_RDONLY);
            int out = ::open((into + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            bool ok = in >= 0 && out >= 0;
            ssize_t got = 0;
            while (ok && (got = ::read(in, buffer.data(), buffer.size())) > 0) {
                ok = ::write(out, buffer.data(), static_cast<std::size_t>(got)) == got;
            }
            ok = ok && got == 0;
            if (in >= 0) ::close(in);
            if (out >= 0) ok = ::close(out) == 0 && ok;
            if (!ok) return false;
        }
    }
    return true;
}

// Runs a program to its end, its output discarded; its exit code, or -1.
int run(const std::vector<std::string>& words, const std::string& directory = "") {
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (std::string& w : copy) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::uintmax_t folderSize(const std::string& folder) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() != "setup.inf") {
            total += entry.file_size();
        }
    }
    return total;
}

const char* const kInstall =
    "wait 700\n"
    "key Tab\n"
    "type C:\\DEST\n"
    "press Ok\n"
    "wait 30000\nwait 30000\nwait 30000\nwait 30000\n"
    "expect Insert disk 2 in drive:\n"
    "click 100 54\n"
    "key Ctrl+A\n"
    "type B:\\\n"
    "press Ok\n"
    "wait 30000\nwait 30000\nwait 30000\nwait 30000\n"
    "expect Add programs to Windows Program Manager?\n"
    "press No\n"
    "expect Installation Complete!\n"
    "press OK\n";

const char* const kCancel =
    "wait 700\n"
    "press Cancel\n"
    "expect Warning - Installation is incomplete!\n"
    "press OK\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s SETUP [RUNS]\n", argv[0]);
        return 2;
    }
    const std::string setup = fs::absolute(argv[1]).string();
    const std::string fileCopy = (fs::path(setup).parent_path() / "bench-file-copy").string();
    const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;

    char pattern[] = "/tmp/vandomar-bench-install-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    const std::string root = folder + "/root";
    fs::create_directories(root);
    std::uintmax_t total = 0;
    writeDisks(folder, total);
    std::ofstream(root + "/platform.ini")
        << "[drives]\nA=" << folder << "/disk1\nB=" << folder << "/disk2\n";
    std::ofstream(folder + "/install.txt") << kInstall;
    std::ofstream(folder + "/cancel.txt") << kCancel;
    ::setenv("WIN_ROOT", root.c_str(), 1);
    ::setenv("WIN_BACKEND", "headless", 1);

    const std::string destination = root + "/drive_c/DEST";
    const std::string copies = folder + "/cp";
    const std::string blocks = folder + "/blocks";
    std::vector<std::string> copyWords{fileCopy, "C:\\COPY"};
    for (int d = 1; d <= kDisks; ++d) {
        for (int i = 1; i <= kFilesPerDisk; ++i) {
            copyWords.push_back(std::string(d == 1 ? "A" : "B") + ":\\F" +
                                std::to_string((d - 1) * kFilesPerDisk + i) + ".DAT");
        }
    }
    const std::string platformCopies = root + "/drive_c/COPY";
    std::vector<double> setupMs, cpMs, startMs, blockMs, platformMs;
    bool ok = true;
    for (int r = 0; ok && r <= runs; ++r) {
        fs::remove_all(destination);
        fs::remove_all(copies);
        fs::create_directories(copies);

        ::setenv("WIN_SCRIPT", (folder + "/install.txt").c_str(), 1);
        auto start = Clock::now();
        ok = run({setup}, folder + "/disk1") == 0;
        double installMs = msSince(start);
        ok = ok && folderSize(destination) == total;

        start = Clock::now();
        ok = ok && run({"cp", "-r", folder + "/disk1", folder + "/disk2", copies}) == 0;
        double copyMs = msSince(start);

        fs::remove_all(blocks);
        fs::create_directories(blocks);
        start = Clock::now();
        ok = ok && copyInBlocks(folder, blocks, 2048);
        double loopMs = msSince(start);

        fs::remove_all(platformCopies);
        fs::create_directories(platformCopies);
        ::unsetenv("WIN_SCRIPT");
        start = Clock::now();
        ok = ok && run(copyWords, folder + "/disk1") == 0;
        double platformCopyMs = msSince(start);
        ok = ok && folderSize(platformCopies) == total;

        ::setenv("WIN_SCRIPT", (folder + "/cancel.txt").c_str(), 1);
        start = Clock::now();
        ok = ok && run({setup}, folder + "/disk1") == 0;
        double cancelMs = msSince(start);
        if (r == 0) continue;  // the first run warms the caches
        setupMs.push_back(installMs);
        cpMs.push_back(copyMs);
        startMs.push_back(cancelMs);
        blockMs.push_back(loopMs);
        platformMs.push_back(platformCopyMs);
    }
    fs::remove_all(folder);
    if (!ok) {
        std::fprintf(stderr, "bench-install: a run failed (setup at %s)\n", setup.c_str());
        return 1;
    }
    char label[96];
    std::snprintf(label, sizeof label, "setup: %d files, %.1f MB, 2 disks (%d runs)",
                  kDisks * kFilesPerDisk, static_cast<double>(total) / 1e6, runs);
    bench::Stats installed = bench::Stats::of(setupMs);
    bench::Stats copied = bench::Stats::of(cpMs);
    bench::printRow(label, installed, "ms");
    bench::printRow("cp -r of the same files", copied, "ms");
    bench::printRow("setup start-up and end alone (cancelled at once)", bench::Stats::of(startMs),
                    "ms");
    bench::printRow("the same files by the platform's file calls, no window",
                    bench::Stats::of(platformMs), "ms");
    bench::printRow("the same files in 2048-byte reads and writes, no window",
                    bench::Stats::of(blockMs), "ms");
    std::vector<double> ratios;
    for (std::size_t i = 0; i < setupMs.size(); ++i) ratios.push_back(setupMs[i] / cpMs[i]);
    bench::printRow("setup / cp -r, run by run", bench::Stats::of(ratios), "x");
    return 0;
}
