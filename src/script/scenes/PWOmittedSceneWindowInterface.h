#pragma once

#include "core/PWAbstractSingleton.h"
#include "platform/graphics/GraphicsTypes.h"

#include <memory>

class PWEmbeddedOmittedScene;
class PWScriptNoteMgr;

/// The window that shows what an omitted scene hides, as the note manager that owns it sees it.
class PWOmittedSceneWindowInterface {
public:
    virtual ~PWOmittedSceneWindowInterface() = default;

    /// Near a point of the screen. When the user closes the window, it calls the owner's `CloseOmittedSceneWindow`.
    virtual void Open(std::weak_ptr<PWScriptNoteMgr> owner, std::unique_ptr<PWEmbeddedOmittedScene> scene,
                      const PWPoint& point) = 0;
    /// Hands the scene, as it now is, to the owner's `UpdateOmittedScene`.
    virtual void SaveBack() = 0;
    /// The owner lets go of the window right after this.
    virtual void RequestClose() = 0;
};

/// Until a factory with windows is installed, omitted scenes cannot be looked into.
class PWOmittedSceneWindowFactory : public PWAbstractSingleton<PWOmittedSceneWindowFactory> {
public:
    virtual ~PWOmittedSceneWindowFactory() = default;

    /// A window that can be closed from its own event handler comes with a deleter that waits for that to return.
    [[nodiscard]] virtual std::shared_ptr<PWOmittedSceneWindowInterface> CreateWindow() { return nullptr; }
};
