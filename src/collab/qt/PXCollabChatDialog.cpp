#include "collab/qt/PXCollabChatDialog.h"

#include "collab/PWCollabChatController.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPacket.h"
#include "collab/PWCollabTypes.h"
#include "core/color/PWColorUtils.h"
#include "core/files/PWLibraryFunctions.h"
#include "dialogs/controls/PXWindowAccessible.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <canberra.h>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace msg = collab::messages;

namespace {

constexpr int kColorBarWidth = 5;
constexpr int kRightMargin = 5;
/// The length of the IDs that the server makes, which the window shows whole.
constexpr int kWholeSessionIdLength = 32;
constexpr int kColorRole = Qt::UserRole + 1;

bool IsDrawable(const PWColor& color) {
    return color != PWColor::kUnset && color != PWColor::kInvalid;
}

/// A writer's name after a column that holds the writer's colour as a bar.
class ColorBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem name(option);
        name.rect.setLeft(option.rect.left() + kColorBarWidth);
        QStyledItemDelegate::paint(painter, name, index);
        const QVariant color = index.data(kColorRole);
        if (!color.isValid())
            return;
        painter->fillRect(QRect(option.rect.left(), option.rect.top(), kColorBarWidth, option.rect.height()),
                          color.value<QColor>());
    }

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(kColorBarWidth, 0);
    }
};

PXCollabChatDialog::ChimePlayer& Chimes() {
    static PXCollabChatDialog::ChimePlayer player;
    return player;
}

/// The desktop's sound library, loaded at the first chime: of all the program's work only a chat calls it.
struct DesktopSounds {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_play) play = nullptr;
};

/// Nothing when the library or one of its functions is missing: the chat is then silent, and says nothing of it.
std::optional<DesktopSounds> LoadDesktopSounds() {
    DesktopSounds sounds;
    PWLibraryFunctions functions("libcanberra.so.0");
    PW_BIND_LIBRARY_FUNCTION(functions, sounds.create, ca_context_create);
    PW_BIND_LIBRARY_FUNCTION(functions, sounds.play, ca_context_play);
    return functions.Finish(sounds);
}

void PlayDesktopChime() {
    static const std::optional<DesktopSounds> sounds = LoadDesktopSounds();
    static ca_context* context = [] {
        ca_context* made = nullptr;
        return sounds && sounds->create(&made) == CA_SUCCESS ? made : nullptr;
    }();
    // The sound plays on the sound server's own time; nothing here waits for it.
    if (context != nullptr)
        sounds->play(context, 0, CA_PROP_EVENT_ID, "message-new-instant", nullptr);
}

QString StatusText(const std::string& word, const QString& name) {
    if (word == msg::kControlRequest)
        return QObject::tr("%1 has requested editing role").arg(name);
    if (word == msg::kUserAdd)
        return QObject::tr("%1 has joined the session").arg(name);
    if (word == msg::kDisconnect)
        return QObject::tr("%1 has left the session").arg(name);
    if (word == msg::kControlChange)
        return QObject::tr("%1 has editing role").arg(name);
    return {};
}

/// A break that only the layout sees.
constexpr QChar kLayoutBreak(0x200B);
/// The longest run without a break that the history is given: Qt lays out a run longer than a line in time that
/// grows with the square of the run's length.
constexpr int kLongestUnbrokenRun = 64;

/// A peer's text keeps what it lays out on its own. Control characters show as nothing or as boxes, and the marks
/// that embed, override or isolate a direction would reach past the text: a name's override would turn the message
/// under it, or the words of a status line around it, right to left.
bool IsDroppedFromPeerText(QChar character) {
    const char16_t code = character.unicode();
    if (code == u'\t' || code == u'\n')
        return false;
    return character.category() == QChar::Other_Control || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

/// The isolates that a text with right-to-left letters is shown between, so that it orders only itself.
constexpr QChar kIsolateStart(0x2068);
constexpr QChar kIsolateEnd(0x2069);

/// The text of a peer's message or name, cut to what the window shows, with a layout break in every run too long
/// to lay out quickly. The history leaves the breaks and the isolates out of what it copies.
QString ShownText(std::string text, std::size_t most) {
    const QString cut = QString::fromStdString(collab::CutToShow(std::move(text), most));
    QString shown;
    shown.reserve(cut.size() + cut.size() / kLongestUnbrokenRun + 2);
    int run = 0;
    bool rightToLeft = false;
    for (const QChar character : cut) {
        if (IsDroppedFromPeerText(character))
            continue;
        rightToLeft = rightToLeft || character.direction() == QChar::DirR || character.direction() == QChar::DirAL;
        run = character.isSpace() ? 0 : run + 1;
        if (run > kLongestUnbrokenRun && !character.isLowSurrogate()) {
            shown += kLayoutBreak;
            run = 1;
        }
        shown += character;
    }
    return rightToLeft ? kIsolateStart + shown + kIsolateEnd : shown;
}

/// The chat's history, whose copied text is the text as it came.
class ChatHistory : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        data->setText(
            textCursor().selection().toPlainText().remove(kLayoutBreak).remove(kIsolateStart).remove(kIsolateEnd));
        return data;
    }
};

} // namespace

void PXCollabChatDialog::SetChimePlayer(ChimePlayer player) {
    Chimes() = std::move(player);
}

PXCollabChatDialog::PXCollabChatDialog(std::weak_ptr<PWCollabChatController> controller, QWidget* owner)
    : QWidget(owner, Qt::Window), PWCollabChatDialog(std::move(controller)),
      mScriptLabel(new QLabel(tr("Shared Script: None"), this)), mNameLabel(new QLabel(tr("Your Name"), this)),
      mColorBar(new QLabel(this)), mSessionLabel(new QLabel(tr("Session ID: "), this)),
      mSessionField(new QLineEdit(this)), mParticipantList(new QListView(this)),
      mParticipants(new QStandardItemModel(this)), mHistory(new ChatHistory(this)), mTyping(new QLineEdit(this)),
      mLeaveButton(new QPushButton(tr("Leave"), this)), mRefreshButton(new QPushButton(tr("Refresh"), this)),
      mChimeBox(new QCheckBox(tr("Chime"), this)) {
    setWindowTitle(tr("Collaboration"));
    setObjectName("collaborationWindow");
    PXApp::HandKeyboardBack(*this);
    PXWindowAccessible::Register(
        [](const QObject& object) { return dynamic_cast<const PXCollabChatDialog*>(&object) != nullptr; });
    // The script's name and the writer's are read as they show: a name of the label's own would hide them.
    mScriptLabel->setAlignment(Qt::AlignCenter);
    // The script's title and the writer's name come from other writers: they show as written, never as markup.
    mScriptLabel->setTextFormat(Qt::PlainText);
    mNameLabel->setTextFormat(Qt::PlainText);
    mNameLabel->setAccessibleDescription(tr("Your name"));
    QFont large = mNameLabel->font();
    large.setPointSizeF(large.pointSizeF() * 1.25);
    mNameLabel->setFont(large);
    // The bar is a picture of the writer's colour, so that it reads as one, named from its writer.
    mColorBar->setFixedWidth(kColorBarWidth);
    mColorBar->setScaledContents(true);
    ShowColor(Qt::transparent, tr("Your colour"));
    mSessionField->setReadOnly(true);
    mSessionField->setAccessibleName(tr("Session ID"));
    // The label stands beside the field, so that what is copied from it can be pasted into Join as it is.
    mSessionLabel->setBuddy(mSessionField);
    mParticipantList->setModel(mParticipants);
    mParticipantList->setItemDelegate(new ColorBarDelegate(mParticipantList));
    mParticipantList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mParticipantList->setAccessibleName(tr("Writers"));
    // A read-only text, where a browser would read as a label: a screen reader then walks it line by line.
    mHistory->setReadOnly(true);
    mHistory->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mHistory->setAccessibleName(tr("Chat"));
    mTyping->setPlaceholderText(tr("Type a message"));
    mTyping->setMaxLength(collab::kMaxTypedChatCharacters);
    mTyping->setAccessibleName(tr("Message"));
    mChimeBox->setChecked(true);
    mStatusColor = GetStatusColor();
    RecolorNameLabel();

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(mColorBar);
    nameRow->addWidget(mNameLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mLeaveButton);
    buttons->addWidget(mRefreshButton);
    buttons->addWidget(mChimeBox);
    auto* side = new QVBoxLayout;
    side->addLayout(nameRow);
    auto* sessionRow = new QHBoxLayout;
    sessionRow->setSpacing(0);
    sessionRow->addWidget(mSessionLabel);
    sessionRow->addWidget(mSessionField, 1);
    side->addLayout(sessionRow);
    side->addWidget(mParticipantList, 1);
    side->addLayout(buttons);
    auto* chat = new QVBoxLayout;
    chat->addWidget(mHistory, 1);
    chat->addWidget(mTyping);
    auto* body = new QHBoxLayout;
    body->addLayout(side, 1);
    body->addLayout(chat, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mScriptLabel);
    layout->addLayout(body, 1);

    // The keys go as the window reads: down the left column, then the chat and the message.
    const std::array<QWidget*, 7> order{mSessionField, mParticipantList, mLeaveButton, mRefreshButton,
                                        mChimeBox,     mHistory,         mTyping};
    for (std::size_t next = 1; next < order.size(); ++next)
        QWidget::setTabOrder(order[next - 1], order[next]);

    connect(mTyping, &QLineEdit::returnPressed, this, [this] { SendTyped(); });
    connect(mLeaveButton, &QPushButton::clicked, this, [this] { close(); });
    connect(mRefreshButton, &QPushButton::clicked, this, [this] { OnRefreshClicked(); });
    UpdateButtons();
}

PXCollabChatDialog::~PXCollabChatDialog() {
    // Gone with its owner, the main window, before the chat controller let it go.
    if (const auto chat = GetChatController())
        chat->ForgetDialog(*this);
}

PXCollabChatDialog::Handling::Handling(PXCollabChatDialog& window) : mWindow(window) {
    ++mWindow.mHandlers;
}

PXCollabChatDialog::Handling::~Handling() {
    if (--mWindow.mHandlers == 0 && mWindow.mDiscarded)
        mWindow.deleteLater();
}

void PXCollabChatDialog::Discard() {
    if (mHandlers == 0) {
        delete this;
        return;
    }
    mDiscarded = true;
    hide();
}

void PXCollabChatDialog::Prepare(bool joined) {
    mJoined = joined;
    mChimeBox->setChecked(true);
    setMinimumSize(sizeHint());
    // Beside the script, at the right edge of the screens. The window takes its size when it is first shown, so it is
    // given it now, or the place would be reckoned from the width of a window not yet laid out.
    resize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect all = screen->virtualGeometry();
        const int left = all.x() + all.width() - kRightMargin - width();
        move(left, TopBesideMainWindow(left));
    }
    hide();
}

int PXCollabChatDialog::TopBesideMainWindow(int left) const {
    // Level with the top of the program's main window, as a window that the main window owns opens; on no screen of
    // its own it is moved down or up onto the screen at the right edge.
    const QWidget* main = qobject_cast<const QMainWindow*>(QApplication::activeWindow());
    if (!main) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto found = std::ranges::find_if(windows, [](const QWidget* window) {
            return window->isVisible() && qobject_cast<const QMainWindow*>(window);
        });
        main = found != windows.end() ? *found : nullptr;
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    int top = main ? main->frameGeometry().top() : primary->availableGeometry().top();
    const QScreen* screen = QGuiApplication::screenAt(QPoint(left + width() - 1, top));
    if (!screen) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        screen = *std::ranges::max_element(screens, {}, [](const QScreen* each) { return each->geometry().right(); });
    }
    const QRect room = screen->availableGeometry();
    return std::clamp(top, room.top(), std::max(room.top(), room.bottom() + 1 - frameGeometry().height()));
}

void PXCollabChatDialog::Close() {
    // The window goes with its chat controller, which owns it.
    hide();
}

void PXCollabChatDialog::Show() {
    show();
    raise();
}

void PXCollabChatDialog::Chime() const {
    if (!mChimeBox->isChecked())
        return;
    if (Chimes())
        Chimes()();
    else
        PlayDesktopChime();
}

void PXCollabChatDialog::AddChatMessage(const PWCollabPacket& packet) {
    collab::PayloadReader payload(packet.GetPayload());
    const QString name = ShownText(payload.Read<std::string>(), collab::kMaxShownNameBytes);
    const QString text = ShownText(payload.Read<std::string>(), collab::kMaxChatMessageBytes);
    Chime();
    // A message is shown as it was typed, its blanks too.
    mHistory->append(QStringLiteral("<p><b>%1</b><br><span style=\"white-space:pre-wrap\">%2</span></p>")
                         .arg(name.toHtmlEscaped(), text.toHtmlEscaped()));
}

void PXCollabChatDialog::AddBroadcastMessage(const PWCollabPacket& packet) {
    Chime();
    const QString text = ShownText(packet.GetPayload(), collab::kMaxChatMessageBytes).toHtmlEscaped();
    mHistory->append(QStringLiteral("<p align=\"center\"><b><i>%1</i></b></p>").arg(text));
}

void PXCollabChatDialog::AddStatusMessage(const PWCollabPacket& packet) {
    collab::PayloadReader payload(packet.GetPayload());
    const auto name = payload.Read<std::string>();
    const auto word = payload.Read<std::string>();
    if (!mFirstStatusShown) {
        mFirstStatusShown = true;
        const QString id = QString::fromStdString(mSessionId);
        AppendStatusLine(mJoined ? tr("You have joined Session ID: %1").arg(id)
                                 : tr("You are now hosting Session ID: %1\nShare the Session ID with your "
                                      "collaborators\n\"Refresh\" synchronizes guests' copies")
                                       .arg(id));
        return;
    }
    const auto local = mLocalUser.lock();
    if (word != msg::kControlRequest && local && local->name == name)
        return;
    if (const QString text = StatusText(word, ShownText(name, collab::kMaxShownNameBytes)); !text.isEmpty())
        AppendStatusLine(text);
}

void PXCollabChatDialog::AppendStatusLine(const QString& text) {
    QString html = text.toHtmlEscaped();
    html.replace('\n', "<br>");
    mHistory->append(
        QStringLiteral("<p align=\"right\"><i><font color=\"%1\">%2</font></i></p>").arg(mStatusColor.name(), html));
}

QColor PXCollabChatDialog::GetStatusColor() const {
    // The desktop's grey for text, as dark or light as a line that the writer reads must be on the chat's ground.
    // The window's own palette: a change reaches the window before the chat, which takes the window's.
    const QPalette& palette = this->palette();
    return ToQColor(PWColorUtils::GetReadableColor(ToPWColor(palette.color(QPalette::Disabled, QPalette::Text)),
                                                   ToPWColor(palette.color(QPalette::Base))))
        .toRgb();
}

void PXCollabChatDialog::RecolorNameLabel() {
    // The writer's name is set in slate grey, made darker or lighter where the theme's ground needs it to read.
    const PWColor slate = ToPWColor(QColor(119, 136, 153));
    QPalette palette = mNameLabel->palette();
    palette.setColor(
        QPalette::WindowText,
        ToQColor(PWColorUtils::GetReadableColor(slate, ToPWColor(this->palette().color(QPalette::Window)))).toRgb());
    mNameLabel->setPalette(palette);
}

void PXCollabChatDialog::RecolorStatusLines() {
    const QColor former = mStatusColor;
    mStatusColor = GetStatusColor();
    if (mStatusColor == former)
        return;
    // The lines already written take the colour of the new theme too; the text is changed once it has been read.
    std::vector<std::pair<int, int>> lines;
    for (QTextBlock block = mHistory->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (const QTextFragment part = fragment.fragment(); part.charFormat().foreground().color() == former)
                lines.emplace_back(part.position(), part.position() + part.length());
    QTextCharFormat recolored;
    recolored.setForeground(mStatusColor);
    QTextCursor cursor(mHistory->document());
    for (const auto& [start, end] : lines) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(recolored);
    }
}

void PXCollabChatDialog::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        RecolorStatusLines();
        RecolorNameLabel();
    }
}

std::string PXCollabChatDialog::GetTypedText() {
    return mTyping->text().toStdString();
}

void PXCollabChatDialog::SetSessionId(const std::string& sessionId) {
    mSessionId = sessionId;
    mSessionField->setText(QString::fromStdString(sessionId));
    mSessionField->setCursorPosition(0);
    // The whole ID stays in sight, as the writer reads it out to the others: an ID of the server's length, that is.
    // A longer one, as a link may bring, scrolls in its field and breaks in the chat rather than widen the window.
    const QString id = QString::fromStdString(sessionId).left(kWholeSessionIdLength);
    const QMargins margins = mSessionField->textMargins() + mSessionField->contentsMargins();
    constexpr int kFrameAndCaret = 12;
    mSessionField->setMinimumWidth(mSessionField->fontMetrics().horizontalAdvance(id) + margins.left() +
                                   margins.right() + kFrameAndCaret);
    // The welcome line names the ID too: with room for it on a line of its own, the line breaks before the ID
    // rather than inside it.
    QFont status = mHistory->font();
    status.setItalic(true);
    const int documentMargins = 2 * static_cast<int>(std::ceil(mHistory->document()->documentMargin()));
    mHistory->setMinimumWidth(QFontMetrics(status).horizontalAdvance(id) + documentMargins +
                              mHistory->verticalScrollBar()->sizeHint().width() + 2 * mHistory->frameWidth() +
                              kFrameAndCaret);
    WidenToLayout();
}

void PXCollabChatDialog::WidenToLayout() {
    // The ID often arrives once the window has its size; it grows leftwards, keeping its place at the screens' edge.
    const int right = x() + width();
    layout()->activate();
    const int needed = minimumSizeHint().width();
    if (needed > minimumWidth())
        setMinimumWidth(needed);
    if (needed > width())
        resize(needed, height());
    move(right - width(), y());
}

void PXCollabChatDialog::SetSharedScript(const std::string& name) {
    mScriptLabel->setText(tr("Shared Script: ") + QString::fromStdString(name));
}

std::string PXCollabChatDialog::GetSharedScriptText() const {
    return mScriptLabel->text().toStdString();
}

void PXCollabChatDialog::SetLocalUser(const std::string& name) {
    for (const auto& weak : mUsers)
        if (const auto user = weak.lock(); user && user->name == name)
            mLocalUser = user;
    const auto local = mLocalUser.lock();
    if (!local)
        return;
    mNameLabel->setText(ShownText(local->name, collab::kMaxShownNameBytes));
    ShowColor(local->color && IsDrawable(*local->color) ? ToQColor(*local->color) : QColor(Qt::transparent),
              tr("%1's colour").arg(ShownText(local->name, collab::kMaxShownNameBytes)));
    UpdateButtons();
}

void PXCollabChatDialog::UpdateParticipants(const Users& users) {
    const auto local = mLocalUser.lock();
    const std::string localName = local ? local->name : std::string();
    mUsers.clear();
    std::vector<std::shared_ptr<PWSessionUser>> listed;
    for (const auto& [id, user] : users) {
        if (!user)
            continue;
        mUsers.push_back(user);
        if (user->name == localName)
            mLocalUser = user;
        else
            listed.push_back(user);
    }
    std::ranges::sort(listed, [](const auto& a, const auto& b) {
        return QString::fromStdString(a->name).compare(QString::fromStdString(b->name), Qt::CaseInsensitive) < 0;
    });
    mParticipants->clear();
    for (const auto& user : listed) {
        auto* row = new QStandardItem(ShownText(user->name, collab::kMaxShownNameBytes));
        if (user->color && IsDrawable(*user->color))
            row->setData(ToQColor(*user->color), kColorRole);
        row->setAccessibleText(ShownText(user->name, collab::kMaxShownNameBytes));
        mParticipants->appendRow(row);
    }
    UpdateButtons();
}

void PXCollabChatDialog::RedrawParticipants() {
    if (GetChatController())
        mParticipantList->viewport()->update();
}

bool PXCollabChatDialog::LocalHoldsControl() const {
    const auto chat = GetChatController();
    return chat && chat->HoldsControl();
}

void PXCollabChatDialog::ShowColor(const QColor& color, const QString& name) {
    QPixmap swatch(1, 1);
    swatch.fill(color);
    mColorBar->setPixmap(swatch);
    mColorBar->setAccessibleName(name);
}

void PXCollabChatDialog::UpdateButtons() {
    const bool holds = LocalHoldsControl();
    mRefreshButton->setText(holds ? tr("Refresh") : tr("Edit"));
    mRefreshButton->setVisible(holds);
    const auto local = mLocalUser.lock();
    mLeaveButton->setText(local && local->editor ? tr("End") : tr("Leave"));
}

void PXCollabChatDialog::SendTyped() {
    const Handling handling(*this);
    const std::string text = GetTypedText();
    if (text.empty())
        return;
    mTyping->clear();
    SendChat(text);
}

void PXCollabChatDialog::OnRefreshClicked() {
    const Handling handling(*this);
    if (LocalHoldsControl())
        Refresh();
    else
        RequestControl();
    UpdateButtons();
}

void PXCollabChatDialog::closeEvent(QCloseEvent* event) {
    // Only the chat controller destroys the window; closing asks to leave the session.
    event->ignore();
    const Handling handling(*this);
    (void)ConfirmLeave();
}

void PXCollabChatDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        const Handling handling(*this);
        (void)ConfirmLeave();
        return;
    }
    QWidget::keyPressEvent(event);
}
