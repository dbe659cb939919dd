#pragma once

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/qt/PXBoardView.h"
#include "script/PWScript.h"

#include <memory>

/// A script's own Beat Board, shown in a board view of 800 by 600 as the board view tests work it.
struct ShownBeatBoard {
    explicit ShownBeatBoard(PWScript& script)
        : board(std::dynamic_pointer_cast<PWBeatDisplayBoard>(
              script.GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0))),
          view(std::make_unique<PXBoardView>(nullptr)) {
        view->resize(800, 600);
        view->show();
        view->AttachBoard(board);
    }

    std::shared_ptr<PWBeatDisplayBoard> board;
    std::unique_ptr<PXBoardView> view;
};
