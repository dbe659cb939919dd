#include "platform/qt/fonts/PXTypeface.h"

#include "core/PWScopedHandler.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/fonts/PXPrivateFonts.h"

#include <QGlyphRun>
#include <QLoggingCategory>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

namespace {

/// Large enough that Qt's 64ths of a pixel lose nothing of a font's design units.
constexpr int kReferenceSize = 2048;
constexpr std::size_t kMaxShapedTexts = 20000;

/// The ink of every glyph of a face lies within its bounding box, and so within this band, in ems from the baseline;
/// where the face gives no box, within two ems.
std::pair<double, double> FindInkBand(const QRawFont& face) {
    constexpr double kUnknownReach = 2;
    constexpr qsizetype kYMinAt = 38;
    constexpr qsizetype kYMaxAt = 42;
    const QByteArray head = face.fontTable("head");
    const double units = face.unitsPerEm();
    const double size = face.pixelSize();
    if (head.size() < kYMaxAt + 2 || units <= 0 || size <= 0)
        return {-kUnknownReach, kUnknownReach};
    const auto read = [&head](qsizetype at) {
        return static_cast<qint16>(static_cast<quint16>(static_cast<quint8>(head[at]) << 8U) |
                                   static_cast<quint8>(head[at + 1]));
    };
    const double top = -read(kYMaxAt) / units;
    const double bottom = -read(kYMinAt) / units;
    if (bottom <= top)
        return {-kUnknownReach, kUnknownReach};
    return {std::min(top, -face.ascent() / size), std::max(bottom, face.descent() / size)};
}
constexpr char32_t kFirstCombiningMark = PXTypeface::kFirstCombiningMark;
constexpr char32_t kJoiner = 0x200D;

/// The symbol face is addressed by plain characters, which stand for these.
constexpr std::pair<char32_t, char32_t> kSymbols[] = {
    {U'|', U'\u2617'}, // note marker
    {U'd', U'\u2B72'}, // indent
    {U'e', U'\u2B70'}, // outdent
    {U'f', U'\u2B61'}, // move up
    {U'g', U'\u2B63'}, // move down
    {U'}', U'\u27A4'}, // send
    {U'{', U'\u2699'}, // options
};

char32_t ToSymbol(char32_t character) {
    const auto* found = std::ranges::find(kSymbols, character, &std::pair<char32_t, char32_t>::first);
    return found != std::end(kSymbols) ? found->second : character;
}

char32_t TakeCharacter(std::u16string_view text, std::size_t& index) {
    UChar32 character = 0;
    U16_NEXT(text, index, text.size(), character);
    return static_cast<char32_t>(character);
}

/// Marks, joiners and the like, which cling to the character before them.
bool Clings(char32_t character) {
    if (character < kFirstCombiningMark)
        return false;
    const auto kind = u_getIntPropertyValue(static_cast<UChar32>(character), UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind == U_GCB_EXTEND || kind == U_GCB_ZWJ || kind == U_GCB_SPACING_MARK || kind == U_GCB_V ||
           kind == U_GCB_T;
}

bool NeedsShaping(char32_t character) {
    if (character < kFirstCombiningMark)
        return false;
    switch (u_getIntPropertyValue(static_cast<UChar32>(character), UCHAR_SCRIPT)) {
    case USCRIPT_COMMON:
    case USCRIPT_LATIN:
    case USCRIPT_GREEK:
    case USCRIPT_CYRILLIC:
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_HANGUL:
    case USCRIPT_UNKNOWN:
        return u_charType(static_cast<UChar32>(character)) == U_FORMAT_CHAR;
    default:
        return true;
    }
}

/// The text composed, when it is one letter with marks that the face lacks, as it has "é" but no acute to put over
/// an "e"; else the text as it is. Marks that come from a face of their own are placed beside their letter rather than
/// over it, where the composed letter comes whole from one face, and looks as the same letter typed composed does.
QString ComposeCluster(const QString& text, const QRawFont& face) {
    const QString composed = text.normalized(QString::NormalizationForm_C);
    if (composed == text || std::ranges::all_of(text.toUcs4(), [&](char32_t c) { return face.supportsCharacter(c); }))
        return text;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    if (clusters.toNextBoundary() != text.size())
        return text;
    return NeedsShaping(composed.toUcs4().front()) ? text : composed;
}

/// Qt warns of every fallback face that it passes over, which is no news to anyone.
[[nodiscard]] PWScopedHandler SilenceWarnings() {
    QLoggingCategory* log = QLoggingCategory::defaultCategory();
    const bool wasEnabled = log->isWarningEnabled();
    log->setEnabled(QtWarningMsg, false);
    return PWScopedHandler([=] { log->setEnabled(QtWarningMsg, wasEnabled); });
}

} // namespace

QFont PXTypeface::MakeQFont(const std::string& family, bool bold, bool italic) {
    QStringList families{PXPrivateFonts::ResolveFamily(ToQString(family))};
    // Liberation Mono has the screenplay face's pitch, and the Greek and Cyrillic letters that it lacks.
    const char* companion = family == fontnames::kCourier ? fontnames::kCourierNew : fontnames::kArial;
    for (const char* fallback : {companion, fontnames::kDevanagari, fontnames::kCJK, fontnames::kSymbols})
        families.append(PXPrivateFonts::ResolveFamily(fallback));

    QFont font(families);
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoSubpixelAntialias));
    return font;
}

PXTypeface::PXTypeface(const std::string& family, bool bold, bool italic)
    : mFont(MakeQFont(family, bold, italic)), mIsSymbolFace(family == fontnames::kSymbols) {
    mFont.setPixelSize(kReferenceSize);
    // The first face is the one that the font's first family gives, which is all that a raw font takes of a font:
    // without merging, Qt leaves out the list of fallback faces that it would otherwise gather from the system's
    // fonts. Shaping goes on with the fallbacks.
    QFont primary = mFont;
    primary.setStyleStrategy(QFont::StyleStrategy(primary.styleStrategy() | QFont::NoFontMerging));
    mFaces.push_back(QRawFont::fromFont(primary));
    mInkBands.push_back(FindInkBand(mFaces.back()));
}

PWLineMetrics PXTypeface::GetMetrics(double size) const {
    const QRawFont& face = mFaces.front();
    const double scale = size / kReferenceSize;
    return {face.ascent() * scale, face.descent() * scale, std::max(face.leading(), 0.0) * scale};
}

std::size_t PXTypeface::GetShapedLength(std::u16string_view text) {
    std::size_t end = 0;
    char32_t last = TakeCharacter(text, end);
    if (last < u' ')
        return 0;
    const bool isComplex = NeedsShaping(last);
    const std::size_t firstLength = end;
    for (std::size_t next = end; next < text.size(); end = next) {
        const char32_t character = TakeCharacter(text, next);
        if (!Clings(character) && !(isComplex && NeedsShaping(character)) && !(last == kJoiner && character > u' '))
            break;
        last = character;
    }
    return isComplex || end > firstLength ? end : 0;
}

const PXTypeface::Glyph& PXTypeface::LookUpGlyph(char32_t character) {
    std::optional<Glyph>& glyph = character < kLatinCount ? mLatinGlyphs[character] : mOtherGlyphs[character];
    if (!glyph)
        glyph = FindGlyph(character);
    return *glyph;
}

PXTypeface::Glyph PXTypeface::FindGlyph(char32_t character) {
    // Controls and the line and paragraph separators have no glyph of their own in any face: they show as blanks.
    if (const QChar::Category kind = QChar::category(character);
        kind == QChar::Other_Control || kind == QChar::Separator_Line || kind == QChar::Separator_Paragraph)
        character = u' ';
    else if (QChar::isSurrogate(character))
        character = QChar::ReplacementCharacter;
    else if (mIsSymbolFace)
        character = ToSymbol(character);
    const QString text = QString::fromUcs4(&character, 1);

    Glyph glyph{.index = mFaces.front().glyphIndexesForString(text).value(0)};
    if (glyph.index == 0) {
        const ShapedText& fallback = Shape(text.toStdU16String());
        if (!fallback.glyphs.empty())
            glyph = {fallback.glyphs.front().face, fallback.glyphs.front().index};
    }
    const auto advances = mFaces[glyph.face].advancesForGlyphIndexes({glyph.index}, QRawFont::UseDesignMetrics);
    glyph.advance = advances.value(0).x() / kReferenceSize;
    return glyph;
}

int PXTypeface::AddFace(const QRawFont& face) {
    const auto known = std::ranges::find_if(mFaces, [&](const QRawFont& other) {
        return other.familyName() == face.familyName() && other.styleName() == face.styleName();
    });
    const auto index = static_cast<int>(known - mFaces.begin());
    if (known == mFaces.end()) {
        mFaces.push_back(face);
        mInkBands.push_back(FindInkBand(face));
    }
    return index;
}

const PXTypeface::ShapedText& PXTypeface::Shape(std::u16string_view text) {
    if (const auto known = mShapedTexts.find(text); known != mShapedTexts.end())
        return known->second;
    if (mShapedTexts.size() >= kMaxShapedTexts)
        mShapedTexts.clear();

    const PWScopedHandler silence = SilenceWarnings();
    const QString original = QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
    const QString composed = ComposeCluster(original, mFaces.front());
    const auto length = static_cast<int>(composed.size());
    QTextLayout layout(composed, mFont);
    QTextOption options(Qt::AlignLeft | Qt::AlignAbsolute);
    options.setUseDesignMetrics(true);
    options.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(options);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    ShapedText shaped{.advances = std::vector<double>(text.size())};
    for (int start = 0, end = 0; start < length; start = end) {
        end = layout.nextCursorPosition(start);
        // A composed cluster is one character of the text, whose advance is on its first unit.
        const int unit = composed.size() == original.size() ? start : 0;
        shaped.advances[unit] += std::abs(line.cursorToX(end) - line.cursorToX(start)) / kReferenceSize;
    }
    for (const QGlyphRun& run : line.glyphRuns()) {
        const int face = AddFace(run.rawFont());
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            shaped.glyphs.push_back({face, indexes[i], (positions[i] - QPointF(0, line.ascent())) / kReferenceSize});
    }
    return mShapedTexts.emplace(text, std::move(shaped)).first->second;
}
