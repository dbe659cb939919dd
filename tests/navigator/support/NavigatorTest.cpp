#include "tests/navigator/support/NavigatorTest.h"

#include "core/input/PWKeyEvent.h"
#include "core/strings/PWStringUtils.h"
#include "platform/files/PWFile.h"
#include "script/elements/ElementType.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

int PickBelow(std::mt19937& random, int below) {
    return std::uniform_int_distribution<int>(0, std::max(below - 1, 0))(random);
}

NavigatorTest::NavigatorTest()
    : dialogs(*new ScriptedDialogFactory), mDialogs(std::unique_ptr<PWDialogFactory>(&dialogs)),
      mWindow(new OneScriptWindow), mDisplays(std::unique_ptr<PWDisplayMgr>(mWindow)) {}

NavigatorTest::~NavigatorTest() {
    CloseWindow();
}

void NavigatorTest::OpenFile(std::string_view xml, std::string_view name) {
    CloseWindow();
    const std::string path = folder.Write(std::string(name), std::string(xml));
    document = std::make_shared<PWSPDocument>();
    if (!document->ReadXMLFile(PWFile(PWFileSpec(path))))
        throw std::invalid_argument("The file was refused");
    mPane = std::make_unique<TestPane>(Text());
    mWindow->document = document.get();
    mWindow->pane = mPane.get();
}

void NavigatorTest::OpenParagraphs(const Paragraphs& paragraphs) {
    // The pane goes before the document whose text it shows.
    CloseWindow();
    Load(paragraphs);
    OpenFile(Saved());
}

void NavigatorTest::CloseWindow() {
    mWindow->pane = nullptr;
    mWindow->document = nullptr;
    mPane.reset();
}

int NavigatorTest::OffsetOf(std::string_view words) const {
    const std::size_t found =
        document->GetScriptText()->GetWideText(PWDocumentRangeSpec()).find(PWStringUtils::GetWStringFromUTF8(words));
    if (found == std::u16string::npos)
        throw std::invalid_argument("The script does not say " + std::string(words));
    return static_cast<int>(found);
}

void NavigatorTest::TypeInPane(std::string_view keys) {
    for (const char key : keys) {
        const PWKey pressed = key == '\n'   ? PWKey(KeyCode::Enter)
                              : key == '\t' ? PWKey(KeyCode::Tab)
                              : key == '\b' ? PWKey(KeyCode::Backspace)
                                            : PWKey(std::string(1, key));
        std::optional<PWUndoRecorder> typing;
        if (pressed.IsCharacterKey())
            typing.emplace(Text(), UndoKind::Typing);
        Pane().HandleKeyEvent(PWKeyEvent(false, false, false, 0, pressed));
    }
}

void NavigatorTest::EditAtRandom(std::mt19937& random, std::span<const ElementType> elements, std::string_view typed,
                                 int mostDeleted) {
    const int length = Text().GetLength();
    const int at = PickBelow(random, length);
    switch (PickBelow(random, 6)) {
    case 0:
        Select({at, at});
        TypeInPane(typed);
        break;
    case 1:
        Select({at, at});
        TypeInPane("\n");
        break;
    case 2:
        Select({at, std::min(at + PickBelow(random, mostDeleted), length)});
        TypeInPane("\b");
        break;
    case 3: {
        const PWUndoRecorder change(Text(), UndoKind::TextChange);
        Text().ApplyElementType(elements[PickBelow(random, static_cast<int>(elements.size()))], PWRangeSpec(at, at));
        break;
    }
    case 4:
        UndoIfAny();
        break;
    default:
        RedoIfAny();
        break;
    }
}

void NavigatorTest::UndoIfAny() {
    if (document->CanUndo())
        document->Undo();
}

void NavigatorTest::RedoIfAny() {
    if (document->CanRedo())
        document->Redo();
}
