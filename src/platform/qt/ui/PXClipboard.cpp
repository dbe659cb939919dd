#include "platform/qt/ui/PXClipboard.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/clipboard/ClipboardText.h"
#include "platform/qt/PXConversions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

namespace {

bool IsText(const PWDataID& format) {
    return format.GetValue() == clipboard_formats::UnicodeText().GetValue();
}

bool IsFileList(const PWDataID& format) {
    return format.GetValue() == clipboard_formats::FileList().GetValue();
}

/// The types under which a format's bytes travel unchanged.
QStringList GetMimeTypes(const PWDataID& format) {
    if (format.GetValue() == clipboard_formats::RichText().GetValue())
        return {"text/rtf", "application/rtf", "text/richtext"};
    return {"application/x-penwick-" + QString::number(static_cast<quint32>(format.GetValue()), 16)};
}

PWMemObject ReadFileList(const QMimeData& content) {
    PWMemObject paths;
    PWOStream out(paths);
    for (const QUrl& url : content.urls()) {
        if (url.isLocalFile())
            out << url.toLocalFile().toStdString();
    }
    paths.SetPosition(0);
    return paths;
}

QList<QUrl> ToUrls(PWMemObject paths) {
    QList<QUrl> urls;
    for (PWIStream in(paths); !paths.AtEnd();) {
        std::string path;
        in >> path;
        urls.append(QUrl::fromLocalFile(ToQString(path)));
    }
    return urls;
}

/// Applications here end their lines with a line feed alone.
QString ToPlainText(std::string_view bytes) {
    return QString::fromStdU16String(DecodeClipboardText(bytes)).replace("\r\n", "\n").replace('\r', '\n');
}

/// The format ends at its first NUL, and another program's text may hold some: they go, and what follows stays.
std::u16string WithoutNuls(QString text) {
    return text.remove(QChar(u'\0')).toStdU16String();
}

} // namespace

bool PXClipboard::Holds(const QMimeData& content, const PWDataID& format) {
    if (IsText(format))
        return content.hasText();
    if (IsFileList(format))
        return std::ranges::any_of(content.urls(), &QUrl::isLocalFile);
    return std::ranges::any_of(GetMimeTypes(format), [&](const QString& type) { return content.hasFormat(type); });
}

PWMemObject PXClipboard::Read(const QMimeData& content, const PWDataID& format) {
    if (IsText(format))
        return content.hasText() ? PWMemObject(EncodeClipboardText(WithoutNuls(content.text()))) : PWMemObject();
    if (IsFileList(format))
        return ReadFileList(content);
    for (const QString& type : GetMimeTypes(format)) {
        if (content.hasFormat(type))
            return PWMemObject(content.data(type).toStdString());
    }
    return {};
}

void PXClipboard::Write(QMimeData& content, const PWDataID& format, const PWMemObject& data) {
    const std::string_view bytes = data.GetBytes().substr(data.GetPosition());
    if (IsText(format)) {
        content.setText(ToPlainText(bytes));
    } else if (IsFileList(format)) {
        content.setUrls(ToUrls(PWMemObject(bytes)));
    } else {
        for (const QString& type : GetMimeTypes(format))
            content.setData(type, QByteArray(bytes.data(), std::ssize(bytes)));
    }
}

bool PXClipboard::IsFormatAvailable(const PWDataID& format) const {
    const QMimeData* content = QGuiApplication::clipboard()->mimeData();
    return content && Holds(*content, format);
}

PWMemObject PXClipboard::GetData(const PWDataID& format) const {
    const QMimeData* content = QGuiApplication::clipboard()->mimeData();
    return content ? Read(*content, format) : PWMemObject();
}

void PXClipboard::SetData(const PWDataID& format, const PWMemObject& data) {
    // The desktop learns of formats only when the whole content is replaced, so what is there is copied over.
    auto content = std::make_unique<QMimeData>();
    if (const QMimeData* current = QGuiApplication::clipboard()->mimeData()) {
        for (const QString& type : current->formats())
            content->setData(type, current->data(type));
    }
    Write(*content, format, data);
    QGuiApplication::clipboard()->setMimeData(content.release());
}

void PXClipboard::Clear() {
    // Empty content, unlike QClipboard::clear, takes the clipboard from the program that holds it.
    QGuiApplication::clipboard()->setMimeData(std::make_unique<QMimeData>().release());
}
