// The default procedures for drawing one record of a line.

#include "platform/graphics/PWFont.h"
#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/characters/CharInfo.h"
#include "textengine/device/Fonts.h"
#include "textengine/device/StyledGlyphs.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/model/Runs.h"

#include <algorithm>

namespace textengine {
namespace {

constexpr double kBoxLineWidth = 1;

/// The stretch between two boundaries of a run, whichever way it reads.
struct Extent {
    Extent(const RunDrawing& run, std::size_t first, std::size_t last)
        : left(std::min(run.positions[first], run.positions[last])),
          right(std::max(run.positions[first], run.positions[last])) {}
    explicit Extent(const RunDrawing& run) : Extent(run, 0, run.characters.size()) {}

    double left;
    double right;
};

FineRect TextBox(const RunDrawing& run) {
    const Extent extent(run);
    return {static_cast<double>(run.baseline - run.style.ascent), extent.left,
            static_cast<double>(run.baseline + run.style.descent), extent.right};
}

void DrawSymbol(RunDrawing& run, char16_t symbol, double left) {
    if (symbol != 0) {
        run.canvas.DrawGlyphs(*SelectFontFromTable(run.style, run.font), run.style.textColor, {&symbol, 1}, {&left, 1},
                              run.baseline);
    }
}

/// One line of an underline, an overline or a strike-out, solid or dotted, across the extent.
void DrawUnderline(RunDrawing& run, Extent extent, double middle, double thickness, bool dotted) {
    const auto draw = [&](double left, double right) {
        run.canvas.FillRect({middle - thickness / 2, left, middle + thickness / 2, right}, run.style.textColor);
    };
    if (!dotted) {
        draw(extent.left, extent.right);
        return;
    }
    const double dot = std::max(thickness, 1.0);
    for (double left = extent.left; left < extent.right; left += 2 * dot) {
        draw(left, std::min(left + dot, extent.right));
    }
}

/// What is underlined: single words, or all but the blanks at which the line wrapped.
std::vector<Extent> UnderlinedExtents(const RunDrawing& run) {
    const std::u16string_view characters = run.characters;
    if (run.style.Has(StyleAttribute::WordUnderline) && !run.style.flags.Has(StyleFlag::NoUnderlineGaps)) {
        constexpr std::u16string_view kGaps = u" \t";
        std::vector<Extent> words;
        for (std::size_t first = characters.find_first_not_of(kGaps); first != characters.npos;) {
            const std::size_t end = std::min(characters.find_first_of(kGaps, first), characters.size());
            words.emplace_back(run, first, end);
            first = characters.find_first_not_of(kGaps, end);
        }
        return words;
    }
    const bool wraps = run.record.end == run.line.end && !run.line.flags.Has(LineFlag::EndsText);
    return {Extent(run, 0, wraps ? characters.find_last_not_of(u' ') + 1 : characters.size())};
}

void DrawUnderlines(RunDrawing& run, int baseline) {
    using enum StyleAttribute;
    const StyleRecord& style = run.style;
    const auto has = [&](StyleAttribute attribute) { return style.Has(attribute); };
    const bool underlined =
        std::ranges::any_of(std::array{Underline, DoubleUnderline, WordUnderline, DottedUnderline, Overline}, has);
    if (!underlined && !has(Strikeout)) {
        return;
    }
    const auto font = SelectFontFromTable(style, run.font);
    const double thickness = font->GetLineThickness();
    if (has(Strikeout)) {
        DrawUnderline(run, Extent(run), baseline - font->GetStrikeOutOffset(), thickness, false);
    }
    const double middle = has(Overline) ? run.baseline - style.ascent : baseline + font->GetUnderlineOffset();
    for (const Extent extent : underlined ? UnderlinedExtents(run) : std::vector<Extent>{}) {
        DrawUnderline(run, extent, middle, thickness, has(DottedUnderline));
        if (has(DoubleUnderline)) {
            DrawUnderline(run, extent, middle + 2 * std::max(thickness, 1.0), thickness, has(DottedUnderline));
        }
    }
}

/// Neighbouring boxed runs share one box.
void DrawParagraphBorders(TextRecord& text, RunDrawing& run) {
    const auto isBoxed = [&](Offset offset) {
        return offset >= 0 && offset < text.size && GetStyleRecordAt(text, offset).Has(StyleAttribute::Boxed);
    };
    const auto [top, left, bottom, right] = TextBox(run);
    const Color color = run.style.textColor;
    run.canvas.FillRect({top, left, top + kBoxLineWidth, right}, color);
    run.canvas.FillRect({bottom - kBoxLineWidth, left, bottom, right}, color);
    if (!isBoxed(run.record.begin - 1)) {
        run.canvas.FillRect({top, left, bottom, left + kBoxLineWidth}, color);
    }
    if (!isBoxed(run.record.end)) {
        run.canvas.FillRect({top, right - kBoxLineWidth, bottom, right}, color);
    }
}

void DrawTextWithPositions(RunDrawing& run, int baseline) {
    std::vector<double> lefts;
    lefts.reserve(run.characters.size());
    for (std::size_t index = 0; index < run.characters.size(); ++index) {
        lefts.push_back(Extent(run, index, index + 1).left);
    }
    ForEachGlyphRun(run.style, run.font, run.characters, [&](const PWFont& font, auto shown, std::size_t first) {
        run.canvas.DrawGlyphs(font, run.style.textColor, shown, std::span(lefts).subspan(first, shown.size()),
                              baseline);
    });
}

/// White is the background of a style that has none.
bool HasOwnBackground(const TextRecord& text, Color color) {
    const std::uint32_t rgb = ColorToRGB(color);
    return rgb != ColorToRGB(kWhite) && rgb != ColorToRGB(text.pageColor) && !SameAsGlobalColor(text.globals, color);
}

/// Blanks other than the space, such as an ideographic space, show as the space does.
bool IsOtherBlank(TextRecord& text, const RunDrawing& run, std::size_t index) {
    using namespace charinfo;
    const CharQuery query{run.style, run.characters, index, static_cast<Offset>(index)};
    const CharInfo info = run.style.procs.charInfo ? run.style.procs.charInfo(text, query, kBlank | kControl)
                                                   : CharInfoProc(text, query, kBlank | kControl);
    return info == kBlank;
}

char16_t SymbolFor(TextRecord& text, const RunDrawing& run, std::size_t index) {
    const SpecialCharacters& special = text.globals.characters;
    switch (run.characters[index]) {
    case u' ':
        return special.spaceSymbol;
    case chars::kParagraphBreak:
        return special.paragraphSymbol;
    case chars::kLineBreak:
        return special.lineBreakSymbol;
    case chars::kTab:
        return special.tabSymbol;
    case chars::kPageBreak:
        return special.pageBreakSymbol;
    case chars::kContainerBreak:
        return special.containerBreakSymbol;
    default:
        return IsOtherBlank(text, run, index) ? special.spaceSymbol : 0;
    }
}

} // namespace

void DrawTextRun(TextRecord& text, RunDrawing& run) {
    const StyleRecord& style = run.style;
    const bool blinkedOff = style.Has(StyleAttribute::Blink) && !text.selection.blinkingStylesLit &&
                            !text.attributes.Has(TextAttribute::ForeignDevice);
    if (style.flags.Has(StyleFlag::Invisible | StyleFlag::NotText) || blinkedOff) {
        return;
    }
    if (run.line.flags.Has(LineFlag::Hyphenated) && run.record.end == run.line.end) {
        DrawSymbol(run, text.globals.characters.hyphen, run.positions.back());
    }
    if (const Extent extent(run); extent.left == extent.right) {
        return;
    }
    if (HasOwnBackground(text, style.backColor)) {
        run.canvas.FillRect(TextBox(run), style.backColor);
    }
    const int baseline = run.baseline - BaselineShift(style, run.font);
    if (!run.record.flags.Has(LineFlag::Special)) {
        DrawTextWithPositions(run, baseline);
    }
    DrawUnderlines(run, baseline);
    if (style.Has(StyleAttribute::Boxed)) {
        DrawParagraphBorders(text, run);
    }
}

void DrawInvisibleSymbols(TextRecord& text, RunDrawing& run) {
    const SpecialCharacters& special = text.globals.characters;
    for (std::size_t index = 0; index < run.characters.size() && run.style.extraUnits == 0; ++index) {
        DrawSymbol(run, SymbolFor(text, run, index), Extent(run, index, index + 1).left);
    }
    if (run.line.flags.Has(LineFlag::EndsText) && run.record.end == run.line.end) {
        DrawSymbol(run, special.endOfTextSymbol, run.positions.back());
    }
}

void TabLeaderProc(TextRecord& text, RunDrawing& run) {
    const char16_t leader = run.record.leader;
    const double width = leader == 0 ? 0 : GetRunWidth(text, run.style, run.font, {&leader, 1});
    const Extent extent(run);
    std::vector<double> lefts;
    for (double left = extent.right - width; width > 0 && left >= extent.left; left -= width) {
        lefts.insert(lefts.begin(), left);
    }
    if (!lefts.empty()) {
        run.canvas.DrawGlyphs(*SelectFontFromTable(run.style, run.font), run.style.textColor,
                              std::u16string(lefts.size(), leader), lefts, run.baseline);
    }
}

} // namespace textengine
