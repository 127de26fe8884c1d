/*
 * Carries out the commands of a DDE execute on the groups held in memory and keeps the group files
 * and the desktop menu in step with them. execute parses the whole text first, then hands one
 * command at a time to run, which checks the argument count, changes groups_ and writes the result
 * out. groups_ is copied before each command and put back when it fails, so a change that could
 * not be saved does not linger in memory. Menu problems gather in problems_ without failing a
 * command.
 */
#include "ProgramManager.h"

#include <cstdlib>

#include "win/windows.h"

namespace progman {

namespace {

bool is(const DdeCommand& command, const char* name) {
    return lstrcmpi(command.name.c_str(), name) == 0;
}

// Null means the argument was not given, which a caller can tell apart from one given as an empty
// string.
const std::string* argument(const DdeCommand& command, std::size_t index) {
    return index < command.arguments.size() ? &command.arguments[index] : nullptr;
}

// An optional integer argument: empty means `fallback`.
bool integerArgument(const DdeCommand& command, std::size_t index, int fallback, int& value,
                     std::string& error) {
    const std::string* text = argument(command, index);
    if (!text || text->empty()) {
        value = fallback;
        return true;
    }
    char* end = nullptr;
    long n = std::strtol(text->c_str(), &end, 10);
    // *end catches trailing text, as in "12x", and the range is that of a 16-bit int, so 40000 is
    // refused. A number too long for strtol comes back as the largest or smallest long, which the
    // range refuses too.
    if (*end != '\0' || n < -32768 || n > 32767) {
        error = "argument " + std::to_string(index + 1) + " of " + command.name +
                " is not a number: \"" + *text + "\"";
        return false;
    }
    value = static_cast<int>(n);
    return true;
}

// Has to pass before run reads arguments[0], which exists only because least is 1 there.
// CreateGroup with four arguments gives "CreateGroup takes 1 to 3 arguments, not 4".
bool arity(const DdeCommand& command, std::size_t least, std::size_t most, std::string& error) {
    std::size_t n = command.arguments.size();
    if (n >= least && n <= most) return true;
    error = command.name + " takes " + std::to_string(least) +
            (most == least ? "" : " to " + std::to_string(most)) + " arguments, not " +
            std::to_string(n);
    return false;
}

}  // namespace

void ProgramManager::load(std::vector<std::string>& problems) {
    for (ProgramGroup& group : files_.loadAll(problems)) {
        // Copied because the group is moved into adopt before the message needs them.
        std::string name = group.name, file = group.fileName;
        if (!groups_.adopt(std::move(group))) {
            problems.push_back("the group \"" + name + "\" of " + file +
                               " is left out: another group has its name or its file's name");
        }
    }
    for (const ProgramGroup& group : groups_.groups()) menu_.sync(group, problems);
}

ProgramManager::Outcome ProgramManager::execute(std::string_view commands) {
    Outcome outcome;
    std::optional<std::vector<DdeCommand>> parsed = parseDdeCommands(commands, outcome.error);
    if (!parsed) {
        outcome.ok = false;
        return outcome;
    }
    for (const DdeCommand& command : *parsed) {
        ProgramGroups before = groups_;
        if (!run(command, outcome)) {
            groups_ = std::move(before);
            outcome.ok = false;
            return outcome;
        }
        // Called after each command, not once at the end, so the listener hears of the earlier
        // changes even when a later command fails.
        if (changed) changed();
    }
    return outcome;
}

bool ProgramManager::run(const DdeCommand& command, Outcome& outcome) {
    std::string& error = outcome.error;
    if (is(command, "CreateGroup")) {
        if (!arity(command, 1, 3, error)) return false;
        const std::string* file = argument(command, 1);
        const std::string* categories = argument(command, 2);
        int index = groups_.createGroup(
            command.arguments[0], file ? std::optional<std::string>(*file) : std::nullopt, error,
            categories ? std::optional<std::string>(*categories) : std::nullopt);
        return index >= 0 && persist(index, error);
    }
    if (is(command, "AddItem")) {
        if (!arity(command, 1, 9, error)) return false;
        ItemArguments item;
        item.commandLine = command.arguments[0];
        if (const std::string* title = argument(command, 1)) item.title = *title;
        if (const std::string* icon = argument(command, 2)) item.iconPath = *icon;
        // x and y must be numbers but are not passed on to the item; an eighth and ninth argument
        // are accepted unread.
        int x = 0, y = 0;
        if (!integerArgument(command, 3, 0, item.iconIndex, error) ||
            !integerArgument(command, 4, 0, x, error) ||
            !integerArgument(command, 5, 0, y, error)) {
            return false;
        }
        if (const std::string* directory = argument(command, 6)) item.directory = *directory;
        return groups_.addItem(item, error) && persist(groups_.current(), error);
    }
    if (is(command, "DeleteItem") || is(command, "ReplaceItem")) {
        if (!arity(command, 1, 1, error)) return false;
        bool done = is(command, "DeleteItem") ? groups_.deleteItem(command.arguments[0], error)
                                              : groups_.replaceItem(command.arguments[0], error);
        return done && persist(groups_.current(), error);
    }
    if (is(command, "ShowGroup")) {
        int show = 0;
        return arity(command, 1, 3, error) && integerArgument(command, 1, 1, show, error) &&
               groups_.showGroup(command.arguments[0], error);
    }
    if (is(command, "DeleteGroup")) {
        if (!arity(command, 1, 2, error)) return false;
        int index = groups_.find(command.arguments[0]);
        // Copied while the group is still in groups_, because its file and menu entries are
        // removed after deleteGroup has run.
        ProgramGroup removed = index >= 0 ? groups_.groups()[index] : ProgramGroup{};
        // The file goes before the menu entries: if it cannot be removed, execute puts the group
        // back and its entries are still there.
        if (!groups_.deleteGroup(command.arguments[0], error) || !files_.remove(removed, error))
            return false;
        menu_.remove(removed, problems_);
        return true;
    }
    if (is(command, "ExitProgman")) {
        if (!arity(command, 0, 1, error)) return false;
        outcome.exitRequested = true;
        return true;
    }
    error = "unknown command \"" + command.name + "\"";
    return false;
}

// group must be a valid index into groups_, as it is not checked here.
void ProgramManager::makeCurrent(int group) {
    std::string ignored;  // the group exists: the window shows only existing ones
    if (groups_.showGroup(groups_.groups()[group].name, ignored) && changed) changed();
}

// Saves first, so a change the group file refuses does not reach the menu.
bool ProgramManager::persist(int group, std::string& error) {
    const ProgramGroup& g = groups_.groups()[group];
    if (!files_.save(g, error)) return false;
    menu_.sync(g, problems_);
    return true;
}

}  // namespace progman
