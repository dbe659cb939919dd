#include "xml/content/PWXMLParagraphNodeWriter.h"

#include "core/strings/PWStringUtils.h"
#include "document/PWSPDocument.h"
#include "script/PWScript.h"
#include "script/text/ParagraphFormats.h"
#include "text/PWStyledText.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/paragraphs/PWAbstractParagraphDataMgr.h"
#include "text/styled/PWStyleWalker.h"
#include "xml/content/UserData.h"
#include "xml/nodes/text/ImageNodes.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/PWXMLParagraphAttributes.h"
#include "xml/values/PWXMLTabStopsNode.h"

#include "textengine/model/FontRecord.h"
#include "textengine/model/Runs.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

PWXMLParagraphNodeWriter::PWXMLParagraphNodeWriter(PWXML& xml, const PWStyledText& text, const PWStyledText& host)
    : mXML(xml), mText(text),
      mDocument(dynamic_cast<const PWSPDocument*>(host.GetChangeTracker())), mColors{host.GetTextColorValue(),
                                                                                     host.GetPageColorValue()} {}

void PWXMLParagraphNodeWriter::WriteParagraphs(bool emptyLast) {
    const int lastStart = emptyLast ? mText.GetLength() : mText.GetLength() - 1;
    int start = 0;
    do {
        const PWRange paragraph = GetParagraphWords(mText, start);
        const PWXMLNewNode node(mXML, "Paragraph");
        WriteParagraph(paragraph);
        start = paragraph.end + 1;
    } while (start <= lastStart);
}

void PWXMLParagraphNodeWriter::WriteFormat(const PWFontDesc& format, const PWFontDesc& base) {
    PWXMLFontAttributes::Write(mXML, format, base, format.GetTextColor() != mColors.text,
                               format.GetBackColor() != mColors.page);
    WriteTrackedChanges(format);
}

void PWXMLParagraphNodeWriter::WriteParagraph(const PWRange& paragraph) {
    WriteParagraphAttributes(GetParagraphFormat(paragraph));
    WriteRuns(paragraph, {});
    if (paragraph.IsEmpty() && paragraph.end < mText.GetLength())
        WriteBlankLine(paragraph.start);
    if (const auto& data = mText.GetParagraphDataMgr())
        WriteParagraphUserData(paragraph, data->FindData(PWTextPosition(paragraph.start)));
    PWXMLTabStopsNodeWriter::Write(mXML, mText.GetTabStops(paragraph));
}

void PWXMLParagraphNodeWriter::WriteParagraphAttributes(const PWParagraphDesc& format, std::string_view typeName) {
    PWXMLNode* const node = mXML.GetCurrentNode();
    if (!node || !node->attributes.empty()) {
        PWXMLParagraphAttributes::WriteParagraphAttributes(mXML, format, typeName);
        return;
    }
    if (mLastFormat && mLastFormat->typeName == typeName &&
        PWXMLParagraphAttributes::WritesAlike(mLastFormat->format, format)) {
        node->attributes = mLastFormat->attributes;
        return;
    }
    PWXMLParagraphAttributes::WriteParagraphAttributes(mXML, format, typeName);
    mLastFormat = {format, std::string(typeName), node->attributes};
}

void PWXMLParagraphNodeWriter::WriteEmbed(const PWEmbeddedRef& object, const PWRange& range) {
    if (object.GetKind() == EmbedKind::HeaderField)
        WriteDynamicLabel(object, mText.GetFontDesc(range));
    else if (object.GetKind() == EmbedKind::Image)
        PWXMLPictureWriter::WriteNode(mXML, PWEmbeddedImage(object.GetEngineRecord()));
}

// The spelling marks are the checker's, made again as the script shows, so they neither reach the file nor split its
// runs: a script saves the same whether or not its spelling has been checked.
void PWXMLParagraphNodeWriter::WriteRuns(const PWRange& paragraph, const PWFontDesc& base) {
    if (paragraph.IsEmpty())
        return;
    std::optional<std::pair<PWRange, PWFontDesc>> pending;
    const auto flush = [&] {
        if (!pending)
            return;
        const PWXMLNewNode node(mXML, "Text");
        WriteFormat(pending->second, base);
        mXML.AddText(mText.GetText(pending->first));
        pending.reset();
    };
    for (PWStyleWalker run(mText, paragraph); run.Current();) {
        const PWRange range = run.GetClippedRange();
        if (run.GetStyleRef()) {
            flush();
            // Objects that are alike may share a style, and so one run.
            for (int at = range.start; at < range.end; at += PWEmbeddedRef::kLength)
                WriteEmbed(PWEmbeddedRef(run.GetStyleRef()), {at, std::min(at + PWEmbeddedRef::kLength, range.end)});
            continue;
        }
        PWFontDesc format = FormatOfRun(range, run.GetStyle());
        format.SetAdornmentStyleValid(false);
        if (pending && pending->first.end == range.start && pending->second == format) {
            pending->first.end = range.end;
            continue;
        }
        flush();
        pending.emplace(range, format);
    }
    flush();
}

PWFontDesc PWXMLParagraphNodeWriter::FormatOfRun(const PWRange& range, const textengine::StyleRecord& style) {
    // The selection may stand for several pieces, whose formats are merged.
    if (range == mText.GetSelectionOffsets())
        return StoredFormatOf(range, style);
    if (const auto known = std::ranges::find(mRunFormats, style, &RunFormat::style); known != mRunFormats.end())
        return known->format;
    RunFormat converted{style, StoredFormatOf(range, style)};
    if (mRunFormats.size() < kMostRunFormats) {
        mRunFormats.push_back(std::move(converted));
        return mRunFormats.back().format;
    }
    RunFormat& replaced = mRunFormats[std::exchange(mNextRunFormat, (mNextRunFormat + 1) % kMostRunFormats)];
    replaced = std::move(converted);
    return replaced.format;
}

// A run in a face that is missing here shows in the face that stands in for it, and is stored in its own, so that it
// shows in that wherever the face is at hand.
PWFontDesc PWXMLParagraphNodeWriter::StoredFormatOf(const PWRange& range, const textengine::StyleRecord& style) const {
    PWFontDesc format = mText.GetFontDesc(range);
    const textengine::FontRecord& font = textengine::GetFontRecord(mText.GetEngineRef(), style.fontIndex);
    if (format.IsFontValid() && !font.name.empty())
        format.SetName(PWStringUtils::GetUTF8FromWideChars(font.name));
    return format;
}

PWFontDesc PWXMLParagraphNodeWriter::GetRunFormat(int offset) {
    return FormatOfRun(PWRange(offset, offset + 1), textengine::GetStyleRecordAt(mText.GetEngineRef(), offset));
}

PWParagraphDesc PWXMLParagraphNodeWriter::GetParagraphFormat(const PWRange& paragraph) {
    const textengine::TextRecord& text = mText.GetEngineRef();
    const textengine::StyleRun run = textengine::LocateParRun(text, paragraph.start);
    // A paragraph in one run of the engine's has the format of that run's record, in the sheets that it and its first
    // character name. The selection may stand for several pieces, and a caret for the format to type in.
    if (run.range.end < paragraph.end || paragraph == mText.GetSelectionOffsets())
        return mText.GetParagraphDesc(paragraph);
    const textengine::ParRecord& record = textengine::GetParRecord(text, run.record);
    const int characterSheet = std::abs(textengine::GetStyleRecordAt(text, paragraph.start).sheetId);
    if (!mLastParagraphFormat || mLastParagraphFormat->characterSheet != characterSheet ||
        mLastParagraphFormat->record != record)
        mLastParagraphFormat = ParagraphFormat{record, characterSheet, mText.GetParagraphDesc(paragraph)};
    return mLastParagraphFormat->format;
}

void PWXMLParagraphNodeWriter::WriteParagraphUserData(const PWRange& paragraph, const PWAbstractParagraphRun* run) {
    if (run && !run->IsEmpty())
        PWXMLUserDataNodeWriter::Write(mXML, run->GetUserDataCollection(), FindEmbedOffsets(mText, paragraph));
}

void PWXMLParagraphNodeWriter::WriteTrackedChanges(const PWFontDesc& format) {
    if (mDocument)
        PWXMLFontAttributes::WriteTrackedChanges(mXML, format, mDocument->GetScript()->GetWriterMarkup(), *mDocument);
}

void PWXMLParagraphNodeWriter::WriteParagraphMarkChanges(const PWFontDesc& format) {
    // Without tracking the file keeps no record that a change could name.
    if (mDocument && mDocument->GetTrackingState() != TrackingState::Off)
        PWXMLFontAttributes::WriteParagraphMarkChanges(mXML, format, mDocument->GetScript()->GetWriterMarkup(),
                                                       *mDocument);
}

/// A title page is spaced with blank lines, so one of an unusual height keeps its font in an empty run.
void PWXMLParagraphNodeWriter::WriteBlankLine(int offset) {
    if (const PWFontDesc format = GetRunFormat(offset); format.GetSize() != PWFontSpec::kDefaultSize) {
        const PWXMLNewNode node(mXML, "Text");
        WriteFormat(format);
    }
}

void PWXMLParagraphNodeWriter::WriteDynamicLabel(const PWEmbeddedRef& object, const PWFontDesc& format) {
    const PWEmbeddedHeaderObject field(object.GetEngineRecord());
    const PWColor& background = format.GetBackColor();
    const bool hasBackground =
        background != PWColor::kWhite && background != PWColor::kBlack && background != PWColor::kUnset;

    const PWXMLNewNode node(mXML, "DynamicLabel");
    mXML.SetAttribute("Type", PWEmbeddedHeaderObject::GetLabelOf(field.GetField()));
    PWXMLFontAttributes::Write(mXML, format, {}, format.GetTextColor() != PWColor::kBlack, hasBackground);
}
