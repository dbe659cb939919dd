#include "xml/content/PWXMLParagraphNodeReader.h"

#include "document/PWSPDocument.h"
#include "script/PWScript.h"
#include "script/revisions/PWRevisionObject.h"
#include "text/PWStyledText.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/paragraphs/PWParagraphDataMgr.h"
#include "xml/content/UserData.h"
#include "xml/document/PWXMLProgress.h"
#include "xml/nodes/text/ImageNodes.h"
#include "xml/tree/PWXML.h"
#include "xml/values/PWXMLFontAttributes.h"
#include "xml/values/PWXMLParagraphAttributes.h"
#include "xml/values/PWXMLTabStopsNode.h"

namespace {

constexpr std::string_view kUserDataName = "UserParagraphData";
constexpr std::string_view kOldCollatedRevisionsLabel = "Last Revised";

/// A paragraph mark looks like the words before it, but is no part of their tag, their tracked change or their
/// revision: a mark shows as revised the line that it opens, and the file keeps no revision of a mark.
PWFontDesc MakeMarkFormat(PWFontDesc words, const PWFontDesc& changes) {
    words.SetTagNumberValid(false);
    words.SetCustomStyle(PWRevisionObject::kNotRevised);
    words.SetTrackedAdditionNumber(changes.GetTrackedAdditionNumber());
    words.SetTrackedAdditionTimestamp(changes.GetTrackedAdditionTimestamp());
    words.SetTrackedDeletionNumber(changes.GetTrackedDeletionNumber());
    words.SetTrackedDeletionTimestamp(changes.GetTrackedDeletionTimestamp());
    return words;
}

} // namespace

PWXMLParagraphNodeReader::PWXMLParagraphNodeReader(PWXML& xml, PWStyledText& text)
    : mXML(xml), mText(text), mDocument(dynamic_cast<const PWSPDocument*>(text.GetChangeTracker())), mBuilder(text) {}

void PWXMLParagraphNodeReader::ReadChildren() {
    mXML.ForEachChild([this] {
        PWXMLProgress::ReportProgress();
        const std::string& name = mXML.GetNodeName();
        // A paragraph's runs and the mark that the next one begins with go into the text together; any other
        // reader finds the text as far as it has been read.
        if (name != "Text" && name != "Paragraph")
            mBuilder.Flush();
        if (name != kUserDataName && !ReadElement())
            ReadChildren();
    });
}

void PWXMLParagraphNodeReader::ReadParagraph() {
    BeginParagraph();
    ReadChildren();
    CompleteParagraph();
}

PWRange PWXMLParagraphNodeReader::GetParagraph() {
    mBuilder.Flush();
    return {mParagraphStart.value_or(mText.GetLength()), mText.GetLength()};
}

int PWXMLParagraphNodeReader::GetParagraphStart() const {
    return mParagraphStart.value_or(mBuilder.GetLength());
}

PWFontDesc PWXMLParagraphNodeReader::ReadFormat() const {
    PWFontDesc format;
    PWXMLFontAttributes::Read(mXML, format);
    return ReadTrackedChanges(std::move(format));
}

textengine::EmbedRef PWXMLParagraphNodeReader::AppendEmbed(const PWEmbeddedRef& object, const PWFontDesc& format) {
    if (!HasBegun())
        BeginParagraph();
    textengine::EmbedRef record = mBuilder.AppendEmbed(object, format);
    mRunFormat = format;
    return record;
}

bool PWXMLParagraphNodeReader::ReadElement() {
    const std::string& name = mXML.GetNodeName();
    if (name == "Text")
        ReadRun();
    else if (name == "Paragraph" || name == "ScriptNote")
        ReadParagraph();
    else if (name == "DynamicLabel")
        ReadDynamicLabel();
    else if (name == "Picture")
        AppendEmbed(PWXMLPictureReader::Read(mXML));
    else
        return false;
    return true;
}

void PWXMLParagraphNodeReader::BeginParagraph() {
    PWParagraphDesc format;
    PWXMLParagraphAttributes::ReadParagraphAttributes(mXML, format);
    AppendParagraph(format, PWXMLTabStopsNodeReader::Read(mXML), {});
}

void PWXMLParagraphNodeReader::CompleteParagraph() {
    if (mXML.HasChild(kUserDataName))
        PWXMLUserDataNodeReader::Read(mXML, kUserDataName, GetOrCreateParagraphRun().GetUserDataCollection(),
                                      FindEmbedOffsets(mText, GetParagraph()));
}

void PWXMLParagraphNodeReader::AppendParagraph(const PWParagraphDesc& format, std::span<const PWTabStop> tabs,
                                               const PWFontDesc& markChanges) {
    if (HasBegun())
        mBuilder.AppendText({}, MakeMarkFormat(mRunFormat, markChanges));
    else if (mText.GetLength() > 0)
        mText.InsertTextAt("\r", PWRangeSpec(mText.GetLength()));
    mParagraphStart = mBuilder.BeginParagraph(format, tabs);
    mRunFormat = {};
}

PWFontDesc PWXMLParagraphNodeReader::ReadParagraphMarkChanges() const {
    PWFontDesc format;
    if (mDocument)
        PWXMLFontAttributes::ReadParagraphMarkChanges(mXML, format, mDocument->GetScript()->GetWriterMarkup(),
                                                      *mDocument);
    return format;
}

PWFontDesc PWXMLParagraphNodeReader::ReadTrackedChanges(PWFontDesc format) const {
    if (mDocument)
        PWXMLFontAttributes::ReadTrackedChanges(mXML, format, mDocument->GetScript()->GetWriterMarkup(), *mDocument);
    return format;
}

PWAbstractParagraphRun& PWXMLParagraphNodeReader::GetOrCreateParagraphRun() {
    if (!mText.GetParagraphDataMgr())
        mText.SetParagraphDataMgr(std::make_shared<PWParagraphDataMgr<PWTextParagraphRun>>());
    mBuilder.Flush();
    return *mText.GetParagraphDataMgr()->FindOrCreateData(PWTextPosition(GetParagraphStart())).first;
}

void PWXMLParagraphNodeReader::ReadRun() {
    if (!HasBegun())
        BeginParagraph();
    PWFontDesc format = ReadFormat();
    JoinTrackedEdit(format);
    const std::string& words = mXML.GetText();
    const int start = mBuilder.GetLength();
    mBuilder.AppendText(words, format);
    mRunFormat = std::move(format);
    if (words.find('\r') != std::string::npos)
        IdentifyOpenedParagraphs(start);
}

/// Another program may break a paragraph inside a run. Each paragraph that such a break opens takes the format of the
/// one it came out of, and so its identity too, which must be its own: a paragraph is found by its identity.
void PWXMLParagraphNodeReader::IdentifyOpenedParagraphs(int start) {
    mBuilder.Flush();
    const std::u16string added = mText.GetWideText(PWRange(start, mText.GetLength()));
    for (std::size_t at = added.find(u'\r'); at != std::u16string::npos; at = added.find(u'\r', at + 1)) {
        const PWRangeSpec opened(start + static_cast<int>(at) + 1);
        if (const PWParagraphDesc format = mText.GetParagraphDesc(opened);
            format.IsIdentifierValid() && !format.GetIdentifier().IsNil())
            mText.PWStyledText::SetParagraphSpec(PWParagraphDesc::Identifier(PWUUIDTools::CreateUUID()), opened);
    }
}

void PWXMLParagraphNodeReader::ReadDynamicLabel() {
    const std::string& label = mXML.GetAttribute("Type");
    const HeaderField field =
        label == kOldCollatedRevisionsLabel ? HeaderField::CollatedRevisions : PWEmbeddedHeaderObject::FindField(label);
    if (field != HeaderField::None)
        AppendEmbed(PWEmbeddedHeaderObject(field), ReadFormat());
}

/// What one writer typed, or struck, within a minute becomes one run.
void PWXMLParagraphNodeReader::JoinTrackedEdit(PWFontDesc& format) const {
    if (!PWStyledText::TrackedRunsMergeable(mRunFormat, format))
        return;
    if (format.HasTrackedAdditionNumber())
        format.SetTrackedAdditionTimestamp(mRunFormat.GetTrackedAdditionTimestamp());
    if (format.HasTrackedDeletionNumber())
        format.SetTrackedDeletionTimestamp(mRunFormat.GetTrackedDeletionTimestamp());
}
