#pragma once

#include "core/PWNoncopyable.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/styles/PWFontDesc.h"
#include "core/styles/PWParagraphDesc.h"
#include "text/PWTextUpdateBlocker.h"
#include "textengine/Types.h"

#include <memory>
#include <span>
#include <string_view>

class PWEmbeddedRef;
class PWStyledText;
class PWTabStop;

/// Appends a document's paragraphs to a text, in time proportional to their length.
///
/// While a builder lives nothing is laid out, recorded for undo, marked as a change or posted, and the text's
/// `OnTextEdited` is not called. Paragraph data may be attached as the paragraphs come. The text's style sheets and
/// its page width have to be in place first.
///
/// A paragraph's characters go into the text together, with the mark that ends it: until the next paragraph begins,
/// an object is appended, `Flush` is called or the builder is gone, the text leaves out what was appended to the
/// latest paragraph (`GetLength` counts it).
class PWTextBuilder : pw::noncopyable {
public:
    explicit PWTextBuilder(PWStyledText& text);
    /// Leaves the caret at the start, and queues the whole text for its processors.
    ~PWTextBuilder();

    /// Ends the paragraph before, if this builder has begun one, and returns where the new one starts.
    /// The paragraph is formatted from the sheet that `format` names, if any, and then by what else is valid there.
    int BeginParagraph(const PWParagraphDesc& format = {}, std::span<const PWTabStop> tabs = {});
    /// What is valid in `format` is laid over the paragraph's sheet. Even an empty run gives its format to the
    /// paragraph's mark.
    void AppendText(std::string_view text, const PWFontDesc& format = {});
    /// Returns the object's record in the text.
    textengine::EmbedRef AppendEmbed(const PWEmbeddedRef& object, const PWFontDesc& format = {});
    /// Copies in the whole of a text that a builder made on a text that started as this one did: what building it
    /// again would give, in a fraction of the time. Only into a builder that has appended nothing yet.
    void AppendCopy(const PWStyledText& source);

    /// Puts what waits to be appended into the text, for a reader that looks into the latest paragraph.
    void Flush();
    /// The length of the text with what waits to be appended.
    [[nodiscard]] int GetLength() const;

private:
    struct Styles;

    PWStyledText& mText;
    PWNotificationCenter::ScopedIgnore mSilence;
    PWTextUpdateBlocker mBlocker;
    bool mWasLoading;
    std::unique_ptr<Styles> mStyles; ///< Null until the first paragraph.
};
