#include "core/messaging/PWNotificationCenter.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/prefs/PWPrintSettings.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "text/display/PWGraphicsSwapper.h"
#include "text/pages/PWHeaderDisplayObject.h"
#include "text/pages/PWHeaderFields.h"
#include "text/pages/PWMultiPageText.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// More pages than a window shows at once.
constexpr std::size_t kMostPreparedBands = 32;
/// More windows than show one text at once: a split window shows it twice.
constexpr std::size_t kMostShowingSurfaces = 4;

std::vector<std::string> GetFieldValues(PWMultiPageText& pages, const PWStyledText& band, int page) {
    std::vector<std::string> values;
    for (const PWPlacedHeaderField& field : GetHeaderFields(band))
        values.push_back(pages.CreateHeaderDisplay(field.object.GetField())->GetText(page));
    return values;
}

bool IsDarkThemeCurrent() {
    const std::string& theme = PWThemes::GetInstance().GetCurrentThemeName();
    return theme == PWThemeIdConstants::kNightMode || theme == PWThemeIdConstants::kMidnightMode;
}

} // namespace

PWMultiPageText::BandHeights PWMultiPageText::GetHeaderFooterHeights() const {
    const PWRect page = GetPageAreaRect();
    return {.header = ShowsHeader() ? GetHeaderMgr().GetHeaderHeight(page) : 0,
            .footer = ShowsFooter() ? GetHeaderMgr().GetFooterHeight(page) : 0};
}

PWRect PWMultiPageText::GetHeaderRectOf(const PWRect& page) const {
    return PWRect::FromSize(page.x, page.y + GetHeaderMargin(), page.width, GetHeaderFooterHeights().header);
}

PWRect PWMultiPageText::GetFooterRectOf(const PWRect& page) const {
    const int height = GetHeaderFooterHeights().footer;
    return PWRect::FromSize(page.x, page.GetBottom() - GetFooterMargin() - height, page.width, height);
}

void PWMultiPageText::DrawPage(PWGraphics& graphics, int page, const PWRect& rect) {
    if (IsSpeedMode())
        return;
    // A field's value may wrap where its label did not, so each band gets the depth of its inset.
    PWRect header = GetHeaderRectOf(rect);
    header.height = GetTopInset();
    PWRect footer = GetFooterRectOf(rect);
    footer.height = GetBottomInset();

    const PWRect clip = graphics.GetClipRect();
    if (header.Intersects(clip))
        DrawHeader(graphics, header, page);
    if (footer.Intersects(clip))
        DrawFooter(graphics, footer, page);
}

void PWMultiPageText::DrawHeader(PWGraphics& graphics, const PWRect& rect, int page) {
    if (ShowsHeader() && (page != 0 || GetHeaderMgr().IsHeaderOnFirstPage()))
        DrawBand(graphics, rect, page, GetHeaderMgr().GetHeaderText(), mPreparedHeaders);
}

void PWMultiPageText::DrawFooter(PWGraphics& graphics, const PWRect& rect, int page) {
    if (ShowsFooter() && (page != 0 || GetHeaderMgr().IsFooterOnFirstPage()))
        DrawBand(graphics, rect, page, GetHeaderMgr().GetFooterText(), mPreparedFooters);
}

void PWMultiPageText::DrawBand(PWGraphics& graphics, const PWRect& rect, int page, const PWStyledText& stored,
                               PreparedBands& prepared) {
    if (stored.GetLength() == 0 || !LayOutUntilPage(page))
        return;
    const int changeCount = GetHeaderMgr().GetChangeCount();
    if (prepared.changeCount != changeCount)
        prepared = {.changeCount = changeCount, .texts = {}};

    const std::vector<std::string> values = GetFieldValues(*this, stored, page);
    NoteShownValues(prepared, page, values);
    const PWNotificationCenter::ScopedIgnore silence;
    // A printed page seldom comes back, and copying the stored text costs far more than filling in new values.
    if (!prepared.texts.contains(values) && !prepared.texts.empty() &&
        (prepared.texts.size() >= kMostPreparedBands || IsOutputToPDF() || IsPrinting())) {
        auto recycled = prepared.texts.extract(prepared.texts.begin());
        if (recycled.mapped().use_count() == 1 &&
            ReplaceHeaderFieldValues(*recycled.mapped(), stored, recycled.key(), values)) {
            recycled.mapped()->SetViewRect(rect - rect.GetTopLeft());
            recycled.key() = values;
            prepared.texts.insert(std::move(recycled));
        }
    }
    if (!prepared.texts.contains(values) && prepared.texts.size() >= kMostPreparedBands)
        prepared.texts.clear();
    std::shared_ptr<PWStyledText>& band = prepared.texts[values];
    if (!band) {
        auto filled = std::make_shared<PWStyledText>(stored, false);
        filled->SetViewRect(rect - rect.GetTopLeft());
        ReplaceHeaderFields(*filled, values);
        band = std::move(filled);
    }
    SetBandColors(*band, page);
    DrawStyledText(graphics, *band, rect);
}

void PWMultiPageText::NoteShownValues(PreparedBands& prepared, int page, const std::vector<std::string>& values) const {
    const PWPaintSurface& surface = GetDisplay();
    if (IsOutputToPDF() || IsPrinting() || IsDrawingToForeignDevice() || !surface.IsValid())
        return;
    // Of the surfaces whose windows are still there, the one that painted longest ago is forgotten first.
    std::erase_if(prepared.shown, [](const ShownBands& shown) { return !shown.surface.IsValid(); });
    auto noted = std::ranges::find(prepared.shown, surface, &ShownBands::surface);
    if (noted == prepared.shown.end()) {
        if (prepared.shown.size() >= kMostShowingSurfaces)
            prepared.shown.erase(prepared.shown.begin());
        noted = prepared.shown.insert(prepared.shown.end(), ShownBands{.surface = surface, .pages = {}});
    } else {
        noted = std::rotate(noted, std::next(noted), prepared.shown.end());
    }
    std::map<int, std::vector<std::string>>& pages = noted->pages;
    if (!pages.contains(page) && pages.size() >= kMostPreparedBands) {
        const auto furthest =
            std::ranges::max_element(pages, {}, [page](const auto& shown) { return std::abs(shown.first - page); });
        pages.erase(furthest);
    }
    pages[page] = values;
}

const PWMultiPageText::ShownBands* PWMultiPageText::FindShownValues(const PreparedBands& prepared) const {
    const auto shown = std::ranges::find(prepared.shown, GetDisplay(), &ShownBands::surface);
    return shown == prepared.shown.end() ? nullptr : &*shown;
}

std::optional<PWPageDressing> PWMultiPageText::GetPageDressing(const PWSheetGround& ground) {
    PWPageDressing dressing{.pages = {}, .changeCount = GetHeaderMgr().GetChangeCount()};
    const PWStyledText& header = GetHeaderMgr().GetHeaderText();
    const PWStyledText& footer = GetHeaderMgr().GetFooterText();
    // As the drawing asks: a band that draws nothing has no values.
    const bool headed = ShowsHeader() && header.GetLength() > 0;
    const bool footed = ShowsFooter() && footer.GetLength() > 0;
    const ShownBands* headers = FindShownValues(mPreparedHeaders);
    const ShownBands* footers = FindShownValues(mPreparedFooters);
    for (const PWSheetGround::Page& sheet : ground.pages) {
        const int page = sheet.number;
        const PWRange range = GetPageRangeOfLinked(page);
        PWPageDressing::Page& dressed = dressing.pages.emplace_back(
            PWPageDressing::Page{.number = page, .top = {.offset = range.start}, .bottom = {.offset = range.end}});
        if (headed && (page != 0 || GetHeaderMgr().IsHeaderOnFirstPage()))
            dressed.top.words = GetFieldValues(*this, header, page);
        if (footed && (page != 0 || GetHeaderMgr().IsFooterOnFirstPage()))
            dressed.bottom.words = GetFieldValues(*this, footer, page);
        // What this window shows may be older than the values that the fields have now, a date's above all, even
        // where another window of the text has painted the new ones since.
        const auto outdated = [page](const ShownBands* shown, const std::vector<std::string>& words) {
            if (!shown)
                return false;
            const auto values = shown->pages.find(page);
            return values != shown->pages.end() && values->second != words;
        };
        dressed.top.outdated = outdated(headers, dressed.top.words);
        dressed.bottom.outdated = outdated(footers, dressed.bottom.words);
    }
    return dressing;
}

void PWMultiPageText::PrepareHeaderFooterText(PWStyledText& text, int page) {
    ReplaceHeaderFields(text, GetFieldValues(*this, text, page));
    SetBandColors(text, page);
}

void PWMultiPageText::SetBandColors(PWStyledText& band, int page) const {
    bool usesOutputColor = false;
    if (IsOutputToPDF() || IsPrinting()) {
        const PWPrintSettings& settings = PWPrintSettings::GetPrintSettings();
        usesOutputColor = settings.coloredText && (settings.coloredRevisions || !IsDarkThemeCurrent());
    }
    band.SetPageColor(usesOutputColor ? GetColorForState(page) : GetPageColor());
    band.SetTextColor(GetTextColor());
}

std::unique_ptr<PWHeaderDisplayObject> PWMultiPageText::CreateHeaderDisplay(HeaderField field) {
    return std::make_unique<PWHeaderDisplayObject>(field, *this);
}
