#pragma once

#include "platform/graphics/PWPaintSurface.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/edit/PWStyledTextEdit.h"

#include <memory>

/// An edit field of 400 by 100 points that no screen shows; it is always editing and draws into nothing.
class OffscreenField : public PWDrawPrepMgr, public PWStyledTextEdit {
public:
    static constexpr PWRect kBounds{0, 0, 400, 100};

    explicit OffscreenField(bool hideWhenDone) : PWStyledTextEdit(hideWhenDone) {}

    void BeginEdit(const PWRect& rect, bool) override { UpdateLayout(rect); }
    void EndEdit() override {}
    bool IsEditing() const override { return true; }
    void Invalidate() override {}
    PWCommand CreateCommand(CommandId) override { return {}; }
    PWDrawPrepMgr& GetDrawContext() override { return *this; }
    PWRect GetFieldRect() const override { return kBounds; }
    void Move(const PWRect&) override {}
    PWPaintSurface CreatePaintSurface() override {
        return PWPaintSurface(std::make_shared<PWPaintSurfaceImp>(this, kBounds, PWPoint(), 1));
    }
    void PrepareToDraw() override {}
    void FinishDrawing() override {}
};
