#pragma once

#include "collab/PWCollabChatDialog.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStandardItemModel;
class QTextEdit;

/// The window "Collaboration" beside a shared script: the writers in their colours, the chat with its status
/// lines, the session ID and the script's name, and Leave (End for the writer holding control), Refresh and Chime.
class PXCollabChatDialog final : public QWidget, public PWCollabChatDialog {
public:
    /// Plays the chime: the desktop's "message-new-instant" sound unless a test listens instead.
    using ChimePlayer = std::function<void()>;
    static void SetChimePlayer(ChimePlayer player);

    /// The owner is the program's main window, with which the window closes and goes; none in a window's own test.
    PXCollabChatDialog(std::weak_ptr<PWCollabChatController> controller, QWidget* owner);
    ~PXCollabChatDialog() override;

    void Discard() override;
    void Prepare(bool joined) override;
    void Close() override;
    void AddChatMessage(const PWCollabPacket& packet) override;
    void AddStatusMessage(const PWCollabPacket& packet) override;
    void AddBroadcastMessage(const PWCollabPacket& packet) override;
    [[nodiscard]] std::string GetTypedText() override;
    void Hide() override { hide(); }
    void Show() override;
    void SetSessionId(const std::string& sessionId) override;
    [[nodiscard]] std::string GetSessionId() const override { return mSessionId; }
    void SetSharedScript(const std::string& name) override;
    void SetLocalUser(const std::string& name) override;
    void UpdateParticipants(const Users& users) override;
    void RedrawParticipants() override;

    [[nodiscard]] std::string GetSharedScriptText() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Brackets a handler that calls the chat controller, which may let the window go before the handler returns.
    class Handling {
    public:
        explicit Handling(PXCollabChatDialog& window);
        ~Handling();
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;

    private:
        PXCollabChatDialog& mWindow;
    };

    void SendTyped();
    void OnRefreshClicked();
    void UpdateButtons();
    /// Makes the window at least as wide as its controls need, should it have been sized before they grew.
    void WidenToLayout();
    /// Where the window's top goes when its left edge is there.
    [[nodiscard]] int TopBesideMainWindow(int left) const;
    void Chime() const;
    void AppendStatusLine(const QString& text);
    [[nodiscard]] QColor GetStatusColor() const;
    void RecolorStatusLines();
    void RecolorNameLabel();
    /// The bar beside the writer's name in that colour, read as a picture of that name.
    void ShowColor(const QColor& color, const QString& name);
    [[nodiscard]] bool LocalHoldsControl() const;

    QLabel* mScriptLabel;
    QLabel* mNameLabel;
    QLabel* mColorBar;
    QLabel* mSessionLabel;
    QLineEdit* mSessionField;
    QListView* mParticipantList;
    QStandardItemModel* mParticipants;
    QTextEdit* mHistory;
    QLineEdit* mTyping;
    QPushButton* mLeaveButton;
    QPushButton* mRefreshButton;
    QCheckBox* mChimeBox;
    std::vector<std::weak_ptr<PWSessionUser>> mUsers;
    std::weak_ptr<PWSessionUser> mLocalUser;
    std::string mSessionId;
    /// The colour of the status lines, which reads on the chat's ground.
    QColor mStatusColor;
    bool mJoined = false;
    bool mFirstStatusShown = false;
    int mHandlers = 0;
    /// Let go by the chat controller while a handler ran: deleted once the event loop has it again.
    bool mDiscarded = false;
};
