#include "tests/panes/support/PaneTest.h"

#include "panes/script/PWScriptPaneCommandFactory.h"
#include "panes/script/PWScriptPaneKeyHandlerFactory.h"
#include "script/text/PWSPText.h"
#include "text/input/PWEngineMouseListener.h"
#include "text/undo/PWUndoRecorder.h"

#include <optional>

TestPane::TestPane(PWSPText& text)
    : mText(text), mSurface(std::make_shared<PWPaintSurfaceImp>(reinterpret_cast<PWWindowHandle>(this),
                                                                TestPane::GetViewBounds(), PWPoint(), 1)) {
    SetKeyHandlerFactory(std::make_unique<PWScriptPaneKeyHandlerFactory>(text));
    SetCommandFactory(std::make_unique<PWScriptPaneCommandFactory>());
    SetMouseListener(std::make_shared<PWEngineMouseListener>(text));
    ObserveTextNotifications();
    Activate();
}

PWStyledText* TestPane::GetStyledText() const {
    return &mText;
}

bool TestPane::IsFocused() const {
    return mText.GetDrawContext() == this;
}

void PaneTest::Open(const Paragraphs& paragraphs) {
    mPane.reset();
    PWTypewiseMgr::GetInstance()->ResetSession();
    Load(paragraphs);
    mPane = std::make_unique<TestPane>(Text());
}

bool PaneTest::Key(const PWKey& key, KeyModifiers modifiers) {
    std::optional<PWUndoRecorder> typing;
    if (key.IsCharacterKey() && !modifiers.control)
        typing.emplace(Text(), UndoKind::Typing);
    return Pane().HandleKeyEvent(PWKeyEvent(modifiers.control, modifiers.alt, modifiers.shift, 0, key));
}

void PaneTest::Keys(std::string_view keys) {
    for (const char key : keys) {
        Key(key == '\n'   ? PWKey(KeyCode::Enter)
            : key == '\t' ? PWKey(KeyCode::Tab)
            : key == '\b' ? PWKey(KeyCode::Backspace)
                          : PWKey(std::string(1, key)));
    }
}

int PaneTest::Caret() {
    return Text().ResolvePosition(pw::textinterface::range::SELECTION_ACTIVE_END);
}

std::string PaneTest::Selected() {
    return Text().GetText(Pane().GetSelection());
}

MenuItem PaneTest::Item(CommandId id) {
    return MenuItem::After(id, [&](PWCommandUIObject& ui) { Pane().UpdateCommandUI(ui); });
}
