#include "text/pages/PWHeaderMgr.h"

#include "core/PWAbstractSingleton.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/PWTextPosition.h"
#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "platform/print/PWPrintAreaInfo.h"
#include "text/PWStyledText.h"
#include "text/pages/PWHeaderFields.h"
#include "text/paragraphs/PWParagraphDataMgr.h"
#include "text/paragraphs/PWXMLUserDataCollection.h"
#include "textengine/Text.h"
#include "textengine/TextRecord.h"
#include "textengine/edit/CopyPaste.h"
#include "textengine/edit/Insert.h"
#include "textengine/model/RecordSet.h"
#include "textengine/model/Records.h"
#include "textengine/model/Runs.h"
#include "textengine/objects/EmbedRecord.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int kDefaultLeftIndent = 90;
constexpr int kDefaultRightIndent = 522;

/// Lets the text go on without the data that its paragraphs carried, whoever else still holds it.
void DropParagraphData(PWStyledText& text) {
    if (const auto& runs = text.GetParagraphDataMgr(); runs && runs->GetText() == &text)
        runs->SetText(nullptr);
    text.SetParagraphDataMgr(nullptr);
}

/// Gives `to`, which holds what `from` holds, the kept data of `from`'s paragraphs, each on the same paragraph, or
/// none when they have none. The copies are the copy's own, so that edits of one text move no offsets of the other.
void CopyParagraphData(const PWStyledText& from, PWStyledText& to) {
    DropParagraphData(to);
    const std::shared_ptr<PWAbstractParagraphDataMgr>& runs = from.GetParagraphDataMgr();
    if (!runs)
        return;
    std::shared_ptr<PWParagraphDataMgr<PWTextParagraphRun>> copy;
    for (int index = 0; index < runs->GetRunCount(); ++index) {
        const PWAbstractParagraphRun& run = *runs->GetRunByIndex(index);
        if (run.GetUserDataCollection().IsEmpty())
            continue;
        if (!copy) {
            copy = std::make_shared<PWParagraphDataMgr<PWTextParagraphRun>>();
            to.SetParagraphDataMgr(copy);
        }
        PWMemObject memory;
        PWOStream{memory}.WriteObject(run.GetUserDataCollection());
        PWIStream{memory}.ReadObject(copy->CreateRun(PWTextPosition(run.GetRange().start)).GetUserDataCollection());
    }
}

/// What a band's text is copied with: its characters, formats and fields, and its paragraphs' kept data.
void CopyBandText(PWStyledText& to, const PWStyledText& from) {
    if (&to == &from)
        return;
    DropParagraphData(to);
    to.CopyFrom(from);
    CopyParagraphData(from, to);
}

std::shared_ptr<PWStyledText> CopyInto(const PWRect& rect, const PWStyledText& text) {
    const PWNotificationCenter::ScopedIgnore silence;
    auto copy = std::make_shared<PWStyledText>(text, true);
    CopyParagraphData(text, *copy);
    copy->SetViewRect(rect);
    return copy;
}

/// The heights of the headers and footers measured lately, by what their texts hold and the width. Measuring lays out
/// a copy with the fields' labels in place of the fields, and every new script, like most scripts, has the same two.
/// A band still as it was copied from a built default is known by that default, which saves writing it out to compare.
class MeasuredBands : public PWAbstractSingleton<MeasuredBands> {
public:
    /// `origin` names the built default that the text is an unchanged copy of, or is 0.
    int GetHeight(const PWStyledText& text, std::uint64_t origin, const PWRect& rect) {
        if (origin != 0) {
            const std::lock_guard lock(mMutex);
            const auto known = std::ranges::find_if(mMeasured, [&](const Measured& measured) {
                return measured.width == rect.width && measured.origin == origin;
            });
            if (known != mMeasured.end())
                return known->height;
        }
        // What a copy is made from holds everything that the height depends on, the fields' labels included.
        PWMemObject memory;
        PWOStream{memory}.WriteObject(text);
        const std::lock_guard lock(mMutex);
        const auto known = std::ranges::find_if(mMeasured, [&](const Measured& measured) {
            return measured.width == rect.width && measured.content == memory.GetBytes();
        });
        if (known != mMeasured.end()) {
            if (origin != 0)
                known->origin = origin;
            return known->height;
        }

        const PWNotificationCenter::ScopedIgnore silence;
        const auto copy = std::make_shared<PWStyledText>(nullptr, nullptr, nullptr, true);
        PWIStream{memory}.ReadObject(*copy);
        copy->SetViewRect(rect);
        std::vector<std::string> labels;
        for (const PWPlacedHeaderField& field : GetHeaderFields(*copy))
            labels.push_back(field.object.GetLabel());
        ReplaceHeaderFields(*copy, labels);
        const int height = copy->GetTextHeight();
        if (mMeasured.size() == kKept)
            mMeasured.erase(mMeasured.begin());
        mMeasured.push_back({std::string(memory.GetBytes()), origin, rect.width, height});
        return height;
    }

private:
    static constexpr std::size_t kKept = 8;
    struct Measured {
        std::string content;
        std::uint64_t origin;
        int width;
        int height;
    };
    std::mutex mMutex;
    std::vector<Measured> mMeasured;
};

/// What a new text is made of before anything is put in it, which a band built on it depends on.
struct Blank {
    explicit Blank(const PWStyledText& text)
        : style(textengine::GetInsertionStyle(text.EngineRef())),
          paragraph(textengine::GetParRecordAt(text.EngineRef(), 0)), fonts(text.EngineRef().records->fonts),
          fontName(PWFontSpec::GetDefaultFontName()) {}
    friend bool operator==(const Blank&, const Blank&) = default;

    textengine::StyleRecord style;
    textengine::ParRecord paragraph;
    std::deque<textengine::FontRecord> fonts;
    std::string fontName;
};

/// The default header and footer as last built, edit by edit, for every new band whose text starts as theirs did.
/// The five edits cost several times as much as copying the records that they leave.
class DefaultBands : public PWAbstractSingleton<DefaultBands> {
public:
    using Build = std::function<void(PWStyledText&)>;

    /// Fills the empty text, which has its page, as `build` would. Returns the number of the built default that it is
    /// a copy of, never the same for two defaults, or 0 when it was built in place.
    std::uint64_t WriteInto(PWStyledText& text, std::string_view words, bool withPageNumber, const Build& build) {
        const std::lock_guard lock(mMutex);
        const Blank blank(text);
        const auto known = std::ranges::find_if(mBuilt, [&](const Built& built) {
            return built.words == words && built.withPageNumber == withPageNumber && built.blank == blank &&
                   built.text->GetPageAreaRect() == text.GetPageAreaRect();
        });
        if (known != mBuilt.end()) {
            CopyInto(*known->text, text);
            return known->id;
        }
        auto built = std::make_shared<PWStyledText>();
        built->SetViewRect(text.GetPageAreaRect());
        if (Blank(*built) != blank) {
            build(text);
            return 0;
        }
        build(*built);
        // A copy of the field gets a record of its own, as a built one has: fields are stored into in place.
        for (const textengine::StyleRun& run :
             textengine::GetRunsInRange(built->EngineRef(), textengine::RunKind::Style, {0, built->EngineRef().size})) {
            if (const textengine::EmbedRef& embed = textengine::GetStyleRecord(built->EngineRef(), run.record).embed)
                embed->flags.Set(textengine::EmbedFlag::CopyRecord);
        }
        if (mBuilt.size() == kKept)
            mBuilt.erase(mBuilt.begin());
        mBuilt.push_back({std::string(words), withPageNumber, blank, built, ++mLastId});
        CopyInto(*built, text);
        return mLastId;
    }

private:
    static constexpr std::size_t kKept = 4;
    struct Built {
        std::string words;
        bool withPageNumber;
        Blank blank;
        std::shared_ptr<PWStyledText> text;
        std::uint64_t id;
    };

    static void CopyInto(const PWStyledText& source, PWStyledText& text) {
        textengine::TextRecord& from = source.EngineRef();
        textengine::TextRecord& to = text.EngineRef();
        textengine::CopyRangeInto(from, to, textengine::OffsetRange{0, from.size});
        // A copy into an empty text notes where its pieces came from, which a built band does not.
        to.copiedRanges.clear();
        textengine::SetLastParagraphFormat(to, textengine::GetParRecordAt(from, from.size));
        for (const textengine::StyleRun& run :
             textengine::GetRunsInRange(to, textengine::RunKind::Style, {0, to.size})) {
            if (const textengine::EmbedRef& embed = textengine::GetStyleRecord(to, run.record).embed)
                embed->flags.Set(textengine::EmbedFlag::CopyRecord, false);
        }
        text.SetSelection(PWRangeSpec(0), false);
    }

    std::mutex mMutex;
    std::vector<Built> mBuilt;
    std::uint64_t mLastId = 0;
};

} // namespace

template <typename Change>
void PWHeaderMgr::ChangeAll(Change change) {
    if (mLinked)
        mLinked->ChangeAll(change);
    const PWNotificationCenter::ScopedIgnore silence;
    change(*this);
    Changed();
}

void PWHeaderMgr::Changed() {
    mHeader.measure.reset();
    mFooter.measure.reset();
    ++mChangeCount;
    if (mLayoutListener)
        mLayoutListener();
}

PWHeaderMgr::PWHeaderMgr() : PWHeaderMgr(PWPrintAreaInfo().GetPrintableRect()) {}

PWHeaderMgr::PWHeaderMgr(const PWRect& paper)
    : mPaper(paper), mHeader(MakeDefaultBand(".", true, true, false)),
      mFooter(MakeDefaultBand(" ", false, false, true)) {}

PWHeaderMgr::Band PWHeaderMgr::MakeDefaultBand(std::string_view words, bool withPageNumber, bool visible,
                                               bool onFirstPage) const {
    const PWNotificationCenter::ScopedIgnore silence;
    auto text = std::make_shared<PWStyledText>();
    text->SetViewRect(mPaper);
    const auto build = [&](PWStyledText& band) {
        const PWDocumentRangeSpec all;
        if (withPageNumber)
            band.InsertEmbeddedRef(PWEmbeddedHeaderObject(HeaderField::PageNumber));
        band.SetText(words, PWSelectionRangeSpec());
        band.SetFontSpec(PWFontSpec(PWFontSpec::GetDefaultFontName()), all, false);
        PWParagraphDesc format = PWParagraphDesc::Indents(0, kDefaultLeftIndent, kDefaultRightIndent);
        format.SetAlignment(PWAlignment::Right);
        band.SetParagraphSpec(format, all);
        band.SetSelection(PWRangeSpec(0), false);
    };
    const std::uint64_t origin = DefaultBands::GetInstance()->WriteInto(*text, words, withPageNumber, build);
    const Origin from{origin, textengine::GetChangeCount(text->EngineRef())};
    return {std::move(text), visible, onFirstPage, {}, from};
}

void PWHeaderMgr::ResetHeader() {
    SetHeaderText(*MakeDefaultBand(".", true, true, false).text);
}

void PWHeaderMgr::ResetFooter() {
    SetFooterText(*MakeDefaultBand(" ", false, false, true).text);
}

void PWHeaderMgr::SetHeaderVisible(bool visible) {
    ChangeAll([&](PWHeaderMgr& manager) { manager.mHeader.visible = visible; });
}

void PWHeaderMgr::SetFooterVisible(bool visible) {
    ChangeAll([&](PWHeaderMgr& manager) { manager.mFooter.visible = visible; });
}

void PWHeaderMgr::SetHeaderFirstPage(bool shown) {
    ChangeAll([&](PWHeaderMgr& manager) { manager.mHeader.onFirstPage = shown; });
}

void PWHeaderMgr::SetFooterFirstPage(bool shown) {
    ChangeAll([&](PWHeaderMgr& manager) { manager.mFooter.onFirstPage = shown; });
}

void PWHeaderMgr::SetStartingPage(int page) {
    ChangeAll([&](PWHeaderMgr& manager) { manager.mStartingPage = page; });
}

void PWHeaderMgr::SetHeaderText(const PWStyledText& text) {
    ChangeAll([&](PWHeaderMgr& manager) {
        CopyBandText(*manager.mHeader.text, text);
        manager.mHeader.origin = {};
    });
}

void PWHeaderMgr::SetFooterText(const PWStyledText& text) {
    ChangeAll([&](PWHeaderMgr& manager) {
        CopyBandText(*manager.mFooter.text, text);
        manager.mFooter.origin = {};
    });
}

void PWHeaderMgr::RefillHeaderText(const PWRect& rect, const std::function<void(PWStyledText&)>& fill) {
    Refill(&PWHeaderMgr::mHeader, rect, fill);
}

void PWHeaderMgr::RefillFooterText(const PWRect& rect, const std::function<void(PWStyledText&)>& fill) {
    Refill(&PWHeaderMgr::mFooter, rect, fill);
}

void PWHeaderMgr::Refill(Band PWHeaderMgr::*band, const PWRect& rect, const std::function<void(PWStyledText&)>& fill) {
    PWStyledText& text = *(this->*band).text;
    {
        const PWNotificationCenter::ScopedIgnore silence;
        text.SetViewRect(rect);
        // What the old paragraphs carried goes with them; what `fill` gives the new ones stays.
        DropParagraphData(text);
        text.RemoveRange(PWDocumentRangeSpec());
        fill(text);
    }
    ChangeAll([&](PWHeaderMgr& manager) {
        Band& each = manager.*band;
        if (each.text.get() != &text)
            CopyBandText(*each.text, text);
        each.origin = {};
    });
}

void PWHeaderMgr::ReviseHeaderText(const std::function<bool(PWStyledText&)>& revise) {
    Revise(&PWHeaderMgr::mHeader, revise);
}

void PWHeaderMgr::ReviseFooterText(const std::function<bool(PWStyledText&)>& revise) {
    Revise(&PWHeaderMgr::mFooter, revise);
}

void PWHeaderMgr::Revise(Band PWHeaderMgr::*band, const std::function<bool(PWStyledText&)>& revise) {
    ChangeAll([&](PWHeaderMgr& manager) {
        Band& each = manager.*band;
        // A band that is changed is no longer a copy of a built default.
        if (revise(*each.text))
            each.origin = {};
    });
}

std::shared_ptr<PWStyledText> PWHeaderMgr::CreateHeaderText(const PWRect& rect) const {
    return CopyInto(rect, *mHeader.text);
}

std::shared_ptr<PWStyledText> PWHeaderMgr::CreateFooterText(const PWRect& rect) const {
    return CopyInto(rect, *mFooter.text);
}

PWStyledText& PWHeaderMgr::GetHeaderWorkCopy() {
    return GetWorkCopy(mHeader);
}

PWStyledText& PWHeaderMgr::GetFooterWorkCopy() {
    return GetWorkCopy(mFooter);
}

PWStyledText& PWHeaderMgr::GetWorkCopy(const Band& band) {
    if (!mWorkText)
        mWorkText = std::make_shared<PWStyledText>();
    mWorkText->CopyFrom(*band.text);
    return *mWorkText;
}

int PWHeaderMgr::GetHeight(const Band& band, const PWRect& rect) {
    if (!band.measure || band.measure->width != rect.width) {
        // Any edit of the text counts, even one made past the setters.
        const bool asBuilt =
            band.origin.id != 0 && textengine::GetChangeCount(band.text->EngineRef()) == band.origin.changes;
        band.measure = Measure{rect.width,
                               MeasuredBands::GetInstance()->GetHeight(*band.text, asBuilt ? band.origin.id : 0, rect)};
    }
    return band.measure->height;
}

// The colours and the zoom leave the heights as they are, and a band as built stays known by its default.
void PWHeaderMgr::SetPageColor(const PWColor& color) {
    mHeader.text->SetPageColor(color);
    mFooter.text->SetPageColor(color);
}

void PWHeaderMgr::SetTextColor(const PWColor& color) {
    mHeader.text->SetTextColor(color);
    mFooter.text->SetTextColor(color);
}

void PWHeaderMgr::SetZoomPercent(int percent) {
    mHeader.text->SetZoomPercent(percent);
    mFooter.text->SetZoomPercent(percent);
}

void PWHeaderMgr::LinkManager(PWHeaderMgr* other) {
    mLinked = other;
    if (!other)
        return;
    const auto copyBand = [](Band& to, const Band& from) {
        CopyBandText(*to.text, *from.text);
        to.origin = {};
        to.visible = from.visible;
        to.onFirstPage = from.onFirstPage;
    };
    other->ChangeAll([&](PWHeaderMgr& manager) {
        copyBand(manager.mHeader, mHeader);
        copyBand(manager.mFooter, mFooter);
        manager.mStartingPage = mStartingPage;
    });
}

void PWHeaderMgr::RefreshFields() {
    ChangeAll([](PWHeaderMgr& manager) {
        for (Band* band : {&manager.mHeader, &manager.mFooter}) {
            for (const PWPlacedHeaderField& field : GetHeaderFields(*band->text))
                field.object.StoreInTextEngine();
            band->origin = {};
        }
    });
}

void PWHeaderMgr::Read(PWIStream& stream) {
    stream >> *mHeader.text >> *mFooter.text >> mHeader.visible >> mFooter.visible >> mHeader.onFirstPage >>
        mFooter.onFirstPage >> mStartingPage;
    mHeader.origin = {};
    mFooter.origin = {};
    Changed();
    LinkManager(mLinked);
}

void PWHeaderMgr::Write(PWOStream& stream) const {
    stream << *mHeader.text << *mFooter.text << mHeader.visible << mFooter.visible << mHeader.onFirstPage
           << mFooter.onFirstPage << mStartingPage;
}
