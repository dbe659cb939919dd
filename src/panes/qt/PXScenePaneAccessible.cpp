#include "panes/qt/PXScenePaneAccessible.h"

#include "panes/qt/PXListItemAccessible.h"
#include "panes/qt/PXScenePane.h"
#include "script/scenes/PWScene.h"

#include <QAccessible>

namespace {

/// One scene of a pane, known by its place in the script's list.
class PXSceneAccessible final : public PXListItemAccessible<PXScenePaneAccessible> {
public:
    PXSceneAccessible(PXScenePaneAccessible* parent, int index) : PXListItemAccessible(parent), mIndex(index) {}

    [[nodiscard]] bool isValid() const override { return Pane() && mIndex < Pane()->GetCellCount(); }

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return PXScenePaneAccessible::GetSceneName(*Pane(), mIndex);
        if (kind == QAccessible::Description)
            return QString::fromStdString(Pane()->GetScenePane().GetScene(mIndex).GetSummaryText());
        return {};
    }

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selected = Pane()->IsCellSelected(mIndex);
        state.focused = Pane()->GetCurrentCell() == mIndex && Pane()->hasFocus();
        return state;
    }

    [[nodiscard]] int GetIndex() const { return mIndex; }

    [[nodiscard]] QRect rect() const override {
        if (!isValid())
            return {};
        const PWRect cell = Pane()->GetCellRect(mIndex);
        const QPoint corner = Pane()->viewport()->mapToGlobal(QPoint(cell.x, cell.y - Pane()->GetScrollPosition()));
        return {corner, QSize(cell.width, cell.height)};
    }

private:
    [[nodiscard]] PXScenePane* Pane() const { return mParent->GetPane(); }

    int mIndex;
};

} // namespace

PXScenePaneAccessible::PXScenePaneAccessible(PXScenePane* pane) : QAccessibleWidget(pane, QAccessible::List) {}

QAccessibleInterface* PXScenePaneAccessible::Create(const QString& /*className*/, QObject* object) {
    auto* pane = qobject_cast<QWidget*>(object) ? dynamic_cast<PXScenePane*>(object) : nullptr;
    return pane ? new PXScenePaneAccessible(pane) : nullptr;
}

QString PXScenePaneAccessible::GetSceneName(const PXScenePane& pane, int index) {
    return GetSceneName(pane.GetScenePane().GetScene(index), index);
}

QString PXScenePaneAccessible::GetSceneName(const PWScene& scene, int index) {
    const std::string number = scene.GetSceneNumber();
    const std::string page = scene.GetPageNumberText();
    QString name =
        QStringLiteral("Scene %1").arg(number.empty() ? QString::number(index + 1) : QString::fromStdString(number));
    // A heading not yet written is left out, where it was read as an empty stretch between two commas.
    if (const QString heading = QString::fromStdString(scene.GetHeadingText()).trimmed(); !heading.isEmpty())
        name += QStringLiteral(", %1").arg(heading);
    if (!page.empty())
        name += QStringLiteral(", page %1").arg(QString::fromStdString(page));
    return name;
}

PXScenePane* PXScenePaneAccessible::GetPane() const {
    return dynamic_cast<PXScenePane*>(widget());
}

int PXScenePaneAccessible::GetSceneCount() const {
    const PXScenePane* pane = GetPane();
    return pane ? pane->GetCellCount() : 0;
}

QAccessibleInterface* PXScenePaneAccessible::GetEditorInterface() const {
    PXScenePane* pane = GetPane();
    // The field lies in the list's viewport, which a screen reader does not reach through the list of scenes.
    return pane && pane->GetSummaryEditor().isVisible()
               ? QAccessible::queryAccessibleInterface(&pane->GetSummaryEditor())
               : nullptr;
}

int PXScenePaneAccessible::childCount() const {
    return GetSceneCount() + (GetEditorInterface() ? 1 : 0);
}

QAccessibleInterface* PXScenePaneAccessible::child(int index) const {
    const int scenes = GetSceneCount();
    if (index == scenes)
        return GetEditorInterface();
    if (index < 0 || index > scenes)
        return nullptr;
    // One interface to each place in the list.
    return mScenes.Get(index, [&] { return new PXSceneAccessible(const_cast<PXScenePaneAccessible*>(this), index); });
}

int PXScenePaneAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child && child == GetEditorInterface())
        return GetSceneCount();
    const auto* scene = dynamic_cast<const PXSceneAccessible*>(child);
    return scene && scene->parent() == this && scene->isValid() ? scene->GetIndex() : -1;
}

QAccessibleInterface* PXScenePaneAccessible::childAt(int x, int y) const {
    const PXScenePane* pane = GetPane();
    if (!pane)
        return nullptr;
    if (QAccessibleInterface* editor = GetEditorInterface(); editor && editor->rect().contains(x, y))
        return editor;
    const int index = pane->HitTest(pane->viewport()->mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
}
