#include "online/tutorials/PWTraining.h"

#include "online/tutorials/PWTutorialContent.h"

#include <array>

std::vector<const PWTutorialSteps*> PWTraining::GetTutorial(int format) {
    const auto& registry = pw::tutorials::GetRegistry();
    if (format < 1 || format > static_cast<int>(registry.size()))
        return {};
    const auto& row = registry[format - 1];
    return {&row[0], &row[1], &row[2]};
}

int PWTrainingDelegate::GetStepCount() const {
    if (mTutorials.empty() || mTutorial < 0 || mTutorial >= kFinished)
        return -1;
    return static_cast<int>(mTutorials[mTutorial]->size());
}

int PWTrainingDelegate::NextStep() {
    ++mStep;
    if (mStep < GetStepCount())
        return mStep;
    if (mTutorial < kFinished) {
        ++mTutorial;
        mStep = 0;
        return 0;
    }
    return mStep;
}

int PWTrainingDelegate::PreviousStep() {
    if (mStep == 0 && mTutorial == 0)
        return 0;
    --mStep;
    if (mStep >= 0)
        return mStep;
    --mTutorial;
    mStep = GetStepCount() - 1;
    return mStep;
}

// ---- The cards' pages

PWTutorialPage BuildTutorialPage(const PWTutorialNode& step) {
    PWTutorialPage page{step.value(), {}};
    int number = 0;
    std::string held;
    bool holding = false;
    step.Visit([&](int depth, const std::string& text, const ListItemType& kind) {
        std::string prefix;
        std::string shown = text;
        switch (kind) {
        case ListItemType::Numbered:
            prefix = std::to_string(++number) + ".";
            break;
        case ListItemType::Bullet:
            prefix = "\u2022";
            break;
        case ListItemType::Sample:
            prefix = " \u2009";
            if (holding)
                held += text;
            break;
        case ListItemType::SampleHead:
            held = text + "\n";
            holding = true;
            break;
        case ListItemType::Plain:
            break;
        }
        if (depth == 0 || kind == ListItemType::SampleHead)
            return;
        if (holding) {
            page.items.push_back({held, depth - 1, prefix});
            held.clear();
            holding = false;
        } else {
            page.items.push_back({shown, depth - 1, prefix});
        }
    });
    return page;
}

std::vector<std::vector<PWTutorialPage>> BuildTutorialPages(int format) {
    std::vector<std::vector<PWTutorialPage>> pages;
    for (const PWTutorialSteps* tutorial : PWTraining::GetTutorial(format)) {
        auto& steps = pages.emplace_back();
        for (const PWTutorialNode& step : *tutorial)
            steps.push_back(BuildTutorialPage(step));
    }
    return pages;
}
