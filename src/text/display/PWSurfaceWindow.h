#pragma once

#include "platform/graphics/PWPaintSurface.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/device/Device.h"

#include <utility>

/// A paint surface as the engine sees it.
class PWSurfaceWindow final : public textengine::Window {
public:
    explicit PWSurfaceWindow(PWPaintSurface surface) : mSurface(std::move(surface)) {}

    void Invalidate(const textengine::Rect& rect) override { mSurface.GetImp()->Invalidate(PWEngineRectToRect(rect)); }
    void CaretMoved(const textengine::Rect& caret) override {
        mSurface.GetImp()->CaretMoved(PWEngineRectToRect(caret));
    }

private:
    PWPaintSurface mSurface;
};
