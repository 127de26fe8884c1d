// Program Manager running headless beside a DDE client that behaves as the installer's, and
// the files both leave: PROGMAN.INI, the group file, and the desktop's menu entries.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/BusTest.h"
#include "../support/ChildProgram.h"
#include "bus/Bus.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The stream is opened in binary mode so that "\r\n" and bytes above 0x7F come back as they are on
// disk. A file that cannot be opened gives an empty string and no error, so a test that must tell
// absent from empty asks fs::exists as well.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An output stream does not create folders, so the parents are made first. The stream is a
// temporary: it is flushed and closed at the end of its statement, and a program started after the
// return reads the whole text.
void writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Expects an absolute host path: "/tmp/s/setup.inf" becomes "Z:\tmp\s\setup.inf". A relative path
// would be glued to the drive letter without a backslash.
std::string dosPathOf(const std::string& hostPath) {
    std::string dos = "Z:" + hostPath;
    std::replace(dos.begin(), dos.end(), '/', '\\');
    return dos;
}

// A 16 x 16 24-bit BMP: blue with a transparent (magenta) border.
void writeIcon(const std::string& path) {
    // A BMP row has to fill a multiple of 4 bytes. 16 pixels of 3 bytes make 48, so no padding is
    // needed; another width may need some.
    const int w = 16, h = 16, row = w * 3;
    // The size is 54 + 48 * 16 = 822 bytes. Header fields that are not set below stay zero, which
    // for the compression field means plain pixels.
    std::string bmp(54 + row * h, '\0');
    // Writes the low byte first, as BMP wants, whatever the host's byte order: 822 is 0x336 and
    // becomes 36 03 00 00.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bmp.size()));
    // The pixels start after the 14-byte file header and the 40-byte info header, whose own size
    // is the next field.
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    // A positive height means the rows are stored bottom-up. The picture is the same upside down,
    // so the loop below need not care.
    put32(22, h);
    // The plane count and the bits per pixel are 16-bit fields; their high bytes are already zero,
    // so one byte is enough for either.
    bmp[26] = 1;
    bmp[28] = 24;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            char* p = &bmp[54 + y * row + x * 3];
            // BMP stores blue, green, red. The border is FF 00 FF, the 14 x 14 inside FF 40 00;
            // blue is full in both.
            p[0] = static_cast<char>(edge ? 0xFF : 0xFF);  // blue
            p[1] = static_cast<char>(edge ? 0x00 : 0x40);  // green
            p[2] = static_cast<char>(edge ? 0xFF : 0x00);  // red
        }
    }
    writeText(path, bmp);
}

// The value of `key` in a desktop entry's main group, as written.
std::string entryValue(const std::string& path, const std::string& key) {
    // Group headers are not looked at. The first matching line wins, which is the main group's as
    // long as that group stands first in the file.
    std::istringstream in(readText(path));
    std::string line;
    while (std::getline(in, line)) {
        // The "=" belongs to the compared prefix, so "Name" does not match a "Name[de]=" or
        // "NameX=" line. A key with nothing after the "=" gives "", distinct from "(missing)".
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "(missing)";
}

// A string value's escapes undone, as a desktop reads it.
std::string unescapeString(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        char c = value[++i];
        // A character without a meaning of its own stands for itself, which covers "\\" and "\;".
        out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return out;
}

// The program and arguments a desktop runs for an Exec value: string escapes undone, then the
// Exec quoting rules, then "%%" as "%".
std::vector<std::string> execArguments(const std::string& value) {
    // The file holds two layers of escaping and the outer one must go first. A quoted C:\\\\TOOLS
    // in the file is C:\\TOOLS after this step, and the quoting rules below make it C:\TOOLS.
    std::string line = unescapeString(value);
    std::vector<std::string> words;
    std::string word;
    // inWord is kept apart from the word's text so that "" counts as an empty argument, while
    // several spaces in a row add none.
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Between quotes a space is ordinary text and a backslash takes the next character
        // literally, so \" does not end the quotes.
        if (quoted) {
            if (c == '\\' && i + 1 < line.size()) word += line[++i];
            else if (c == '"') quoted = false;
            else word += c;
        } else if (c == ' ') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') {
            word += '%';
            ++i;
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no space after it to push it.
    if (inWord) words.push_back(word);
    for (std::string& w : words) {
        std::string plain;
        for (std::size_t i = 0; i < w.size(); ++i) {
            plain += w[i];
            if (w[i] == '%' && i + 1 < w.size() && w[i + 1] == '%') ++i;
        }
        w = plain;
    }
    return words;
}

// The default "(missing)" tells an absent key from one with an empty value. Values longer than 511
// characters would be cut by the buffer. A bare file name such as PROGMAN.INI is looked up in the
// Windows directory.
std::string profileValue(const char* section, const char* key, const std::string& file) {
    char value[512];
    GetPrivateProfileString(section, key, "(missing)", value, sizeof value, file.c_str());
    return value;
}

class ProgmanTest : public BusTest {
protected:
    void SetUp() override {
        BusTest::SetUp();
        // The paths come from the session, so the base class has to be set up before this.
        destination = session->root() + "/drive_c/VANDOMAR";
        writeIcon(destination + "/TERLIX.BMP");
        script = session->folder() + "/setup.inf";
        // The second description gathers characters that mean something to a desktop entry, an
        // Exec line or a shell, and one byte above 0x7F. It must come through the DDE command, the
        // group file and the menu entry unchanged in meaning. The space after \xe9 also ends the
        // C++ hex escape. Only the first item names an icon.
        writeText(script,
                  "[progman]\r\n"
                  "group=Vandomar Quiz\r\n"
                  "exec1=TERLIX.EXE\r\n"
                  "description1=Vandomar\r\n"
                  "icon1=TERLIX.BMP\r\n"
                  "exec2=TERLIX.EXE /check\r\n"
                  "description2=Check \"data\" & 50% $HOME; caf\xe9 `x`\r\n"
                  "exec3=README.TXT\r\n"
                  "description3=Read Me\r\n");
    }

    // The bus is asked for its programs before the base class takes the session down. Without a
    // running bus there is nobody to end.
    void TearDown() override {
        // A Program Manager that a client started is nobody's child here: end it by its socket.
        if (bus::Bus* b = bus::Bus::running()) {
            for (pid_t other : b->programs()) ::kill(other, SIGKILL);
        }
        BusTest::TearDown();
    }

    // Returns 0 if the process does not start. Otherwise it waits for the main window, so that a
    // client run next finds a server and does not start a second one.
    HWND startProgman(ChildProgram& program, const std::vector<std::string>& arguments = {}) {
        if (!program.start(PROGMAN, arguments)) return 0;
        return waitForWindow("PROGMAN", "Program Manager");
    }

    // Runs the client to its end while this program answers the broadcasts it receives.
    std::string runClient(const std::vector<std::string>& arguments) {
        ChildProgram client;
        if (!client.start(PROGMAN_CLIENT, arguments)) return "(not started)";
        // wait(0) looks without blocking, so messages are handled between two looks. The client
        // broadcasts its DDE initiate to the top-level windows, this program's included, and would
        // hang on a partner that does not pump. The two texts in brackets match no expected
        // output, so they show up in the failed comparison.
        bool ended = pumpUntil([&] { return client.wait(0).has_value(); }, 60000);
        return ended ? client.readAll(1000) : "(still running)";
    }

    // Sends one command string, which may hold several bracketed commands. The client prints
    // "Execute 1" and "result 1" when it is acknowledged, and 0 in both places when it is refused.
    std::string execute(const std::string& commands) { return runClient({"--execute", commands}); }

    // Waits for the program to write `wanted` on a line of its own, answering meanwhile what
    // this program is asked; the lines before it are passed over.
    bool saysLine(ChildProgram& program, const std::string& wanted) {
        return pumpUntil(
            [&] {
                std::optional<std::string> line = program.readLine(10);
                return line && *line == wanted;
            },
            20000);
    }

    bool stopProgman(ChildProgram& program, HWND window) {
        PostMessage(window, WM_CLOSE, 0, 0);
        return pumpUntil([&] { return program.wait(0).has_value(); }, 60000);
    }

    std::string applications() const { return session->data() + "/applications/"; }
    std::string iconFile(int size, const std::string& name) const {
        std::string dimension = std::to_string(size) + "x" + std::to_string(size);
        return session->data() + "/icons/hicolor/" + dimension + "/apps/" + name + ".png";
    }
    std::string groupFile() const { return session->windowsFolder() + "/WINDOWSA.GRP"; }
    std::string groupFileDos() const { return "C:\\WINDOWS\\WINDOWSA.GRP"; }

    std::string destination;
    std::string script;
};

// The sizes at which an item's icon is written: 16 to 256, the sizes desktops ask for.
const int kIconSizes[] = {16, 24, 32, 48, 64, 96, 128, 256};

// The 32-bit big-endian number at `at` (a PNG's width and height).
int bigEndian(const std::string& bytes, std::size_t at) {
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// What the client prints when all goes well: the group first, then an item for each of the
// script's three exec keys, then the overall result. A 1 stands for an acknowledged command.
const char* const kCreated = "CreateGroup 1\nAddItem 1 1\nAddItem 2 1\nAddItem 3 1\nresult 1\n";

std::pair<int, std::string> validate(const std::string& path) {
    ChildProgram validator;
    if (!validator.start(DESKTOP_FILE_VALIDATE, {path})) return {-1, "not started"};
    std::string said = validator.readAll(10000);
    return {validator.wait(60000).value_or(-1), said};
}

TEST_F(ProgmanTest, TheInstallersConversationCreatesAGroupOfThreeItems) {
    ChildProgram progman;
    ASSERT_NE(startProgman(progman), 0);
    EXPECT_EQ(runClient({dosPathOf(script), "C:\\VANDOMAR\\"}), kCreated);

    // PROGMAN.INI names the group file; the group file holds the group.
    const std::string ini = session->windowsFolder() + "/PROGMAN.INI";
    EXPECT_EQ(profileValue("Groups", "Group1", "PROGMAN.INI"), groupFileDos()) << readText(ini);
    ASSERT_TRUE(fs::exists(groupFile()));
    EXPECT_EQ(profileValue("Group", "Name", groupFileDos()), "Vandomar Quiz");
    EXPECT_EQ(profileValue("Group", "Items", groupFileDos()), "3");
    EXPECT_EQ(profileValue("Item1", "CommandLine", groupFileDos()), "C:\\VANDOMAR\\TERLIX.EXE");
    EXPECT_EQ(profileValue("Item1", "Icon", groupFileDos()), "C:\\VANDOMAR\\TERLIX.BMP");
    EXPECT_EQ(profileValue("Item1", "Directory", groupFileDos()), "C:\\VANDOMAR");
    EXPECT_EQ(profileValue("Item2", "Title", groupFileDos()),
              "Check \"data\" & 50% $HOME; caf\xe9 `x`");
    EXPECT_EQ(profileValue("Item3", "CommandLine", groupFileDos()), "C:\\VANDOMAR\\README.TXT");

    // One desktop entry per item, in a submenu named after the group.
    const std::string entry1 = applications() + "vandomar-windowsa-1.desktop";
    const std::string entry2 = applications() + "vandomar-windowsa-2.desktop";
    const std::string entry3 = applications() + "vandomar-windowsa-3.desktop";
    const std::string directory =
        session->data() + "/desktop-directories/vandomar-windowsa.directory";
    const std::string menu =
        session->config() + "/menus/applications-merged/vandomar-windowsa.menu";
    for (const std::string& path : {entry1, entry2, entry3, directory}) {
        ASSERT_TRUE(fs::exists(path)) << path;
        auto [status, said] = validate(path);
        EXPECT_EQ(status, 0) << path << ":\n" << said << readText(path);
        EXPECT_EQ(said.find("error"), std::string::npos) << said;
    }
    EXPECT_EQ(entryValue(directory, "Name"), "Vandomar Quiz");
    EXPECT_EQ(unescapeString(entryValue(entry2, "Name")),
              "Check \"data\" & 50% $HOME; caf\xc3\xa9 `x`");
    std::string menuText = readText(menu);
    for (const char* name : {"<Directory>vandomar-windowsa.directory</Directory>",
                             "<Filename>vandomar-windowsa-1.desktop</Filename>",
                             "<Filename>vandomar-windowsa-3.desktop</Filename>"}) {
        EXPECT_NE(menuText.find(name), std::string::npos) << name << " in\n" << menuText;
    }

    // The launcher gets the DOS command line as one argument and the directory to start in.
    std::vector<std::string> exec = execArguments(entryValue(entry1, "Exec"));
    std::vector<std::string> expected = {
        WIN_LAUNCH,     "--root",    session->root(),           "--directory",
        "C:\\VANDOMAR", "--command", "C:\\VANDOMAR\\TERLIX.EXE"};
    EXPECT_EQ(exec, expected) << entryValue(entry1, "Exec");

    // The item that names an icon has it by name, a PNG of each size desktops ask for in the
    // user's part of the default icon theme; the others have none.
    EXPECT_EQ(entryValue(entry1, "Icon"), "vandomar-windowsa-1");
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        std::string png = readText(iconFile(size, "vandomar-windowsa-1"));
        ASSERT_GE(png.size(), 24u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(bigEndian(png, 16), size) << "width";
        EXPECT_EQ(bigEndian(png, 20), size) << "height";
    }
    EXPECT_EQ(entryValue(entry2, "Icon"), "(missing)");
    // A group that names no menu categories has its entries among the utilities.
    for (const std::string& entry : {entry1, entry2, entry3})
        EXPECT_EQ(entryValue(entry, "Categories"), "Utility;");
}

// An item's icons go with it, at every size, and leave the other items' alone.
TEST_F(ProgmanTest, AnItemsIconsGoWithTheItem) {
    ChildProgram progman;
    ASSERT_NE(startProgman(progman), 0);
    ASSERT_EQ(execute("[CreateGroup(Icons,icons.grp)]"
                      "[AddItem(C:\\VANDOMAR\\TERLIX.EXE,One,C:\\VANDOMAR\\TERLIX.BMP)]"
                      "[AddItem(C:\\VANDOMAR\\TERLIX.EXE,Two,C:\\VANDOMAR\\TERLIX.BMP)]"),
              "Execute 1\nresult 1\n");
    for (int size : kIconSizes) ASSERT_TRUE(fs::exists(iconFile(size, "vandomar-icons-1"))) << size;
    EXPECT_EQ(execute("[DeleteItem(One)]"), "Execute 1\nresult 1\n");
    for (int size : kIconSizes) {
        EXPECT_FALSE(fs::exists(iconFile(size, "vandomar-icons-1"))) << size;
        EXPECT_TRUE(fs::exists(iconFile(size, "vandomar-icons-2"))) << size;
    }
}

// The menu categories a group is made with (a third argument of CreateGroup) go into its
// entries and its file, and stay across a restart; a list that is none is refused.
TEST_F(ProgmanTest, AGroupsMenuCategoriesGoIntoItsEntriesAndStay) {
    {
        ChildProgram progman;
        HWND window = startProgman(progman);
        ASSERT_NE(window, 0);
        EXPECT_EQ(
            execute(
                "[CreateGroup(\"Geo\",geo.grp,\"Education;Geography\")][AddItem(C:\\GEO.EXE,Geo)]"),
            "Execute 1\nresult 1\n");
        EXPECT_EQ(execute("[CreateGroup(Bad,bad.grp,Geograph)]"), "Execute 0\nresult 0\n");
        EXPECT_FALSE(fs::exists(session->windowsFolder() + "/BAD.GRP"));
        ASSERT_TRUE(stopProgman(progman, window));
    }
    EXPECT_EQ(profileValue("Group", "Categories", "C:\\WINDOWS\\GEO.GRP"), "Education;Geography;");
    ChildProgram progman;
    ASSERT_NE(startProgman(progman), 0);
    EXPECT_EQ(execute("[CreateGroup(Geo)][AddItem(C:\\MAP.EXE,Map)]"), "Execute 1\nresult 1\n");
    for (const char* entry : {"vandomar-geo-1.desktop", "vandomar-geo-2.desktop"}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(entryValue(applications() + entry, "Categories"), "Education;Geography;");
        auto [status, said] = validate(applications() + entry);
        EXPECT_EQ(status, 0) << said;
        EXPECT_EQ(said, "");
    }
}

TEST_F(ProgmanTest, GroupsSurviveARestartAndDeletingRemovesTheirEntries) {
    {
        ChildProgram progman;
        HWND window = startProgman(progman);
        ASSERT_NE(window, 0);
        ASSERT_EQ(runClient({dosPathOf(script), "C:\\VANDOMAR\\"}), kCreated);
        ASSERT_TRUE(stopProgman(progman, window));
    }
    ChildProgram progman;
    ASSERT_NE(startProgman(progman), 0);
    EXPECT_EQ(execute("[ShowGroup(Vandomar Quiz,1)][DeleteItem(Read Me)]"),
              "Execute 1\nresult 1\n");
    EXPECT_EQ(profileValue("Group", "Items", groupFileDos()), "2");
    EXPECT_FALSE(fs::exists(applications() + "vandomar-windowsa-3.desktop"));
    EXPECT_TRUE(fs::exists(applications() + "vandomar-windowsa-2.desktop"));
    EXPECT_EQ(readText(session->config() + "/menus/applications-merged/vandomar-windowsa.menu")
                  .find("vandomar-windowsa-3.desktop"),
              std::string::npos);

    EXPECT_EQ(execute("[DeleteGroup(Vandomar Quiz)]"), "Execute 1\nresult 1\n");
    EXPECT_FALSE(fs::exists(groupFile()));
    EXPECT_EQ(profileValue("Groups", "Group1", "PROGMAN.INI"), "(missing)");
    for (const char* gone : {"/applications/vandomar-windowsa-1.desktop",
                             "/desktop-directories/vandomar-windowsa.directory"}) {
        EXPECT_FALSE(fs::exists(session->data() + gone)) << gone;
    }
    for (int size : kIconSizes)
        EXPECT_FALSE(fs::exists(iconFile(size, "vandomar-windowsa-1"))) << size;
    EXPECT_FALSE(
        fs::exists(session->config() + "/menus/applications-merged/vandomar-windowsa.menu"));
}

TEST_F(ProgmanTest, WhatCannotBeParsedOrDoneIsRefusedWithoutHarm) {
    ChildProgram progman;
    HWND window = startProgman(progman);
    ASSERT_NE(window, 0);
    struct Case {
        const char* commands;
        int acknowledged;
    };
    const Case cases[] = {
        {"[AddItem(C:\\X.EXE)]", 0},  // no current group yet
        {"[Nonsense(1)]", 0},
        {"[CreateGroup(\"open)]", 0},
        {"CreateGroup(No Brackets)", 0},
        {"[CreateGroup(Escape,..\\..\\evil.grp)]", 0},
        {"[CreateGroup(Fine,fine.grp)][AddItem(C:\\X.EXE,First)][AddItem(C:\\Y.EXE,Second)]", 1},
        {"[CreateGroup(Other,FINE.GRP)]", 0},  // the file is another group's
        {"[DeleteItem(Missing)]", 0},
        {"[AddItem(C:\\Z.EXE,Third,,notanumber)]", 0},
        {"[ReplaceItem(First)][AddItem(\"C:\\NEWDIR\\NEW.EXE\",\"New, (better)\")]", 1},
        {"[ShowGroup(Nowhere,1)]", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(execute(c.commands), "Execute " + std::to_string(c.acknowledged) + "\nresult " +
                                           std::to_string(c.acknowledged) + "\n")
            << c.commands;
    }
    const std::string file = "C:\\WINDOWS\\FINE.GRP";
    EXPECT_EQ(profileValue("Group", "Items", file), "2");
    EXPECT_EQ(profileValue("Item1", "Title", file), "New, (better)")
        << "the replacement took the first place";
    EXPECT_EQ(profileValue("Item1", "Directory", file), "C:\\NEWDIR");
    EXPECT_EQ(profileValue("Item2", "Title", file), "Second");
    EXPECT_FALSE(fs::exists(session->root() + "/evil.grp"));
    EXPECT_EQ(FindWindow("PROGMAN", "Program Manager"), window) << "Program Manager is still there";
}

TEST_F(ProgmanTest, ProgramManagerIsStartedWhenItIsNotRunning) {
    // Makes sure that the window found later can only come from the client's run.
    ASSERT_EQ(FindWindow("PROGMAN", nullptr), 0);
    EXPECT_EQ(runClient({dosPathOf(script), "C:\\VANDOMAR\\"}), kCreated);
    HWND started = FindWindow("PROGMAN", "Program Manager");
    ASSERT_NE(started, 0);
    EXPECT_EQ(profileValue("Group", "Items", groupFileDos()), "3");
    // There is no ChildProgram to wait on here, so the close is just posted; TearDown ends the
    // program if it is still there.
    PostMessage(started, WM_CLOSE, 0, 0);
}

// A program of the platform's folder of DOS programs that records how it was started.
class LaunchTest : public ProgmanTest {
protected:
    void SetUp() override {
        ProgmanTest::SetUp();
        fs::create_directories(session->root() + "/drive_c/TOOLS");
        fs::create_directories(session->root() + "/drive_c/WORK PLACE");
        // The copy is called "record", while the tests start C:\TOOLS\RECORD.EXE, so a launch has
        // to match the DOS name to this file.
        fs::copy_file(ARG_RECORDER, session->root() + "/drive_c/TOOLS/record");
        // The path goes into this process's environment, which child processes inherit when they
        // start. It therefore has to be set before a test starts its first program.
        record = session->folder() + "/recorded.txt";
        ::setenv("RECORD_TO", record.c_str(), 1);
    }
    // The variable is taken back so that later tests in the same process do not pass it on.
    void TearDown() override {
        ::unsetenv("RECORD_TO");
        ProgmanTest::TearDown();
    }

    // The records of `count` started programs, each without its closing blank line, in the
    // order of their texts: programs started one after the other may still write in either order.
    std::vector<std::string> recorded(std::size_t count) {
        std::vector<std::string> records;
        pumpUntil(
            [&] {
                records.clear();
                std::string text = fs::exists(record) ? readText(record) : std::string();
                for (std::size_t end; (end = text.find("\n\n")) != std::string::npos;
                     text.erase(0, end + 2)) {
                    records.push_back(text.substr(0, end + 1));
                }
                return records.size() >= count;
            },
            10000);
        fs::remove(record);
        std::sort(records.begin(), records.end());
        return records;
    }
    std::string recorded() {
        std::vector<std::string> records = recorded(1);
        return records.size() == 1 ? records[0]
                                   : "(" + std::to_string(records.size()) + " records)";
    }

    std::string record;
};

TEST_F(LaunchTest, AMenuEntryStartsTheDosCommandLineInItsDirectoryWithoutAShell) {
    ChildProgram progman;
    ASSERT_NE(startProgman(progman), 0);
    ASSERT_EQ(execute("[CreateGroup(Tools)][AddItem(C:\\TOOLS\\RECORD.EXE one \"two words\" "
                      "$HOME;echo `id` 100%,"
                      "Record,,0,0,0,C:\\WORK PLACE)]"),
              "Execute 1\nresult 1\n");
    const std::string entry = applications() + "vandomar-tools-1.desktop";
    auto [status, said] = validate(entry);
    EXPECT_EQ(status, 0) << said << readText(entry);
    // Run the entry as a desktop does: its Exec line, word for word.
    std::vector<std::string> exec = execArguments(entryValue(entry, "Exec"));
    ASSERT_GE(exec.size(), 2u);
    ChildProgram launcher;
    ASSERT_TRUE(
        launcher.start(exec[0], std::vector<std::string>(exec.begin() + 1, exec.end()), "/"));
    EXPECT_EQ(launcher.wait(60000), 0) << launcher.readAll(100);
    EXPECT_EQ(recorded(),
              session->root() + "/drive_c/WORK PLACE\none\ntwo words\n$HOME;echo\n`id`\n100%\n");
}

TEST_F(LaunchTest, TheWindowShowsItsGroupsAndStartsAnItemOnADoubleClickOrEnter) {
    {
        ChildProgram progman;
        HWND window = startProgman(progman);
        ASSERT_NE(window, 0);
        ASSERT_EQ(
            execute(
                "[CreateGroup(Tools)][AddItem(C:\\TOOLS\\RECORD.EXE first,First,,0,0,0,C:\\TOOLS)]"
                "[AddItem(C:\\TOOLS\\RECORD.EXE second,Second)]"),
            "Execute 1\nresult 1\n");
        ASSERT_TRUE(stopProgman(progman, window));
    }
    // The first item's icon lies in the first cell under the group's caption.
    const std::string steps = session->folder() + "/steps.txt";
    writeText(steps,
              "expect Tools\n"
              "expect First\n"
              "expect Second\n"
              "click 53 50 double\n"
              "echo started\n"
              "key Right\n"
              "key Enter\n"
              "echo started\n"
              "shot " +
                  session->folder() + "/progman.png\n");
    ::setenv("WIN_SCRIPT", steps.c_str(), 1);
    ChildProgram scripted;
    bool started = scripted.start(PROGMAN);
    ::unsetenv("WIN_SCRIPT");
    ASSERT_TRUE(started);
    EXPECT_TRUE(saysLine(scripted, "started"));
    EXPECT_TRUE(saysLine(scripted, "started"));
    // The second item has no directory of its own: it starts in its program's.
    EXPECT_EQ(recorded(2),
              (std::vector<std::string>{session->root() + "/drive_c/TOOLS\nfirst\n",
                                        session->root() + "/drive_c/TOOLS\nsecond\n"}));
    EXPECT_TRUE(pumpUntil([&] { return scripted.wait(0).has_value(); }, 60000));
    EXPECT_EQ(scripted.wait(0), 0) << scripted.readAll(100);
    EXPECT_TRUE(fs::exists(session->folder() + "/progman.png"));
}

}  // namespace
}  // namespace e2e
