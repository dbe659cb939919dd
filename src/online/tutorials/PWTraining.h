#pragma once

#include "online/tutorials/PWTutorial.h"

#include <vector>

/// Guides a new writer from an empty Beat Board to a first written scene: three tutorials for each kind of project.
class PWTraining {
public:
    /// The tutorials: the Beat Board, the Outline Editor and the script page.
    static constexpr int kTutorialCount = 3;

    virtual ~PWTraining() = default;

    /// Makes the format's template the one File > New uses.
    virtual void SetDefaultTemplate() {}
    virtual void StartTutorial() = 0;

    /// The format's three tutorials, or none for a format outside 1 to 6. They last as long as the program.
    [[nodiscard]] static std::vector<const PWTutorialSteps*> GetTutorial(int format);
};

/// Where a writer is in a format's tutorials: a step of the Beat Board, Outline Editor or script tutorial, and
/// then finished (tutorial 3).
class PWTrainingDelegate {
public:
    static constexpr int kFinished = PWTraining::kTutorialCount;

    PWTrainingDelegate() = default;
    explicit PWTrainingDelegate(int format) : mTutorials(PWTraining::GetTutorial(format)) {}
    virtual ~PWTrainingDelegate() = default;

    /// -1 without tutorials or once finished.
    [[nodiscard]] virtual int GetStepCount() const;
    /// After a tutorial's last step comes the first of the next.
    virtual int NextStep();
    /// Before a tutorial's first step comes the last of the one before; the very first step stays where it is.
    virtual int PreviousStep();

    [[nodiscard]] int GetStep() const { return mStep; }
    [[nodiscard]] int GetTutorial() const { return mTutorial; }

private:
    int mStep = 0;
    int mTutorial = 0;
    std::vector<const PWTutorialSteps*> mTutorials;
};
