// What our PDF of a script draws, as a bare QPdfWriter can draw it again: every glyph run, line, rectangle, path and
// picture of every page, with the painter's state at the time. PDFBench records it and replays it in its own process;
// it can also keep it in a file, which PDFReplay, a Qt program and nothing more, reads and replays.
//
// The file is little-endian. It holds the paper, the faces that the glyph runs use (by family and style, as a
// program finds them through the font database, with the bytes of those that are the program's own), then the
// pages: each drawing with its shape, and the painter's state where it changed. Glyph indexes and places are kept
// as their arrays, with the places' heights left out where all are on the baseline.

#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPixmap>
#include <QRawFont>
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace pdfrecording {

/// What the painter held when something was drawn. The clip is in the device's units.
struct PaintState {
    QTransform transform;
    QPen pen;
    QBrush brush;
    double opacity = 1;
    bool clipped = false;
    QPainterPath clip;

    bool operator==(const PaintState&) const = default;
};

struct Rects {
    std::vector<QRectF> rects;
};
struct Lines {
    std::vector<QLineF> lines;
};
struct Ellipse {
    QRectF bounds;
};
struct Path {
    QPainterPath path;
};
struct Points {
    std::vector<QPointF> points;
};
struct Polygon {
    QPolygonF points;
    QPaintEngine::PolygonDrawMode mode;
};
struct Pixmap {
    QRectF target;
    QPixmap pixmap;
    QRectF source;
};
struct Image {
    QRectF target;
    QImage image;
    QRectF source;
    Qt::ImageConversionFlags flags;
};
struct Glyphs {
    QPointF origin;
    QGlyphRun run;
};
using Shape = std::variant<Rects, Lines, Ellipse, Path, Points, Polygon, Pixmap, Image, Glyphs>;

struct Operation {
    PaintState state;
    Shape shape;
};

/// The pages as they were drawn, and the paper they were drawn on.
struct Recording {
    QPageLayout layout;
    int resolution = 0;
    std::vector<std::vector<Operation>> pages{1};
    std::size_t glyphs = 0;
    std::size_t others = 0;

    void Add(const QPainter& painter, Shape shape) {
        PaintState state{painter.combinedTransform(), painter.pen(),         painter.brush(),
                         painter.opacity(),           painter.hasClipping(), {}};
        if (state.clipped)
            state.clip = painter.combinedTransform().map(painter.clipPath());
        Count(shape);
        pages.back().push_back({std::move(state), std::move(shape)});
    }

    void Count(const Shape& shape) {
        if (const auto* glyphRun = std::get_if<Glyphs>(&shape))
            glyphs += glyphRun->run.glyphIndexes().size();
        else
            ++others;
    }
};

/// Sets only what differs from what the painter holds already, as a program drawing the pages itself would.
inline void Apply(QPainter& painter, const PaintState& state, PaintState& current) {
    if (state.clipped != current.clipped || state.clip != current.clip) {
        if (state.clipped) {
            painter.setTransform({});
            painter.setClipPath(state.clip);
        } else {
            painter.setClipping(false);
        }
        current.transform = {};
    }
    if (state.transform != current.transform)
        painter.setTransform(state.transform);
    if (state.pen != current.pen)
        painter.setPen(state.pen);
    if (state.brush != current.brush)
        painter.setBrush(state.brush);
    if (state.opacity != current.opacity)
        painter.setOpacity(state.opacity);
    current = state;
}

inline void Draw(QPainter& painter, const Shape& shape) {
    std::visit(
        [&painter](const auto& drawn) {
            using Drawn = std::decay_t<decltype(drawn)>;
            if constexpr (std::is_same_v<Drawn, Rects>)
                painter.drawRects(drawn.rects.data(), static_cast<int>(drawn.rects.size()));
            else if constexpr (std::is_same_v<Drawn, Lines>)
                painter.drawLines(drawn.lines.data(), static_cast<int>(drawn.lines.size()));
            else if constexpr (std::is_same_v<Drawn, Ellipse>)
                painter.drawEllipse(drawn.bounds);
            else if constexpr (std::is_same_v<Drawn, Path>)
                painter.drawPath(drawn.path);
            else if constexpr (std::is_same_v<Drawn, Points>)
                painter.drawPoints(drawn.points.data(), static_cast<int>(drawn.points.size()));
            else if constexpr (std::is_same_v<Drawn, Polygon>)
                drawn.mode == QPaintEngine::PolylineMode
                    ? painter.drawPolyline(drawn.points)
                    : painter.drawPolygon(drawn.points,
                                          drawn.mode == QPaintEngine::WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
            else if constexpr (std::is_same_v<Drawn, Pixmap>)
                painter.drawPixmap(drawn.target, drawn.pixmap, drawn.source);
            else if constexpr (std::is_same_v<Drawn, Image>)
                painter.drawImage(drawn.target, drawn.image, drawn.source, drawn.flags);
            else
                painter.drawGlyphRun(drawn.origin, drawn.run);
        },
        shape);
}

/// The recorded pages drawn by a bare PDF writer, into memory and then into the file.
inline void Replay(const Recording& recording, const QString& path) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter writer(&bytes);
    writer.setCreator("Penwick");
    writer.setResolution(recording.resolution);
    writer.setPageLayout(recording.layout);
    QPainter painter(&writer);
    PaintState current{painter.combinedTransform(), painter.pen(), painter.brush(), painter.opacity(), false, {}};
    for (std::size_t page = 0; page < recording.pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        for (const Operation& operation : recording.pages[page]) {
            Apply(painter, operation.state, current);
            Draw(painter, operation.shape);
        }
    }
    painter.end();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data()) != bytes.size())
        qFatal("The PDF could not be written.");
}

/// The milliseconds of the work: by the clock on the wall, and of the processor.
struct Timing {
    double wall = 0;
    double processor = 0;
};

inline Timing Time(const std::function<void()>& work) {
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    work();
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - wallStart;
    return {wall.count(), 1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC};
}

/// A face that glyph runs use, as the file names it.
struct Face {
    QString family;
    QString style;
    int weight = QFont::Normal;
    bool italic = false;
    QByteArray bytes; ///< The font file, for a face that only the recording program had; empty for the system's.

    auto Key() const { return std::tie(family, style, weight, italic); }
};

constexpr char kMagic[8] = {'P', 'W', 'R', 'E', 'C', 'O', 'R', 'D'};
constexpr quint32 kVersion = 1;

enum class Kind : quint8 { Rects, Lines, Ellipse, Path, Points, Polygon, Pixmap, Image, Glyphs };

/// Writes a recording. `bytesOf` gives the font file of a face that the reader could not find for itself. Numbers
/// and arrays are written as they lie in memory; Qt's values that hold more (pens, brushes, paths, pictures) go
/// through QDataStream, each as a block of its own that the reader can stream where it lies.
class Writer {
public:
    Writer(const Recording& recording, const std::function<QByteArray(const QRawFont&)>& bytesOf) {
        static_assert(std::endian::native == std::endian::little);
        mBytes.append(kMagic, sizeof kMagic);
        Put(kVersion);
        const QPageSize size = recording.layout.pageSize();
        const QSizeF definition = size.definitionSize();
        const QMarginsF margins = recording.layout.margins();
        Put(qint32(size.id()));
        Put(definition.width());
        Put(definition.height());
        Put(qint32(size.definitionUnits()));
        PutStreamed([&](QDataStream& stream) { stream << size.name(); });
        for (const qint32 value : {qint32(recording.layout.orientation()), qint32(recording.layout.units()),
                                   qint32(recording.layout.mode()), qint32(recording.resolution)})
            Put(value);
        for (const double margin : {margins.left(), margins.top(), margins.right(), margins.bottom()})
            Put(margin);

        // The faces first, so that a reader has them before any run that names them.
        std::vector<Face> faces;
        for (const auto& page : recording.pages) {
            for (const Operation& operation : page) {
                if (const auto* glyphs = std::get_if<Glyphs>(&operation.shape)) {
                    Face face = FaceOf(glyphs->run.rawFont());
                    if (!mFaceIndexes.contains(face.Key())) {
                        face.bytes = bytesOf(glyphs->run.rawFont());
                        faces.push_back(face);
                        mFaceIndexes.emplace(faces.back().Key(), static_cast<quint16>(faces.size() - 1));
                    }
                }
            }
        }
        Put(quint32(faces.size()));
        for (const Face& face : faces)
            PutStreamed([&](QDataStream& stream) {
                stream << face.family << face.style << qint32(face.weight) << face.italic << face.bytes;
            });

        Put(quint32(recording.pages.size()));
        const PaintState* last = nullptr;
        for (const auto& page : recording.pages) {
            Put(quint32(page.size()));
            for (const Operation& operation : page) {
                const bool changed = last == nullptr || !(operation.state == *last);
                Put(quint8(changed));
                if (changed)
                    PutStreamed([&](QDataStream& stream) {
                        const PaintState& state = operation.state;
                        stream << state.transform << state.pen << state.brush << state.opacity << state.clipped;
                        if (state.clipped)
                            stream << state.clip;
                    });
                last = &operation.state;
                PutShape(operation.shape);
            }
        }
    }

    bool Save(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(mBytes) == mBytes.size();
    }

private:
    static Face FaceOf(const QRawFont& font) {
        return {font.familyName(), font.styleName(), font.weight(), font.style() != QFont::StyleNormal, {}};
    }

    template <typename T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        mBytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    template <typename T>
    void PutArray(const T* values, std::size_t count) {
        Put(quint32(count));
        mBytes.append(reinterpret_cast<const char*>(values), static_cast<qsizetype>(count * sizeof(T)));
    }

    void PutStreamed(const std::function<void(QDataStream&)>& write) {
        QByteArray block;
        QDataStream stream(&block, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_0);
        write(stream);
        Put(quint32(block.size()));
        mBytes.append(block);
    }

    void PutShape(const Shape& shape) {
        Put(quint8(shape.index()));
        std::visit(
            [this](const auto& drawn) {
                using Drawn = std::decay_t<decltype(drawn)>;
                if constexpr (std::is_same_v<Drawn, Rects>)
                    PutArray(drawn.rects.data(), drawn.rects.size());
                else if constexpr (std::is_same_v<Drawn, Lines>)
                    PutArray(drawn.lines.data(), drawn.lines.size());
                else if constexpr (std::is_same_v<Drawn, Ellipse>)
                    Put(drawn.bounds);
                else if constexpr (std::is_same_v<Drawn, Path>)
                    PutStreamed([&](QDataStream& stream) { stream << drawn.path; });
                else if constexpr (std::is_same_v<Drawn, Points>)
                    PutArray(drawn.points.data(), drawn.points.size());
                else if constexpr (std::is_same_v<Drawn, Polygon>)
                    PutStreamed([&](QDataStream& stream) { stream << drawn.points << qint32(drawn.mode); });
                else if constexpr (std::is_same_v<Drawn, Pixmap>)
                    PutStreamed([&](QDataStream& stream) { stream << drawn.target << drawn.pixmap << drawn.source; });
                else if constexpr (std::is_same_v<Drawn, Image>)
                    PutStreamed([&](QDataStream& stream) {
                        stream << drawn.target << drawn.image << drawn.source << qint32(drawn.flags.toInt());
                    });
                else
                    PutGlyphs(drawn);
            },
            shape);
    }

    void PutGlyphs(const Glyphs& glyphs) {
        const QRawFont font = glyphs.run.rawFont();
        Put(glyphs.origin);
        Put(mFaceIndexes.at(FaceOf(font).Key()));
        Put(font.pixelSize());
        Put(qint32(glyphs.run.flags().toInt()));
        const QList<quint32> indexes = glyphs.run.glyphIndexes();
        const QList<QPointF> positions = glyphs.run.positions();
        if (positions.size() != indexes.size())
            throw std::runtime_error("A glyph run's places do not match its glyphs.");
        PutArray(indexes.constData(), indexes.size());
        const bool onBaseline = std::ranges::all_of(positions, [](const QPointF& place) { return place.y() == 0; });
        Put(quint8(onBaseline));
        if (onBaseline) {
            for (const QPointF& place : positions)
                Put(place.x());
        } else {
            mBytes.append(reinterpret_cast<const char*>(positions.constData()),
                          static_cast<qsizetype>(positions.size() * sizeof(QPointF)));
        }
    }

    QByteArray mBytes;
    std::map<std::tuple<QString, QString, int, bool>, quint16> mFaceIndexes;
};

/// Reads a recording from bytes that stay where they lie (a mapped file) while it reads. Throws where the bytes are
/// no recording, end early, or count more than they hold.
class Reader {
public:
    explicit Reader(std::span<const char> bytes) : mBytes(bytes) {
        if (const std::span<const char> magic = Take(sizeof kMagic); !std::ranges::equal(magic, kMagic))
            throw std::runtime_error("The file is not a recording of pages.");
        if (Get<quint32>() != kVersion)
            throw std::runtime_error("The recording is of another version.");
        const auto id = Get<qint32>();
        const double width = Get<double>();
        const double height = Get<double>();
        const auto definitionUnits = Get<qint32>();
        QString name;
        Stream([&](QDataStream& stream) { stream >> name; });
        const auto orientation = Get<qint32>();
        const auto units = Get<qint32>();
        const auto mode = Get<qint32>();
        mResolution = Get<qint32>();
        const double left = Get<double>(), top = Get<double>(), right = Get<double>(), bottom = Get<double>();
        if (id < 0 || id > QPageSize::LastPageSize || definitionUnits < 0 || definitionUnits > QPageSize::Cicero ||
            units < 0 || units > QPageLayout::Cicero || mResolution <= 0)
            throw std::runtime_error("The recording's paper is not one that Qt knows.");
        const QPageSize size =
            id == QPageSize::Custom
                ? QPageSize(QSizeF(width, height), QPageSize::Unit(definitionUnits), name, QPageSize::ExactMatch)
                : QPageSize(QPageSize::PageSizeId(id));
        mLayout =
            QPageLayout(size, orientation == QPageLayout::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(left, top, right, bottom), QPageLayout::Unit(units));
        mLayout.setMode(mode == QPageLayout::FullPageMode ? QPageLayout::FullPageMode : QPageLayout::StandardMode);

        const auto faces = GetCount(1);
        for (quint32 face = 0; face < faces; ++face) {
            Face read;
            qint32 weight = 0;
            Stream([&](QDataStream& stream) {
                stream >> read.family >> read.style >> weight >> read.italic >> read.bytes;
            });
            read.weight = weight;
            mFaces.push_back(std::move(read));
        }
    }

    [[nodiscard]] const std::vector<Face>& GetFaces() const { return mFaces; }

    /// The pages, their glyph runs drawn in the fonts given for the faces, in the order of `GetFaces`. A run's size
    /// is set on a copy of its face, one copy for each face and size, as the recording program did.
    Recording ReadPages(const std::vector<QRawFont>& fonts) {
        if (fonts.size() != mFaces.size())
            throw std::runtime_error("A font is wanted for each face of the recording.");
        Recording recording;
        recording.layout = mLayout;
        recording.resolution = mResolution;
        recording.pages.clear();
        const auto pages = GetCount(sizeof(quint32));
        recording.pages.reserve(pages);
        std::optional<PaintState> state;
        for (quint32 page = 0; page < pages; ++page) {
            const auto operations = GetCount(2);
            auto& drawn = recording.pages.emplace_back();
            drawn.reserve(operations);
            for (quint32 operation = 0; operation < operations; ++operation) {
                if (Get<quint8>() != 0) {
                    state.emplace();
                    Stream([&](QDataStream& stream) {
                        stream >> state->transform >> state->pen >> state->brush >> state->opacity >> state->clipped;
                        if (state->clipped)
                            stream >> state->clip;
                    });
                } else if (!state) {
                    throw std::runtime_error("The recording's first drawing has no state.");
                }
                Shape shape = GetShape(fonts);
                recording.Count(shape);
                drawn.push_back({*state, std::move(shape)});
            }
        }
        if (recording.pages.empty())
            throw std::runtime_error("The recording has no pages.");
        if (!mBytes.empty())
            throw std::runtime_error("The recording goes on after its last page.");
        return recording;
    }

private:
    std::span<const char> Take(std::size_t length) {
        if (length > mBytes.size())
            throw std::runtime_error("The recording ends early.");
        const std::span<const char> taken = mBytes.first(length);
        mBytes = mBytes.subspan(length);
        return taken;
    }

    template <typename T>
    T Get() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    /// A count of things of at least `least` bytes each, which the rest of the bytes can hold.
    quint32 GetCount(std::size_t least) {
        const auto count = Get<quint32>();
        if (count > mBytes.size() / least)
            throw std::runtime_error("The recording counts more than it holds.");
        return count;
    }

    template <typename T>
    void GetArray(T* values, quint32 count) {
        const std::span<const char> taken = Take(std::size_t(count) * sizeof(T));
        std::memcpy(values, taken.data(), taken.size());
    }

    template <typename T>
    std::vector<T> GetArray() {
        std::vector<T> values(GetCount(sizeof(T)));
        GetArray(values.data(), static_cast<quint32>(values.size()));
        return values;
    }

    void Stream(const std::function<void(QDataStream&)>& read) {
        const std::span<const char> block = Take(GetCount(1));
        const QByteArray bytes = QByteArray::fromRawData(block.data(), static_cast<qsizetype>(block.size()));
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_6_0);
        read(stream);
        if (stream.status() != QDataStream::Ok || !stream.atEnd())
            throw std::runtime_error("A block of the recording is damaged.");
    }

    Shape GetShape(const std::vector<QRawFont>& fonts) {
        switch (Kind(Get<quint8>())) {
        case Kind::Rects:
            return Rects{GetArray<QRectF>()};
        case Kind::Lines:
            return Lines{GetArray<QLineF>()};
        case Kind::Ellipse:
            return Ellipse{Get<QRectF>()};
        case Kind::Path: {
            Path path;
            Stream([&](QDataStream& stream) { stream >> path.path; });
            return path;
        }
        case Kind::Points:
            return Points{GetArray<QPointF>()};
        case Kind::Polygon: {
            Polygon polygon;
            qint32 mode = 0;
            Stream([&](QDataStream& stream) { stream >> polygon.points >> mode; });
            if (mode < QPaintEngine::OddEvenMode || mode > QPaintEngine::PolylineMode)
                throw std::runtime_error("A polygon of the recording has no known way of filling.");
            polygon.mode = QPaintEngine::PolygonDrawMode(mode);
            return polygon;
        }
        case Kind::Pixmap: {
            Pixmap pixmap;
            Stream([&](QDataStream& stream) { stream >> pixmap.target >> pixmap.pixmap >> pixmap.source; });
            return pixmap;
        }
        case Kind::Image: {
            Image image;
            qint32 flags = 0;
            Stream([&](QDataStream& stream) { stream >> image.target >> image.image >> image.source >> flags; });
            image.flags = Qt::ImageConversionFlags::fromInt(flags);
            return image;
        }
        case Kind::Glyphs:
            return GetGlyphs(fonts);
        }
        throw std::runtime_error("The recording holds a drawing of no known kind.");
    }

    Glyphs GetGlyphs(const std::vector<QRawFont>& fonts) {
        Glyphs glyphs;
        glyphs.origin = Get<QPointF>();
        const auto face = Get<quint16>();
        const auto size = Get<double>();
        const auto flags = Get<qint32>();
        if (face >= fonts.size())
            throw std::runtime_error("A glyph run of the recording names a face that it does not hold.");
        QRawFont& font = mSized[{face, size}];
        if (!font.isValid()) {
            font = fonts[face];
            font.setPixelSize(size);
        }
        const quint32 count = GetCount(sizeof(quint32) + sizeof(double));
        QList<quint32> indexes(count);
        GetArray(indexes.data(), count);
        QList<QPointF> positions(count);
        if (Get<quint8>() != 0) {
            for (QPointF& place : positions)
                place = {Get<double>(), 0};
        } else {
            GetArray(positions.data(), count);
        }
        glyphs.run.setRawFont(font);
        glyphs.run.setGlyphIndexes(std::move(indexes));
        glyphs.run.setPositions(std::move(positions));
        glyphs.run.setFlags(QGlyphRun::GlyphRunFlags::fromInt(flags));
        return glyphs;
    }

    std::span<const char> mBytes;
    QPageLayout mLayout;
    int mResolution = 0;
    std::vector<Face> mFaces;
    std::map<std::pair<quint16, double>, QRawFont> mSized;
};

} // namespace pdfrecording
