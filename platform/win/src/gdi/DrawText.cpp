// DrawText: formatted text in a rectangle.
//
// The text is first freed of its '&' prefixes (a '&' underlines the character after it, "&&"
// is a literal '&', unless DT_NOPREFIX), then broken into lines at line breaks (unless
// DT_SINGLELINE) and, with DT_WORDBREAK, between words where a line would pass the rectangle's
// right edge; a word wider than the rectangle stands alone on its line. Lines are aligned
// left, centred or right; DT_VCENTER and DT_BOTTOM place a single line. DT_CALCRECT measures
// instead of drawing: the rectangle's right and bottom edges move to bound the text.
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "gdi/DeviceContext.h"
#include "gdi/FontEngine.h"
#include "gdi/Raster.h"
#include "gdi/TextPainter.h"

namespace gdi {

namespace {

// The text to lay out, freed of its prefixes: the caller's own characters when it has none.
// The views may point into the object's own strings, so it stays where it was made.
struct Prepared {
    Prepared() = default;
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    std::string_view text;
    std::string_view marked;  // one per character of `text`, '\1' for an underlined one
    std::string ownText, ownMarks;
};

void withoutPrefixes(std::string_view in, bool keepPrefixes, Prepared& out) {
    if (keepPrefixes || in.find('&') == std::string_view::npos) {
        out.text = in;
        return;
    }
    out.ownText.reserve(in.size());
    out.ownMarks.reserve(in.size());
    bool markNext = false;
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '&' && !markNext) {
            if (i + 1 < in.size() && in[i + 1] == '&') {
                out.ownText.push_back('&');
                out.ownMarks.push_back('\0');
                ++i;
            } else {
                markNext = true;
            }
            continue;
        }
        out.ownText.push_back(c);
        out.ownMarks.push_back(markNext ? '\1' : '\0');
        markNext = false;
    }
    out.text = out.ownText;
    out.marked = out.ownMarks;
}

struct Line {
    std::size_t begin, end;
    int width;
};

class Layout {
public:
    Layout(const Prepared& text, TextPainter& painter, int tabWidth)
        : text_(text), painter_(painter), tabWidth_(tabWidth) {}

    int width(std::size_t begin, std::size_t end) const {
        return painter_.width(TextLine{text_.text.substr(begin, end - begin), {}, tabWidth_});
    }

    Line whole() const { return Line{0, text_.text.size(), width(0, text_.text.size())}; }

    // The lines of a text that may have several (not DT_SINGLELINE).
    std::vector<Line> lines(UINT format, int maxWidth) const {
        std::vector<Line> out;
        std::string_view s = text_.text;
        std::size_t start = 0;
        while (true) {
            std::size_t stop = s.find_first_of("\r\n", start);
            std::size_t end = stop == std::string::npos ? s.size() : stop;
            if (format & DT_WORDBREAK) {
                wrap(start, end, maxWidth, out);
            } else {
                out.push_back(Line{start, end, width(start, end)});
            }
            if (stop == std::string::npos) break;
            start = stop + (s[stop] == '\r' && stop + 1 < s.size() && s[stop + 1] == '\n' ? 2 : 1);
        }
        return out;
    }

    std::string_view view(const Line& line) const {
        return text_.text.substr(line.begin, line.end - line.begin);
    }
    std::string_view marks(const Line& line) const {
        return text_.marked.empty() ? std::string_view()
                                    : text_.marked.substr(line.begin, line.end - line.begin);
    }

private:
    void wrap(std::size_t begin, std::size_t end, int maxWidth, std::vector<Line>& out) const {
        std::string_view s = text_.text;
        std::size_t lineStart = begin;
        while (true) {
            std::size_t fitEnd = std::string::npos;
            std::size_t i = lineStart;
            while (i < end) {
                std::size_t wordEnd = i;
                while (wordEnd < end && s[wordEnd] != ' ') ++wordEnd;
                bool fits = width(lineStart, wordEnd) <= maxWidth;
                if (!fits && fitEnd != std::string::npos) break;
                fitEnd = wordEnd;
                if (!fits) break;
                i = wordEnd;
                while (i < end && s[i] == ' ') ++i;
            }
            if (fitEnd == std::string::npos) fitEnd = end;
            out.push_back(Line{lineStart, fitEnd, width(lineStart, fitEnd)});
            std::size_t next = fitEnd;
            while (next < end && s[next] == ' ') ++next;
            if (next >= end) return;
            lineStart = next;
        }
    }

    const Prepared& text_;
    TextPainter& painter_;
    int tabWidth_;
};

// What the painted-text log keeps: one line of text, line breaks as spaces.
std::string oneLine(std::string_view text) {
    if (text.find_first_of("\r\n") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

int drawText(DeviceContext& dc, std::string_view source, RECT* rect, UINT format) {
    const Font* font = dc.font();
    FontInstance* instance = font ? realizeFont(*font) : nullptr;
    if (!instance) return 0;
    const FontMetrics& m = instance->metrics();
    Prepared text;
    withoutPrefixes(source, format & DT_NOPREFIX, text);

    int left = dc.targetX(rect->left), top = dc.targetY(rect->top);
    int right = dc.targetX(rect->right), bottom = dc.targetY(rect->bottom);
    bool clipped = !(format & (DT_NOCLIP | DT_CALCRECT));
    Raster raster = clipped ? Raster(dc, makeRect(left, top, right, bottom)) : Raster(dc);
    TextPainter painter(raster, *instance, font->logFont);
    int tabWidth = (format & DT_EXPANDTABS) ? 8 * m.averageWidth : 0;
    Layout layout(text, painter, tabWidth);
    Line single{};
    std::vector<Line> several;
    std::span<const Line> lines;
    if (format & DT_SINGLELINE) {
        single = layout.whole();
        lines = std::span<const Line>(&single, 1);
    } else {
        several = layout.lines(format, right - left);
        lines = several;
    }

    int y = top;
    int textHeight = static_cast<int>(lines.size()) * m.height;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            y = top + (bottom - top - m.height) / 2;
        } else if (format & DT_BOTTOM) {
            y = bottom - m.height;
        }
    }
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, line.width);
        rect->right = clampCoordinate(rect->left + widest);
        rect->bottom = clampCoordinate(rect->top + textHeight);
        return textHeight;
    }

    RECT full{};
    bool any = false;
    for (const Line& line : lines) {
        int x = left;
        if (format & DT_CENTER) {
            x = left + (right - left - line.width) / 2;
        } else if (format & DT_RIGHT) {
            x = right - line.width;
        }
        if (raster.drawable()) {
            painter.paint(TextLine{layout.view(line), layout.marks(line), tabWidth}, x, y,
                          line.width);
        }
        if (line.width > 0) {
            RECT box = makeRect(x, y, x + line.width, y + m.height);
            full = any ? RECT{std::min(full.left, box.left), std::min(full.top, box.top),
                              std::max(full.right, box.right), std::max(full.bottom, box.bottom)}
                       : box;
            any = true;
        }
        y += m.height;
    }
    if (any && raster.drawable()) recordText(dc, raster, oneLine(text.text), full);
    return (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? y - top : textHeight;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

int DrawText(HDC hdc, LPCSTR text, int length, RECT* rect, UINT format) {
    DeviceContext* dc = findDc(hdc);
    if (!dc || !rect || (!text && length != 0)) return 0;
    std::size_t n = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
    return drawText(*dc, std::string_view(text ? text : "", n), rect, format);
}
