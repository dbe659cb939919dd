#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PWDocument;
class QComboBox;
class QLineEdit;
class QTabWidget;

/// Where the Host page finds the scripts to offer: those that are open, then the recent files.
struct PXCollabScriptSource {
    struct OpenScript {
        std::shared_ptr<PWDocument> document;
        std::string title;
        std::string path;
    };
    std::function<std::vector<OpenScript>()> openScripts;
    std::function<std::vector<std::string>()> recentFiles;
    std::function<std::shared_ptr<PWDocument>()> activeScript;
    /// The application's File Open and New from Template, after which the list is filled again.
    std::function<void()> openFile;
    std::function<void()> newFromTemplate;
    /// Opens a chosen script that is not open yet, so that it can be shared; null when it could not.
    std::function<std::shared_ptr<PWDocument>(const std::string& path)> openPath;
};

/// Starting a session: a Host page that shares one of the writer's scripts, and a Join page that enters another
/// writer's session by its ID. Both ask for the name the others will see. It starts nothing itself.
class PXCollabPropertySheet final : public QDialog {
public:
    /// The results of exec().
    enum Result : int { kHosted = 1002, kJoined = 1004, kCancelled = 1003 };

    PXCollabPropertySheet(PXCollabScriptSource source, const std::string& userName, QWidget* parent = nullptr);

    [[nodiscard]] std::string GetUserName() const { return mUserName; }
    [[nodiscard]] std::string GetSessionId() const { return mSessionId; }
    /// The open script that was chosen, or null when a file that is not open was.
    [[nodiscard]] std::shared_ptr<PWDocument> GetSelectedScript() const { return mSelected.document; }
    [[nodiscard]] std::string GetSelectedPath() const { return mSelected.path; }

private:
    /// A script that can be hosted: open, or a recent file.
    struct Entry {
        std::shared_ptr<PWDocument> document;
        std::string path;
    };
    static constexpr int kFirstScript = 2;

    [[nodiscard]] QWidget* MakeHostPage();
    [[nodiscard]] QWidget* MakeJoinPage();
    void FillScripts(const Entry* select);
    void OnScriptChosen(int index);
    void ConfirmHost();
    void ConfirmJoin();
    /// The name while there is none; on the Join page, the session ID once there is a name.
    void FocusFieldToFill(int page);

    PXCollabScriptSource mSource;
    std::string mUserName;
    std::string mSessionId;
    std::vector<Entry> mEntries;
    Entry mSelected;
    bool mFilling = false;
    QTabWidget* mPages = nullptr;
    QLineEdit* mHostName = nullptr;
    QComboBox* mScripts = nullptr;
    QLineEdit* mJoinName = nullptr;
    QLineEdit* mSessionField = nullptr;
};
