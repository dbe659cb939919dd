#pragma once

#include "platform/dialogs/PWUserLiason.h"
#include "tests/platform/support/FixedPitchGraphicsFactory.h"
#include "tests/platform/support/MemoryClipboard.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/platform/support/ScriptedDialogFactory.h"

#include <string>
#include <vector>

/// Remembers the feedback that the user would have had.
class RecordingUserLiason : public PWUserLiason {
public:
    int beeps = 0;
    std::string statusText;
    std::vector<std::string> statusTexts; ///< Every text shown, in order.
    std::string tip; ///< Empty while none shows.

    void Beep() override { ++beeps; }
    void ShowStatusText(const std::string& text) override {
        statusText = text;
        statusTexts.push_back(text);
    }
    void ShowTip(const std::string& text, const PWPoint&) override { tip = text; }
    void HideTip() override { tip.clear(); }
};

/// Installs a new Fake as the Service for the length of a scope.
template <typename Service, typename Fake>
class ScopedFake {
public:
    Fake* operator->() const { return mFake; }

private:
    PWScopedInstance<Service> mScope{std::make_unique<Fake>()};
    Fake* mFake = static_cast<Fake*>(Service::GetInstance());
};

/// Stands in for graphics, the clipboard and the user. Make it a fixture's first member.
struct FakePlatform {
    ScopedFake<PWGraphicsFactory, FixedPitchGraphicsFactory> graphics;
    ScopedFake<PWClipboardImp, MemoryClipboard> clipboard;
    ScopedFake<PWDialogFactory, ScriptedDialogFactory> dialogs;
    ScopedFake<PWUserLiason, RecordingUserLiason> liaison;
};
