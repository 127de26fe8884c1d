#include "IconFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "system/TestRoot.h"

namespace progman {
namespace {

TEST(IconFileTest, ReadsOnlyARegularFileOfAnIconsSize) {
    sys::TestRoot root;
    const std::string icon = root.path() + "/ICON.BMP";
    sys::TestRoot::write(icon, "BM icon");
    std::string error;
    std::optional<std::vector<unsigned char>> bytes = readIconFile(icon, error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "BM icon");

    const std::string fifo = root.path() + "/PIPE.BMP";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = root.path() + "/HUGE.BMP";
    sys::TestRoot::write(huge, "BM");
    std::filesystem::resize_file(huge, kLargestIconFile + 1);
    const std::pair<std::string, const char*> refused[] = {
        {root.path() + "/MISSING.BMP", "cannot read"},
        {root.path(), "not a file"},
        {fifo, "not a file"},  // nobody writes to it: reading would wait for good
        {"/dev/zero", "not a file"},
        {huge, "larger than an icon picture can be"},
    };
    for (const auto& [path, why] : refused) {
        error.clear();
        EXPECT_FALSE(readIconFile(path, error)) << path;
        EXPECT_NE(error.find(why), std::string::npos) << path << ": " << error;
    }
}

}  // namespace
}  // namespace progman
