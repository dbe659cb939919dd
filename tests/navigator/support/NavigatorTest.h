#pragma once

#include "panes/windows/PWDisplayMgr.h"
#include "tests/panes/support/PaneTest.h"
#include "tests/platform/support/ScriptedDialogFactory.h"
#include "tests/xml/support/XMLDocumentTest.h"

#include <memory>
#include <string>

/// One script window, showing a document in a pane that no screen shows.
class OneScriptWindow : public PWDisplayMgr {
public:
    PWDisplayPane* GetActiveDisplayPane() const override { return pane; }
    PWDocument* GetActiveDocument() const override { return document; }
    PWSplitView* GetActiveSplitView() const override { return nullptr; }
    PWTextDisplay* GetTextDisplayOf(const PWDocument&) const override { return pane; }
    PWSplitView* GetSplitViewOf(const PWDocument&) const override { return nullptr; }

    PWDocument* document = nullptr;
    TestPane* pane = nullptr;
};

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

    ScriptedDialogFactory& dialogs;

private:
    PWScopedInstance<PWTypewiseMgr> mTypewise{std::make_unique<PWTypewiseMgrImp>()};
    PWScopedInstance<PWDialogFactory> mDialogs;
    OneScriptWindow* mWindow;
    PWScopedInstance<PWDisplayMgr> mDisplays;
    std::unique_ptr<TestPane> mPane;
};
