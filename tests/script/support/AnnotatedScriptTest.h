#pragma once

#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/undo/PWUndoRecorder.h"

#include <string>
#include <vector>

/// Two short scenes, and ways to put notes and tags on their words.
class AnnotatedScriptTest : public ScriptTest {
protected:
    using Strings = std::vector<std::string>;

    AnnotatedScriptTest() {
        Load({{"Scene Heading", "INT. HALL - DAY"},
              {"Action", "Ann opens a red umbrella indoors."},
              {"Character", "ANN"},
              {"Dialogue", "Bad luck."},
              {"Character", "BOB"},
              {"Dialogue", "Mind the lamp."},
              {"Scene Heading", "EXT. YARD - DAY"},
              {"Action", "A dog barks at the gate."}});
        Tags().FinishReading();
    }

    [[nodiscard]] PWScriptNoteMgr& Notes() { return *Text().GetScriptNoteMgr(); }
    [[nodiscard]] PWScriptNoteRunsMgr& Runs() { return *Text().GetScriptNoteRunsMgr(); }
    [[nodiscard]] PWTagManager& Tags() { return Script().AccessTagManager(); }
    [[nodiscard]] PWUUID Category(std::string_view name) { return Tags().FindCategoryByName(name, false)->Id(); }

    /// One undo step.
    PWScriptNoteMgr::Note NoteOn(std::string_view words) {
        Select(RangeOf(words));
        return Notes().GetNote(Notes().InsertNote());
    }

    /// One undo step, which makes the tag if need be.
    PWUUID Tag(std::string_view words, std::string_view label, std::string_view category = "Props") {
        const PWUndoRecorder step(Script(), undokinds::kAddTag);
        Tags().CreateDefinition(label, Category(category));
        const PWUUID tag = Tags().FindDefinitionIdByLabel(label, Category(category));
        Tags().TagRange(tag, RangeOf(words), false);
        return tag;
    }

    /// The words under each note, in order.
    [[nodiscard]] Strings NotedWords() {
        Strings words;
        for (const auto& run : Runs().GetRuns())
            words.push_back(run->GetNote() ? Text().GetText(run->GetRange()) : "(no note)");
        return words;
    }

    /// "label: words", in order.
    [[nodiscard]] static Strings TaggedWords(PWScript& script) {
        const PWTagManager& tags = script.AccessTagManager();
        Strings words;
        for (const auto& [range, id] : tags.GetTaggedRanges(script.GetText()->GetWholeRange())) {
            const PWTagDefinition* tag = tags.FindDefinition(id);
            words.push_back((tag ? tag->Label() : "(no tag)") + ": " + script.GetText()->GetText(range));
        }
        return words;
    }
    [[nodiscard]] Strings TaggedWords() { return TaggedWords(Script()); }
};
