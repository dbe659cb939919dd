#include "text/embeds/PWInsertImageCommand.h"

#include "core/errors/PWException.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/RangeSpecs.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFileStream.h"
#include "platform/graphics/PWBitmap.h"
#include "tables/SmallTables.h"
#include "tables/keys/ImageStrings.h"
#include "text/PWStyledText.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/undo/PWUndoRecorder.h"
#include "textengine/layout/Pages.h"

#include <optional>

namespace {

std::optional<PWEmbeddedImage> LoadImage(const PWFileSpec& file) {
    PWImage::Bytes bytes;
    try {
        const std::string content = PWFileStream::ReadAll(file);
        bytes.assign(content.begin(), content.end());
    } catch (const PWFileException&) {
        return std::nullopt;
    }
    const auto bitmap = PWBitmap::LoadFromBytes(bytes);
    if (!bitmap)
        return std::nullopt;
    return PWEmbeddedImage(PWUUIDTools::CreateTrackedUUID(), bitmap->GetSize(), file.GetFullPath(), std::move(bytes));
}

} // namespace

PWPoint PWInsertImageCommand::GetRoomAt(const PWStyledText& text, const PWRangeSpec& place) {
    const PWParagraphDesc paragraph = text.GetParagraphDesc(place);
    const int width = paragraph.GetRightIndent() - paragraph.GetLeftIndent() - std::max(paragraph.GetFirstIndent(), 0);
    textengine::TextRecord& pages = text.GetEngineRef();
    return {width, textengine::PagesRepeat(pages) ? textengine::GetPageRectWithMargins(pages, 0).Height() : 0};
}

PWInsertImageCommand::PWInsertImageCommand(std::weak_ptr<PWStyledText> text, PWFileSpec file)
    : mText(std::move(text)), mFile(std::move(file)) {}

PWFileSpec PWInsertImageCommand::ChooseImageFile() const {
    PWCommonDialogFactory* dialogs = PWCommonDialogFactory::GetInstance();
    if (!mFile.IsEmpty() || !dialogs)
        return mFile;
    const auto dialog =
        dialogs->CreateChooseDialog("Insert Image", "OK", {kImageFileExtensions.begin(), kImageFileExtensions.end()});
    return dialog->DoModal() ? dialog->GetFileSpec() : PWFileSpec();
}

bool PWInsertImageCommand::Execute() {
    const PWFileSpec file = Enabled() ? ChooseImageFile() : PWFileSpec();
    const std::shared_ptr<PWStyledText> text = mText.lock();
    if (!text || file.IsEmpty())
        return false;
    std::optional<PWEmbeddedImage> image = LoadImage(file);
    if (!image) {
        PWDialogFactory::Message(strings::kImageNotReadable.GetString(), file.GetFullPath(), DialogChoices::OK,
                                 kErrorDialogType);
        return false;
    }
    image->ShrinkToFit(GetRoomAt(*text, PWRangeSpecStartOrEnd()));

    const PWUndoRecorder recorder(*text, UndoKind::TextChange);
    text->InsertImage(*image, PWSelectionRangeSpec());
    text->PostTextChanged();
    text->HandleScrollRequest(TextUpdate::TextAtSelection, true);
    text->Post(notifications::kCheckMaxScroll);
    return true;
}
