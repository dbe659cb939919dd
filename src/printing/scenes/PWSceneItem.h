#pragma once

#include "printing/scenes/PWSceneItemImp.h"

#include <memory>
#include <utility>

/// The handle through which a pane keeps a scene item. An empty one draws nothing and has empty rectangles.
class PWSceneItem {
public:
    PWSceneItem() = default;
    explicit PWSceneItem(std::shared_ptr<PWSceneItemImp> imp) : mImp(std::move(imp)) {}

    explicit operator bool() const { return mImp != nullptr; }
    [[nodiscard]] PWSceneItemImp* Get() const { return mImp.get(); }

    void Draw() const {
        if (mImp)
            mImp->Draw();
    }
    [[nodiscard]] PWRect GetContentRect() const { return mImp ? mImp->GetContentRect() : PWRect(); }
    [[nodiscard]] PWRect GetHeadingRect() const { return mImp ? mImp->GetHeadingRect() : PWRect(); }
    [[nodiscard]] PWRect GetTitleRect() const { return mImp ? mImp->GetTitleRect() : PWRect(); }
    [[nodiscard]] PWRect GetSummaryRect() const { return mImp ? mImp->GetSummaryRect() : PWRect(); }

private:
    std::shared_ptr<PWSceneItemImp> mImp;
};
