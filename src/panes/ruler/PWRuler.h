#pragma once

#include "core/PWNoncopyable.h"
#include "core/messaging/PWObserver.h"
#include "panes/ruler/PWRulerClient.h"

#include <memory>
#include <optional>
#include <vector>

class PWGraphics;
class PWMouseEvent;
class PWRulerContext;
class PWRulerDragger;
class PWRulerObject;

/// The strip above a text that shows the page in inches, with the selection's indents and tab stops to drag.
/// A window supplies its place and hands it the mouse; points and rectangles are in that window's coordinates.
class PWRuler : public PWObserver, pw::noncopyable {
public:
    static constexpr std::size_t kMaxTabStops = 31;

    PWRuler();
    ~PWRuler() override;

    /// The client is borrowed; without one the ruler does nothing.
    void SetClient(PWRulerClient* client, bool withTabs = true);
    [[nodiscard]] PWRulerClient* GetClient() const { return mClient; }
    /// Shows the selection's indents and tab stops. A window calls it when the ruler comes into sight.
    void SyncWithClient();
    void Notify(const PWNotification& notification) override;

    void Paint(PWGraphics& graphics) const;

    /// True when the press began a drag, which lasts until the release.
    bool HandleMouseDown(const PWMouseEvent& event);
    void HandleMouseDrag(const PWMouseEvent& event);
    void HandleMouseUp();

    [[nodiscard]] virtual bool IsVisible() const = 0;
    /// Where the page's left edge lies.
    [[nodiscard]] virtual PWPoint GetOrigin() const = 0;
    [[nodiscard]] virtual PWRect GetBounds() const = 0;
    /// Has the ruler painted again.
    virtual void Update() = 0;
    /// From the ruler's window to the client's.
    [[nodiscard]] virtual int ToWindowX(int x) const { return x; }

private:
    [[nodiscard]] PWRulerContext GetContext() const;
    [[nodiscard]] PWRulerObject* RaiseObjectAt(const PWRulerContext& context, const PWPoint& point);
    [[nodiscard]] bool TakesNewTabAt(const PWRulerContext& context, const PWPoint& point) const;
    void BeginDrag(PWRulerObject& object, const PWRulerContext& context, const PWPoint& point);
    void RebuildObjects();
    void UpdateGuideLine();
    void DrawBackground(PWGraphics& graphics) const;
    void DrawDefaultTabs(PWGraphics& graphics, const PWRulerContext& context) const;

    PWRulerClient* mClient = nullptr;
    bool mTabsEnabled = true;
    /// The type that new tab stops get.
    PWTabType mNewTabType = PWTabType::Left;
    /// What the marks show; no format while that is out of date.
    std::optional<PWParagraphDesc> mFormat;
    std::vector<PWTabStop> mTabStops;
    /// In the order of painting. The list is not rebuilt during a drag.
    std::vector<std::unique_ptr<PWRulerObject>> mObjects;
    std::unique_ptr<PWRulerDragger> mDragger;
};
