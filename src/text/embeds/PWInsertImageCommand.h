#pragma once

#include "core/commands/PWCommandImp.h"
#include "platform/files/PWFileSpec.h"

#include "platform/graphics/GraphicsTypes.h"

#include <memory>

class PWRangeSpec;
class PWStyledText;

/// Puts a picture file in place of a text's selection, as one undo step, scaled down to fit the column and the page.
class PWInsertImageCommand : public PWCommandImp {
public:
    /// Without a file, the user is asked for one.
    explicit PWInsertImageCommand(std::weak_ptr<PWStyledText> text, PWFileSpec file = {});

    bool Enabled() override { return !mText.expired(); }
    /// False when nothing was inserted. The user is told of a file that cannot be read or holds no picture.
    bool Execute() override;

    /// The command's own file, or else the user's choice; empty when the user cancels.
    [[nodiscard]] PWFileSpec ChooseImageFile() const;

    /// The room a picture has at a place: its paragraph's width, and the height of a page's text (0 for a text
    /// without pages).
    [[nodiscard]] static PWPoint GetRoomAt(const PWStyledText& text, const PWRangeSpec& place);

private:
    std::weak_ptr<PWStyledText> mText;
    PWFileSpec mFile;
};
