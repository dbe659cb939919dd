#include "platform/qt/fonts/PXFontRelabeller.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// The file's table directory.
constexpr qsizetype kTableCountOffset = 4;
constexpr qsizetype kFirstEntry = 12;
constexpr qsizetype kEntrySize = 16;
constexpr qsizetype kEntryStartOffset = 8;
constexpr qsizetype kEntryLengthOffset = 12;
constexpr qsizetype kTableAlignment = 4;

// The "OS/2" and "head" tables.
constexpr qsizetype kWeightOffset = 4;
constexpr qsizetype kSelectionOffset = 62;
constexpr qsizetype kMacStyleOffset = 44;
constexpr quint16 kRegularWeight = 400;
constexpr quint16 kBoldWeight = 700;
constexpr quint16 kSelectItalic = 0x01;
constexpr quint16 kSelectBold = 0x20;
constexpr quint16 kSelectRegular = 0x40;
constexpr quint16 kMacBold = 0x1;
constexpr quint16 kMacItalic = 0x2;

// The "name" table.
enum NameId : quint16 { Family = 1, Style = 2, FullName = 4, PostScriptName = 6 };
constexpr quint16 kNameHeaderSize = 6;
constexpr quint16 kNameRecordSize = 12;
constexpr quint16 kUnicodePlatform = 3;
constexpr quint16 kUtf16Encoding = 1;
constexpr quint16 kEnglish = 0x409;

template <typename Integer>
Integer Load(const QByteArray& file, qsizetype offset) {
    return qFromBigEndian<Integer>(file.constData() + offset);
}

template <typename Integer>
void Store(QByteArray& file, qsizetype offset, Integer value) {
    qToBigEndian(value, file.data() + offset);
}

/// Where the directory's entry for a table lies.
std::optional<qsizetype> FindEntry(const QByteArray& file, QByteArrayView tag) {
    const int count = file.size() < kFirstEntry ? 0 : Load<quint16>(file, kTableCountOffset);
    for (qsizetype index = 0, entry = kFirstEntry; index < count && entry + kEntrySize <= file.size();
         ++index, entry += kEntrySize) {
        if (QByteArrayView(file).sliced(entry).startsWith(tag))
            return entry;
    }
    return std::nullopt;
}

bool StoreInTable(QByteArray& file, QByteArrayView tag, qsizetype offset, quint16 value) {
    const auto entry = FindEntry(file, tag);
    if (!entry)
        return false;
    const qsizetype position = Load<quint32>(file, *entry + kEntryStartOffset) + offset;
    if (position + qsizetype{sizeof value} > file.size())
        return false;
    Store(file, position, value);
    return true;
}

QByteArray MakeNameTable(const PXFontLabel& label) {
    const std::pair<quint16, QString> names[] = {{Family, label.family},
                                                 {Style, label.style},
                                                 {FullName, label.family + ' ' + label.style},
                                                 {PostScriptName, label.postScriptName}};
    const quint16 count = std::size(names);
    QByteArray table;
    QDataStream out(&table, QIODevice::WriteOnly);
    out << quint16{0} << count << static_cast<quint16>(kNameHeaderSize + count * kNameRecordSize);
    quint16 start = 0;
    for (const auto& [id, text] : names) {
        const auto length = static_cast<quint16>(text.size() * sizeof(char16_t));
        out << kUnicodePlatform << kUtf16Encoding << kEnglish << id << length << start;
        start += length;
    }
    for (const auto& [id, text] : names) {
        for (const QChar unit : text)
            out << static_cast<quint16>(unit.unicode());
    }
    return table;
}

} // namespace

QByteArray RelabelFont(QByteArray file, const PXFontLabel& label) {
    const quint16 selection = (label.bold ? kSelectBold : 0) | (label.italic ? kSelectItalic : 0);
    const quint16 macStyle = (label.bold ? kMacBold : 0) | (label.italic ? kMacItalic : 0);
    const auto nameEntry = FindEntry(file, "name");
    if (!nameEntry || !StoreInTable(file, "OS/2", kWeightOffset, label.bold ? kBoldWeight : kRegularWeight) ||
        !StoreInTable(file, "OS/2", kSelectionOffset, selection != 0 ? selection : kSelectRegular) ||
        !StoreInTable(file, "head", kMacStyleOffset, macStyle))
        return {};

    // The new table goes at the end, so that no other table moves. FreeType verifies no checksums.
    const QByteArray names = MakeNameTable(label);
    file.append((kTableAlignment - file.size() % kTableAlignment) % kTableAlignment, '\0');
    Store(file, *nameEntry + kEntryStartOffset, static_cast<quint32>(file.size()));
    Store(file, *nameEntry + kEntryLengthOffset, static_cast<quint32>(names.size()));
    return file + names;
}
