#pragma once

// What the board benchmarks share: a script with a board of the benchmark's on it, watched by a view that keeps the
// default answers, and the start of a benchmark program that draws offscreen with settings of its own.

#include "OffscreenMain.h"
#include "boards/board/PWDisplayBoardDelegate.h"
#include "document/PWSPDocument.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "script/PWScript.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace bench {

/// A board on a script and one view of it. The document is new unless one is given.
template <typename Board>
struct BoardOnScript {
    explicit BoardOnScript(std::shared_ptr<PWSPDocument> script = nullptr) : document(std::move(script)) {
        if (!document) {
            document = std::make_shared<PWSPDocument>();
            document->InitializeNew();
        }
        board->SetScript(document->GetScript());
        board->AddDelegate(view);
    }

    std::shared_ptr<PWSPDocument> document;
    std::shared_ptr<Board> board = std::make_shared<Board>();
    std::shared_ptr<PWDisplayBoardDelegate> view = std::make_shared<PWDisplayBoardDelegate>();
};

/// Runs the benchmarks that the command line names, offscreen and away from the writer's settings.
inline int RunBoardBenchmarks(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv);
}

} // namespace bench
