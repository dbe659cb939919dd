#pragma once

#include "core/PWScopedHandler.h"
#include "text/PWStyledText.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/pages/PWMultiPageData.h"
#include "text/pages/PWPageSize.h"
#include "text/pages/PWWatermarkSettings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PWHeaderDisplayObject;

/// A styled text on pages, with margins, a header and a footer. Lengths are in points, but for the paper's.
///
/// Page view shows sheets on a ground, and normal view a line between them. Speed view shows no pages at all: a hidden
/// mirror of the text, the linked text, then breaks them, and shares every setting that bears on that.
class PWMultiPageText : public PWStyledText {
public:
    using LabelFormatter = std::function<std::string(int number)>;
    /// Answers -1 for a text that is no label.
    using LabelParser = std::function<int(const std::string& label)>;

    struct BandHeights {
        int header = 0;
        int footer = 0;
    };

    /// The space between two pages.
    static constexpr int kPageGap = 14;

    /// In page view. Without a page size, on the default printer's paper.
    explicit PWMultiPageText(PWUndoMgr* undoMgr = nullptr, PWTextListener* listener = nullptr,
                             const std::optional<PWPageSize>& pageSize = std::nullopt);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    // ---- The paper and the margins

    [[nodiscard]] const PWPageSize& GetPageSize() const { return mPageSize; }
    [[nodiscard]] std::string GetPageSizeName() const { return mPageSize.name; }
    /// In inches, in every view.
    [[nodiscard]] double GetPaperWidth() const { return mPageSize.width; }
    [[nodiscard]] double GetPaperHeight() const { return mPageSize.height; }
    /// Both choose among the known papers, and else take the default one.
    void SetPageSize(double width, double height);
    void SetPageSizeByName(const std::string& name);

    /// The first page; in speed view, the area that the text wraps in.
    [[nodiscard]] PWRect GetPageRect() const;
    /// Lays the text out on pages like the rectangle, and makes that the process's paper.
    void ApplyPageRect(const PWRect& rect);
    /// Remembers where the page lies in the view, for when the page rectangle is next applied.
    virtual void CacheViewRect();

    [[nodiscard]] int GetTopMargin() const { return mPageData.margins.top; }
    [[nodiscard]] int GetBottomMargin() const { return mPageData.margins.bottom; }
    [[nodiscard]] int GetHeaderMargin() const { return mPageData.margins.header; }
    [[nodiscard]] int GetFooterMargin() const { return mPageData.margins.footer; }
    void SetTopMargin(int points) { SetMargin(&PWPageMargins::top, points); }
    void SetBottomMargin(int points) { SetMargin(&PWPageMargins::bottom, points); }
    void SetHeaderMargin(int points) { SetMargin(&PWPageMargins::header, points); }
    void SetFooterMargin(int points) { SetMargin(&PWPageMargins::footer, points); }

    /// The margin, or more where the header or the footer needs it.
    [[nodiscard]] int GetTopInset() const override;
    [[nodiscard]] int GetBottomInset() const override;
    /// How much of a page's height its text may fill, between the two insets.
    [[nodiscard]] int GetPageTextHeight() const;

    // ---- The views

    /// While a screen reader runs that cannot use other views, both choose speed view instead.
    virtual void SetPageView();
    virtual void SetNormalView();
    virtual void SetSpeedView();
    /// Takes a text in speed view onto its pages, screen reader or not, for the length of a scope.
    PWScopedHandler LeaveSpeedView();
    [[nodiscard]] PageViewMode GetViewMode() const { return mPageData.viewMode; }
    [[nodiscard]] bool IsPageMode() const { return GetViewMode() == PageViewMode::Page; }
    [[nodiscard]] bool IsSpeedMode() const { return GetViewMode() == PageViewMode::Speed; }
    /// Whether the engine breaks this text, or else its mirror, into pages.
    [[nodiscard]] bool IsPaginated() const;
    /// While there is a mirror the flag is for that, and this text has no pages.
    virtual void SetPaginated(bool paginated);

    void CreateLinkedText() override;
    void DetachLinkedText() override;
    /// These three are about the text that has the pages: the mirror when there is one.
    [[nodiscard]] PWRect GetPageAreaRectOfLinked() const;
    void SetViewRectOfLinked(const PWRect& rect);
    [[nodiscard]] PWRange GetPageRangeOfLinked(int page) const;
    /// Whether a line that starts at the offset gets an end-of-page line above it, as the user may ask of speed view.
    [[nodiscard]] bool HasEndOfPageLineAt(int offset) const;

    void OnScrolled(const PWPoint& previous) override;
    void OnTextEdited(int offset, int delta, int extra = 0) override;

    // ---- Page labels: the starting page + the index + 1, as the formatter writes it

    [[nodiscard]] std::string FormatNumberLabel(int page) const override;
    [[nodiscard]] int ParseNumberLabel(const std::string& label) const override;
    [[nodiscard]] std::string GetLineLabel(const PWTextPosition& position) const override;
    void SetPageLabelFunctions(LabelFormatter formatter, LabelParser parser);
    /// Moves on whenever the label functions are replaced, and no two texts share one: while it and the starting
    /// page stay as they were, so does every label that this class formats.
    [[nodiscard]] std::uint64_t GetPageLabelRevision() const { return mLabelRevision; }

    // ---- The header, the footer and the watermark

    [[nodiscard]] PWHeaderMgr& GetHeaderMgr() { return mPageData.headers; }
    [[nodiscard]] const PWHeaderMgr& GetHeaderMgr() const { return mPageData.headers; }
    /// Neither shows in speed view.
    [[nodiscard]] bool ShowsHeader() const { return !IsSpeedMode() && GetHeaderMgr().IsHeaderVisible(); }
    [[nodiscard]] bool ShowsFooter() const { return !IsSpeedMode() && GetHeaderMgr().IsFooterVisible(); }
    /// 0 for one that does not show.
    [[nodiscard]] BandHeights GetHeaderFooterHeights() const;
    /// On the first page.
    [[nodiscard]] PWRect GetHeaderRect() const { return GetHeaderRectOf(GetPageAreaRect()); }
    [[nodiscard]] PWRect GetFooterRect() const { return GetFooterRectOf(GetPageAreaRect()); }

    virtual void DrawHeader(PWGraphics& graphics, const PWRect& rect, int page);
    void DrawFooter(PWGraphics& graphics, const PWRect& rect, int page);
    /// Turns a copy of the header or the footer into what the page shows: its fields filled in, its colours set.
    void PrepareHeaderFooterText(PWStyledText& text, int page);
    [[nodiscard]] virtual std::unique_ptr<PWHeaderDisplayObject> CreateHeaderDisplay(HeaderField field);
    /// What a "File Name" field shows. A document sets it for its text and for its title page.
    void SetFileNameSource(std::function<std::string()> source) { mFileNameSource = std::move(source); }
    [[nodiscard]] std::string GetFileName() const { return mFileNameSource ? mFileNameSource() : std::string(); }

    [[nodiscard]] PWWatermarkSettings& GetWatermarkSettings() { return mWatermark; }
    [[nodiscard]] std::string GetWatermarkText() const override;
    void SetWatermarkText(const std::string& text, bool notify) override;

    // ---- Colours and drawing

    void SetPageColor(const PWColor& color) override;
    void SetTextColor(const PWColor& color) override;
    /// The ground that the pages lie on, and their frame.
    [[nodiscard]] virtual PWColor GetBackgroundColor() const;
    [[nodiscard]] virtual PWColor GetBorderStrokeColor() const;
    /// The colour that a page stands for. When it is not the text's own, it shows in a strip on either side.
    [[nodiscard]] virtual PWColor GetPageColorOfView(int /*page*/) const { return GetPageColor(); }
    /// The colour of those strips otherwise.
    [[nodiscard]] virtual PWColor GetAreaBackgroundColor(int page) const;
    /// The colour behind the header and the footer when colours are printed.
    [[nodiscard]] virtual PWColor GetColorForState(int /*page*/) const { return GetPageColor(); }

    [[nodiscard]] virtual bool IsOutputToPDF() const { return false; }
    [[nodiscard]] virtual bool GetExportOption() const { return false; }
    [[nodiscard]] virtual bool IsPrinting() const { return false; }
    [[nodiscard]] virtual bool ShowsRevisionPageColors() const { return false; }
    [[nodiscard]] virtual bool PrintsColoredText() const { return false; }

    /// Draws nothing while the text is being printed or exported.
    void DrawAll(PWGraphics& graphics) override;

protected:
    /// Makes an empty text the mirror, with this text's paper, margins, header and footer.
    void AdoptMirror(std::shared_ptr<PWMultiPageText> mirror);
    /// Null outside speed view.
    [[nodiscard]] PWMultiPageText* GetMirror() const;
    /// The page rectangle has been applied.
    virtual void OnPaginated() {}

    bool DrawPageBackground(PWGraphics& graphics, int page, const PWRect& rect, bool isLast) override;
    void DrawPage(PWGraphics& graphics, int page, const PWRect& rect) override;
    void DrawLineExtras(const textengine::LineDrawing& line) override;
    /// The page's sheet, in page view: around it lie only the ground, the strips of the page's colour and its frame.
    [[nodiscard]] std::optional<PWRect> GetInkBounds(const PWRange& lines, int area) const override;
    /// In page view on the screen, the pages in view with their sheets, strips and whether each is the last; the
    /// columns are those of the sheets.
    [[nodiscard]] std::optional<PWSheetGround> GetSheetGround(const PWRange& lines) const override;
    /// The header's and the footer's values of each page, where the page's text begins and ends.
    [[nodiscard]] std::optional<PWPageDressing> GetPageDressing(const PWSheetGround& ground) override;
    /// Reading takes the page's data too, and sets the pages up afterwards.
    [[nodiscard]] bool ReadsTextAlone() const override { return false; }

private:
    /// The values of a header's or a footer's fields that one surface last showed on each page, of the pages that it
    /// has shown lately. Each window of the text paints on a surface of its own, and shows what it painted last.
    struct ShownBands {
        PWPaintSurface surface;
        std::map<int, std::vector<std::string>> pages;
    };
    /// A header or footer with its fields filled in, by the values of those fields, and what the surfaces that showed
    /// it lately showed, the one that painted last at the end.
    struct PreparedBands {
        int changeCount = 0;
        std::map<std::vector<std::string>, std::shared_ptr<PWStyledText>> texts;
        std::vector<ShownBands> shown;
    };

    [[nodiscard]] PWRect GetPaperRect() const;
    void UsePageSize(const PWPageSize& size);
    void SetMargin(int PWPageMargins::*margin, int points);
    void ShowPages(PageViewMode mode);

    [[nodiscard]] PWRect GetHeaderRectOf(const PWRect& page) const;
    [[nodiscard]] PWRect GetFooterRectOf(const PWRect& page) const;
    void DrawBand(PWGraphics& graphics, const PWRect& rect, int page, const PWStyledText& stored,
                  PreparedBands& prepared);
    void SetBandColors(PWStyledText& band, int page) const;
    /// Notes the values that the surface that the text is on shows on the page, forgetting those of the page furthest
    /// from it when it has noted more pages than a window shows at once, and those of surfaces whose window has gone.
    void NoteShownValues(PreparedBands& prepared, int page, const std::vector<std::string>& values) const;
    /// What the surface that the text is on showed lately; null if it has shown nothing of the band.
    [[nodiscard]] const ShownBands* FindShownValues(const PreparedBands& prepared) const;
    void DrawSheet(PWGraphics& graphics, int page, const PWRect& rect, const PWRect& surroundings) const;

    PWPageSize mPageSize;
    PWPoint mPageOrigin;
    PWMultiPageData mPageData;
    PWWatermarkSettings mWatermark;
    LabelFormatter mFormatLabel;
    LabelParser mParseLabel;
    std::uint64_t mLabelRevision;
    std::function<std::string()> mFileNameSource;
    bool mDrawsEndOfPageLine;
    bool mNeedsPages = false;
    PreparedBands mPreparedHeaders;
    PreparedBands mPreparedFooters;
};

/// The mirror of a text in speed view.
class PWStyledTextPaginated : public PWMultiPageText {};
