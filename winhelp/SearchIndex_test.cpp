#include "SearchIndex.h"

#include <gtest/gtest.h>

namespace help {
namespace {

HelpFile sampleFile() {
    std::vector<Problem> problems;
    HelpFile file = parseHelpFile(
        "VANDOMAR HELP 1\n"
        "@topic 1\ntitle: Welcome\nkeywords: contents; quiz\n\n"
        "@topic 2\ntitle: Answering on the map\nkeywords: map; clicking; Lakes; rivers\n\n"
        "@topic 3\ntitle: What the quiz asks\nkeywords: lakes; Lake and river locations; quiz\n\n"
        "@topic 4\ntitle: Score\nkeywords: score; percent; \xC9migr\xE9 cities\n\n",
        problems);
    EXPECT_TRUE(problems.empty());
    return file;
}

std::vector<std::string> texts(const SearchIndex& index, const std::vector<std::size_t>& kept) {
    std::vector<std::string> out;
    for (std::size_t i : kept) out.push_back(index.entries()[i].text);
    return out;
}

TEST(SearchIndex, KeywordsAndTitlesInOrderEachPairOnce) {
    SearchIndex index(sampleFile());
    std::vector<std::string> all;
    for (const SearchEntry& e : index.entries())
        all.push_back(e.text + "/" + std::to_string(e.context));
    EXPECT_EQ(
        all, (std::vector<std::string>{
                 "Answering on the map/2", "clicking/2", "contents/1", "Lake and river locations/3",
                 "Lakes/2", "lakes/3", "map/2", "percent/4", "quiz/1", "quiz/3", "rivers/2",
                 "Score/4", "Welcome/1", "What the quiz asks/3", "\xC9migr\xE9 cities/4"}))
        << "\"score\" repeats the title of topic 4 and is listed once; letters beyond ASCII last";
    const SearchEntry& score = index.entries()[11];
    EXPECT_TRUE(score.isTitle);
    EXPECT_EQ(index.entries()[4].topicTitle, "Answering on the map");
}

TEST(SearchIndex, NarrowingAsTheUserTypes) {
    SearchIndex index(sampleFile());
    struct Case {
        const char* typed;
        std::vector<std::string> kept;
    } cases[] = {
        {"l", {"Lake and river locations", "Lakes", "lakes"}},
        {"LAKE", {"Lake and river locations", "Lakes", "lakes"}},
        {"lakes", {"Lakes", "lakes"}},
        {"riv lak", {"Lake and river locations"}},
        {"the m", {"Answering on the map"}},
        {"quiz", {"quiz", "quiz", "What the quiz asks"}},
        {"ake", {}},
        {"zebra", {}},
        {"  score  ", {"Score"}},
        {"\xE9mi", {"\xC9migr\xE9 cities"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(index, index.narrow(c.typed)), c.kept) << c.typed;
    EXPECT_EQ(index.narrow("").size(), index.entries().size()) << "nothing typed keeps all";
    EXPECT_EQ(index.narrow(" ; ").size(), index.entries().size()) << "nor do blanks and marks";
}

TEST(SearchIndex, TheTopicOfAKeyword) {
    SearchIndex index(sampleFile());
    EXPECT_EQ(index.topicOfKeyword("MAP"), 2u);
    EXPECT_EQ(index.topicOfKeyword("Score"), 4u);
    EXPECT_EQ(index.topicOfKeyword("ma"), std::nullopt);
}

TEST(SearchIndex, AFileWithoutTopicsHasNothingToList) {
    SearchIndex index(HelpFile{});
    EXPECT_TRUE(index.entries().empty());
    EXPECT_TRUE(index.narrow("a").empty());
}

}  // namespace
}  // namespace help
