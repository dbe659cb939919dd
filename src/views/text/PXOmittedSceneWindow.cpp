#include "views/text/PXOmittedSceneWindow.h"

#include "core/errors/PWErrors.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/text/PWSPText.h"
#include "tables/keys/ScriptStrings.h"
#include "views/commands/PXCommandRouter.h"
#include "views/text/PXEngineWindow.h"
#include "views/text/ScreenGeometry.h"

#include <QApplication>
#include <QVBoxLayout>

#include <limits>

namespace {
constexpr CommandRange kEveryCommand{1, std::numeric_limits<int>::max()};
}

PXOmittedSceneWindow::PXOmittedSceneWindow() : QWidget(PXApp::GetMainWnd(), Qt::Tool) {
    setWindowTitle(ToQString(strings::kOmittedSceneFrameTitle.GetString()));
    // The main window keeps this one above itself, but must not take it along while its owner still points to it.
    if (QWidget* main = parentWidget()) {
        connect(main, &QObject::destroyed, this, [this] {
            TakeCommands(false);
            setParent(nullptr);
        });
    }
    (new QVBoxLayout(this))->setContentsMargins({});
    PXApp::HandKeyboardBack(*this);
}

PXOmittedSceneWindow::~PXOmittedSceneWindow() {
    RequestClose();
}

void PXOmittedSceneWindow::Open(std::weak_ptr<PWScriptNoteMgr> owner, std::unique_ptr<PWEmbeddedOmittedScene> scene,
                                const PWPoint& point) {
    PWOmittedSceneWindow::Open(std::move(owner), std::move(scene), point);
    mTextWindow = std::make_unique<PXEngineWindow>(GetText(), this);
    mTextWindow->setAccessibleName(ToQString(strings::kOmittedSceneWindowTitle.GetString()));
    layout()->addWidget(mTextWindow.get());
    AddCommands();
    // A tool window counts as active whenever its parent is, so the focus is what tells.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* focus) { TakeCommands(focus == mTextWindow.get()); });
    show();
    activateWindow();
    mTextWindow->SetFocus();
}

void PXOmittedSceneWindow::AddCommands() {
    mCommands.OnRange(
        kEveryCommand, [](int) {}, [](PWCommandUIObject& ui) { ui.Enable(false); });
    mCommands.OnEach(
        {CommandId::Undo, CommandId::Redo},
        [this](CommandId id) {
            id == CommandId::Undo ? Undo() : Redo();
            mTextWindow->RefreshAll();
        },
        [this](PWCommandUIObject& ui) { UpdateUndoRedoUI(ui); });
    mCommands.On(
        CommandId::Close, [this] { EndEditing(); }, [](PWCommandUIObject& ui) { ui.Enable(true); });
}

void PXOmittedSceneWindow::TakeCommands(bool take) {
    mForwarding.clear();
    if (take && mTextWindow && !mClosing) {
        // The map that is added last is asked first.
        mForwarding.push_back(PXCommandRouter::Get().AddForwardee(mCommands));
        mForwarding.push_back(PXCommandRouter::Get().AddForwardee(mTextWindow->GetCommands()));
    }
}

PWTextInterface* PXOmittedSceneWindow::GetActiveTextInterface() {
    return GetText().get();
}

void PXOmittedSceneWindow::RequestClose() {
    mClosing = true;
    disconnect(qApp, nullptr, this, nullptr);
    TakeCommands(false);
    hide();
}

bool PXOmittedSceneWindow::event(QEvent* event) {
    pw::RunGuarded([&] {
        if (event->type() == QEvent::Close && !mClosing)
            EndEditing();
    });
    return QWidget::event(event);
}

PWRect PXOmittedSceneWindow::GetPlacementRect() const {
    return ToPWRect(geometry());
}

void PXOmittedSceneWindow::SetPlacementRect(const PWRect& rect) {
    setGeometry(MoveInside(ToQRect(rect), GetScreenRectAt(ToQPoint(rect.GetTopLeft()))));
}

bool PXOmittedSceneWindow::IsPlacementBlocked(const PWRect& rect) const {
    const PWNavigatorPalette* palette = PWNavigatorPalette::GetInstance();
    return palette && palette->IsVisible() && palette->GetRect().Intersects(rect);
}

std::shared_ptr<PWOmittedSceneWindowInterface> PXOmittedSceneWindowFactory::CreateWindow() {
    // It is let go of from its own event handlers.
    return std::shared_ptr<PXOmittedSceneWindow>(new PXOmittedSceneWindow, [](PXOmittedSceneWindow* window) {
        window->RequestClose();
        window->deleteLater();
    });
}
