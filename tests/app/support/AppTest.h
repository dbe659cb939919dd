#pragma once

#include "core/commands/CommandId.h"
#include "core/errors/PWErrors.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/script/support/ScriptFixture.h"

#include <QKeySequence>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class PWSPDocument;
class PXDocumentTabs;
class PXPenwickApp;
class QDialog;
class QWidget;

/// The base of tests of the whole application, in its real window, which starts with a new script.
/// Messages and questions go to `dialogs`, and save dialogs take their answers from `savePaths`.
/// An exception that reaches the event loop or the command router fails the test.
class AppTest : public testing::Test {
protected:
    AppTest();
    /// `beforeStart` runs once the test's own preferences are in place, before the program starts its session.
    explicit AppTest(const std::function<void()>& beforeStart);
    /// What the program's session starts with, as on its command line: files and links that `start` gives, once the
    /// test's own preferences are in place. It may write the files into the folder and script the messages.
    using StartArguments =
        std::function<std::vector<std::string>(const TemporaryFolder& folder, ScriptedDialogFactory& dialogs)>;
    explicit AppTest(const StartArguments& start);
    ~AppTest() override;

    [[nodiscard]] PXPenwickApp& App() { return *mApp; }
    [[nodiscard]] PXDocumentTabs& Tabs();
    /// The script in front.
    [[nodiscard]] PWSPDocument& Document();
    [[nodiscard]] Paragraphs Dump();
    /// The widget of the active view that takes the keys.
    [[nodiscard]] QWidget& Editor();
    /// Opens a new script with those paragraphs.
    void Load(const Paragraphs& paragraphs);

    /// Real key events: "\n" is Enter, "\b" Backspace and "\t" Tab.
    void Type(std::string_view keys);
    void Press(const QKeySequence& keys);
    /// False when the command is disabled.
    bool Run(CommandId id);
    /// Runs a command that opens a modal dialog. `work` fills the dialog in and ends it, or else it is rejected.
    void Run(CommandId id, const std::function<void(QDialog&)>& work);
    /// Calls `start` and hands the first dialog that `find` sees, while it runs or for up to `waitMilliseconds` after,
    /// to `work`; a dialog still open after `work` is rejected. False when none was seen.
    bool HandleDialog(const std::function<void()>& start, const std::function<QDialog*()>& find,
                      const std::function<void(QDialog&)>& work, int waitMilliseconds = 0);
    /// Runs the event loop, idle work included, for that many milliseconds.
    void Idle(int milliseconds = 0);

    const TemporaryFolder folder;
    ScopedFake<PWDialogFactory, ScriptedDialogFactory> dialogs;
    /// An empty queue cancels the dialog; an empty path takes the name that the dialog proposes.
    std::deque<std::string> savePaths;

private:
    struct Services;

    std::unique_ptr<Services> mServices;
    std::unique_ptr<PXPenwickApp> mApp;
};
