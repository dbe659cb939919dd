#pragma once

#include "core/streams/PWStreamObject.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class PWColor;
class PWStyledText;

/// The header and the footer of a paginated text, where they show, and the number of the first page.
/// Both are small styled texts that may hold fields. Every setter also reaches the linked manager.
class PWHeaderMgr : public PWStreamObject {
public:
    /// The default header and footer, for the process's paper or the given one.
    PWHeaderMgr();
    explicit PWHeaderMgr(const PWRect& paper);
    PWHeaderMgr(const PWHeaderMgr&) = delete;
    PWHeaderMgr& operator=(const PWHeaderMgr&) = delete;

    /// The page number and a full stop, at the right.
    void ResetHeader();
    /// One space.
    void ResetFooter();

    [[nodiscard]] bool IsHeaderVisible() const { return mHeader.visible; }
    [[nodiscard]] bool IsFooterVisible() const { return mFooter.visible; }
    [[nodiscard]] bool IsHeaderOnFirstPage() const { return mHeader.onFirstPage; }
    [[nodiscard]] bool IsFooterOnFirstPage() const { return mFooter.onFirstPage; }
    /// One less than the number that the first page shows.
    [[nodiscard]] int GetStartingPage() const { return mStartingPage; }
    void SetHeaderVisible(bool visible);
    void SetFooterVisible(bool visible);
    void SetHeaderFirstPage(bool shown);
    void SetFooterFirstPage(bool shown);
    void SetStartingPage(int page);

    /// The stored texts. Change them through the setters, which keep the heights right.
    [[nodiscard]] PWStyledText& GetHeaderText() const { return *mHeader.text; }
    [[nodiscard]] PWStyledText& GetFooterText() const { return *mFooter.text; }
    /// Copies to edit or draw, laid out in the rectangle. They carry the paragraphs' kept data as copies of their own.
    [[nodiscard]] std::shared_ptr<PWStyledText> CreateHeaderText(const PWRect& rect) const;
    [[nodiscard]] std::shared_ptr<PWStyledText> CreateFooterText(const PWRect& rect) const;
    /// A copy that the next call of either overwrites.
    [[nodiscard]] PWStyledText& GetHeaderWorkCopy();
    [[nodiscard]] PWStyledText& GetFooterWorkCopy();
    /// Stores a copy of the text with its paragraphs' kept data; the text stays the caller's.
    void SetHeaderText(const PWStyledText& text);
    void SetFooterText(const PWStyledText& text);
    /// Empties the stored text, lays it out in the rectangle and has `fill` put the new one in: what setting a copy
    /// laid out there and refilled gives, without the two copies.
    void RefillHeaderText(const PWRect& rect, const std::function<void(PWStyledText&)>& fill);
    void RefillFooterText(const PWRect& rect, const std::function<void(PWStyledText&)>& fill);
    /// Has `revise` change the stored text where it stands, here and in the linked manager, and say whether it did.
    /// Each text keeps its own paragraphs' kept data.
    void ReviseHeaderText(const std::function<bool(PWStyledText&)>& revise);
    void ReviseFooterText(const std::function<bool(PWStyledText&)>& revise);

    /// The height on a page of that width. The fields count as their labels, so it is the same on every page.
    [[nodiscard]] int GetHeaderHeight(const PWRect& rect) const { return GetHeight(mHeader, rect); }
    [[nodiscard]] int GetFooterHeight(const PWRect& rect) const { return GetHeight(mFooter, rect); }
    /// Grows whenever the texts or their settings change, so that what was made from them can be kept until then.
    [[nodiscard]] int GetChangeCount() const { return mChangeCount; }

    /// These three stay with this manager.
    void SetPageColor(const PWColor& color);
    void SetTextColor(const PWColor& color);
    void SetZoomPercent(int percent);

    /// Makes the other manager like this one and keeps it so. Null ends the link, as it must before the other goes.
    void LinkManager(PWHeaderMgr* other);
    /// Stores every field anew, in the current stream format.
    void RefreshFields();
    /// Called after a change that may alter the room that the header or the footer takes.
    void SetLayoutListener(std::function<void()> listener) { mLayoutListener = std::move(listener); }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    struct Measure {
        int width;
        int height;
    };
    /// The built default that a band's text was copied from, and the text's change count just after.
    struct Origin {
        std::uint64_t id = 0;
        std::int32_t changes = 0;
    };
    struct Band {
        std::shared_ptr<PWStyledText> text;
        bool visible;
        bool onFirstPage;
        mutable std::optional<Measure> measure;
        Origin origin;
    };

    template <typename Change>
    void ChangeAll(Change change);
    void Refill(Band PWHeaderMgr::*band, const PWRect& rect, const std::function<void(PWStyledText&)>& fill);
    void Revise(Band PWHeaderMgr::*band, const std::function<bool(PWStyledText&)>& revise);
    void Changed();
    [[nodiscard]] Band MakeDefaultBand(std::string_view words, bool withPageNumber, bool visible,
                                       bool onFirstPage) const;
    [[nodiscard]] static int GetHeight(const Band& band, const PWRect& rect);
    [[nodiscard]] PWStyledText& GetWorkCopy(const Band& band);

    PWRect mPaper;
    Band mHeader;
    Band mFooter;
    std::shared_ptr<PWStyledText> mWorkText;
    int mStartingPage = 0;
    int mChangeCount = 0;
    PWHeaderMgr* mLinked = nullptr;
    std::function<void()> mLayoutListener;
};
