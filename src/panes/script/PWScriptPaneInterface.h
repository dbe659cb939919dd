#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

class PWScene;
class PWScript;
class PWScriptNote;
class PWScriptNoteMgr;

/// What every pane that shows a script has in common, with the little that others keep for each such pane.
class PWScriptPaneInterface {
public:
    using NavigatorContext = std::pair<std::shared_ptr<PWScriptNote>, std::shared_ptr<PWScriptNoteMgr>>;
    /// The first is -1 while nothing is current.
    using CurrentRange = std::pair<int, int>;
    using TagHighlight = std::array<int, 3>;

    virtual ~PWScriptPaneInterface() = default;

    /// May be null.
    [[nodiscard]] virtual PWScript* GetScript() const = 0;
    [[nodiscard]] virtual std::vector<PWScene> GetSelectedScenes() const = 0;
    [[nodiscard]] virtual PWScene GetCurrentScene() const = 0;
    virtual void RedrawScene(const PWScene& scene) = 0;
    void UpdateSceneList() const;
    void PostSelectedSceneChanged() const;

    [[nodiscard]] const NavigatorContext& GetNavigatorContext() const { return mNavigatorContext; }
    void SetNavigatorContext(NavigatorContext context) { mNavigatorContext = std::move(context); }
    [[nodiscard]] CurrentRange GetCurrentRange() const { return mCurrentRange; }
    void SetCurrentRange(CurrentRange range) { mCurrentRange = range; }
    [[nodiscard]] TagHighlight GetTagHighlight() const { return mTagHighlight; }
    void SetTagHighlight(TagHighlight highlight) { mTagHighlight = highlight; }

private:
    NavigatorContext mNavigatorContext;
    CurrentRange mCurrentRange{-1, 0};
    TagHighlight mTagHighlight{0, -1, -1};
};
