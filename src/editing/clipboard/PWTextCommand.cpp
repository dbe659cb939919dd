#include "editing/clipboard/PWTextCommand.h"

#include "core/messaging/PWNotificationNames.h"
#include "core/streams/PWOStream.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "script/text/PWEmbeddedImageToText.h"
#include "platform/clipboard/PWClipboard.h"
#include "script/PWScriptUtils.h"
#include "script/text/PWSPText.h"
#include "text/scraps/PWScrapConverter.h"
#include "text/undo/PWUndoRecorder.h"

using namespace pw::textinterface::range;

PWTextCommand::PWTextCommand(PWTextInterface* text) : mText(dynamic_cast<PWStyledText*>(text)) {}

bool PWTextCommand::Enabled() {
    return mText && !mText->GetSelectionOffsets().IsEmpty();
}

bool PWTextCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(Enabled());
    return true;
}

bool PWTextCommand::CanEdit() const {
    return mText && !mText->IsSuspended();
}

bool PWTextCommand::CopyRangeToClipboard(const PWRange& range, ScrapOrigin origin) const {
    const std::unique_ptr<PWEngineScrapText> scrap = mText ? mText->CopyToScrap(range) : nullptr;
    if (!scrap || !scrap->GetText())
        return false;
    scrap->SetOrigin(origin);

    // All that can fail comes before the clipboard is emptied.
    PWMemObject streamed;
    PWOStream(streamed).WriteObject(*scrap);
    streamed.SetPosition(0);
    const PWMemObject pictures = MakeEmbedData(*mText, range);
    PWScrapConverter* converter = PWScrapConverter::GetInstance();
    const std::string richText = converter ? converter->ScrapToRTF(*scrap) : std::string();
    const std::string plainText = mText->GetText(range, {.embedText = EmbedExportMode::Plain});

    PWClipboard::Clear();
    PWClipboard::SetData(clipboard_formats::Scrap(), streamed);
    PWClipboard::SetData(clipboard_formats::EmbedData(), pictures);
    if (!richText.empty())
        PWClipboard::SetData(clipboard_formats::RichText(), PWMemObject(richText));
    PWClipboard::SetText(plainText);
    return PWClipboard::IsFormatAvailable(clipboard_formats::Scrap());
}

bool PWCopyCommand::Execute() {
    if (Enabled())
        CopyRangeToClipboard(mText->GetSelectionOffsets(), static_cast<ScrapOrigin>(GetContext()));
    return mText != nullptr;
}

bool PWClearCommand::Execute() {
    if (Enabled()) {
        const PWUndoRecorder step(*mText, UndoKind::Clear);
        mText->DeleteText(PWSmartExtendRangeSpec(mText->GetSelectionOffsets()));
    }
    return mText != nullptr;
}

bool PWCutCommand::Execute() {
    if (Enabled() && CopyRangeToClipboard(mText->GetSelectionOffsets(), ScrapOrigin::Cut)) {
        const PWUndoRecorder step(*mText, UndoKind::Cut);
        PWScriptUtils::RemoveCopiedText(*mText, mText->GetSelectionOffsets(), true);
    }
    return mText != nullptr;
}

bool PWSelectAllCommand::Enabled() {
    return mText && mText->GetLength() > 0;
}

bool PWSelectAllCommand::Execute() {
    if (!mText)
        return false;
    mText->SetEngineSelection(DOCUMENT);
    mText->Post(notifications::kUserChangedSelection);
    return true;
}
