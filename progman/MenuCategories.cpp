/*
 * Turns a list of menu category names into the form a desktop entry holds, or refuses it with a
 * message. The text is first cut at its semicolons, then each piece is looked up in the table or
 * taken as an extension, and the list is put together again in the given order. The rule about
 * Audio and Video comes last, so a list that also has an unknown name is reported for that name.
 * Nothing is kept between calls.
 */
#include "MenuCategories.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace progman {

namespace {

// The standard's main and additional categories, less those only a desktop's own programs may
// use (Screensaver, TrayIcon, Applet, Shell, DDE).
constexpr std::string_view kRegistered[] = {
    "AudioVideo",
    "Audio",
    "Video",
    "Development",
    "Education",
    "Game",
    "Graphics",
    "Network",
    "Office",
    "Science",
    "Settings",
    "System",
    "Utility",
    "Building",
    "Debugger",
    "IDE",
    "GUIDesigner",
    "Profiling",
    "RevisionControl",
    "Translation",
    "Calendar",
    "ContactManagement",
    "Database",
    "Dictionary",
    "Chart",
    "Email",
    "Finance",
    "FlowChart",
    "PDA",
    "ProjectManagement",
    "Presentation",
    "Spreadsheet",
    "WordProcessor",
    "2DGraphics",
    "VectorGraphics",
    "RasterGraphics",
    "3DGraphics",
    "Scanning",
    "OCR",
    "Photography",
    "Publishing",
    "Viewer",
    "TextTools",
    "DesktopSettings",
    "HardwareSettings",
    "Printing",
    "PackageManager",
    "Dialup",
    "InstantMessaging",
    "Chat",
    "IRCClient",
    "Feed",
    "FileTransfer",
    "HamRadio",
    "News",
    "P2P",
    "RemoteAccess",
    "Telephony",
    "TelephonyTools",
    "VideoConference",
    "WebBrowser",
    "WebDevelopment",
    "Midi",
    "Mixer",
    "Sequencer",
    "Tuner",
    "TV",
    "AudioVideoEditing",
    "Player",
    "Recorder",
    "DiscBurning",
    "ActionGame",
    "AdventureGame",
    "ArcadeGame",
    "BoardGame",
    "BlocksGame",
    "CardGame",
    "KidsGame",
    "LogicGame",
    "RolePlaying",
    "Shooter",
    "Simulation",
    "SportsGame",
    "StrategyGame",
    "Art",
    "Construction",
    "Music",
    "Languages",
    "ArtificialIntelligence",
    "Astronomy",
    "Biology",
    "Chemistry",
    "ComputerScience",
    "DataVisualization",
    "Economy",
    "Electricity",
    "Geography",
    "Geology",
    "Geoscience",
    "History",
    "Humanities",
    "ImageProcessing",
    "Literature",
    "Maps",
    "Math",
    "NumericalAnalysis",
    "MedicalSoftware",
    "Physics",
    "Robotics",
    "Spirituality",
    "Sports",
    "ParallelComputing",
    "Amusement",
    "Archiving",
    "Compression",
    "Electronics",
    "Emulator",
    "Engineering",
    "FileTools",
    "FileManager",
    "TerminalEmulator",
    "Filesystem",
    "Monitor",
    "Security",
    "Accessibility",
    "Calculator",
    "Clock",
    "TextEditor",
    "Documentation",
    "Adult",
    "Core",
    "KDE",
    "GNOME",
    "XFCE",
    "GTK",
    "Qt",
    "Motif",
    "Java",
    "ConsoleOnly",
};

// Compares byte for byte, so "education" does not match "Education", and a blank at either end
// makes a name unknown.
bool registered(std::string_view name) {
    // More than two characters are required, so a bare "X-" goes on to the table and is not found
    // there.
    if (name.size() > 2 && name.substr(0, 2) == "X-") {
        // The whole name is checked, its "X-" included; "X-a b" fails at the blank. The ranges are
        // spelled out, so the answer does not vary with the locale as std::isalnum's can.
        return std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_';
        });
    }
    return std::find(std::begin(kRegistered), std::end(kRegistered), name) != std::end(kRegistered);
}

}  // namespace

std::optional<std::string> menuCategories(const std::string& given, std::string& error) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // A ';' at the very end leaves start equal to the size, so "Utility;" and "Utility" both give
    // one name. An empty piece elsewhere is kept, as in "Education;;Geography", and refused below
    // as unregistered.
    while (start < given.size()) {
        std::size_t end = given.find(';', start);
        if (end == std::string::npos) end = given.size();
        names.push_back(given.substr(start, end - start));
        start = end + 1;
    }
    // Only an empty text leaves no names; ";" gives one empty name and fails in the loop below.
    if (names.empty()) {
        error = "the list of menu categories is empty";
        return std::nullopt;
    }
    std::string list;
    for (const std::string& name : names) {
        if (!registered(name)) {
            error = "\"" + name + "\" is no menu category (an extension's name starts with X-)";
            return std::nullopt;
        }
        // A name given twice is written twice.
        list += name + ";";
    }
    auto has = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // Looks at the whole list, so the order does not matter: "Audio;AudioVideo" passes.
    if ((has("Audio") || has("Video")) && !has("AudioVideo")) {
        error = "the menu categories Audio and Video need AudioVideo beside them";
        return std::nullopt;
    }
    return list;
}

}  // namespace progman
