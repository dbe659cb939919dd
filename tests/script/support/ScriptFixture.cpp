#include "tests/script/support/ScriptFixture.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWTextBuilder.h"

#include <random>
#include <stdexcept>

namespace {

constexpr int kLinesPerPage = 52;
constexpr int kActionColumns = 56;
constexpr int kDialogueColumns = 32;
constexpr PWTicks kLongPause = 30'000;

const PWElement& ElementNamed(const PWScript& script, std::string_view name) {
    if (const PWElement* element = script.GetElementList().FindElementByName(name))
        return *element;
    throw std::invalid_argument("No element is called " + std::string(name));
}

class ScreenplayGenerator {
public:
    explicit ScreenplayGenerator(unsigned seed) : mRandom(seed) {}

    Paragraphs Generate(int pages) {
        while (mLines < pages * kLinesPerPage)
            AddScene();
        return std::move(mParagraphs);
    }

private:
    int Between(int least, int most) { return least + static_cast<int>(mRandom() % (most - least + 1)); }

    std::string OneOf(std::initializer_list<const char*> choices) {
        return choices.begin()[Between(0, static_cast<int>(choices.size()) - 1)];
    }

    std::string Sentences(int count) {
        std::string text;
        for (; count > 0; --count) {
            text += (text.empty() ? "" : " ") + OneOf({"The", "A", "Every", "That", "One"});
            for (int words = Between(2, 10); words > 0; --words) {
                text += " " + OneOf({"door", "rain", "opens", "slowly", "behind", "letter", "never", "waits", "light", "across", "old",
                                     "harbour", "remembers", "in", "cold", "window"});
            }
            text += OneOf({".", ".", ".", "?", "!"});
        }
        return text;
    }

    void Add(const char* element, std::string text, int linesBefore, int columns = kActionColumns) {
        mLines += linesBefore + 1 + static_cast<int>(text.size()) / columns;
        mParagraphs.emplace_back(element, std::move(text));
    }

    void AddSpeech() {
        Add(kCharacterElementName, OneOf({"ANNA", "BEN", "CARLA", "DMITRI", "ELLIE", "FRANK"}), 1);
        do {
            if (Between(1, 5) == 1)
                Add(kParentheticalElementName, OneOf({"(quietly)", "(a beat)", "(laughing)"}), 0);
            Add(kDialogueElementName, Sentences(Between(1, 5)), 0, kDialogueColumns);
        } while (Between(1, 8) == 1);
    }

    void AddScene() {
        std::string heading = OneOf({"INT. ", "EXT. "});
        heading += OneOf({"KITCHEN", "HARBOUR", "NIGHT TRAIN", "ROOFTOP", "LIBRARY", "ORCHARD"});
        heading += OneOf({" - DAY", " - NIGHT"});
        Add(kSceneHeadingElementName, heading, 2);
        Add(kActionElementName, Sentences(Between(1, 5)), 1);
        for (int beats = Between(2, 12); beats > 0; --beats) {
            if (Between(1, 4) == 1)
                Add(kActionElementName, Sentences(Between(1, 4)), 1);
            else
                AddSpeech();
        }
        if (Between(1, 3) == 1)
            Add(kTransitionElementName, "CUT TO:", 1);
    }

    std::mt19937 mRandom;
    Paragraphs mParagraphs;
    int mLines = 0;
};

PWKey KeyFor(char16_t unit) {
    switch (unit) {
    case u'\n':
    case u'\r':
        return KeyCode::Enter;
    case u'\b':
        return KeyCode::Backspace;
    case u'\t':
        return KeyCode::Tab;
    default:
        return PWKey(PWStringUtils::GetUTF8FromCodePoint(unit));
    }
}

} // namespace

void FillScript(PWScript& script, const Paragraphs& paragraphs) {
    {
        PWTextBuilder builder(*script.GetText());
        for (const auto& [element, text] : paragraphs) {
            builder.BeginParagraph(PWParagraphDesc::StyleSheetID(ElementNamed(script, element).GetStyleSheetID()));
            builder.AppendText(text);
        }
    }
    script.InvalidateSceneList();
}

Paragraphs DumpScript(const PWScript& script) {
    return DumpText(*script.GetText(), script.GetElementList());
}

Paragraphs DumpText(const PWStyledText& text, const PWElementList& elements) {
    Paragraphs paragraphs;
    for (int start = 0; start <= text.GetLength();) {
        const PWRange words = text.GetRange(PWParagraphRangeSpec(ParagraphMode::WithoutMark, PWRangeSpec(start)));
        const PWElement* element = elements.FindElementByStyleSheetID(PWStyleSheetID(text.GetParagraphStyleSheetAt(start)));
        paragraphs.emplace_back(element ? element->GetName() : kInvalidElementName, text.GetText(words));
        start = words.end + 1;
    }
    return paragraphs;
}

Paragraphs GenerateScreenplay(int pages, unsigned seed) {
    return ScreenplayGenerator(seed).Generate(pages);
}

void PressKey(PWStyledText& text, const PWKey& key, KeyModifiers modifiers) {
    PWKeyEvent event(modifiers.control, modifiers.alt, modifiers.shift, PWEvent::GetCurrentTicks(), key);
    text.HandleKeyEvent(event);
}

void TypeKeys(PWStyledText& text, std::string_view keys) {
    for (const char16_t unit : PWStringUtils::GetWStringFromUTF8(keys))
        PressKey(text, KeyFor(unit));
}

TestScript::TestScript(const Paragraphs& paragraphs) {
    script.GetText()->SetChangeTracker(this);
    script.Post(notifications::kDocumentIsBeingOpened);
    script.InstallDefaultElements();
    FillScript(script, paragraphs);
    script.Post(notifications::kDocumentHasFinishedOpening);
    undo.Clear();
}

TestScript::~TestScript() {
    undo.Clear();
    script.GetText()->SetChangeTracker(nullptr);
}

void ScriptTest::Load(const Paragraphs& paragraphs) {
    mScript.reset();
    mScript = std::make_unique<TestScript>(paragraphs);
}

const PWElement& ScriptTest::Element(std::string_view name) {
    return ElementNamed(Script(), name);
}

int ScriptTest::OffsetOf(std::string_view words) {
    const std::size_t found = Text().GetWideText(PWDocumentRangeSpec()).find(PWStringUtils::GetWStringFromUTF8(words));
    if (found == std::u16string::npos)
        throw std::invalid_argument("The script does not say " + std::string(words));
    return static_cast<int>(found);
}

PWRange ScriptTest::RangeOf(std::string_view words) {
    const int start = OffsetOf(words);
    return {start, start + PWStringUtils::GetUTF16Length(words)};
}

void ScriptTest::Select(const PWRange& range) {
    Text().SetEngineSelection(range);
}

void ScriptTest::PutCaretAtEnd() {
    PutCaret(Text().GetLength());
}

void ScriptTest::Type(std::string_view keys) {
    scheduler.NoteInput();
    TypeKeys(Text(), keys);
}

void ScriptTest::Press(const PWKey& key, KeyModifiers modifiers) {
    scheduler.NoteInput();
    PressKey(Text(), key, modifiers);
}

void ScriptTest::Idle() {
    scheduler.Advance(kLongPause);
}
