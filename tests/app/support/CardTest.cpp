#include "tests/app/support/CardTest.h"

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/qt/PXBeatBoardView.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "document/PWSPDocument.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPScrapText.h"
#include "text/PWStyledText.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/fields/PXStyledTextEditControl.h"

#include <QApplication>
#include <QTest>

CardTest::CardTest(const std::function<void()>& prepare) {
    if (prepare)
        prepare();
    mAutocorrect = PWAppPrefs::GetAppPrefs().GetAutocorrect();
    // Autocorrect would change a word, a misspelt one above all, before the test could look at it.
    PWAppPrefs::GetAppPrefs().SetAutocorrect(false);
    Load({{"Scene Heading", "INT. DOCK - NIGHT"}, {"Action", "Rain on the water."}});
}

CardTest::~CardTest() {
    PWAppPrefs::GetAppPrefs().SetAutocorrect(mAutocorrect);
}

std::shared_ptr<PWBeatDisplayBoard> CardTest::Board() {
    return std::dynamic_pointer_cast<PWBeatDisplayBoard>(
        Document().GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
}

PXBoardView& CardTest::View() {
    return dynamic_cast<PXBeatBoardView&>(Tabs().GetActiveFrame()->GetActiveView()).GetBoardView();
}

PXStyledTextEditControl* CardTest::StartBeat(const char* title) {
    if (!Run(CommandId::BeatBoardView))
        return nullptr;
    Idle();
    const PWGenericPoint<int> window = View().BoardToWindowPoint({300, 300});
    QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, QPoint(window.x, window.y));
    Idle();
    PXItemBox* box = View().GetFocusItemBox();
    PXDisplayItemControl* field = box ? box->FindControlByKey("Title") : nullptr;
    if (!field)
        return nullptr;
    QTest::keyClicks(&field->GetWidget(), title);
    QTest::keyClick(&field->GetWidget(), Qt::Key_Tab);
    Idle();
    return dynamic_cast<PXStyledTextEditControl*>(QApplication::focusWidget());
}

PWStyledText& CardTest::Body() {
    const auto beat = Board()->GetListItem(Board()->GetCurrentFocusedItem());
    return *beat->FindValue(attributes::kContent)->Get()->GetText();
}
