#pragma once

#include "panes/cards/PWOutlinePane.h"
#include "panes/qt/PXScenePane.h"

/// The window of the Scene View: one column of rows, as tall as the lines they show.
class PXOutlinePane final : public PXScenePaneWindow<PWOutlinePane> {
public:
    explicit PXOutlinePane(PWScript* script, QWidget* parent = nullptr);
    ~PXOutlinePane() override;

    void SetRowHeight(int height) override;
    void AdjustEditorBounds(PWRect& rect) const override;
};
