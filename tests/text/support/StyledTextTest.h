#pragma once

#include "core/input/PWKeyEvent.h"
#include "platform/prefs/PWAppPrefs.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"
#include "text/PWStyledText.h"
#include "text/undo/PWUndoMgr.h"
#include "text/writers/PWChangeTracker.h"
#include "text/writers/PWWriterManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

/// What a text needs of its document: a history and a list of writers.
class TestDocument : public PWUndoMgr, public PWChangeTracker {
public:
    PWWriterManager& GetWriterManager() override { return mWriters; }
    const PWWriterManager& GetWriterManager() const override { return mWriters; }

private:
    PWWriterManager mWriters{this};
};

/// The modifier keys that are held with a key.
struct Held {
    bool control = false;
    bool shift = false;
};

/// Returns whether the text used the key.
bool PressKey(PWTextInterface& text, const PWKey& key, Held held = {});
/// Presses a key for each character; "\r" is Enter and "\t" is Tab.
void TypeKeys(PWTextInterface& text, std::string_view characters);

[[nodiscard]] std::string ContentOf(const PWTextInterface& text);
/// The characters with the tracked changes spelt out: "a{-bc}d{+X}".
[[nodiscard]] std::string ChangesOf(const PWStyledText& text);
/// Everything that undo has to bring back: characters, objects, and both kinds of format.
[[nodiscard]] std::string SnapshotOf(const PWStyledText& text);

/// One text in twelve-point fixed pitch, 60 characters wide. Sentences are not capitalised.
class StyledTextTest : public testing::Test {
protected:
    static constexpr PWRect kPage = PWRect::FromSize(0, 0, 432, 648);

    StyledTextTest() { PWAppPrefs::GetAppPrefs().SetCapitalizeSentences(false); }

    [[nodiscard]] std::shared_ptr<PWStyledText> MakeText(std::string_view content = {});
    /// Replaces the text's content, outside its history and untracked, and leaves the caret at the end.
    void Fill(std::string_view content);
    void Select(int start, int end) { text.SetSelection({start, end}); }
    bool Press(const PWKey& key, Held held = {}) { return PressKey(text, key, held); }
    void Type(std::string_view characters) { TypeKeys(text, characters); }
    [[nodiscard]] std::string Content() const { return ContentOf(text); }
    [[nodiscard]] PWRange Selection() const { return text.GetSelectionOffsets(); }

    FakePlatform platform;
    ScopedPreferences preferences;
    PWScopedInstance<PWAppPrefs> appPrefs{std::make_unique<PWAppPrefs>()};
    TestDocument document;
    std::shared_ptr<PWStyledText> textRef = MakeText();
    PWStyledText& text = *textRef;
};
