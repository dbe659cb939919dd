#include "core/errors/PWErrors.h"
#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandRouter.h"

#include <QKeySequence>
#include <gmock/gmock.h>

namespace {

struct CommandRouting : testing::Test {
    CommandRouting() {
        router.SetRouteSource([this] { return PXCommandRoute{&pane, &document}; });
    }

    std::function<void()> Note(std::string who) {
        return [this, who] { log += who; };
    }

    PXCommandRouter router;
    PXCommandMap pane;
    PXCommandMap document;
    std::string log;
};

TEST_F(CommandRouting, TheNearestHandlerRunsAndAForwardeeComesBeforeAll) {
    document.On(CommandId::Undo, Note("document "));
    router.Execute(CommandId::Undo);
    pane.On(CommandId::Undo, Note("pane "));
    {
        PXCommandMap dialog;
        dialog.On(CommandId::Undo, Note("dialog "));
        const PWScopedHandler forwarding = router.AddForwardee(dialog);
        router.Execute(CommandId::Undo);
    }
    router.Execute(CommandId::Undo);
    EXPECT_EQ(log, "document dialog pane ");
}

TEST_F(CommandRouting, ADisabledOrUnknownCommandDoesNotRun) {
    pane.On(CommandId::Cut, Note("cut"));
    document.OnUpdate({CommandId::Cut}, [](PWCommandUIObject& ui) { ui.Enable(false); });
    EXPECT_FALSE(router.Execute(CommandId::Cut));
    EXPECT_FALSE(router.GetState(CommandId::Paste).enabled);
    EXPECT_EQ(log, "");
}

TEST_F(CommandRouting, AnUpdaterThatPassesLeavesTheStateToTheMapsAfterIt) {
    bool decides = false;
    pane.OnUpdateOrPass({CommandId::Find}, [&decides](PWCommandUIObject& ui) {
        // What a map that passes set on the item is not what the next one is given.
        ui.SetCheck(true);
        ui.Enable(false);
        return decides;
    });
    document.OnUpdate({CommandId::Find}, [](PWCommandUIObject& ui) { ui.SetText("Find in the script"); });
    document.On(CommandId::Find, Note("find"));
    const PXCommandState passed = router.GetState(CommandId::Find);
    EXPECT_TRUE(passed.enabled);
    EXPECT_EQ(passed.text, "Find in the script");
    EXPECT_FALSE(passed.checked);
    EXPECT_TRUE(router.Execute(CommandId::Find));

    decides = true;
    EXPECT_FALSE(router.GetState(CommandId::Find).enabled);
    EXPECT_FALSE(router.Execute(CommandId::Find));
    EXPECT_EQ(log, "find");
    // With every map passing, a command is enabled where something on the route runs it.
    pane.OnUpdateOrPass({CommandId::Paste}, [](PWCommandUIObject&) { return false; });
    EXPECT_FALSE(router.GetState(CommandId::Paste).enabled);
    pane.On(CommandId::Paste, Note(" paste"));
    EXPECT_TRUE(router.GetState(CommandId::Paste).enabled);
}

TEST_F(CommandRouting, LongListsTakeNoOtherCommandsIds) {
    pane.OnRange(kBookmarkCommands, [this](int index) { log = std::to_string(index); });
    EXPECT_TRUE(router.Execute(kBookmarkCommands.At(5000)));
    EXPECT_EQ(log, "5000");
    for (const CommandInfo& info : GetCommandTable())
        EXPECT_FALSE(router.IsRouted(info.id)) << info.text;
}

TEST_F(CommandRouting, AFailureIsReportedAndGoesNoFurther) {
    pane.On(CommandId::Save, [] { throw std::runtime_error("no"); });
    const auto previous = pw::SetUnhandledExceptionHandler([this](std::exception_ptr) { log = "reported"; });
    EXPECT_FALSE(router.Execute(CommandId::Save));
    pw::SetUnhandledExceptionHandler(previous);
    EXPECT_EQ(log, "reported");
}

TEST(CommandTable, NoTwoCommandsShareAShortcut) {
    std::set<QKeySequence> taken;
    for (const CommandInfo& info : GetCommandTable()) {
        for (const QKeySequence& keys : QKeySequence::listFromString(info.shortcuts))
            EXPECT_TRUE(keys.isEmpty() || taken.insert(keys).second) << info.text;
    }
}

} // namespace
