#include "panes/scenes/ScenePaneKeys.h"

#include "core/input/PWKeyEvent.h"
#include "panes/scenes/PWScenePane.h"
#include "platform/prefs/PWAppPrefs.h"
#include "text/input/PWKeyHandler.h"

#include <algorithm>

namespace {

/// Whether Control and the page keys behave as in a word processor. Asked at every key.
bool KeysMimicWord() {
    return PWAppPrefs::GetAppPrefs().GetNavigationKeysMimicWord();
}

/// The scenes of the pane as rows of its column count.
class PWScenePaneNavigator : public PWKeyHandler {
public:
    PWScenePaneNavigator(PWScenePane& pane, const PWKeyEvent& event) : mPane(pane), mEvent(event) {}

protected:
    [[nodiscard]] PWScenePane& Pane() const { return mPane; }
    [[nodiscard]] bool Control() const { return mEvent.IsControlDown(); }
    [[nodiscard]] bool Shift() const { return mEvent.IsShiftDown(); }
    [[nodiscard]] int Current() const { return mPane.GetCurrentSceneIndex(); }
    [[nodiscard]] int Count() const { return mPane.GetSceneCount(); }
    [[nodiscard]] int Columns() const { return std::max(mPane.GetColumnCount(), 1); }
    [[nodiscard]] int RowStart() const { return Columns() * (Current() / Columns()); }
    [[nodiscard]] int RowEnd() const { return std::min(RowStart() + Columns() - 1, Count() - 1); }
    /// Visible rows, at least one.
    [[nodiscard]] int Rows() const {
        const int height = mPane.GetRowHeight();
        return height > 0 ? std::max(mPane.GetVisibleBounds().height / height, 1) : 1;
    }
    void MoveTo(int target) const {
        if (Shift())
            mPane.ExtendSelectionTo(target);
        else
            mPane.SelectOnly(target);
    }

private:
    PWScenePane& mPane;
    PWKeyEvent mEvent;
};

/// Up and Down: a row at a time.
class PWScenePaneRowNavigator : public PWScenePaneNavigator {
public:
    using PWScenePaneNavigator::PWScenePaneNavigator;

    bool HandleKey() override {
        if (!KeysMimicWord() && Control()) {
            Pane().SelectOnly(GetEdge());
            Pane().ScrollIntoView(GetEdge());
        } else if (CanMove()) {
            const int target = GetTarget();
            Pane().ScrollIntoView(target);
            MoveTo(target);
        } else if (Shift()) {
            Pane().ExtendSelectionTo(GetEdge());
        }
        return true;
    }

protected:
    [[nodiscard]] virtual int GetTarget() const = 0;
    [[nodiscard]] virtual bool CanMove() const = 0;
    [[nodiscard]] virtual int GetEdge() const = 0;
};

class PWScenePaneRowUpNavigator : public PWScenePaneRowNavigator {
public:
    using PWScenePaneRowNavigator::PWScenePaneRowNavigator;

protected:
    int GetTarget() const override { return Current() - Columns(); }
    bool CanMove() const override { return Current() >= Columns(); }
    int GetEdge() const override { return 0; }
};

class PWScenePaneRowDownNavigator : public PWScenePaneRowNavigator {
public:
    using PWScenePaneRowNavigator::PWScenePaneRowNavigator;

protected:
    int GetTarget() const override { return Current() + Columns(); }
    bool CanMove() const override { return Current() < Count() - Columns(); }
    int GetEdge() const override { return Count() - 1; }
};

/// Left and Right: a scene at a time.
class PWScenePaneSceneNavigator : public PWScenePaneNavigator {
public:
    using PWScenePaneNavigator::PWScenePaneNavigator;

    bool HandleKey() override {
        if (!KeysMimicWord() && Control())
            Pane().SelectOnly(GetRowEdge());
        else if (CanMove())
            MoveTo(GetTarget());
        Pane().ScrollIntoView(Current());
        return true;
    }

protected:
    [[nodiscard]] virtual int GetTarget() const = 0;
    [[nodiscard]] virtual int GetRowEdge() const = 0;
    [[nodiscard]] virtual bool CanMove() const = 0;
};

class PWScenePaneSceneLeftNavigator : public PWScenePaneSceneNavigator {
public:
    using PWScenePaneSceneNavigator::PWScenePaneSceneNavigator;

protected:
    int GetTarget() const override { return Current() - 1; }
    int GetRowEdge() const override { return RowStart(); }
    bool CanMove() const override { return Current() > 0; }
};

class PWScenePaneSceneRightNavigator : public PWScenePaneSceneNavigator {
public:
    using PWScenePaneSceneNavigator::PWScenePaneSceneNavigator;

protected:
    int GetTarget() const override { return Current() + 1; }
    int GetRowEdge() const override { return RowEnd(); }
    bool CanMove() const override { return Current() < Count() - 1; }
};

/// Page Up and Page Down: a visible page of whole rows. Without the preference they only scroll.
class PWScenePanePageNavigator : public PWScenePaneNavigator {
public:
    using PWScenePaneNavigator::PWScenePaneNavigator;

    bool HandleKey() override {
        if (Pane().GetRowHeight() < 1)
            return false;
        if (KeysMimicWord())
            MoveTo(GetTarget());
        Pane().ScrollBy(GetScrollDelta());
        return true;
    }

protected:
    [[nodiscard]] virtual int GetTarget() const = 0;
    [[nodiscard]] virtual int GetScrollDelta() const = 0;
};

class PWScenePanePageUpNavigator : public PWScenePanePageNavigator {
public:
    using PWScenePanePageNavigator::PWScenePanePageNavigator;

protected:
    int GetTarget() const override { return std::max(Current() - Rows() * Columns(), 0); }
    int GetScrollDelta() const override { return -(Rows() * Pane().GetRowHeight()); }
};

class PWScenePanePageDownNavigator : public PWScenePanePageNavigator {
public:
    using PWScenePanePageNavigator::PWScenePanePageNavigator;

protected:
    int GetTarget() const override { return std::min(Current() + Rows() * Columns(), Count() - 1); }
    int GetScrollDelta() const override { return Rows() * Pane().GetRowHeight(); }
};

/// Home and End: the ends of the row, or with Control of the list. Without the preference they only scroll.
class PWScenePaneHomeEndNavigator : public PWScenePaneNavigator {
public:
    using PWScenePaneNavigator::PWScenePaneNavigator;

    bool HandleKey() override {
        if (!KeysMimicWord()) {
            Pane().ScrollToScene(GetListEdge());
            return true;
        }
        if (!Control())
            Pane().SelectOnly(GetRowEdge());
        else if (Shift())
            Pane().ExtendSelectionTo(GetListEdge());
        else
            Pane().SelectOnly(GetListEdge());
        Pane().ScrollIntoView(Current());
        return true;
    }

protected:
    [[nodiscard]] virtual int GetRowEdge() const = 0;
    [[nodiscard]] virtual int GetListEdge() const = 0;
};

class PWScenePaneHomeNavigator : public PWScenePaneHomeEndNavigator {
public:
    using PWScenePaneHomeEndNavigator::PWScenePaneHomeEndNavigator;

protected:
    int GetRowEdge() const override { return RowStart(); }
    int GetListEdge() const override { return 0; }
};

class PWScenePaneEndNavigator : public PWScenePaneHomeEndNavigator {
public:
    using PWScenePaneHomeEndNavigator::PWScenePaneHomeEndNavigator;

protected:
    int GetRowEdge() const override { return RowEnd(); }
    int GetListEdge() const override { return Count() - 1; }
};

class PWNullKeyHandler : public PWKeyHandler {
public:
    bool HandleKey() override { return false; }
};

template <typename Navigator>
std::unique_ptr<PWKeyHandler> Make(PWScenePane& pane, const PWKeyEvent& event) {
    return std::make_unique<Navigator>(pane, event);
}

} // namespace

std::unique_ptr<PWKeyHandler> MakeKeyNavigator(PWScenePane& pane, const PWKeyEvent& event) {
    switch (event.GetKey().GetCode()) {
    case KeyCode::UpArrow:
        return Make<PWScenePaneRowUpNavigator>(pane, event);
    case KeyCode::DownArrow:
        return Make<PWScenePaneRowDownNavigator>(pane, event);
    case KeyCode::LeftArrow:
        return Make<PWScenePaneSceneLeftNavigator>(pane, event);
    case KeyCode::RightArrow:
        return Make<PWScenePaneSceneRightNavigator>(pane, event);
    case KeyCode::PageUp:
        return Make<PWScenePanePageUpNavigator>(pane, event);
    case KeyCode::PageDown:
        return Make<PWScenePanePageDownNavigator>(pane, event);
    case KeyCode::Home:
        return Make<PWScenePaneHomeNavigator>(pane, event);
    case KeyCode::End:
        return Make<PWScenePaneEndNavigator>(pane, event);
    default:
        return std::make_unique<PWNullKeyHandler>();
    }
}
