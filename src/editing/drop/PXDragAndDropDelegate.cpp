#include "editing/drop/PXDragAndDropDelegate.h"

#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFile.h"

#include <algorithm>
#include <filesystem>

DropEffect PXFileDragAndDropDelegate::DragEnter(const Paths& files, const PWPoint& /*point*/) {
    const auto isAcceptable = [this](const std::string& path) { return IsAcceptableFile(path); };
    return std::ranges::any_of(files, isAcceptable) ? DropEffect::Copy : DropEffect::None;
}

bool PXFileDragAndDropDelegate::Drop(const Paths& files, DropEffect effect, const PWPoint& point) {
    if (!mHandler || effect != DropEffect::Copy)
        return false;
    for (const std::string& path : files) {
        if (IsAcceptableFile(path))
            mHandler(path, point);
    }
    return true;
}

bool PXImageFileDragAndDropDelegate::Drop(const Paths& files, DropEffect effect, const PWPoint& point) {
    if (files.size() <= kMaxFiles)
        return PXFileDragAndDropDelegate::Drop(files, effect, point);
    PWDialogFactory::Message("Select fewer images.");
    return true;
}

bool PXImageFileDragAndDropDelegate::IsAcceptableFile(const std::string& path) const {
    // Only a regular file: reading a pipe or a device that is named like a picture would never end.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored))
        return false;
    const PWFileSpec file(path);
    const PWFileType type = PWFile(file).GetFileType();
    return type == PWFileType::GIF || type == PWFileType::JPEG || type == PWFileType::PNG;
}
