#pragma once

#include "online/tutorials/PWTraining.h"
#include "views/controls/PXPopoverDelegate.h"

#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

/// Starts a format's tutorials: a new document from the format's template, the script in Page View beside the
/// Beat Board, and the card that walks the writer through the steps.
class PXTraining final : public PWTraining {
public:
    explicit PXTraining(int format) : mFormat(format) {}

    void SetDefaultTemplate() override;
    void StartTutorial() override;

private:
    int mFormat;
};

/// The tutorials' card, beside the part of the window that the step is about: the Beat Board, the Story Map, its
/// Send to Script button, then the script. Back, Next and Close page through the steps.
class PXTutorialPopover final : public PXPopoverDelegate {
public:
    /// The parts of the window that the card stands beside.
    enum Place { kScriptPane = 0, kStoryMap = 1, kSendToScript = 2, kBeatBoardPane = 3 };
    enum Command { kBack = 1, kNext, kClose };

    explicit PXTutorialPopover(int format);
    ~PXTutorialPopover() override;

    /// The card of the program, if one shows; a new one takes its place.
    [[nodiscard]] static PXTutorialPopover* GetCurrent();
    static void SetCurrent(std::unique_ptr<PXTutorialPopover> popover);

    void Show();
    bool OnCommand(int command) override;

    [[nodiscard]] const PWTrainingDelegate& GetCursor() const { return mCursor; }
    /// Where the current step stands.
    [[nodiscard]] Place GetPlace() const;
    /// The part of the script's window that the card stands beside at that place; null without a script window.
    [[nodiscard]] static QWidget* FindSource(Place place);

private:
    void Fill();
    /// Past any tutorial of the format that has no steps.
    void SkipEmptyTutorials();
    void PopOver(Place place);

    PWTrainingDelegate mCursor;
    std::vector<std::vector<PWTutorialPage>> mPages;
    QLabel* mProgress = nullptr;
    QLabel* mHeadline = nullptr;
    QWidget* mItems = nullptr;
    QPushButton* mBack = nullptr;
    QPushButton* mNext = nullptr;
};
