#include <algorithm>
#include <map>
#include <random>

#include "tests/textengine/support/EngineTest.h"
#include "textengine/edit/CopyPaste.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/Undo.h"
#include "textengine/file/TextFile.h"
#include "textengine/format/ParagraphFormat.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Records.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

/// A text with one attribute for each character and one indent for each paragraph, kept in the plainest way.
struct PlainModel {
    std::u16string characters;
    std::vector<int> tags;
    std::vector<int> indents{0};

    bool operator==(const PlainModel&) const = default;

    [[nodiscard]] Offset Size() const { return static_cast<Offset>(characters.size()); }
    [[nodiscard]] bool StartsParagraph(Offset offset) const { return offset == 0 || characters[offset - 1] == u'\r'; }
    [[nodiscard]] int ParagraphOf(Offset offset) const {
        return static_cast<int>(std::count(characters.begin(), characters.begin() + offset, u'\r'));
    }

    void Insert(Offset offset, std::u16string_view added, int tag) {
        const int paragraph = ParagraphOf(offset);
        indents.insert(indents.begin() + paragraph, std::ranges::count(added, u'\r'), int{indents[paragraph]});
        characters.insert(offset, added);
        tags.insert(tags.begin() + offset, added.size(), tag);
    }

    void Delete(OffsetRange range) {
        const bool whole = StartsParagraph(range.begin) && (range.end == Size() || StartsParagraph(range.end));
        const auto first = indents.begin() + ParagraphOf(range.begin) + (whole ? 0 : 1);
        indents.erase(first, first + ParagraphOf(range.end) - ParagraphOf(range.begin));
        characters.erase(range.begin, range.Length());
        tags.erase(tags.begin() + range.begin, tags.begin() + range.end);
    }

    /// Paragraphs that lie wholly in the pasted text bring their indents.
    void Paste(Offset offset, const PlainModel& source, OffsetRange range) {
        Insert(offset, source.characters.substr(range.begin, range.Length()), 0);
        std::copy_n(source.tags.begin() + range.begin, range.Length(), tags.begin() + offset);
        for (Offset at = offset; at < offset + range.Length(); ++at) {
            const std::size_t end = std::min(characters.find(u'\r', at), characters.size() - 1);
            if (StartsParagraph(at) && static_cast<Offset>(end) < offset + range.Length()) {
                indents[ParagraphOf(at)] = source.indents[source.ParagraphOf(range.begin + at - offset)];
            }
        }
    }
};

PlainModel ModelOf(TextRecord& text) {
    PlainModel model{CopyText(text, {0, text.size}), {}, {}};
    for (Offset offset = 0; offset <= text.size; ++offset) {
        if (offset < text.size) {
            model.tags.push_back(GetStyleRecordAt(text, offset)[StyleAttribute::Tag]);
        }
        if (model.StartsParagraph(offset)) {
            model.indents.push_back(GetParRecordAt(text, offset).leftIndent);
        }
    }
    return model;
}

std::vector<Line> LinesOf(TextRecord& text) {
    std::vector<Line> lines;
    ForEachLine(text, 0, [&](const Line& line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

/// Runs are in order, not empty and not equal to their neighbours, and every record counts exactly its users.
template <typename Record>
void ExpectSoundRuns(TextRecord& text, const RunList& runs, const RecordPool<Record>& pool, std::map<RecordIndex, int> uses) {
    constexpr bool kParagraphs = std::is_same_v<Record, ParRecord>;
    ASSERT_EQ(runs.OffsetAt(0), 0);
    for (int index = 0; index < runs.Count(); ++index) {
        ++uses[runs.ValueAt(index)];
        ASSERT_TRUE(!kParagraphs || IsParagraphStart(text, runs.OffsetAt(index)));
        if (index > 0) {
            ASSERT_GT(runs.OffsetAt(index), runs.OffsetAt(index - 1));
            ASSERT_LT(runs.OffsetAt(index), text.size + (kParagraphs ? 1 : 0));
            ASSERT_NE(runs.ValueAt(index), runs.ValueAt(index - 1));
        }
    }
    ++uses[RecordSet::kDefault];
    for (const RecordIndex index : pool.Indexes()) {
        ASSERT_EQ(pool.UseCount(index), uses[index]);
    }
}

class RandomEditsTest : public EngineTest, public testing::WithParamInterface<unsigned> {
protected:
    static constexpr Offset kLongestText = 2500;

    struct Done {
        UndoRef record;
        PlainModel model; ///< what performing the record gives
    };

    int Below(int limit) { return static_cast<int>(mRandom() % limit); }

    OffsetRange SomeRange() {
        const Offset begin = Below(model.Size());
        const Offset longest = Below(model.Size() > kLongestText ? 2 : 25) == 0 ? 600 : 12;
        return {begin, std::min(begin + 1 + Below(longest), model.Size())};
    }

    std::u16string SomeText() {
        constexpr std::u16string_view kAlphabet = u"abcdefghijklmnop     \t\r\r";
        std::u16string made(1 + Below(Below(6) == 0 ? 400 : 8), u' ');
        std::ranges::generate(made, [&] { return kAlphabet[Below(kAlphabet.size())]; });
        return made;
    }

    void Record(UndoVerb verb, const UndoArgument& argument = {}) {
        undo.push_back({PrepareUndo(text, verb, argument), model});
        redo.clear();
    }

    void Select(OffsetRange range) { SetSelectionRange(text, range.begin, range.end); }

    void Insert() {
        const Offset offset = Below(model.Size() + 1);
        const std::u16string added = SomeText();
        const auto tag = static_cast<std::int16_t>(Below(4));
        Select({offset, offset});
        Record(UndoVerb::Insert, {.length = static_cast<Offset>(added.size())});
        SetAttribute(text, kSelection, StyleAttribute::Tag, tag);
        InsertText(text, added);
        model.Insert(offset, added, tag);
    }

    void Delete() {
        const OffsetRange range = SomeRange();
        Record(UndoVerb::Delete, {.range = range});
        DeleteSelection(text, range);
        model.Delete(range);
    }

    void Backspace() {
        Offset caret = SomeRange().end;
        Select({caret, caret});
        Record(UndoVerb::Backspace);
        for (int keys = std::min(1 + Below(5), caret); keys > 0; --keys, --caret) {
            InsertText(text, u"\b", kAtSelection, InsertMode::ImmediateKeys);
            model.Delete({caret - 1, caret});
            if (keys > 1) {
                ASSERT_EQ(PrepareUndo(text, UndoVerb::Backspace, {.previous = undo.back().record}), undo.back().record);
            }
        }
    }

    void Format() {
        const OffsetRange range = SomeRange();
        const auto value = static_cast<std::int16_t>(Below(4));
        Record(UndoVerb::Format, {.range = Below(2) == 0 ? RangeOrSelection(range) : kSelection});
        if (Below(2) == 0) {
            SetAttribute(text, range, StyleAttribute::Tag, value);
            std::fill_n(model.tags.begin() + range.begin, range.Length(), value);
        } else {
            SetParagraphIndents(text, range, {.left = value * 72}, DrawMode::None);
            std::fill(model.indents.begin() + model.ParagraphOf(range.begin),
                      model.indents.begin() + model.ParagraphOf(range.end - 1) + 1, value * 72);
        }
    }

    void Paste() {
        const OffsetRange copied = SomeRange();
        const PlainModel source = model;
        const TextRef copy = CopyRangeToRef(text, copied);
        OffsetRange replaced = SomeRange();
        replaced.begin = Below(2) == 0 ? replaced.end : replaced.begin;
        Select(replaced);
        Record(UndoVerb::Paste, {.pasted = copy.get()});
        PasteRef(text, *copy, kAtSelection, false, DrawMode::None);
        model.Delete(replaced);
        model.Paste(replaced.begin, source, copied);
    }

    void Perform(std::vector<Done>& from, std::vector<Done>& to) {
        if (!from.empty()) {
            to.push_back({PerformUndo(text, *from.back().record, true), model});
            model = from.back().model;
            from.pop_back();
        }
    }

    void DoSomething() {
        switch (model.Size() == 0 ? 0 : Below(11)) {
        case 0:
        case 1:
        case 2:
            return Insert();
        case 3:
        case 4:
            return Delete();
        case 5:
            return Backspace();
        case 6:
        case 7:
            return Format();
        case 8:
            return Paste();
        case 9:
            Perform(undo, redo);
            return Perform(undo, redo);
        default:
            Perform(undo, redo);
            Perform(redo, undo);
            return Perform(redo, undo);
        }
    }

    /// The saved text has the same content, and lays out afresh as the edited one has been laid out step by step.
    void ExpectSameAfterReloading() {
        MemoryFile file;
        FilePosition position = 0;
        ASSERT_EQ(SaveText(text, file, position), ErrorCode::None);
        const TextRef loaded = NewEmptyText(globals);
        ASSERT_EQ(LoadTextKeys(*loaded, file, position = 0), ErrorCode::None);
        ASSERT_TRUE(ModelOf(*loaded) == model);
        ASSERT_TRUE(LinesOf(*loaded) == LinesOf(text));
    }

    PlainModel model;
    std::vector<Done> undo;
    std::vector<Done> redo;

private:
    std::mt19937 mRandom{GetParam()};
};

TEST_P(RandomEditsTest, AgreesWithAPlainModel) {
    globals.blockLimit = 64;
    for (int step = 0; step < 1000; ++step) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(DoSomething());
        const PlainModel actual = ModelOf(text);
        ASSERT_TRUE(actual.characters == model.characters);
        ASSERT_EQ(actual.tags, model.tags);
        ASSERT_EQ(actual.indents, model.indents);
        ASSERT_NO_FATAL_FAILURE(ExpectSoundRuns(text, text.styleRuns, text.records->styles, {{text.insertionStyle, 1}}));
        ASSERT_NO_FATAL_FAILURE(ExpectSoundRuns(text, text.parRuns, text.records->paragraphs, {}));
        RelayoutFrom(text, Below(text.size + 1));
        if (step % 10 == 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectSameAfterReloading());
        }
    }
    EXPECT_GT(GetTextBlockCount(text), 10);
    EXPECT_GT(GetPageCount(text), 1);

    while (!undo.empty()) {
        Perform(undo, redo);
    }
    EXPECT_TRUE(ModelOf(text) == PlainModel());
    CompactRecords(text);
    EXPECT_EQ(text.records->paragraphs.Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditsTest, testing::Values(1U, 2U, 3U));

} // namespace
} // namespace textengine
