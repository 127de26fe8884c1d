// Any bytes as a help file, shown as the viewer shows it: its search index built and narrowed,
// and every topic laid out at a narrow and a wide window. Every entry must be found by its own
// text and every keyword lead to a topic; every run must lie within the width, on its line and
// in the layout's height, show the topic's text in order, and every jump's box must answer for
// that jump.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HelpFile.h"
#include "SearchIndex.h"
#include "TopicLayout.h"

namespace {

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "help_view_fuzz: %s\n", what);
    std::abort();
}

// Characters of different widths, and each style a little different, as real fonts are.
class Proportional : public help::TextMeasurer {
public:
    int width(help::TextStyle style, std::string_view text) override {
        int total = 0;
        for (char c : text) total += 3 + static_cast<unsigned char>(c) % 7;
        return style == help::TextStyle::Strong || style == help::TextStyle::Title
                   ? total + static_cast<int>(text.size())
                   : total;
    }
    help::FontMetrics metrics(help::TextStyle style) override {
        switch (style) {
            case help::TextStyle::Heading: return {19, 15};
            case help::TextStyle::Title: return {23, 18};
            default: return {15, 12};
        }
    }
};

std::string printing(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (static_cast<unsigned char>(c) > ' ') out += c;
    }
    return out;
}

// Whether `part` is `whole` with characters left out.
bool within(const std::string& part, const std::string& whole) {
    std::size_t at = 0;
    for (char c : whole) {
        if (at < part.size() && part[at] == c) ++at;
    }
    return at == part.size();
}

void checkLayout(const help::TopicLayout& layout, const std::vector<help::Block>& blocks,
                 int width) {
    std::string shown;
    for (const help::PlacedRun& run : layout.runs) {
        check(!run.text.empty(), "an empty run");
        check(run.x >= 0 && run.width >= 0 && run.x + run.width <= width, "a run beyond the width");
        check(run.lineTop <= run.y && run.y < run.lineBottom && run.lineBottom <= layout.height,
              "a run off its line or below the layout");
        check(run.jump >= -1 && run.jump < static_cast<int>(layout.jumps.size()),
              "a run's jump is not listed");
        shown += printing(run.text);
    }
    std::string written;
    for (const help::Block& block : blocks) {
        for (const help::Span& span : block.spans) written += printing(span.text);
    }
    check(within(written, shown), "the runs do not show the topic's text in order");
    for (std::size_t j = 0; j < layout.jumps.size(); ++j) {
        check(!layout.jumps[j].boxes.empty(), "a jump with no box");
        for (const help::Box& box : layout.jumps[j].boxes) {
            check(box.left < box.right && box.top < box.bottom, "an empty jump box");
            check(layout.jumpAt((box.left + box.right) / 2, (box.top + box.bottom) / 2) ==
                      static_cast<int>(j),
                  "a jump's box answers for another jump");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<help::Problem> problems;
    help::HelpFile file =
        help::parseHelpFile(std::string(reinterpret_cast<const char*>(data), size), problems);

    help::SearchIndex index(file);
    const std::vector<help::SearchEntry>& entries = index.entries();
    check(index.narrow("").size() == entries.size(), "nothing typed does not keep every entry");
    for (std::size_t i = 0; i < entries.size() && i < 64; ++i) {
        std::vector<std::size_t> kept = index.narrow(entries[i].text);
        bool found = false;
        for (std::size_t k : kept) found = found || k == i;
        check(found, "an entry is not found by its own text");
        check(file.find(entries[i].context) != nullptr, "an entry leads to no topic");
    }
    for (const help::Topic& topic : file.topics) {
        for (const std::string& keyword : topic.keywords) {
            std::optional<std::uint32_t> context = index.topicOfKeyword(keyword);
            check(context && file.find(*context) != nullptr, "a keyword leads to no topic");
        }
    }

    Proportional measurer;
    std::size_t laidOut = 0;
    for (const help::Topic& topic : file.topics) {
        if (++laidOut > 32) break;
        for (int width : {120, 640}) {
            checkLayout(help::layoutBlocks(topic.blocks, width, measurer), topic.blocks, width);
            help::Block title;
            title.spans.push_back(help::Span{topic.title, help::SpanStyle::Plain, std::nullopt});
            checkLayout(help::layoutTitle(topic.title, width, measurer), {title}, width);
        }
    }
    return 0;
}
