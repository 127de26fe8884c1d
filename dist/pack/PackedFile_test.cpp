#include "PackedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace pack {
namespace {

namespace fs = std::filesystem;

class PackedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vandomar-pack-XXXXXX";
        folder = ::mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const std::string& name) const { return folder + "/" + name; }
    static void write(const std::string& file, const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    // Some megabytes that compress, and some that do not.
    static std::string sample() {
        std::mt19937 random(7);
        std::string text;
        for (int i = 0; i < 200000; ++i) text += "Montpelier is the capital of Vermont. ";
        for (int i = 0; i < 300000; ++i) text += static_cast<char>(random());
        return text;
    }

    std::string folder;
};

TEST_F(PackedFileTest, ExpandsToTheSameBytesDateAndProgramFlag) {
    std::string content = sample();
    write(path("source"), content);
    ::chmod(path("source").c_str(), 0755);
    struct timespec times[2] = {{0, UTIME_OMIT}, {786000000, 0}};
    ::utimensat(AT_FDCWD, path("source").c_str(), times, 0);
    ASSERT_TRUE(packFile(path("source"), path("winhelp._"), "winhelp").ok);
    EXPECT_LT(fs::file_size(path("winhelp._")), content.size());
    EXPECT_TRUE(isPackedFile(path("winhelp._")));
    EXPECT_FALSE(isPackedFile(path("source")));

    fs::create_directory(path("out"));
    write(path("out/winhelp"), "an older copy");
    std::string name;
    Result result = expandFile(path("winhelp._"), path("out"), name);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(name, "winhelp");
    EXPECT_EQ(read(path("out/winhelp")), content);
    struct stat status;
    ASSERT_EQ(::stat(path("out/winhelp").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtime, 786000000);
    EXPECT_NE(status.st_mode & 0100, 0u);
    EXPECT_FALSE(fs::exists(path("winhelp._"))) << "the packed file goes once expanded";
}

TEST_F(PackedFileTest, APackedFileMayCarryTheNameItExpandsTo) {
    write(path("source"), "icon bytes");
    ASSERT_TRUE(packFile(path("source"), path("terlix.bmp"), "terlix.bmp").ok);
    std::string name;
    ASSERT_TRUE(expandFile(path("terlix.bmp"), folder, name).ok);
    EXPECT_EQ(read(path("terlix.bmp")), "icon bytes");
}

TEST_F(PackedFileTest, ADamagedFileIsRefusedAndKeptAndLeavesNothingBehind) {
    write(path("source"), sample());
    ASSERT_TRUE(packFile(path("source"), path("good._"), "data").ok);
    std::string good = read(path("good._"));
    auto withName = [&](const std::string& name) {
        std::string header = good.substr(0, 8) + static_cast<char>(name.size()) + name;
        return header + good.substr(9 + 4);  // the sample's name, "data", is 4 long
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not packed", "plain text"},
        {"cut in its header", good.substr(0, 20)},
        {"cut in its data", good.substr(0, good.size() / 2)},
        {"a byte changed",
         [&] {
             std::string b = good;
             b[good.size() / 2] ^= 0x40;
             return b;
         }()},
        {"bytes after its data", good + "xx"},
        {"a name with a directory", withName("../data")},
        {"a name that is a directory", withName("..")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path("out"));
        fs::create_directory(path("out"));
        write(path("bad._"), c.bytes);
        std::string name;
        Result result = expandFile(path("bad._"), path("out"), name);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find("bad._"), std::string::npos) << result.message;
        EXPECT_TRUE(fs::is_empty(path("out")));
        EXPECT_FALSE(fs::exists(folder + "/data"));
        EXPECT_EQ(read(path("bad._")), c.bytes);
    }
}

}  // namespace
}  // namespace pack
