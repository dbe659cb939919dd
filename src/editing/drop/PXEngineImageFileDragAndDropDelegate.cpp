#include "editing/drop/PXEngineImageFileDragAndDropDelegate.h"

#include "text/PWStyledText.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/embeds/PWInsertImageCommand.h"
#include "text/undo/PWUndoRecorder.h"

PXEngineImageFileDragAndDropDelegate::PXEngineImageFileDragAndDropDelegate(const std::weak_ptr<PWStyledText>& text)
    : PXImageFileDragAndDropDelegate(
          [text](const std::string& path, const PWPoint&) { return InsertImageFile(text, path); }),
      mText(text) {
    if (const auto living = text.lock())
        mSavedSelection = living->GetSelectionOffsets();
}

PXEngineImageFileDragAndDropDelegate::~PXEngineImageFileDragAndDropDelegate() {
    if (const auto text = mText.lock(); text && mSavedSelection)
        text->SetSelection(*mSavedSelection);
}

DropEffect PXEngineImageFileDragAndDropDelegate::DragOver(const Paths& files, const PWPoint& point) {
    const auto text = mText.lock();
    if (!text || text->IsSuspended() || DragEnter(files, point) == DropEffect::None)
        return DropEffect::None;
    text->SetSelection(PWRectangleRangeSpec(point));
    return DropEffect::Copy;
}

bool PXEngineImageFileDragAndDropDelegate::Drop(const Paths& files, DropEffect effect, const PWPoint& point) {
    const auto text = mText.lock();
    if (!text || text->IsSuspended())
        return false;
    if (files.size() <= kMaxFiles)
        mSavedSelection.reset();
    const PWUndoRecorder step(*text, UndoKind::TextChange);
    return PXImageFileDragAndDropDelegate::Drop(files, effect, point);
}

bool PXEngineImageFileDragAndDropDelegate::InsertImageFile(const std::weak_ptr<PWStyledText>& text,
                                                           const std::string& path) {
    const PWTextUpdateBlocker blocker(text.lock().get(), true);
    return PWInsertImageCommand(text, PWFileSpec(path)).Execute();
}
