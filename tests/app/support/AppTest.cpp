#include "tests/app/support/AppTest.h"
#include "platform/linux/spelling/PXSpellCheckEngineImp.h"

#include "app/DocumentOpening.h"
#include "app/PXPenwickApp.h"
#include "app/startup/WindowServices.h"
#include "document/PWSPDocument.h"
#include "document/safety/PWRecoveryRecord.h"
#include "navigator/shell/PWNavigator.h"
#include "online/PWFirstRun.h"
#include "platform/CoreServices.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/PXEventLoop.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "platform/qt/ui/PXClipboard.h"
#include "platform/qt/ui/PXWindowServices.h"
#include "productivity/PWProductivityDatabaseMgr.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"
#include "views/documents/PXTextView.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <utility>

namespace {

class ScriptedSaveDialog final : public PWGenericSaveAsDialog {
public:
    ScriptedSaveDialog(std::deque<std::string>& paths, std::string proposal)
        : mPaths(paths), mProposal(std::move(proposal)) {}

    bool DoModal() override {
        if (mPaths.empty())
            return false;
        mChosen = PWFileSpec(mPaths.front().empty() ? mProposal : mPaths.front());
        mPaths.pop_front();
        return true;
    }
    PWFileSpec GetFileSpec() const override { return mChosen; }
    std::size_t GetSelectedType() const override { return 0; }

private:
    std::deque<std::string>& mPaths;
    const std::string mProposal;
    PWFileSpec mChosen;
};

class ScriptedCommonDialogs final : public PXPenwickCommonDialogFactory {
public:
    explicit ScriptedCommonDialogs(std::deque<std::string>& savePaths) : mSavePaths(savePaths) {}

private:
    std::unique_ptr<PWGenericSaveAsDialog> NewSaveAsDialog(const std::string&, const std::string& fileName,
                                                           const std::string&, const std::string&) override {
        return std::make_unique<ScriptedSaveDialog>(mSavePaths, fileName);
    }

    std::deque<std::string>& mSavePaths;
};

void FailTest(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
        ADD_FAILURE() << "unhandled: " << pw::DescribeException(exception);
    }
}

} // namespace

/// What PXPlatformServices would install, but without its shut-down, which is for good.
struct AppTest::Services {
    Services() {
        [[maybe_unused]] static const bool installed =
            (InstallGraphicsServices(), InstallAccessibleControls(), pw::ConnectCoreToPlatform(), true);
        QApplication::setQuitOnLastWindowClosed(false);
        PWRecoveryRecord::Clear();
    }
    ~Services() { pw::SetUnhandledExceptionHandler(previousHandler); }

    ScopedPreferences preferences;
    PWScopedInstance<PWAppPrefs> appPrefs{std::make_unique<PWAppPrefs>()};
    PWScopedInstance<PWClipboardImp> clipboard{std::make_unique<PXClipboard>()};
    /// The writer's own dictionaries, and a user dictionary in the test's home.
    PWScopedInstance<PWSpellCheckEngineImp> spelling{std::make_unique<PXSpellCheckEngineImp>()};
    PXEventLoop eventLoop;
    pw::UnhandledExceptionHandler previousHandler = pw::SetUnhandledExceptionHandler(FailTest);
};

AppTest::AppTest() : AppTest(std::function<void()>()) {}

AppTest::AppTest(const std::function<void()>& beforeStart)
    : AppTest(StartArguments([&](const TemporaryFolder&, ScriptedDialogFactory&) {
          if (beforeStart)
              beforeStart();
          return std::vector<std::string>();
      })) {}

AppTest::AppTest(const StartArguments& start)
    : mServices(std::make_unique<Services>()), mApp(std::make_unique<PXPenwickApp>()) {
    PWCommonDialogFactory::SetInstance(std::make_unique<ScriptedCommonDialogs>(savePaths));
    // The first start's questions are a test of their own.
    PWPreference().Save(PWFirstRun::kKey, false);
    // The Navigator outlives each test's program, and with it the search that a test left typed; every test's
    // Navigator starts with an empty search field, so it starts with no search.
    pw::navigator::v2::PWNavigator::GetInstance()->SetFilter({});
    ScriptedDialogFactory& scripted = *dialogs.operator->();
    mApp->StartSession(start(folder, scripted));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&mApp->GetMainFrame()));
    // A test's synthetic click whose widget went away between press and release leaves the button held for the
    // whole process, and every later test would read it as a drag still going on.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (QGuiApplication::mouseButtons() & button)
            QTest::mouseRelease(mApp->GetMainFrame().windowHandle(), button);
    }
    // Without a keyboard the desktop's answer to which keys are held is the last key event's, and a test's Ctrl+S ends
    // with a release of Control that still counts Control, as a desktop reports it: the next test would start with it
    // held, and the caret, the hint and a click would read it so.
    static constexpr std::pair<Qt::KeyboardModifier, Qt::Key> kModifierKeys[]{{Qt::ShiftModifier, Qt::Key_Shift},
                                                                              {Qt::ControlModifier, Qt::Key_Control},
                                                                              {Qt::AltModifier, Qt::Key_Alt},
                                                                              {Qt::MetaModifier, Qt::Key_Meta}};
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    for (const auto& [modifier, key] : kModifierKeys) {
        if (held & modifier)
            QTest::keyRelease(mApp->GetMainFrame().windowHandle(), key, Qt::NoModifier);
    }
    EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
}

AppTest::~AppTest() {
    mApp.reset();
    // The record of writing closes with the program's session, as it does when the writer quits, so that the next
    // test's program opens the file that is there then: a test of the real program begins by removing it, and a
    // connection kept to the removed file would refuse every write after.
    PWProductivityDatabaseMgr::GetInstance()->Close();
    EXPECT_EQ(PWProductivityDatabaseMgr::GetInstance()->GetDatabase(), nullptr) << "a statement keeps the record open";
}

PXDocumentTabs& AppTest::Tabs() {
    return mApp->GetMainFrame().GetTabs();
}

PWSPDocument& AppTest::Document() {
    return dynamic_cast<PWSPDocument&>(*Tabs().GetActiveFrame()->GetPlatformDocument().GetDocument());
}

Paragraphs AppTest::Dump() {
    return DumpScript(*Document().GetScript());
}

QWidget& AppTest::Editor() {
    QWidget* editor = &Tabs().GetActiveFrame()->GetActiveView();
    while (editor->focusProxy())
        editor = editor->focusProxy();
    return *editor;
}

void AppTest::Load(const Paragraphs& paragraphs) {
    const auto document = std::make_shared<PWSPDocument>();
    FillScript(*document->GetScript(), paragraphs);
    document->SetModified(false);
    DocumentOpening::Show(document);
    Idle();
}

void AppTest::Type(std::string_view keys) {
    for (const char key : keys) {
        if (key == '\n')
            QTest::keyClick(&Editor(), Qt::Key_Return);
        else
            QTest::keyClick(&Editor(), key);
    }
}

void AppTest::Press(const QKeySequence& keys) {
    QTest::keySequence(&Editor(), keys);
}

bool AppTest::Run(CommandId id) {
    return PXCommandRouter::Get().Execute(id);
}

void AppTest::Run(CommandId id, const std::function<void(QDialog&)>& work) {
    bool ran = false;
    const bool shown = HandleDialog([&] { ran = Run(id); },
                                    [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }, work);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(shown) << "no dialog opened";
    mApp->GetMainFrame().activateWindow();
    Idle();
}

bool AppTest::HandleDialog(const std::function<void()>& start, const std::function<QDialog*()>& find,
                           const std::function<void(QDialog&)>& work, int waitMilliseconds) {
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (const QPointer<QDialog> dialog = find()) {
            watch.stop();
            shown = true;
            work(*dialog);
            if (dialog && dialog->isVisible())
                dialog->reject();
        }
    });
    watch.start(1);
    start();
    for (int waited = 0; !shown && waited < waitMilliseconds; waited += 5)
        Idle(5);
    watch.stop();
    return shown;
}

void AppTest::Idle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
