#pragma once

#include "platform/qt/ui/PXKeptInterfaces.h"

#include <QAccessibleWidget>


class PWScene;
class PXScenePane;

/// What a screen reader hears of a scene pane: a list of its scenes in script order, each a list item named
/// "Scene 12, INT. DOCK - NIGHT, page 4", described by its summary, selected, focused and placed as on screen, and
/// after them the summary field while one is being typed in.
class PXScenePaneAccessible final : public QAccessibleWidget {
public:
    explicit PXScenePaneAccessible(PXScenePane* pane);

    /// Makes the interface for scene panes; for anything else, null.
    static QAccessibleInterface* Create(const QString& className, QObject* object);
    /// The name that a scene is read by.
    [[nodiscard]] static QString GetSceneName(const PXScenePane& pane, int index);
    /// The same for a scene at that index of its script, wherever it is shown.
    [[nodiscard]] static QString GetSceneName(const PWScene& scene, int index);

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;

    [[nodiscard]] PXScenePane* GetPane() const;

private:
    [[nodiscard]] int GetSceneCount() const;
    /// The summary field while it is open, read after the scenes; null while it is shut.
    [[nodiscard]] QAccessibleInterface* GetEditorInterface() const;

    mutable PXKeptInterfaces<int> mScenes;
};
