// Qt's PDF writer alone, as a program of its own: it starts as a Qt program does, with the same platform plugin as
// our conversion, finds the recording's faces through the font database (fontconfig, as ours does), draws the pages
// that PDFBench recorded into a bare QPdfWriter once, and writes the file. scripts/bench times the whole process, as
// it times our conversion; the recording's load and the faces' look-up are timed inside and printed as JSON, so that
// a reader can take them off.

#include "PDFRecording.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

namespace {

using namespace pdfrecording;

/// The font that a program of Qt alone would ask for: the family and style, without merging in other faces.
QRawFont FindFace(const Face& face) {
    if (!face.bytes.isEmpty() && QFontDatabase::addApplicationFontFromData(face.bytes) < 0)
        throw std::runtime_error("A face of the recording is no font.");
    QFont font(face.family);
    font.setWeight(QFont::Weight(face.weight));
    font.setItalic(face.italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferOutline | QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.familyName() != face.family || raw.styleName() != face.style)
        throw std::runtime_error("A face of the recording is not installed here: " + face.family.toStdString() + " " +
                                 face.style.toStdString());
    return raw;
}

void PrintTiming(const char* name, const Timing& timing) {
    std::printf("\"%s\":{\"wall\":%.3f,\"processor\":%.3f}", name, timing.wall, timing.processor);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Usage: PDFReplay RECORDING PDF\nDraws the pages that PDFBench recorded into Qt's PDF writer, once, "
                   "and prints the milliseconds of the recording's load and of the faces' look-up as JSON.\n",
                   stderr);
        return EXIT_FAILURE;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argumentCount = 1;
    const QGuiApplication application(argumentCount, argv);

    try {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("The recording cannot be opened.");
        std::optional<Reader> reader;
        std::vector<QRawFont> fonts;
        Recording recording;
        Timing faces;
        // The load is reading the file's bytes where the system maps them and building the pages in memory; the
        // faces are looked up in between, and timed apart, as any program of Qt that draws text looks up its fonts.
        Timing load = Time([&] {
            const uchar* mapped = file.map(0, file.size());
            if (mapped == nullptr)
                throw std::runtime_error("The recording cannot be mapped.");
            reader.emplace(std::span(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(file.size())));
            faces = Time([&] {
                for (const Face& face : reader->GetFaces())
                    fonts.push_back(FindFace(face));
            });
            recording = reader->ReadPages(fonts);
        });
        load.wall -= faces.wall;
        load.processor -= faces.processor;
        const Timing replay = Time([&] { Replay(recording, QString::fromLocal8Bit(argv[2])); });

        std::printf("{\"pages\":%zu,\"glyphs\":%zu,\"others\":%zu,", recording.pages.size(), recording.glyphs,
                    recording.others);
        PrintTiming("load", load);
        std::fputc(',', stdout);
        PrintTiming("faces", faces);
        std::fputc(',', stdout);
        PrintTiming("replay", replay);
        std::puts("}");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "PDFReplay: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
