#pragma once

#include "script/elements/ElementType.h"
#include "tests/panes/support/OneScriptWindow.h"
#include "tests/panes/support/PaneTest.h"
#include "tests/platform/support/ScriptedDialogFactory.h"
#include "tests/xml/support/XMLDocumentTest.h"

#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>

/// A number from 0 to `below` - 1 (0 when `below` is 0 or less), drawn from `random`.
[[nodiscard]] int PickBelow(std::mt19937& random, int below);

/// The base of the Navigator's tests: a document read from a real file, in front, in a pane that is active.
class NavigatorTest : public XMLDocumentTest {
protected:
    NavigatorTest();
    ~NavigatorTest() override;

    /// Writes the file's text to disk, reads it back as the document in front, and shows it.
    void OpenFile(std::string_view xml, std::string_view name = "script.pwx");
    /// The same for a script of those paragraphs.
    void OpenParagraphs(const Paragraphs& paragraphs);
    /// Shows no document: there is no active pane.
    void CloseWindow();

    [[nodiscard]] TestPane& Pane() { return *mPane; }
    void Select(const PWRange& range) { Pane().SelectRange(PWRangeSpec(range.start, range.end), true); }
    [[nodiscard]] int OffsetOf(std::string_view words) const;
    /// Typed into the pane, as a window hands them over: "\n" is Enter, "\t" Tab and "\b" Backspace.
    void TypeInPane(std::string_view keys);
    /// One edit of the script's text drawn from `random`, as a writer makes them: typing `typed`, Enter, deleting up
    /// to `mostDeleted` characters, making a paragraph one of `elements`, an undo or a redo.
    void EditAtRandom(std::mt19937& random, std::span<const ElementType> elements, std::string_view typed,
                      int mostDeleted);
    /// Undoes the last change, if there is one to undo.
    void UndoIfAny();
    /// Redoes the last undone change, if there is one to redo.
    void RedoIfAny();

    ScriptedDialogFactory& dialogs;

private:
    PWScopedInstance<PWTypewiseMgr> mTypewise{std::make_unique<PWTypewiseMgrImp>()};
    PWScopedInstance<PWDialogFactory> mDialogs;
    OneScriptWindow* mWindow;
    PWScopedInstance<PWDisplayMgr> mDisplays;
    std::unique_ptr<TestPane> mPane;
};
