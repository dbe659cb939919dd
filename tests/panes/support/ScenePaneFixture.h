#pragma once

#include "panes/cards/PWIndexCardPane.h"
#include "panes/cards/PWOutlinePane.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/edit/PWStyledTextEdit.h"

#include <string>
#include <vector>

/// The in-place editor of a scene pane, which no screen shows.
class TestSceneEditor : public PWDrawPrepMgr, public PWStyledTextEdit {
public:
    TestSceneEditor() : PWStyledTextEdit(true) {}

    void BeginEdit(const PWRect& rect, bool) override {
        open = true;
        bounds = rect;
        UpdateLayout(rect);
    }
    void EndEdit() override { open = false; }
    bool IsEditing() const override { return open; }
    void Invalidate() override {}
    PWCommand CreateCommand(CommandId) override { return {}; }
    PWDrawPrepMgr& GetDrawContext() override { return *this; }
    PWRect GetFieldRect() const override { return bounds; }
    void Move(const PWRect& rect) override { bounds = rect; }
    PWPaintSurface CreatePaintSurface() override {
        return PWPaintSurface(std::make_shared<PWPaintSurfaceImp>(this, GetFieldRect(), PWPoint(), 1));
    }
    void PrepareToDraw() override {}
    void FinishDrawing() override {}

    /// As the user types it, reporting each change as the window does.
    void TypeText(const std::string& text);

    bool open = false;
    PWRect bounds;
};

/// What a scene pane's window keeps: cells of one size in rows, a selection in the order of clicks, a scroll.
/// Both panes of the tests use it.
struct TestSceneList {
    int columns = 1;
    PWPoint cell{200, 150};
    int scroll = 0;
    PWRect view = PWRect::FromSize(0, 0, 400, 300);
    std::vector<int> selection;
    int dropIndex = 0;
    int redraws = 0;
    int count = 0;
    bool focused = true;

    [[nodiscard]] PWRect Bounds(int index) const {
        return PWRect::FromSize(cell.x * (index % columns), cell.y * (index / columns), cell.x, cell.y);
    }
    void SelectOnly(int index) { selection = {index}; }
    void Add(int index);
    void ExtendTo(int index);
};

/// Implements what the window of a scene pane supplies, over a TestSceneList.
template <typename Pane>
class TestScenePaneWindow : public Pane {
public:
    explicit TestScenePaneWindow(PWScript* script) : Pane(script) {
        list.count = this->GetSceneCount();
        this->StartObserving();
    }

    bool HasFocus() const override { return list.focused; }
    void Focus() override { list.focused = true; }
    int GetColumnCount() const override { return list.columns; }
    void ReloadScenes() override {
        list.count = this->GetSceneCount();
        if (GetFocusedIndex() >= list.count)
            list.selection.clear();
    }
    void SelectRange(int first, int last) override {
        list.selection.clear();
        for (int index = first; index <= last; ++index)
            list.selection.push_back(index);
    }
    void ClearSelection() override { list.selection.clear(); }
    int GetFocusedIndex() const override { return list.selection.empty() ? -1 : list.selection.back(); }
    std::vector<int> GetSelectedIndices() const override { return list.selection; }
    PWRect GetVisibleBounds() const override { return list.view + PWPoint(0, list.scroll); }
    PWRect GetSceneBounds(int index) const override { return list.Bounds(index); }
    void ScrollTo(int y) override { list.scroll = y; }
    void ScrollBy(int delta) override { list.scroll += delta; }
    PWStyledTextEdit* GetEditor() const override { return &editor; }
    PWPoint GetEndPoint() const override { return {0, list.Bounds(list.count).y}; }
    void AddToSelection(int index) override { list.Add(index); }
    void RemoveFromSelection(int index) override { std::erase(list.selection, index); }
    void SelectOnly(int index) override { list.SelectOnly(index); }
    void ExtendSelectionTo(int index) override { list.ExtendTo(index); }
    int GetDropIndex() const override { return list.dropIndex; }
    void SetDropIndex(int index) override { list.dropIndex = index; }
    PWGraphics CreateGraphics() const override { return graphics; }
    bool IsCardLayout() const override { return list.columns > 1; }
    void Redraw() override { ++list.redraws; }
    int GetScrollMargin() const override { return 2; }

    mutable TestSceneEditor editor;
    TestSceneList list;
    RecordingGraphics graphics{1000, 1000};
};

class TestCardPane : public TestScenePaneWindow<PWIndexCardPane> {
public:
    explicit TestCardPane(PWScript* script) : TestScenePaneWindow(script) { list.columns = 2; }

    PWPoint GetCardSize() const override { return list.cell; }
    void SetCardsAcross(int count) override { list.columns = count; }
    int GetCardsAcross() const override { return list.columns; }
    int GetCardHeight() const override { return list.cell.y; }
    void Relayout() override {}
    void ConfigureSummaryEditor(PWScenePaneArea&) override { ++configuredSummaries; }
    void AdjustForScroll(PWRect& rect) const override { rect.y -= list.scroll; }

    int configuredSummaries = 0;
};

class TestOutlinePane : public TestScenePaneWindow<PWOutlinePane> {
public:
    explicit TestOutlinePane(PWScript* script) : TestScenePaneWindow(script) { list.cell = {600, 60}; }

    void SetRowHeight(int height) override { list.cell.y = height; }
};

/// A script of scenes "INT. SCENE 0" to "INT. SCENE n-1", each with one Action paragraph "Action i".
class ScenePaneTest : public ScriptTest {
protected:
    void LoadScenes(int count);
    [[nodiscard]] std::vector<std::string> Headings();
    [[nodiscard]] static PWKeyEvent KeyEvent(KeyCode code, KeyModifiers modifiers = {});
};
