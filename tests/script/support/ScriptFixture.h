#pragma once

#include "core/input/PWKeyEvent.h"
#include "script/PWScript.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"
#include "text/undo/PWUndoMgr.h"
#include "text/writers/PWChangeTracker.h"
#include "text/writers/PWWriterManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// A paragraph as its element's name and its stored text, an embedded object as "[]".
using Paragraph = std::pair<std::string, std::string>;
using Paragraphs = std::vector<Paragraph>;

/// Fills an empty script that has its elements, without undo. The caret is left at the start.
void FillScript(PWScript& script, const Paragraphs& paragraphs);
/// The paragraphs of the script's text, or of another that uses its elements.
[[nodiscard]] Paragraphs DumpScript(const PWScript& script);
[[nodiscard]] Paragraphs DumpText(const PWStyledText& text, const PWElementList& elements);
/// A plausible screenplay of about that many pages, the same for the same seed.
[[nodiscard]] Paragraphs GenerateScreenplay(int pages, unsigned seed = 1);

struct KeyModifiers {
    bool control = false;
    bool alt = false;
    bool shift = false;
};

void PressKey(PWStyledText& text, const PWKey& key, KeyModifiers modifiers = {});
/// One key for each character: "\n" and "\r" are Enter, "\b" is Backspace and "\t" is Tab.
void TypeKeys(PWStyledText& text, std::string_view keys);

/// A loaded script with the default elements, an undo history and a change tracker, but no document.
/// It needs a `FakePlatform`.
class TestScript : public PWChangeTracker {
public:
    explicit TestScript(const Paragraphs& paragraphs = {{kActionElementName, ""}});
    ~TestScript() override;

    [[nodiscard]] PWWriterManager& GetWriterManager() override { return mWriters; }
    [[nodiscard]] const PWWriterManager& GetWriterManager() const override { return mWriters; }

    PWUndoMgr undo;
    PWScript script{&undo};

private:
    PWWriterManager mWriters{this};
};

/// The base of tests of scripts. It starts with one empty Action paragraph.
class ScriptTest : public testing::Test {
protected:
    /// Replaces the script with a new one.
    void Load(const Paragraphs& paragraphs);
    [[nodiscard]] Paragraphs Dump() { return DumpScript(Script()); }

    [[nodiscard]] PWScript& Script() { return mScript->script; }
    [[nodiscard]] PWSPText& Text() { return *Script().GetText(); }
    [[nodiscard]] PWUndoMgr& History() { return mScript->undo; }
    [[nodiscard]] PWChangeTracker& Tracker() { return *mScript; }
    /// Throws when the script has no such element.
    [[nodiscard]] const PWElement& Element(std::string_view name);

    /// Where the words first occur in the stored text; throws when they do not.
    [[nodiscard]] int OffsetOf(std::string_view words);
    [[nodiscard]] PWRange RangeOf(std::string_view words);
    /// Each tells the text's observers, as a click does.
    void Select(const PWRange& range);
    void PutCaret(int offset) { Select({offset, offset}); }
    void PutCaretAtEnd();

    void Type(std::string_view keys);
    void Press(const PWKey& key, KeyModifiers modifiers = {});
    /// Lets the idle work finish.
    void Idle();

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;

private:
    std::unique_ptr<TestScript> mScript = std::make_unique<TestScript>();
};
