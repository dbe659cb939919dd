#pragma once

class PWSPText;

/// What a click on an object in a script does, once the engine is done with the click and the text may change.
class PWMouseAction {
public:
    virtual ~PWMouseAction() = default;

    virtual void Perform() = 0;
};

/// Opens the block of dual dialogue at an offset for editing, with the caret at the place inside it that was hit.
class PWExpandDualDialogueAction final : public PWMouseAction {
public:
    /// `inner` counts from the start of the opened block.
    PWExpandDualDialogueAction(PWSPText& text, int offset, int inner) : mText(text), mOffset(offset), mInner(inner) {}

    void Perform() override;

private:
    PWSPText& mText;
    int mOffset;
    int mInner;
};

/// Asks whether the omitted scene whose mark is at an offset is to be restored, or opened in a window of its own.
class PWEditOmittedSceneAction final : public PWMouseAction {
public:
    PWEditOmittedSceneAction(PWSPText& text, int offset) : mText(text), mOffset(offset) {}

    void Perform() override;

private:
    PWSPText& mText;
    int mOffset;
};
