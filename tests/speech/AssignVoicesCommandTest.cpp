#include "core/commands/PWCommandUIObject.h"
#include "document/PWRTDocument.h"
#include "document/PWSPDocument.h"
#include "speech/PWAssignVoicesCommand.h"
#include "tests/speech/support/PlayerTest.h"

#include <gtest/gtest.h>

namespace {

/// Counts the sheets it would have shown.
class CountingSheets : public PWVoiceSheetFactory {
public:
    bool EditVoices(PWSPDocument&) override {
        ++*shown;
        return true;
    }
    std::shared_ptr<int> shown = std::make_shared<int>(0);
};

/// Only what the command sets.
class CommandState : public PWCommandUIObjectImp {
public:
    void SetText(const std::string&) override {}
    std::string GetText() const override { return {}; }
    void Enable(bool on) override { enabled = on; }
    void SetCheck(bool) override {}
    void SetRadio(bool) override {}
    CommandId GetCommandId() const override { return CommandId::AssignVoices; }
    bool enabled = false;
};

bool IsEnabled() {
    auto state = std::make_shared<CommandState>();
    PWCommandUIObject ui(state);
    EXPECT_TRUE(PWAssignVoicesCommand().Update(ui));
    return state->enabled;
}

class AssignVoices : public PlayerTest {
protected:
    std::shared_ptr<int> shown;
    PWScopedInstance<PWVoiceSheetFactory> sheets{[this] {
        auto made = std::make_unique<CountingSheets>();
        shown = made->shown;
        return made;
    }()};
};

TEST_F(AssignVoices, TheSheetOpensOverAScriptInFront) {
    EXPECT_FALSE(IsEnabled()); // nothing in front
    EXPECT_FALSE(PWAssignVoicesCommand().Execute());

    auto script = std::make_shared<PWSPDocument>();
    script->InitializeNew();
    SetActiveDocument(script.get());
    EXPECT_TRUE(IsEnabled());
    EXPECT_TRUE(PWAssignVoicesCommand().Execute());
    EXPECT_EQ(*shown, 1);

    // A text document is no script: the command is offered but opens nothing.
    auto text = std::make_shared<PWRTDocument>();
    text->InitializeNew();
    SetActiveDocument(text.get());
    EXPECT_TRUE(IsEnabled());
    EXPECT_FALSE(PWAssignVoicesCommand().Execute());
    EXPECT_EQ(*shown, 1);
    SetActiveDocument(nullptr);
}

} // namespace
