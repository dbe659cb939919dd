#pragma once

#include "core/PWNoncopyable.h"
#include "navigator/controllers/PWNavBottomPaneController.h"
#include "navigator/controllers/PWNavBottomPaneObserver.h"

#include <memory>

class PWNavCastListController;

/// What gives access to the cast list that a pane embeds.
class PWNavCastListControllerProtocol {
public:
    virtual ~PWNavCastListControllerProtocol() = default;
    /// Null when there is none.
    [[nodiscard]] virtual PWNavCastListController* GetCastListController() = 0;
    /// Exchanges the held controller with the given one.
    virtual void SetCastListController(std::unique_ptr<PWNavCastListController>& controller) = 0;
};

/// The retired pane of a scene's properties, which embedded its cast list. The type remains, for what asks whether
/// a pane is one, but none can be made: construction throws `std::runtime_error` ("DEPRECATED").
class PWNavScenePropertiesController : pw::noncopyable,
                                       public PWNavBottomPaneController,
                                       public PWNavBottomPaneObserver,
                                       public PWNavCastListControllerProtocol {
public:
    PWNavScenePropertiesController();
    ~PWNavScenePropertiesController() override;

    [[nodiscard]] PWNavCastListController* GetCastListController() override { return mCastList.get(); }
    void SetCastListController(std::unique_ptr<PWNavCastListController>& controller) override;

private:
    std::unique_ptr<PWNavCastListController> mCastList;
};
