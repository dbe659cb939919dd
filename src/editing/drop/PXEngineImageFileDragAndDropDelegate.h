#pragma once

#include "core/PWNoncopyable.h"
#include "editing/drop/PXDragAndDropDelegate.h"
#include "text/TextTypes.h"

#include <memory>
#include <optional>

class PWStyledText;

/// Drops pictures into a text, as one undo step. The caret follows the drag, and goes back if nothing is dropped.
class PXEngineImageFileDragAndDropDelegate : public PXImageFileDragAndDropDelegate, pw::noncopyable {
public:
    explicit PXEngineImageFileDragAndDropDelegate(const std::weak_ptr<PWStyledText>& text);
    ~PXEngineImageFileDragAndDropDelegate() override;

    DropEffect DragOver(const Paths& files, const PWPoint& point) override;
    bool Drop(const Paths& files, DropEffect effect, const PWPoint& point) override;

private:
    static bool InsertImageFile(const std::weak_ptr<PWStyledText>& text, const std::string& path);

    std::weak_ptr<PWStyledText> mText;
    std::optional<PWRange> mSavedSelection;
};
