// A card made and typed into on the Beat Board's view, saved and opened again.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/qt/PXBoardView.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "tests/boards/qt/ShownBeatBoard.h"
#include "tests/xml/support/XMLDocumentTest.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BoardFileViewTest : public XMLDocumentTest {
protected:
    BoardFileViewTest() {
        InstallGraphicsServices();
        Load({{"Action", "The harbour at night."}});
        ShownBeatBoard shown(Script());
        board = std::move(shown.board);
        view = std::move(shown.view);
    }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    std::shared_ptr<PWBeatDisplayBoard> board;
    std::unique_ptr<PXBoardView> view;
};

/// The list items and the boards, which are what the board and its view write.
std::string BoardsPart(const std::string& file) {
    const auto from = file.find("<ListItems>");
    const auto to = file.find("</DisplayBoards>");
    return from == std::string::npos || to == std::string::npos ? std::string() : file.substr(from, to - from);
}

TEST_F(BoardFileViewTest, ABeatMadeAndTypedInTheViewSavesTheSameBytesOnceReopened) {
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(board->GetItemCount(), 1);
    QTest::keyClicks(QApplication::focusWidget(), "Storm");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "Rain");
    // Saved while the body is still being edited, and again once the click away has ended the editing.
    const std::string whileEditing = BoardsPart(Saved());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(700, 500));
    const std::string written = BoardsPart(Saved());
    ASSERT_NE(written.find(">Rain</Text>"), std::string::npos);
    EXPECT_EQ(whileEditing, written);

    document = OpenScript(Saved());
    EXPECT_EQ(BoardsPart(Saved()), written);
}

} // namespace
