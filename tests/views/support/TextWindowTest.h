#pragma once

#include "core/commands/CommandId.h"
#include "core/errors/PWErrors.h"
#include "document/PWSPDocument.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgrImp.h"
#include "tests/script/support/ScriptFixture.h"
#include "views/commands/PXCommandRouter.h"
#include "views/text/PXSPDisplay.h"
#include "views/text/PXTextAreaProvider.h"
#include "views/text/PXTypewiseWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>

/// The base of tests of a script's windows, side by side in a frame. Commands go to the one that has the focus.
/// An exception that reaches an event handler fails the test.
class TextWindowTest : public testing::Test {
protected:
    TextWindowTest() {
        PXCommandRouter::Get().SetRouteSource([this] {
            const auto* focused = dynamic_cast<PXTextWindow*>(frame.focusWidget());
            return focused ? PXCommandRoute{&focused->GetCommands()} : PXCommandRoute();
        });
        frame.setLayout(new QHBoxLayout);
        frame.resize(1400, 500);
        // As at the program's start: an interface asked of a window before it is installed would be kept.
        PXTextAreaProvider::Install();
    }
    ~TextWindowTest() override { pw::SetUnhandledExceptionHandler(mFormerHandler); }

    PXSPDisplay& Open(const Paragraphs& paragraphs) {
        FillScript(*document->GetScript(), paragraphs);
        return AddWindow();
    }

    PXSPDisplay& AddWindow() {
        auto* window = new PXSPDisplay(*document);
        frame.layout()->addWidget(window);
        frame.show();
        window->show();
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        window->SetFocus();
        QApplication::processEvents();
        return *window;
    }

    [[nodiscard]] PWSPText& Text() const { return *document->GetScriptText(); }
    [[nodiscard]] Paragraphs Dump() const { return DumpScript(*document->GetScript()); }
    /// Just inside the character at the offset.
    [[nodiscard]] QPoint PointAt(const PXTextWindow& window, int offset) const {
        const PWScopedHandler loan = window.BorrowText();
        const PWRect character = Text().GetOffsetRect(offset);
        return {character.x + 1, character.GetBottom() - 4};
    }

    /// What a screen reader is given of the window; null if the window is not a text's.
    [[nodiscard]] static PXTextAreaProvider* ReaderOf(QWidget& window) {
        return dynamic_cast<PXTextAreaProvider*>(QAccessible::queryAccessibleInterface(&window));
    }
    /// Where the text first stands in what the reader reads; -1 if nowhere.
    [[nodiscard]] static int OffsetOf(PXTextAreaProvider& reader, const QString& text) {
        return static_cast<int>(reader.text(0, reader.characterCount()).indexOf(text));
    }
    /// What the reader says once told that the caret came from the offset to where it is. The window tells it only
    /// while a screen reader listens, which none does here.
    [[nodiscard]] static std::string HeardFrom(PXTextAreaProvider& reader, int previous) {
        reader.RaiseSelectionChanged({previous, previous});
        return reader.text(QAccessible::Description).toStdString();
    }
    /// What the reader says as the caret moves from where it is to the offset.
    [[nodiscard]] static std::string HeardAt(PXTextAreaProvider& reader, int offset) {
        const int previous = reader.cursorPosition();
        reader.setCursorPosition(offset);
        return HeardFrom(reader, previous);
    }

    FakePlatform platform;
    PWScopedInstance<PWGraphicsFactory> graphics{std::make_unique<PXGraphicsFactory>()};
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    PWScopedInstance<PXCommandRouter> router{std::make_unique<PXCommandRouter>()};
    PWScopedInstance<PWTypewiseMgr> typewise{std::make_unique<PWTypewiseMgrImp>(std::make_unique<PXTypewiseWindow>())};
    std::shared_ptr<PWSPDocument> document = MakeDocument();
    QWidget frame;

private:
    static std::shared_ptr<PWSPDocument> MakeDocument() {
        auto made = std::make_shared<PWSPDocument>();
        made->InitializeNew();
        return made;
    }

    pw::UnhandledExceptionHandler mFormerHandler =
        pw::SetUnhandledExceptionHandler([](std::exception_ptr) { ADD_FAILURE() << "an event handler threw"; });
};
