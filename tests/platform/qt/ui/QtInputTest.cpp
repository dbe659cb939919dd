#include "core/streams/PWIStream.h"
#include "core/styles/PWFontSpec.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/qt/ui/PXClipboard.h"
#include "platform/qt/ui/PXInterfaceUtils.h"
#include "platform/qt/ui/PXKeyTranslation.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class QtClipboardTest : public testing::Test {
    PWScopedInstance<PWClipboardImp> mClipboard{std::make_unique<PXClipboard>()};
};

TEST_F(QtClipboardTest, FormatsStandSideBySideUntilItIsCleared) {
    const PWDataID own("Font");
    const PWFontSpec copied("Arial", 18);
    PWClipboard::Clear();
    PWClipboard::SetText("Déjà\rvu\r\n😀");
    PWClipboard::SetData(clipboard_formats::RichText(), PWMemObject(R"({\rtf1})"));
    PWClipboard::SetObject(own, copied);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Déjà\nvu\n😀");
    EXPECT_EQ(PWClipboard::GetText(), "Déjà\nvu\n😀");
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("text/rtf"), R"({\rtf1})");
    PWMemObject data = PWClipboard::GetData(own);
    PWFontSpec pasted;
    PWIStream in(data);
    in.ReadObject(pasted);
    EXPECT_EQ(pasted, copied);

    PWClipboard::Clear();
    EXPECT_FALSE(PWClipboard::IsFormatAvailable(clipboard_formats::UnicodeText()));
    EXPECT_EQ(PWClipboard::GetData(own).GetSize(), 0);
}

TEST_F(QtClipboardTest, AnotherProgramsTextIsReadPastItsNuls) {
    auto content = std::make_unique<QMimeData>();
    content->setText(QString::fromUtf16(u"one\0two\0\0three", 14));
    QGuiApplication::clipboard()->setMimeData(content.release());
    EXPECT_EQ(PWClipboard::GetText(), "onetwothree");
}

TEST_F(QtClipboardTest, AFileListHoldsTheWholePathsOfLocalFiles) {
    const std::string path = "/" + std::string(300, 'a') + " b.png";
    auto content = std::make_unique<QMimeData>();
    content->setUrls({QUrl("https://example.org/c.png"), QUrl::fromLocalFile(path.c_str())});
    QGuiApplication::clipboard()->setMimeData(content.release());

    PWMemObject list = PWClipboard::GetData(clipboard_formats::FileList());
    PWIStream in(list);
    std::string first;
    in >> first;
    EXPECT_EQ(first, path);
    EXPECT_TRUE(list.AtEnd());
}

TEST(KeyTranslationTest, NamesEachKindOfKey) {
    const std::tuple<int, Qt::KeyboardModifiers, const char*, const char*> cases[] = {
        {Qt::Key_A, {}, "a", "a"},
        {Qt::Key_Eacute, Qt::GroupSwitchModifier, "é", "é"},
        {Qt::Key_A, Qt::ControlModifier, "\x01", "A"},
        {Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, "!", "1"},
        {Qt::Key_Semicolon, Qt::ControlModifier, ";", "\xBA"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", "Tab"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", "Enter"},
        {Qt::Key_Delete, {}, "\x7F", "FwdDelete"},
        {Qt::Key_F15, {}, "", "F15"},
        {Qt::Key_F16, {}, "", ""},
        {Qt::Key_Control, {}, "", ""}};
    for (const auto& [key, modifiers, text, name] : cases) {
        const QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        const PWKeyEvent event = MakeKeyEvent(press);
        EXPECT_EQ(event.GetKey().GetName(), name);
        EXPECT_EQ(event.IsControlDown(), press.modifiers().testFlag(Qt::ControlModifier)) << name;
        EXPECT_EQ(event.IsShiftDown(), press.modifiers().testFlag(Qt::ShiftModifier)) << name;
    }
}

TEST(LanguageComboTest, SelectsALocaleByItsEnglishName) {
    QComboBox combo;
    combo.addItems({"German (Germany)", "English (United Kingdom)", "English (United States)"});
    PXLanguageComboUtils::SelectLanguage("en-US", combo);
    PXLanguageComboUtils::SelectLanguage("qq-QQ", combo);
    EXPECT_EQ(combo.currentIndex(), 2);
}

} // namespace
