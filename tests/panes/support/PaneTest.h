#pragma once

#include "panes/script/PWScriptDisplay.h"
#include "panes/text/PWTextDisplay.h"
#include "script/typewise/PWTypewiseMgrImp.h"
#include "tests/editing/support/MenuItem.h"
#include "tests/script/support/ScriptFixture.h"

/// A script's display in a window that no screen shows.
class TestPane : public PWTextDisplay, public PWScriptDisplay {
public:
    explicit TestPane(PWSPText& text);
    ~TestPane() override { DetachFromText(); }

    PWStyledText* GetStyledText() const override;
    PWSPText* GetSPText() const override { return &mText; }
    PWRange GetSelection() const override { return PWTextDisplay::GetSelection(); }
    int GetLayoutMode() const override { return PWScriptDisplay::GetLayoutMode(); }
    void SetLayoutMode(int mode) override { PWScriptDisplay::SetLayoutMode(mode); }
    PWRect GetViewBounds() const override { return PWRect::FromSize(0, 0, 700, 400); }
    PWPaintSurface CreatePaintSurface() override { return mSurface; }
    void UpdateScrollBars() override {}
    void Invalidate() override {}
    bool IsFocused() const override;

private:
    PWSPText& mText;
    PWPaintSurface mSurface;
};

/// The base of tests that work on a script through its pane, with Typewise at work.
class PaneTest : public ScriptTest {
protected:
    /// Replaces the script, and shows it in a new pane.
    void Open(const Paragraphs& paragraphs);
    [[nodiscard]] TestPane& Pane() { return *mPane; }

    void Click(int offset) { Pane().SelectRange(PWRangeSpec(offset), true); }
    /// As a window hands them over. "\n" is Enter, "\t" Tab and "\b" Backspace.
    void Keys(std::string_view keys);
    bool Key(const PWKey& key, KeyModifiers modifiers = {});
    [[nodiscard]] int Caret();
    [[nodiscard]] std::string Selected();
    [[nodiscard]] MenuItem Item(CommandId id);

private:
    PWScopedInstance<PWTypewiseMgr> mTypewise{std::make_unique<PWTypewiseMgrImp>()};
    std::unique_ptr<TestPane> mPane;
};
