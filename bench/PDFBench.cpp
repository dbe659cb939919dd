// Our PDF of a script against Qt's PDF writer alone. The script is printed to PDF as the command line does, but onto a
// recorder: every glyph run, line, rectangle, path and picture of every page, with the painter's state at the time.
// Then a bare QPdfWriter draws the recording again, on pages of the same paper, and only that is timed. The figures
// are printed as JSON, for scripts/bench to tabulate beside its own time for the whole conversion. The recording can
// be kept in a file, which PDFReplay replays in a process of its own.

#include "PDFRecording.h"
#include "app/Conversion.h"
#include "app/PWPenwickApp.h"
#include "app/startup/PXCommandLineInfo.h"
#include "core/fonts/FontNames.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/PXPlatformServices.h"
#include "platform/qt/fonts/PXPrivateFonts.h"
#include "platform/qt/fonts/PXTypeface.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/qt/print/PXPrintContext.h"
#include "printing/pdf/PWPDFFactory.h"

#include <QBuffer>
#include <QFile>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPdfWriter>
#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <functional>
#include <map>
#include <numeric>
#include <variant>

namespace {

constexpr int kReplays = 3;

using namespace pdfrecording;

/// Keeps what reaches it, with the painter's state, instead of drawing it. Text does not come this way: the glyphs
/// of a run cannot be read back from what Qt hands an engine, so `RecordingGraphics` keeps them.
class RecordingEngine final : public QPaintEngine {
public:
    explicit RecordingEngine(Recording& recording) : QPaintEngine(AllFeatures), mRecording(recording) {}

    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& /*state*/) override {}
    [[nodiscard]] Type type() const override { return User; }

    void drawRects(const QRectF* rects, int count) override { Add(Rects{{rects, rects + count}}); }
    void drawLines(const QLineF* lines, int count) override { Add(Lines{{lines, lines + count}}); }
    void drawEllipse(const QRectF& bounds) override { Add(Ellipse{bounds}); }
    void drawPath(const QPainterPath& path) override { Add(Path{path}); }
    void drawPoints(const QPointF* points, int count) override { Add(Points{{points, points + count}}); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        Add(Polygon{QPolygonF(QList<QPointF>(points, points + count)), mode});
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        Add(Pixmap{target, pixmap, source});
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override {
        Add(Image{target, image, source, flags});
    }
    void drawTextItem(const QPointF& /*origin*/, const QTextItem& /*text*/) override {
        qFatal("Text reached the recorder other than as one of the program's glyph runs.");
    }

private:
    void Add(Shape shape) { mRecording.Add(*painter(), std::move(shape)); }

    Recording& mRecording;
};

/// A PDF writer's paper, pages and units, with the recorder for its engine.
class RecordingWriter final : public QPdfWriter {
public:
    explicit RecordingWriter(Recording& recording) : QPdfWriter(QString()), mRecording(recording), mEngine(recording) {}

    bool newPage() override {
        mRecording.pages.emplace_back();
        return true;
    }

protected:
    [[nodiscard]] QPaintEngine* paintEngine() const override { return &mEngine; }

private:
    Recording& mRecording;
    mutable RecordingEngine mEngine;
};

/// Keeps each run of text as the glyph runs that the program's font hands the painter: the same faces, glyphs and
/// places. Everything else is drawn, onto the recorder.
class RecordingGraphics final : public PXGraphicsImp {
public:
    RecordingGraphics(QPainter& painter, Recording& recording) : PXGraphicsImp(painter), mRecording(recording) {}

    void DrawRun(const PWFont& font, std::u16string_view text, std::span<const double> positions, PWPointF origin,
                 const PWColor& color) override {
        QPainter& painter = *GetPainter();
        const QColor ink = ToQColor(color);
        painter.setPen(QPen(ink.isValid() ? ink : Qt::black));
        const PWFontRequest& request = font.GetRequest();
        PXTypeface& typeface = GetTypeface(request);
        std::vector<double> natural;
        if (positions.size() < text.size()) {
            natural.resize(text.size() + 1);
            font.GetAdvances(text, std::span(natural).subspan(1));
            std::partial_sum(natural.begin(), natural.end(), natural.begin());
            positions = natural;
        }

        int face = -1;
        QList<quint32> indexes;
        QList<QPointF> places;
        const auto flush = [&] {
            if (indexes.isEmpty())
                return;
            QGlyphRun run;
            run.setRawFont(GetSizedFace(typeface, face, request.size));
            run.setGlyphIndexes(std::exchange(indexes, {}));
            run.setPositions(std::exchange(places, {}));
            mRecording.Add(painter, Glyphs{{origin.x, origin.y}, run});
        };
        const auto add = [&](int glyphFace, quint32 index, QPointF place) {
            if (glyphFace != face)
                flush();
            face = glyphFace;
            indexes.append(index);
            places.append(place);
        };
        for (std::size_t next = 0; next < text.size();) {
            const std::size_t start = next;
            if (const std::size_t length = PXTypeface::GetShapedLength(text.substr(start))) {
                next += length;
                // Clusters that are shaped keep the places that shaping gave them, from the first one's position.
                for (const PXTypeface::PlacedGlyph& glyph : typeface.Shape(text.substr(start, length)).glyphs)
                    add(glyph.face, glyph.index,
                        {positions[start] + glyph.offset.x() * request.size, glyph.offset.y() * request.size});
            } else {
                char32_t character = text[next++];
                if (QChar::isHighSurrogate(character) && next < text.size() && QChar::isLowSurrogate(text[next]))
                    character = QChar::surrogateToUcs4(static_cast<char16_t>(character), text[next++]);
                const PXTypeface::Glyph& glyph = typeface.GetGlyph(character);
                add(glyph.face, glyph.index, {positions[start], 0});
            }
        }
        flush();
    }

private:
    using FaceKey = std::tuple<std::string, bool, bool>;

    static PXTypeface& GetTypeface(const PWFontRequest& request) {
        static std::map<FaceKey, std::unique_ptr<PXTypeface>> typefaces;
        auto& typeface = typefaces[{request.family, request.bold, request.italic}];
        if (!typeface)
            typeface = std::make_unique<PXTypeface>(request.family, request.bold, request.italic);
        return *typeface;
    }

    static const QRawFont& GetSizedFace(const PXTypeface& typeface, int face, double size) {
        static std::map<std::tuple<const PXTypeface*, int, double>, QRawFont> sized;
        QRawFont& raw = sized[{&typeface, face, size}];
        if (!raw.isValid()) {
            raw = typeface.GetFace(face);
            raw.setPixelSize(size);
        }
        return raw;
    }

    Recording& mRecording;
};

class RecordingContext final : public PXPrintContext {
public:
    explicit RecordingContext(Recording& recording)
        : RecordingContext(recording, std::make_shared<RecordingWriter>(recording)) {}

    PWGraphics CreateGraphics() override {
        QPainter& painter = *static_cast<PXGraphicsImp*>(PXPrintContext::CreateGraphics().GetImp())->GetPainter();
        PWGraphics graphics(std::make_shared<RecordingGraphics>(painter, mRecording));
        graphics.SetWindowOrigin(GetPrintOrigin());
        return graphics;
    }

    bool EndDocument() override {
        mRecording.layout = mWriter.pageLayout();
        mRecording.resolution = mWriter.resolution();
        return PXPrintContext::EndDocument();
    }

private:
    RecordingContext(Recording& recording, const std::shared_ptr<RecordingWriter>& writer)
        : PXPrintContext(writer), mRecording(recording), mWriter(*writer) {}

    Recording& mRecording;
    const RecordingWriter& mWriter;
};

class RecordingFactory final : public PWPDFFactory {
public:
    explicit RecordingFactory(Recording& recording) : mRecording(recording) {}

    [[nodiscard]] std::unique_ptr<PWPrintContextImp> CreatePDFContext(const PWFileSpec& /*file*/) override {
        return std::make_unique<RecordingContext>(mRecording);
    }

private:
    Recording& mRecording;
};

/// The font file of a face that a program of Qt alone would not find among the system's fonts: the program's own
/// screenplay family, which it makes from Courier Prime.
QByteArray GetOwnFontBytes(const QRawFont& font) {
    if (font.familyName() != QLatin1String(fontnames::kCourier))
        return {};
    const QByteArray bytes =
        PXPrivateFonts::MakeScreenplayFont(font.weight() >= QFont::Bold, font.style() != QFont::StyleNormal);
    if (bytes.isEmpty())
        qFatal("The screenplay face of the recording could not be made again.");
    return bytes;
}

QJsonObject ToJson(const Timing& timing) {
    return {{"wall", timing.wall}, {"processor", timing.processor}};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        fmt::print(stderr,
                   "Usage: PDFBench SCRIPT PDF [RECORDING]\nRecords what the PDF of the script draws, and times Qt's "
                   "PDF writer drawing it again into the PDF, best of {}. The recording is kept in the file RECORDING "
                   "if one is named, for PDFReplay.\n",
                   kReplays);
        return EXIT_FAILURE;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argumentCount = 1;
    const QGuiApplication application(argumentCount, argv);
    const PXPlatformServices services(PXPlatformServices::Mode::Headless);
    PWPenwickApp penwick;
    penwick.Start();

    Recording recording;
    PWPDFFactory::SetInstance(std::make_unique<RecordingFactory>(recording));
    PXCommandLineInfo conversion;
    conversion.source = argv[1];
    conversion.destination = argv[2];
    ConvertToPDF(conversion);

    if (argc == 4) {
        const Writer writer(recording, GetOwnFontBytes);
        if (!writer.Save(QString::fromLocal8Bit(argv[3])))
            qFatal("The recording could not be written.");
    }

    QJsonObject best;
    for (int replay = 0; replay < kReplays; ++replay) {
        const QJsonObject time = ToJson(Time([&] { Replay(recording, QString::fromLocal8Bit(argv[2])); }));
        for (const char* clock : {"wall", "processor"})
            if (!best.contains(clock) || time[clock].toDouble() < best[clock].toDouble())
                best[clock] = time[clock];
    }
    const QJsonObject figures{{"pages", static_cast<int>(recording.pages.size())},
                              {"glyphs", static_cast<double>(recording.glyphs)},
                              {"others", static_cast<double>(recording.others)},
                              {"replay", best}};
    fmt::print("{}\n", QJsonDocument(figures).toJson(QJsonDocument::Compact).toStdString());
}
