#include "geodata/DataStream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "geodata/EscapedText.h"

namespace {

struct IntegerCase {
    const char* text;
    bool read;
    std::int16_t value;  // when read; otherwise the value must stay at 1234
    int next;            // the character left to read next, -1 for none
    bool atEnd;
};

void PrintTo(const IntegerCase& c, std::ostream* out) { *out << '"' << escapedText(c.text) << '"'; }

class DataStreamInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(DataStreamInteger, ReadsAsTheFileFormatSays) {
    const IntegerCase& c = GetParam();
    DataStream stream = DataStream::fromMemory(c.text);
    std::int16_t value = 1234;
    EXPECT_EQ(stream.readInteger(value), c.read);
    EXPECT_EQ(stream.failed(), !c.read);
    EXPECT_EQ(value, c.read ? c.value : 1234);
    EXPECT_EQ(stream.atEnd(), c.atEnd);
    stream.clearFailure();
    char next = 0;
    if (c.next == -1) {
        EXPECT_FALSE(stream.readCharacter(next)) << "left " << next;
    } else {
        ASSERT_TRUE(stream.readCharacter(next));
        EXPECT_EQ(next, c.next);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataStreamInteger,
    testing::Values(
        IntegerCase{"42}", true, 42, '}', false},
        IntegerCase{" \t\n\v\f 17 ", true, 17, ' ', false},
        IntegerCase{"-17x", true, -17, 'x', false}, IntegerCase{"+5}", true, 5, '}', false},
        IntegerCase{"0x1F}", true, 31, '}', false}, IntegerCase{"0Xa0 ", true, 160, ' ', false},
        IntegerCase{"-0x10 ", true, -16, ' ', false}, IntegerCase{"010 ", true, 8, ' ', false},
        IntegerCase{"0178", true, 15, '8', false}, IntegerCase{"08", true, 0, '8', false},
        IntegerCase{"0}", true, 0, '}', false}, IntegerCase{"0x}", true, 0, 'x', false},
        IntegerCase{"0xg", true, 0, 'x', false}, IntegerCase{"12a", true, 12, 'a', false},
        IntegerCase{"7", true, 7, -1, true}, IntegerCase{"0", true, 0, -1, true},
        IntegerCase{"65536 ", true, 0, ' ', false}, IntegerCase{"70000 ", true, 4464, ' ', false},
        IntegerCase{"-32769 ", true, 32767, ' ', false},
        IntegerCase{"99999999999999999999 ", true, -1, ' ', false},
        IntegerCase{"}", false, 0, '}', false}, IntegerCase{"  abc", false, 0, 'a', false},
        IntegerCase{"-x", false, 0, '-', false}, IntegerCase{"- 5", false, 0, '-', false},
        IntegerCase{"", false, 0, -1, true}, IntegerCase{"  \n ", false, 0, -1, true},
        IntegerCase{"-", false, 0, '-', false}));

TEST(DataStream, LinesStopAtTheLineFeedOrTheLimit) {
    DataStream stream = DataStream::fromMemory("abcd\nefg\nhi");
    EXPECT_EQ(stream.readLine(3), "ab");  // the rest of the line is the next line
    EXPECT_EQ(stream.readLine(3), "cd");  // fits exactly: its line feed goes with it
    EXPECT_EQ(stream.readLine(100), "efg");
    EXPECT_FALSE(stream.atEnd());
    EXPECT_EQ(stream.readLine(100), "hi");  // a last line without a line end
    EXPECT_TRUE(stream.atEnd());
    EXPECT_FALSE(stream.failed());
    EXPECT_EQ(stream.readLine(100), "");
    EXPECT_TRUE(stream.failed());
}

TEST(DataStream, BlankLinesAreLines) {
    DataStream stream = DataStream::fromMemory("\n\nx\n");
    EXPECT_EQ(stream.readLine(100), "");
    EXPECT_EQ(stream.readLine(100), "");
    EXPECT_EQ(stream.readLine(100), "x");
    EXPECT_FALSE(stream.atEnd());
    EXPECT_EQ(stream.readLine(100), "");
    EXPECT_TRUE(stream.atEnd());
    EXPECT_TRUE(stream.failed());
}

TEST(DataStream, TextModeDropsCarriageReturnsAndEndsAtCtrlZ) {
    DataStream stream = DataStream::fromMemory("Oh\rio\r\n1\r2\r\nend\x1Alost\n");
    EXPECT_EQ(stream.readLine(100), "Ohio");
    std::int16_t value = 0;
    EXPECT_TRUE(stream.readInteger(value));
    EXPECT_EQ(value, 12);
    char c = 0;
    EXPECT_TRUE(stream.readCharacter(c));
    EXPECT_EQ(c, '\n');
    EXPECT_EQ(stream.readLine(100), "end");
    EXPECT_TRUE(stream.atEnd());
    EXPECT_FALSE(stream.readCharacter(c));
}

TEST(DataStream, AFailedStreamRefusesEveryRead) {
    DataStream stream = DataStream::fromMemory("x\nnext\n");
    std::int16_t value = 0;
    ASSERT_FALSE(stream.readInteger(value));
    char c = 0;
    EXPECT_FALSE(stream.readCharacter(c));
    EXPECT_EQ(stream.readLine(100), "");
    EXPECT_FALSE(stream.atEnd());

    stream.clearFailure();
    EXPECT_EQ(stream.readLine(100), "x");
    EXPECT_EQ(stream.readLine(100), "next");
}

TEST(DataStream, EmptyStreamIsAtItsEndAtTheFirstRead) {
    for (DataStream stream : {DataStream(), DataStream::fromMemory(""),
                              DataStream::fromMemory("\x1A"
                                                     "data after Ctrl-Z\n")}) {
        EXPECT_FALSE(stream.atEnd());
        char c = 0;
        EXPECT_FALSE(stream.readCharacter(c));
        EXPECT_TRUE(stream.atEnd());
        EXPECT_TRUE(stream.failed());
    }
}

class DataStreamFile : public testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("datastream-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

TEST_F(DataStreamFile, OpensABareNameInTheCurrentDirectory) {
    std::ofstream("Terlix.dat", std::ios::binary) << "StateArea\r\nOhio";
    DataStream stream;
    ASSERT_TRUE(stream.open("Terlix.dat")) << stream.errorText();
    EXPECT_EQ(stream.readLine(199), "StateArea");
    EXPECT_EQ(stream.readLine(299), "Ohio");
    EXPECT_TRUE(stream.atEnd());
}

TEST_F(DataStreamFile, AFileThatCannotBeReadLeavesTheStreamFailedAtItsEnd) {
    std::filesystem::create_directory("folder.dat");
    for (const char* name : {"Terlix.dat", "folder.dat"}) {
        DataStream stream;
        EXPECT_FALSE(stream.open(name)) << name;
        EXPECT_FALSE(stream.errorText().empty()) << name;
        EXPECT_TRUE(stream.failed()) << name;
        EXPECT_TRUE(stream.atEnd()) << name;
        EXPECT_EQ(stream.readLine(199), "") << name;
    }
}

}  // namespace
