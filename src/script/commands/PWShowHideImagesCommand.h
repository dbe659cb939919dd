#pragma once

#include "core/commands/PWCommandImp.h"
#include "text/TextTypes.h"

class PWStyledText;

/// Shows or hides every picture of a text, the pictures in its dual dialogue and alternate lines included.
///
/// A hidden picture takes the blank or the line break beside it along, so that no gap or empty line is left
/// where it stood; the text engine hides both for as long as the text hides its pictures.
class PWShowHideImagesCommand : public PWCommandImp {
public:
    /// The text may be null, and must outlive the command.
    explicit PWShowHideImagesCommand(PWStyledText* text) : mText(text) {}

    /// "Hide Ima&ges" while the text shows its pictures, else "Show Ima&ges"; disabled without a text.
    bool Update(PWCommandUIObject& ui) override;
    /// Turns the text's pictures round, and tells who listens.
    bool Execute() override;

    /// Brings the text's pictures in line with its own flag after its content came from elsewhere, quietly.
    void ReapplyImageVisibility(bool shown);

    /// What a picture at the offset takes with it when hidden. `inDialogue` is set once the walk of a text has met
    /// a picture in dialogue, and then holds for the pictures after it.
    [[nodiscard]] static PWRange GetHiddenRange(const PWStyledText& text, int offset, bool& inDialogue);

private:
    static void ApplyImageVisibility(PWStyledText& text, bool shown);
    static void ApplyToDualDialogue(PWStyledText& text, int offset, bool shown);
    static void ApplyToAlternates(PWStyledText& text, bool shown);

    PWStyledText* mText;
};
