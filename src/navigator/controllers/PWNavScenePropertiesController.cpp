#include "navigator/controllers/PWNavScenePropertiesController.h"

#include "navigator/controllers/PWNavCastListController.h"

#include <stdexcept>

PWNavScenePropertiesController::PWNavScenePropertiesController() {
    throw std::runtime_error("DEPRECATED");
}

PWNavScenePropertiesController::~PWNavScenePropertiesController() = default;

void PWNavScenePropertiesController::SetCastListController(std::unique_ptr<PWNavCastListController>& controller) {
    mCastList.swap(controller);
}
