#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/scheduling/PWTimeHandler.h"
#include "document/PWSPDocument.h"
#include "navigator/delegates/PWCharactersDynamicTableDelegate.h"
#include "navigator/delegates/PWSceneDynamicTableDelegate.h"
#include "navigator/qt/PXDynamicTable.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegate.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "script/PWScript.h"
#include "script/cast/PWTraitManager.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWTextBuilder.h"
#include "tests/panes/support/DocumentInFront.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

// The Navigator's tables: first the table's own share of the work, with rows made by a delegate that reads only
// what they show; then the scenes table itself, and what a keystroke costs while it is attached.

namespace {

constexpr const char* kPlaces[] = {"HARBOUR OFFICE", "FERRY DECK", "SIGNAL TOWER", "NIGHT MARKET", "KITCHEN"};

/// Two paragraphs a scene; `actions` more of action after each heading fill the pages.
std::shared_ptr<PWSPDocument> MakeScript(std::int64_t scenes, int actions = 0) {
    auto document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    PWScript& script = *document->GetScript();
    PWTextBuilder builder(*script.GetText());
    for (int scene = 0; scene < scenes; ++scene) {
        const std::pair<ElementType, std::string> paragraphs[] = {
            {ElementType::SceneHeading,
             std::string(scene % 3 ? "INT. " : "EXT. ") + kPlaces[scene % 5] + (scene % 2 ? " - DAY" : " - NIGHT")},
            {ElementType::Action, "She crosses the room to the window, and says nothing."},
        };
        for (const auto& [type, words] : paragraphs) {
            builder.BeginParagraph(
                PWParagraphDesc::StyleSheetID(script.GetElementList().FindElementByType(type)->GetStyleSheetID()));
            builder.AppendText(words);
        }
        for (int action = 0; action < actions; ++action) {
            builder.BeginParagraph(PWParagraphDesc::StyleSheetID(
                script.GetElementList().FindElementByType(ElementType::Action)->GetStyleSheetID()));
            builder.AppendText("The boats are not coming back tonight, whatever he told you, and she knows it.");
        }
    }
    return document;
}

class SceneRows : public PWDynamicTableDelegate {
public:
    Columns GetSavedColumns(PWDynamicTable&, PWScript*) override { return {}; }
    void SaveColumns(PWDynamicTable&, PWScript*, const Columns&) override {}
    Columns GetAllColumns() override { return {MakeColumn("Order"), MakeColumn("Script"), MakeColumn("Page")}; }
    Columns GetAvailableColumns() override { return GetAllColumns(); }
    Columns GetDefaultColumns(PWScript*) override { return GetAllColumns(); }
    int GetRowCount(PWScript* script) override { return script ? script->GetSceneCount() : 0; }
    bool IsRowCacheCurrent(PWScript*) override { return true; }
    PWTableRowSet BuildFilteredRows(PWDynamicTable& table, PWScript* script) override {
        return BuildRows(script, table, false);
    }

    Row MakeRow(int index, PWScript* script, PWDynamicTable& table, bool) override {
        Row row;
        const PWScene scene = script->GetScene(index);
        const std::string heading = scene.GetHeadingText();
        if (!table.GetFilters().empty() && !MatchesFilters(table.GetFilters(), heading))
            return row;
        row.SetIdentifier(std::to_string(index));
        row.SetCell({"Order", std::to_string(index + 1), static_cast<float>(index + 1)});
        row.SetCell({"Script", heading, -1.0F});
        row.SetCell({"Page", scene.GetPageNumberText(), -1.0F});
        return row;
    }

    bool CompareRows(const Row& first, const Row& second, const std::string& sortColumn) const override {
        if (sortColumn != "Order") {
            const std::string& a = first.GetColumnDataByColumnTitle(sortColumn).GetText();
            const std::string& b = second.GetColumnDataByColumnTitle(sortColumn).GetText();
            if (a != b)
                return a > b;
        }
        return first.GetNumericValueByColumnTitle("Order") > second.GetNumericValueByColumnTitle("Order");
    }
};

struct Fixture {
    explicit Fixture(std::int64_t scenes)
        : document(MakeScript(scenes)), displays(std::make_unique<DocumentInFront>(document.get())),
          table("Sc", std::make_unique<SceneRows>()) {
        table.InitializeColumns();
        table.InitializeSortColumn();
        table.ReloadRows();
    }

    std::shared_ptr<PWSPDocument> document;
    PWScopedInstance<PWDisplayMgr> displays;
    PWDynamicTable table;
};

/// 2,000 scenes against 200: at most 15 times as long.
void BuildRows(benchmark::State& state) {
    Fixture fixture(state.range());
    for (auto _ : state) {
        fixture.table.ReloadRows();
        benchmark::DoNotOptimize(fixture.table.GetRowCount());
    }
}
BENCHMARK(BuildRows)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void SortByEachColumn(benchmark::State& state) {
    Fixture fixture(state.range());
    for (auto _ : state) {
        for (const char* column : {"Script", "Page", "Order"}) {
            fixture.table.SetSortAscending(column, false);
            fixture.table.SetSortAscending(column, true);
        }
    }
}
BENCHMARK(SortByEachColumn)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void FilterByTwoWords(benchmark::State& state) {
    Fixture fixture(state.range());
    for (auto _ : state) {
        fixture.table.SetFilters({"harbour", "night"});
        fixture.table.SetFilters({});
    }
}
BENCHMARK(FilterByTwoWords)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

/// What a keystroke costs the table: one row made again and put in its place. It must not grow with the script.
void ReplaceOneRow(benchmark::State& state) {
    Fixture fixture(state.range());
    PWDynamicTableDelegate& delegate = *fixture.table.GetDelegate();
    PWScript& script = *fixture.document->GetScript();
    const int middle = script.GetSceneCount() / 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.table.ReplaceRow(delegate.MakeRow(middle, &script, fixture.table, false)));
}
BENCHMARK(ReplaceOneRow)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

struct ScenesTable {
    explicit ScenesTable(std::shared_ptr<PWSPDocument> made)
        : document(std::move(made)), displays(std::make_unique<DocumentInFront>(document.get())) {
        auto owned = std::make_unique<PWDynamicTable>("Sc", std::make_unique<PWSceneDynamicTableDelegate>());
        table = owned.get();
        table->InitializeColumns();
        table->InitializeSortColumn();
        binding = std::make_unique<PWDynamic>(std::move(owned));
        binding->Update();
    }

    std::shared_ptr<PWSPDocument> document;
    PWScopedInstance<PWDisplayMgr> displays;
    PWDynamicTable* table = nullptr;
    std::unique_ptr<PWDynamic> binding;
};

/// 2,000 scenes against 200: each at most 15 times as long.
void ScenesBuild(benchmark::State& state) {
    ScenesTable fixture(MakeScript(state.range()));
    for (auto _ : state) {
        fixture.binding->Reset();
        benchmark::DoNotOptimize(fixture.table->GetRowCount());
    }
}
BENCHMARK(ScenesBuild)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void ScenesSortByEachColumn(benchmark::State& state) {
    ScenesTable fixture(MakeScript(state.range()));
    for (auto _ : state)
        for (const std::string& column : PWSceneDynamicTableDelegate::GetStandardColumnNames())
            fixture.table->SetSortAscending(column, false);
}
BENCHMARK(ScenesSortByEachColumn)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void ScenesFilterByTwoWords(benchmark::State& state) {
    ScenesTable fixture(MakeScript(state.range()));
    for (auto _ : state) {
        fixture.table->SetFilters({"harbour", "night"});
        fixture.binding->Update();
        fixture.table->SetFilters({});
        fixture.binding->Update();
    }
}
BENCHMARK(ScenesFilterByTwoWords)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

/// Sorting the scenes table by page and then filtering it by a word, from the table in script order and unfiltered.
/// `ProxySortByPageThenFilter` is the same work of Qt's proxy model over a standard model of the same rows; ours
/// takes at most as long.
void SortByPageThenFilter(benchmark::State& state) {
    ScenesTable fixture(MakeScript(state.range()));
    // As the Navigator's window applies a filter.
    const auto filter = [&](const std::vector<std::string>& patterns) {
        if (!fixture.table->SetFilters(patterns))
            fixture.table->ReloadRows();
    };
    for (auto _ : state) {
        fixture.table->SetSortAscending("Page", true);
        filter({"harbour"});
        benchmark::DoNotOptimize(fixture.table->GetRowCount());
        state.PauseTiming();
        fixture.table->SetSortAscending("Order", true);
        filter({});
        state.ResumeTiming();
    }
}
BENCHMARK(SortByPageThenFilter)->Arg(2000)->Unit(benchmark::kMillisecond);

void ProxySortByPageThenFilter(benchmark::State& state) {
    ScenesTable fixture(MakeScript(state.range()));
    const std::vector<std::string> columns = PWSceneDynamicTableDelegate::GetStandardColumnNames();
    QStandardItemModel model(fixture.table->GetRowCount(), static_cast<int>(columns.size()));
    int pageColumn = 0;
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const std::string& title = columns[static_cast<std::size_t>(column)];
        if (title == "Page")
            pageColumn = column;
        for (int row = 0; row < fixture.table->GetRowCount(); ++row) {
            const std::string& text = fixture.table->GetRow(row).GetColumnDataByColumnTitle(title).GetText();
            auto* item = new QStandardItem();
            if (title == "Page")
                item->setData(QString::fromStdString(text).toInt(), Qt::DisplayRole);
            else
                item->setData(QString::fromStdString(text), Qt::DisplayRole);
            model.setItem(row, column, item);
        }
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterKeyColumn(-1);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    for (auto _ : state) {
        proxy.sort(pageColumn, Qt::AscendingOrder);
        proxy.setFilterRegularExpression(QRegularExpression("harbour", QRegularExpression::CaseInsensitiveOption));
        benchmark::DoNotOptimize(proxy.rowCount());
        state.PauseTiming();
        proxy.sort(-1);
        proxy.setFilterRegularExpression(QRegularExpression());
        state.ResumeTiming();
    }
}
BENCHMARK(ProxySortByPageThenFilter)->Arg(2000)->Unit(benchmark::kMillisecond);

/// The caret three characters into the first scene's first paragraph after its heading; the script's text.
PWSPText& PlaceCaretInFirstScene(PWScript& script) {
    PWSPText& text = *script.GetText();
    text.SetSelection(PWRangeSpec(text.GetParagraphRange(script.GetSceneStart(0)).end + 3));
    return text;
}

/// A key at the caret, and the scene list and script brought up to date as they are after a key in the window.
void TypeInScript(PWScript& script, const PWKey& key) {
    PWKeyEvent event(key);
    script.GetText()->HandleKeyEvent(event);
    script.UpdateSceneList();
    script.PerformAction();
}

/// A key typed in the first scene and taken back, and the table's catch-up in idle time: the same on page 1 of 1,000
/// pages as of 10, within twice. Two scenes a page.
void KeyWithScenesTable(benchmark::State& state, const PWKey& typed) {
    const std::int64_t scenes = state.range() * 2;
    ScenesTable fixture(MakeScript(scenes, 10));
    PWScript& script = *fixture.document->GetScript();
    PlaceCaretInFirstScene(script);
    for (auto _ : state) {
        for (const PWKey& key : {typed, PWKey(KeyCode::Backspace)}) {
            TypeInScript(script, key);
            fixture.binding->FlushPendingChanges();
        }
    }
    state.counters["rows"] = fixture.table->GetRowCount();
}
BENCHMARK_CAPTURE(KeyWithScenesTable, Letter, PWKey("x"))->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(KeyWithScenesTable, Enter, PWKey(KeyCode::Enter))->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// The scenes table in a window of the Navigator's size, or with its window hidden, as the Navigator leaves it.
struct ShownScenesTable : ScenesTable {
    ShownScenesTable(std::shared_ptr<PWSPDocument> made, bool shown) : ScenesTable(std::move(made)), view(*table) {
        view.resize(460, 700);
        view.viewport()->installEventFilter(&paints);
        if (shown)
            view.show();
        QApplication::processEvents();
        binding->Update();
        QApplication::processEvents();
        paints.rows = 0;
    }

    /// Counts the rows that paints cover.
    struct PaintedRows : QObject {
        explicit PaintedRows(const QTableView& table) : view(table) {}
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                const QRect area = static_cast<QPaintEvent*>(event)->region().boundingRect();
                const int first = view.rowAt(area.top());
                const int last = view.rowAt(area.bottom());
                rows += first < 0 ? 0 : (last < 0 ? view.model()->rowCount() - 1 : last) - first + 1;
            }
            return false;
        }
        const QTableView& view;
        long long rows = 0;
    };

    PXDynamicTable view;
    PaintedRows paints{view};
};

/// A key and Backspace typed in the first scene, with what the script tells once idle, the table's catch-up and the
/// paints that follow. In 1,000 pages with the scenes table shown, against its window hidden: at most 1.5 times as
/// long, repainting a row or two; shown, against 10 pages: at most twice.
void KeyWithScenesTableShown(benchmark::State& state, const PWKey& typed) {
    const bool shown = state.range(1) != 0;
    ShownScenesTable fixture(MakeScript(state.range(0) * 2, 10), shown);
    PWScript& script = *fixture.document->GetScript();
    PWSPText& text = PlaceCaretInFirstScene(script);
    long long keys = 0;
    for (auto _ : state) {
        for (const PWKey& key : {typed, PWKey(KeyCode::Backspace)}) {
            TypeInScript(script, key);
            // The script's window lays out the caret's page to paint it, whether the table is shown or not.
            benchmark::DoNotOptimize(text.GetLineLabel(PWTextPosition(text.GetSelectionOffsets().start)));
            pw::Notifications().PostGenericNotification(notifications::kTextUpdatedRange,
                                                        std::to_string(text.GetSelectionOffsets().end), &text);
            fixture.binding->FlushPendingChanges();
            QApplication::processEvents();
            ++keys;
        }
    }
    state.counters["rows repainted a key"] = static_cast<double>(fixture.paints.rows) / static_cast<double>(keys);
}
BENCHMARK_CAPTURE(KeyWithScenesTableShown, Letter, PWKey("x"))
    ->ArgNames({"pages", "shown"})
    ->Args({10, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(KeyWithScenesTableShown, Enter, PWKey(KeyCode::Enter))
    ->ArgNames({"pages", "shown"})
    ->Args({10, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

/// What the table does each time the script's pages are laid out again, which happens some times a second while
/// the writer types: in 1,000 pages, with the scenes table shown.
void ScenesAfterPagination(benchmark::State& state) {
    ShownScenesTable fixture(MakeScript(state.range() * 2, 10), true);
    PWSPText& text = PlaceCaretInFirstScene(*fixture.document->GetScript());
    for (auto _ : state) {
        PWKeyEvent event(PWKey("x"));
        text.HandleKeyEvent(event);
        pw::Notifications().PostGenericNotification(notifications::kBufferedDocumentWasPaginated, &text);
        fixture.binding->FlushPendingChanges();
    }
}
BENCHMARK(ScenesAfterPagination)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// The first screen of 2,000 scenes' rows painted, and the last: the same.
void ScenesPaintScreen(benchmark::State& state) {
    ShownScenesTable fixture(MakeScript(2000), true);
    if (state.range() != 0)
        fixture.view.scrollToBottom();
    else
        fixture.view.scrollToTop();
    QApplication::processEvents();
    for (auto _ : state)
        fixture.view.viewport()->repaint();
    state.counters["first row"] = fixture.view.rowAt(0);
}
BENCHMARK(ScenesPaintScreen)->ArgName("last")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// `scenes` scenes, each with one speech of each of `perScene` characters out of `characters`, and a trait Role.
std::shared_ptr<PWSPDocument> MakeCastScript(std::int64_t scenes, int characters, int perScene) {
    auto document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    PWScript& script = *document->GetScript();
    PWTextBuilder builder(*script.GetText());
    const auto style = [&](ElementType type) {
        return PWParagraphDesc::StyleSheetID(script.GetElementList().FindElementByType(type)->GetStyleSheetID());
    };
    for (int scene = 0; scene < scenes; ++scene) {
        builder.BeginParagraph(style(ElementType::SceneHeading));
        builder.AppendText(std::string("INT. ") + kPlaces[scene % 5] + " - DAY");
        for (int speaker = 0; speaker < perScene; ++speaker) {
            builder.BeginParagraph(style(ElementType::Character));
            builder.AppendText("PERSON " + std::to_string((scene * perScene + speaker) % characters));
            builder.BeginParagraph(style(ElementType::Dialogue));
            builder.AppendText("Not tonight.");
        }
    }
    script.GetTraitManager().AddTrait("Role");
    for (int character = 0; character < characters; character += 3)
        script.GetTraitManager().SetTraitValue(PWTraitAttribute(character % 2 ? "Lead" : "Extra"), "Role",
                                               "PERSON " + std::to_string(character));
    return document;
}

struct CharactersTable {
    explicit CharactersTable(std::shared_ptr<PWSPDocument> made)
        : document(std::move(made)), displays(std::make_unique<DocumentInFront>(document.get())),
          table("Char", std::make_unique<PWCharactersDynamicTableDelegate>()) {
        table.InitializeColumns();
        table.AddColumn(table.GetDelegate()->MakeColumn("Role "));
        table.InitializeSortColumn();
        table.ReloadRows();
    }

    std::shared_ptr<PWSPDocument> document;
    PWScopedInstance<PWDisplayMgr> displays;
    PWDynamicTable table;
};

/// The characters table's first showing, a new filter and a trait edit, for 2,000 scenes and 150 characters
/// against 200 and 15: a trait edit costs no more than the first showing.
void CharactersFirstShowing(benchmark::State& state) {
    CharactersTable fixture(MakeCastScript(state.range(), static_cast<int>(state.range() * 3 / 40), 4));
    for (auto _ : state) {
        fixture.table.GetDelegate()->InvalidateRowCache();
        fixture.table.ReloadRows();
    }
    state.counters["rows"] = fixture.table.GetRowCount();
}
BENCHMARK(CharactersFirstShowing)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void CharactersFilter(benchmark::State& state) {
    CharactersTable fixture(MakeCastScript(state.range(), static_cast<int>(state.range() * 3 / 40), 4));
    for (auto _ : state) {
        for (const std::vector<std::string>& filters : {std::vector<std::string>{"lead"}, {}})
            if (!fixture.table.SetFilters(filters))
                fixture.table.ReloadRows();
    }
}
BENCHMARK(CharactersFilter)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void CharactersTraitEdit(benchmark::State& state) {
    CharactersTable fixture(MakeCastScript(state.range(), static_cast<int>(state.range() * 3 / 40), 4));
    const int row = fixture.table.FindRowByKey("PERSON 1");
    bool lead = false;
    for (auto _ : state) {
        lead = !lead;
        fixture.table.SetCellText(row, "Role ", PWAttributedString(std::string(lead ? "Lead" : "Extra")));
    }
}
BENCHMARK(CharactersTraitEdit)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

std::size_t HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

/// The heap that the scenes table's rows take, the delegate's and the table's together: 2,000 scenes with twenty
/// characters' columns, under 30 MiB.
void ScenesRowMemory(benchmark::State& state) {
    ScenesTable fixture(MakeCastScript(state.range(), 150, 4));
    PWDynamicTable& table = *fixture.table;
    PWDynamicTable::Columns columns = table.GetColumns();
    for (int character = 0; character < 20; ++character)
        columns.push_back(
            {"PERSON " + std::to_string(character), PWAlignment::Center, PWTableTypes::Column::DataType::Character, 0});
    table.SetColumns(columns);
    double most = 0;
    for (auto _ : state) {
        table.SetRows(PWTableRowSet(table.GetDelegate().get(), table.GetSortColumn()));
        table.GetDelegate()->InvalidateRowCache();
        const std::size_t before = HeapInUse();
        table.ReloadRows();
        most = std::max(most, static_cast<double>(HeapInUse() - before) / (1024.0 * 1024.0));
    }
    state.counters["MiB"] = most;
    state.counters["rows"] = table.GetRowCount();
    state.counters["columns"] = table.GetColumnCount();
}
BENCHMARK(ScenesRowMemory)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InstallGraphicsServices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
