#pragma once

#include "tests/textengine/support/EngineTest.h"
#include "textengine/TextRecord.h"
#include "textengine/format/ParagraphFormat.h"
#include "textengine/layout/Layout.h"
#include "textengine/selection/Selection.h"

#include <ostream>
#include <vector>

namespace textengine {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "{" << rect.top << ", " << rect.left << ", " << rect.bottom << ", " << rect.right << "}";
}

inline void PrintTo(OffsetRange range, std::ostream* out) {
    *out << range.begin << ".." << range.end;
}

/// Notes what it is told to repaint.
struct RecordingWindow : Window {
    void Invalidate(const Rect& rect) override { invalidated.push_back(rect); }
    void Scrolled(const Rect&, Point distance) override { scrolls.push_back(distance); }

    std::vector<Rect> invalidated;
    std::vector<Point> scrolls;
};

/// An engine test that looks at lines.
class LayoutTest : public EngineTest {
protected:
    [[nodiscard]] static std::u16string Repeated(std::u16string_view part, int times) {
        std::u16string whole;
        while (times-- > 0) {
            whole += part;
        }
        return whole;
    }

    /// Replaces the content, and leaves the caret at the start.
    void Fill(std::u16string_view content) {
        SetSelectionRange(text, 0, text.size);
        InsertText(text, content);
        SetSelectionRange(text, 0, 0);
    }

    [[nodiscard]] static std::vector<Line> LinesOf(TextRecord& of) {
        std::vector<Line> lines;
        ForEachLine(of, 0, [&](const Line& line) {
            lines.push_back(line);
            return true;
        });
        return lines;
    }

    [[nodiscard]] std::vector<Offset> LineStarts() {
        std::vector<Offset> starts;
        std::ranges::transform(LinesOf(text), std::back_inserter(starts), &Line::begin);
        return starts;
    }

    /// Gives the paragraphs of the range the format, whole.
    void Format(OffsetRange range, ParRecord paragraph) {
        paragraph.procs = globals.defaultParagraph.procs;
        SetParagraphFormat(text, range, paragraph, ParMask::All(), DrawMode::None);
    }

    void Unpaginate() { SetDocInfo(text, {}, true); }

    std::shared_ptr<RecordingWindow> AttachWindow() {
        auto window = std::make_shared<RecordingWindow>();
        text.device.window = window;
        return window;
    }
};

} // namespace textengine
