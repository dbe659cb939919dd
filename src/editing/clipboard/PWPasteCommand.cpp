#include "editing/clipboard/PWPasteCommand.h"

#include "core/errors/PWException.h"
#include "core/streams/PWIStream.h"
#include "core/strings/PWStringUtils.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "editing/clipboard/PWListItemToText.h"
#include "editing/clipboard/SceneClipboard.h"
#include "platform/clipboard/ClipboardText.h"
#include "platform/clipboard/PWClipboard.h"
#include "script/PWScript.h"
#include "script/boards/PWListItemsStream.h"
#include "script/commands/PWShowHideImagesCommand.h"
#include "script/text/PWEmbeddedImageToText.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "script/text/ScriptTokens.h"
#include "text/embeds/PWInsertImageCommand.h"
#include "text/scraps/PWScrapConverter.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace formats = clipboard_formats;
using pw::textinterface::range::SELECTION;

namespace {

constexpr unsigned char kDelete = 0x7F;
/// The lead byte in UTF-8 of U+0080 to U+00BF, of which U+0080 to U+009F are control characters.
constexpr unsigned char kLatinLead = 0xC2;
constexpr unsigned char kFirstTrail = 0x80;
constexpr unsigned char kLastControlTrail = 0x9F;

} // namespace

std::string WithoutControls(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        const auto next = index + 1 < text.size() ? static_cast<unsigned char>(text[index + 1]) : 0;
        if (byte == kLatinLead && next >= kFirstTrail && next <= kLastControlTrail) {
            ++index;
            continue;
        }
        if ((byte >= ' ' && byte != kDelete) || byte == '\r' || byte == '\n' || byte == '\t')
            kept += text[index];
    }
    return kept;
}

std::string ToParagraphs(std::string_view text) {
    std::string paragraphs = PWStringUtils::ReplaceAll(WithoutControls(text), "\r\n", "\r");
    std::ranges::replace(paragraphs, '\n', '\r');
    return paragraphs;
}

bool PWPasteCommand::Enabled() {
    const PWDataID pastable[] = {formats::UnicodeText(), formats::Scrap(), formats::RichText(), formats::FileList(),
                                 formats::BoardItems()};
    return CanEdit() && std::ranges::any_of(pastable, PWClipboard::IsFormatAvailable);
}

bool PWPasteCommand::Execute() {
    if (CanEdit()) {
        const PWUndoRecorder step(*mText, UndoKind::Paste);
        PasteBestFormat();
        mText->FollowCaret();
    }
    return mText != nullptr;
}

bool PWPasteCommand::Takes(const char* dataType, const PWDataID& format) const {
    return std::ranges::count(mText->GetAcceptedDataTypes(), dataType) > 0 && PWClipboard::IsFormatAvailable(format);
}

void PWPasteCommand::PasteBestFormat() const {
    if (Takes(datatypes::kScrap, formats::Scrap()))
        return PasteOwnScrap();
    if (Takes(datatypes::kBoardItems, formats::BoardItems())) {
        PWMemObject items = PWClipboard::GetData(formats::BoardItems());
        return PasteListItems(items);
    }
    if (mText->IsScreenplayText() && PWClipboard::IsFormatAvailable(formats::OwnText())) {
        const PWMemObject data = PWClipboard::GetData(formats::OwnText());
        return PastePlainText(PWStringUtils::GetUTF8FromWideChars(DecodeClipboardText(data.GetBytes())));
    }
    if (Takes(datatypes::kFileDrop, formats::FileList()))
        return PasteFiles();
    if (Takes(datatypes::kRichText, formats::RichText()) && PasteRichText())
        return;
    if (Takes(datatypes::kUnicodeText, formats::UnicodeText()))
        PastePlainText(PWClipboard::GetText());
}

void PWPasteCommand::PasteOwnScrap() const {
    PWMemObject scrap = PWClipboard::GetData(formats::Scrap());
    if (scrap.AtEnd())
        return;
    PWMemObject pictures = PWClipboard::GetData(formats::EmbedData());
    RegisterEmbedData(pictures);
    if (!mText->GetShowImages())
        PWShowHideImagesCommand(mText).Execute();
    mText->PasteFromMemory(scrap, SELECTION);
}

void PWPasteCommand::PasteFiles() const {
    PWMemObject paths = PWClipboard::GetData(formats::FileList());
    for (PWIStream stream(paths); stream.HasMoreData();) {
        std::string path;
        stream >> path;
        PWInsertImageCommand(mText->weak_from_this(), PWFileSpec(path)).Execute();
    }
}

/// False leaves it to the plain text that comes with it.
bool PWPasteCommand::PasteRichText() const {
    std::string bytes(PWClipboard::GetData(formats::RichText()).GetBytes());
    if (bytes.empty())
        return false;
    if (bytes.find("\\rtf") == bytes.npos) {
        PWStringUtils::DetectAndConvertToUTF8(bytes);
        mText->ReplaceText(ToParagraphs(bytes), SELECTION);
        return true;
    }
    PWScrapConverter* converter = PWScrapConverter::GetInstance();
    const std::unique_ptr<PWEngineScrapText> scrap = converter ? converter->RTFToScrap(bytes, *mText) : nullptr;
    if (scrap)
        mText->PasteScrap(*scrap, SELECTION);
    return scrap != nullptr;
}

void PWPasteCommand::PasteListItems(PWMemObject& block) const {
    auto* script = dynamic_cast<PWSPText*>(mText);
    const PWRange range = mText->GetSelectionOffsets();
    std::optional<PWObjectDelegateToken<PWSPText, const PWMemObject&, PWGenericRange<int>>> token;
    if (script) {
        token.emplace(script, tokens::kListItemScrapPaste, true, block, range);
        if (!token->EnsureRegistered())
            return;
    }
    const PWRange paragraph = GetParagraphWords(*mText, range.start);
    if (!paragraph.IsEmpty() && range.start > paragraph.start) {
        mText->ReplaceText("\r", PWRangeSpec(range));
        PWListItemToText::GiveOwnIdentifier(*mText, range.start + 1);
    }

    bool continues = false;
    PWListItemsStream items({}, [&](const std::shared_ptr<PWListItem>&) -> std::shared_ptr<PWListItemStream> {
        if (!script)
            return std::make_shared<PWListItemToText>(*mText);
        return std::make_shared<PWListItemToSPText>(*script, std::exchange(continues, true));
    });
    PWIStream stream(block);
    try {
        items.ReadWithLength(stream);
    } catch (const PWCorruptedFileException&) {
        // A record cut short: the cards that came whole are pasted.
    }
}

void PWPasteCommand::PastePlainText(const std::string& text) const {
    const std::string paragraphs = ToParagraphs(text);
    if (!mText || paragraphs.empty())
        return;
    PWScrapConverter* converter = PWScrapConverter::GetInstance();
    const bool converts = converter && paragraphs.find('\r') != paragraphs.npos;
    if (const auto scrap = converts ? converter->TextToScrap(WithoutControls(text), *mText) : nullptr)
        mText->PasteScrap(*scrap, SELECTION);
    else
        mText->ReplaceText(paragraphs, SELECTION);
}

bool PWScriptPasteCommand::Execute() {
    auto* text = dynamic_cast<PWSPText*>(mText);
    if (!text)
        return PWPasteCommand::Execute();
    const PWScopedHandler context([text] { text->BeginScriptPaste(); }, [text] { text->EndPasteContext(); });
    PWScript* script = CanEdit() ? text->GetScript() : nullptr;
    if (script && PWClipboard::IsFormatAvailable(formats::Scenes()))
        return PasteScenes(*script, script->GetSceneIndexAt(text->GetSelectionOffsets().start) - 1);
    return PWPasteCommand::Execute();
}
