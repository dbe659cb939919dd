// Damages files that the program wrote, the way disks, mail and other programs damage them, and reads each through the
// fuzz targets, in a process bounded in time; any throw, crash or sanitizer report is a finding. Unlike the fuzzer it
// needs no guidance: every seed gets the same kinds of damage in the same order, so a run can be repeated. Built in the
// sanitizer build, with ASAN_OPTIONS=hard_rss_limit_mb=N to bound memory too.
// It also compares the words read with those that a sound reader keeps: a seed written in forms that mean the same
// (another encoding, character references, comments, line ends, what RTF has readers skip) opens with the same words;
// markup it does not know, values it cannot use and paragraphs copied or swapped cost a document none; an older document cut short says so as it
// opens or holds them all; a stray byte in plain text, or any damage to a page's text, costs no other word.
//
// mutations --target=NAME [--files=FOLDER] [--variants=N] [--seconds=S] [--findings=FOLDER]
//   --files: more seeds, every file of the folder whose extension the target reads
//   --variants: how many inputs each random kind of damage makes of a seed (16)
//   --seconds: how long one input may take before the run is stopped as hung (60)
//   --findings: where the inputs that failed are kept (findings/)
//   --show: prints the words that the target keeps of this file, and does nothing else
//   --skip: how many damaged inputs to pass over, to go on after a crash

#include "tests/fuzz/FuzzEnvironment.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/main/ScratchHome.h"

#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "document/PWRTDocument.h"
#include "document/PWSPDocument.h"
#include "formats/import/FileImport.h"
#include "formats/import/PWTextImportObject.h"
#include "formats/legacy/PWFourFileReader.h"
#include "platform/files/PWFile.h"
#include "script/text/PWSPText.h"
#include "text/TextTypes.h"
#include "text/embeds/PWEmbeddedRef.h"
#include "text/pages/PWMultiPageText.h"
#include "xml/document/PWXMLDocumentFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Inputs = std::vector<std::pair<std::string, std::string>>;
using Random = std::mt19937;

// Damage

std::size_t Pick(Random& random, std::size_t bound) {
    return bound == 0 ? 0 : random() % bound;
}

void FlipBits(const std::string& seed, Random& random, int variants, Inputs& out) {
    for (int variant = 0; variant < variants && !seed.empty(); ++variant) {
        std::string bytes = seed;
        for (auto flips = 1 + random() % 4; flips > 0; --flips)
            bytes[Pick(random, bytes.size())] ^= static_cast<char>(1u << (random() % 8));
        out.emplace_back(fmt::format("flip-{}", variant), std::move(bytes));
    }
}

/// The seed cut short at every Nth byte, N chosen for some sixty cuts.
void Cut(const std::string& seed, Random&, int, Inputs& out) {
    const std::size_t step = std::max<std::size_t>(1, seed.size() / 60);
    for (std::size_t at = 0; at < seed.size(); at += step)
        out.emplace_back(fmt::format("cut-{}", at), seed.substr(0, at));
}

struct Block {
    std::size_t start;
    std::size_t length;
};

Block PickBlock(Random& random, std::size_t size) {
    const std::size_t start = Pick(random, size);
    return {start, 1 + Pick(random, std::min<std::size_t>(512, size - start))};
}

void MoveBlocks(const std::string& seed, Random& random, int variants, Inputs& out) {
    for (int variant = 0; variant < variants && seed.size() > 1; ++variant) {
        const Block block = PickBlock(random, seed.size());
        const std::string piece = seed.substr(block.start, block.length);
        std::string copied = seed;
        copied.insert(Pick(random, seed.size() + 1), piece);
        out.emplace_back(fmt::format("duplicate-{}", variant), std::move(copied));
        std::string dropped = seed;
        dropped.erase(block.start, block.length);
        out.emplace_back(fmt::format("drop-{}", variant), std::move(dropped));
        // Two blocks, the second after the first, change places.
        const Block second = PickBlock(random, seed.size());
        if (second.start >= block.start + block.length) {
            std::string swapped = seed.substr(0, block.start) + seed.substr(second.start, second.length) +
                                  seed.substr(block.start + block.length, second.start - block.start - block.length) +
                                  piece + seed.substr(second.start + second.length);
            out.emplace_back(fmt::format("swap-{}", variant), std::move(swapped));
        }
    }
}

/// Numbers written as text made huge, negative or no numbers at all, and binary counts and lengths likewise.
void HugeNumbers(const std::string& seed, Random& random, int variants, Inputs& out) {
    constexpr std::string_view kText[] = {"0",           "-1",         "2147483647",           "2147483648",
                                          "-2147483649", "4294967296", "99999999999999999999", "1e308",
                                          "nan",         "65535"};
    constexpr std::uint32_t kBinary[] = {0xFFFF'FFFF, 0x7FFF'FFFF, 0x8000'0000, 0, 0x0000'FFFF, 0xFFFF'0000};
    std::vector<Block> numbers;
    for (std::size_t at = 0; at < seed.size();) {
        if (std::isdigit(static_cast<unsigned char>(seed[at]))) {
            const std::size_t end = seed.find_first_not_of("0123456789", at);
            const std::size_t length = (end == std::string::npos ? seed.size() : end) - at;
            numbers.push_back({at, length});
            at += length;
        } else {
            ++at;
        }
    }
    for (int variant = 0; variant < variants && !seed.empty(); ++variant) {
        if (!numbers.empty()) {
            std::string bytes = seed;
            const Block number = numbers[Pick(random, numbers.size())];
            bytes.replace(number.start, number.length, kText[Pick(random, std::size(kText))]);
            out.emplace_back(fmt::format("number-{}", variant), std::move(bytes));
        }
        std::string bytes = seed;
        const std::size_t at = Pick(random, bytes.size() / 2) * 2;
        const std::uint32_t value = kBinary[Pick(random, std::size(kBinary))];
        for (int index = 0; index < 4 && at + index < bytes.size(); ++index)
            bytes[at + index] = static_cast<char>(value >> (8 * (3 - index)));
        out.emplace_back(fmt::format("count-{}", variant), std::move(bytes));
    }
}

std::string Repeat(std::string_view part, int count) {
    std::string whole;
    for (int index = 0; index < count; ++index)
        whole += part;
    return whole;
}

/// An element of the document, or a group of the rich text, opened thousands of times inside itself.
void DeepNesting(const std::string& seed, Random& random, int variants, Inputs& out) {
    constexpr int kDepths[] = {200, 5'000, 60'000};
    for (int variant = 0; variant < std::min(variants, 3); ++variant) {
        const int depth = kDepths[variant];
        if (seed.starts_with("{\\rtf")) {
            const std::size_t at = 1 + Pick(random, seed.size() - 1);
            out.emplace_back(fmt::format("nest-{}", depth),
                             seed.substr(0, at) + Repeat("{\\b ", depth) + Repeat("}", depth) + seed.substr(at));
            continue;
        }
        // An element that the seed has, opened again after a random end of a tag.
        const std::size_t tag = seed.find("<Paragraph", Pick(random, seed.size()));
        const std::size_t end = seed.find('>', tag == std::string::npos ? 0 : tag);
        if (tag == std::string::npos || end == std::string::npos)
            continue;
        const std::string open = seed.substr(tag, end + 1 - tag);
        if (open.ends_with("/>"))
            continue;
        out.emplace_back(fmt::format("nest-{}", depth), seed.substr(0, end + 1) + Repeat(open, depth) + "x" +
                                                            Repeat("</Paragraph>", depth) + seed.substr(end + 1));
    }
}

/// UTF-8 as each UTF-16 unit, little-endian or big-endian. Bytes that are no UTF-8 become U+FFFD.
std::string ToUTF16(std::string_view utf8, bool big) {
    std::string out;
    const auto unit = [&](std::uint16_t value) {
        out += static_cast<char>(big ? value >> 8 : value & 0xFF);
        out += static_cast<char>(big ? value & 0xFF : value >> 8);
    };
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const int length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
        if (length == 0 || at + length > utf8.size()) {
            unit(0xFFFD);
            ++at;
            continue;
        }
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int index = 1; index < length; ++index)
            code = code << 6 | (static_cast<unsigned char>(utf8[at + index]) & 0x3F);
        at += length;
        if (code >= 0x10000) {
            unit(static_cast<std::uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
            unit(static_cast<std::uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            unit(static_cast<std::uint16_t>(code));
        }
    }
    return out;
}

/// Each character of UTF-8 text and its code point; bytes that are no UTF-8 count as themselves.
template <typename Visit>
void ForEachCharacter(std::string_view utf8, Visit visit) {
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const int length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 1;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int index = 1; index < length && at + index < utf8.size(); ++index)
            code = code << 6 | (static_cast<unsigned char>(utf8[at + index]) & 0x3F);
        visit(utf8.substr(at, length), code);
        at += length;
    }
}

std::string ToLatin1(std::string_view utf8) {
    std::string out;
    ForEachCharacter(utf8, [&](std::string_view, std::uint32_t code) { out += static_cast<char>(code & 0xFF); });
    return out;
}

std::string WithEncoding(std::string_view xml, std::string_view encoding) {
    std::string out(xml);
    if (const std::size_t declared = out.find("encoding=\""); declared != std::string::npos && declared < 100) {
        const std::size_t end = out.find('"', declared + 10);
        out.replace(declared + 10, end - declared - 10, encoding);
    } else if (out.starts_with("<?xml")) {
        out.insert(5, fmt::format(" encoding=\"{}\"", encoding));
    } else {
        out.insert(0, fmt::format("<?xml version=\"1.0\" encoding=\"{}\"?>", encoding));
    }
    return out;
}

/// Encodings said that the bytes are not in, and bytes that are in no encoding.
void WrongEncodings(const std::string& seed, Random& random, int variants, Inputs& out) {
    if (seed.starts_with("<")) {
        for (const std::string_view encoding : {"UTF-16", "ISO-8859-1", "US-ASCII", "IBM037", "Shift_JIS", "bogus"})
            out.emplace_back(fmt::format("declared-{}", encoding), WithEncoding(seed, encoding));
    }
    out.emplace_back("utf16-without-mark", ToUTF16(seed, false));
    out.emplace_back("latin1", ToLatin1(seed));
    out.emplace_back("mark-then-latin1", "\xEF\xBB\xBF" + ToLatin1(seed));
    constexpr std::string_view kBad[] = {"\xC0\xAF", "\xED\xA0\x80",           "\xFF", "\xF8\x88\x80\x80\x80",
                                         "\xE2\x82", std::string_view("\0", 1)};
    for (int variant = 0; variant < variants && !seed.empty(); ++variant) {
        std::string bytes = seed;
        bytes.insert(Pick(random, bytes.size() + 1), kBad[Pick(random, std::size(kBad))]);
        out.emplace_back(fmt::format("bad-bytes-{}", variant), std::move(bytes));
    }
}

using Damage = void (*)(const std::string&, Random&, int, Inputs&);
constexpr Damage kDamages[] = {FlipBits, Cut, MoveBlocks, HugeNumbers, DeepNesting, WrongEncodings};

// Forms that mean the same

/// Every character past ASCII as a character reference.
std::string WithReferences(std::string_view xml) {
    std::string out;
    ForEachCharacter(xml, [&](std::string_view bytes, std::uint32_t code) {
        out += code < 0x80 ? std::string(bytes) : fmt::format("&#x{:X};", code);
    });
    return out;
}

/// A comment and a line end between every two tags that touch.
std::string WithComments(std::string_view xml) {
    std::string out;
    for (std::size_t at = 0; at < xml.size(); ++at) {
        out += xml[at];
        if (xml[at] == '>' && at + 1 < xml.size() && xml[at + 1] == '<' && at > 1 && xml[at - 1] != '?')
            out += "<!-- x -->\r\n";
    }
    return out;
}

/// The rich text with something put before every control word, group and text run that RTF has readers ignore: a line
/// end, a control word no one knows, or a group that no one knows marked as one to skip.
std::string WithRTFInsertions(std::string_view rtf, std::string_view insertion, std::string_view before) {
    std::string out;
    int backslashes = 0;
    for (const char c : rtf) {
        // Not inside the opening "{\rtf1", which has to come first.
        if (before.find(c) != std::string_view::npos && backslashes % 2 == 0 && out.size() > 5)
            out += insertion;
        backslashes = c == '\\' ? backslashes + 1 : 0;
        out += c;
    }
    return out;
}

std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            continue;
        if (text[at] == '\r' || text[at] == '\n')
            out += lineEnd;
        else
            out += text[at];
    }
    return out;
}

/// The words alone: the line ends of plain text decide where paragraphs break, which is not what is compared.
std::string WordsAlone(std::string_view text) {
    std::string words;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!space)
            words += c;
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    return words;
}

/// Markup that a reader does not know, or values it cannot use, next to the words: a sound reader keeps the words.
Inputs MarkupAroundWords(const std::string& seed, Random& random, int variants) {
    constexpr std::string_view kOddValues[] = {"",    "-1",  "2147483648", "99999999999999999999", "1e308",
                                               "nan", "Yes", "No",         "\xF0\x9F\x98\x80",     "&#0;",
                                               "#",   "9,3,"};
    std::vector<std::size_t> values, tagEnds, gaps;
    for (std::size_t at = seed.find("=\""); at != std::string::npos; at = seed.find("=\"", at + 2))
        values.push_back(at + 2);
    for (std::size_t at = seed.find('>'); at != std::string::npos; at = seed.find('>', at + 1)) {
        const std::size_t open = seed.rfind('<', at);
        const char first = open == std::string::npos ? '/' : seed[open + 1];
        if (first != '/' && first != '?' && first != '!')
            tagEnds.push_back(seed[at - 1] == '/' ? at - 1 : at);
        if (at + 1 < seed.size() && seed[at + 1] == '<')
            gaps.push_back(at + 1);
    }
    Inputs inputs;
    for (int variant = 0; variant < variants; ++variant) {
        if (!values.empty()) {
            const std::size_t at = values[Pick(random, values.size())];
            std::string bytes = seed;
            bytes.replace(at, bytes.find('"', at) - at, kOddValues[Pick(random, std::size(kOddValues))]);
            inputs.emplace_back(fmt::format("odd-value-{}", variant), std::move(bytes));
        }
        if (!tagEnds.empty()) {
            std::string bytes = seed;
            bytes.insert(tagEnds[Pick(random, tagEnds.size())], " Unknown=\"x\"");
            inputs.emplace_back(fmt::format("unknown-attribute-{}", variant), std::move(bytes));
        }
        if (!gaps.empty()) {
            std::string bytes = seed;
            bytes.insert(gaps[Pick(random, gaps.size())], "<Unknown Kind=\"x\"/>");
            inputs.emplace_back(fmt::format("unknown-element-{}", variant), std::move(bytes));
        }
    }
    return inputs;
}

/// The paragraphs of a document, each from its start tag to its end tag.
std::vector<Block> ParagraphsOf(const std::string& xml) {
    std::vector<Block> paragraphs;
    for (std::size_t start = xml.find("<Paragraph"); start != std::string::npos;
         start = xml.find("<Paragraph", start + 1)) {
        const std::size_t next = xml.find("<Paragraph", start + 1);
        const std::size_t end = xml.find("</Paragraph>", start);
        // Only those of the body itself, which hold no other: not those of a scene's summary, say, whose words are no
        // part of the script's text.
        const std::size_t before = xml.find_last_not_of(" \t\r\n", start - 1);
        const bool inBody = before != std::string::npos &&
                            (std::string_view(xml).substr(0, before + 1).ends_with("</Paragraph>") ||
                             std::string_view(xml).substr(0, before + 1).ends_with("<Content>"));
        // Nor those of a dual-dialogue block, which holds speeches only.
        const std::size_t block = xml.rfind("<DualDialogue>", start);
        const bool inBlock = block != std::string::npos && xml.find("</DualDialogue>", block) > start;
        if (inBody && !inBlock && end != std::string::npos && end < next)
            paragraphs.push_back({start, end + std::string_view("</Paragraph>").size() - start});
    }
    return paragraphs;
}

/// Paragraphs copied and swapped whole within their body, as a program that writes the format might put them: ids
/// and all.
Inputs MovedParagraphs(const std::string& seed, Random& random, int variants) {
    const std::vector<Block> paragraphs = ParagraphsOf(seed);
    Inputs inputs;
    for (int variant = 0; variant < variants && paragraphs.size() > 1; ++variant) {
        const Block one = paragraphs[Pick(random, paragraphs.size())];
        const std::string piece = seed.substr(one.start, one.length);
        std::string copied = seed;
        copied.insert(one.start + one.length, piece);
        inputs.emplace_back(fmt::format("copied-paragraph-{}", variant), std::move(copied));
        const Block other = paragraphs[Pick(random, paragraphs.size())];
        // Two of the same body: the title page's text is no part of the script's.
        const std::size_t between = one.start + one.length;
        if (other.start > between && seed.substr(between, other.start - between).find("Content>") == std::string::npos)
            inputs.emplace_back(fmt::format("swapped-paragraphs-{}", variant),
                                seed.substr(0, one.start) + seed.substr(other.start, other.length) +
                                    seed.substr(one.start + one.length, other.start - one.start - one.length) + piece +
                                    seed.substr(other.start + other.length));
    }
    return inputs;
}

/// Whether every word of the one text is in the other, as often.
bool HoldsEveryWord(std::string_view whole, std::string_view part) {
    const auto words = [](std::string_view text) {
        std::vector<std::string> found;
        // An omitted scene reads as its mark run on into the next paragraph.
        std::string marked(text);
        for (std::size_t at = marked.find("OMITTED"); at != std::string::npos; at = marked.find("OMITTED", at + 9))
            marked.replace(at, 7, " OMITTED ");
        const std::string alone = WordsAlone(marked);
        for (std::size_t start = 0; start < alone.size();) {
            const std::size_t end = std::min(alone.find(' ', start), alone.size());
            found.push_back(alone.substr(start, end - start));
            start = end + 1;
        }
        std::ranges::sort(found);
        return found;
    };
    return std::ranges::includes(words(whole), words(part));
}

Inputs SameMeaning(std::string_view target, const std::string& seed) {
    if (target == "document" && seed.starts_with("<")) {
        Inputs forms = {{"utf16le", "\xFF\xFE" + ToUTF16(WithEncoding(seed, "UTF-16"), false)},
                        {"utf16be", "\xFE\xFF" + ToUTF16(WithEncoding(seed, "UTF-16"), true)},
                        {"utf8-mark", "\xEF\xBB\xBF" + seed},
                        {"references", WithReferences(seed)},
                        {"comments", WithComments(seed)},
                        {"crlf", WithLineEnds(seed, "\r\n")}};
        bool latin1 = true;
        ForEachCharacter(seed, [&](std::string_view, std::uint32_t code) { latin1 = latin1 && code < 0x100; });
        if (latin1)
            forms.emplace_back("latin1", ToLatin1(WithEncoding(seed, "ISO-8859-1")));
        return forms;
    }
    if (target == "rtf" && seed.find("\\bin") == std::string::npos)
        return {{"line-ends", WithRTFInsertions(seed, "\r\n", "\\{}")},
                {"unknown-words", WithRTFInsertions(seed, "\\zzunknown7", "\\{}")},
                {"unknown-groups", WithRTFInsertions(seed, "{\\*\\zzunknown skipped}", "\\{}")}};
    if (target == "text")
        return {{"utf8-mark", "\xEF\xBB\xBF" + seed},
                {"utf16le", "\xFF\xFE" + ToUTF16(seed, false)},
                {"utf16be", "\xFE\xFF" + ToUTF16(seed, true)},
                {"crlf", WithLineEnds(seed, "\r\n")},
                {"lf", WithLineEnds(seed, "\n")},
                {"cr", WithLineEnds(seed, "\r")}};
    return {};
}

/// The printable ASCII alone, without spaces: what a stray byte in plain text must leave as it was.
std::string LettersAlone(std::string_view text) {
    std::string letters;
    std::ranges::copy_if(text, std::back_inserter(letters), [](char c) { return c > ' ' && c < 0x7F; });
    return letters;
}

/// The extensions of the files that a target reads.
std::vector<std::string> ExtensionsOf(std::string_view target) {
    if (target == "document" || target == "tagcategories" || target == "boards" || target == "navigatorsettings")
        return {".pwx", ".pwxt"};
    if (target == "legacy")
        return {".pwr", ".pwt"};
    if (target == "rtf" || target == "text" || target == "fcf" || target == "pdf")
        return {fmt::format(".{}", target == "text" ? "txt" : target)};
    return {};
}

/// The words of plain text, runs of ASCII letters of three or more, that a script made of it lacks. The page's own
/// lines, which an import drops on purpose, do not count; nor do the bytes past ASCII and the control characters, which
/// an import may decode as letters or drop, joining the words around them.
std::vector<std::string> MissingWords(std::string_view text, std::string_view script) {
    const auto words = [](std::string_view from) {
        std::vector<std::string> found;
        std::string word;
        for (const char c : std::string(from) + ' ') {
            const bool isSpace = c == ' ' || c == '\t' || c == '\r' || c == '\n';
            if (!isSpace && (c < ' ' || c >= 0x7F))
                continue;
            if (std::isalpha(static_cast<unsigned char>(c))) {
                word += c;
                continue;
            }
            if (word.size() >= 3 && word != "MORE" && word != "CONT" && word != "CONTINUED")
                found.push_back(word);
            word.clear();
        }
        std::ranges::sort(found);
        return found;
    };
    const std::vector<std::string> kept = words(script);
    std::vector<std::string> missing;
    std::ranges::set_difference(words(text), kept, std::back_inserter(missing));
    return missing;
}

/// The words that the program keeps of a file, or nothing when it refuses it.
std::optional<std::string> WordsOf(std::string_view target, const std::string& bytes) {
    using pw::textinterface::range::DOCUMENT;
    try {
        if (target == "document") {
            const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(bytes);
            if (!reader)
                return std::nullopt;
            const std::shared_ptr<PWEngineDocument> document =
                reader->IsScript() ? std::shared_ptr<PWEngineDocument>(std::make_shared<PWSPDocument>())
                                   : std::make_shared<PWRTDocument>();
            document->ReadFromXML(*reader, "Same");
            // Speeches side by side, notes and the like are objects' texts.
            return document->GetText()->GetText(DOCUMENT, {.embedText = EmbedExportMode::Plain});
        }
        if (target == "layouttext") {
            const auto document = std::make_shared<PWSPDocument>();
            document->InitializeNew();
            PWSPText& script = *document->GetScriptText();
            script.RemoveRange(DOCUMENT);
            PWMemObject memory(bytes);
            PWIStream stream(memory);
            PWTextImportObject import(script, stream, {}, ImportMode::Layout);
            std::ignore = import.Run(false);
            return document->GetText()->GetText(DOCUMENT, {.embedText = EmbedExportMode::Plain});
        }
        if (target == "legacy") {
            const auto document = std::make_shared<PWSPDocument>();
            document->InitializeNew();
            const textengine::ByteSpan span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            std::ignore = PWFourFileReader().ReadDocument(span, *document);
            return document->GetText()->GetText(DOCUMENT, kWithoutEmbeds);
        }
        // The other targets read no file of words.
        const std::vector<std::string> extensions = ExtensionsOf(target);
        if (extensions.empty())
            return std::nullopt;
        const PWFile file{PWFileSpec(FuzzEnvironment::Files().Write("same" + extensions.front(), bytes))};
        const auto document = std::make_shared<PWSPDocument>();
        document->InitializeNew();
        if (!ImportFile(file, *document))
            return std::nullopt;
        return WordsAlone(document->GetText()->GetText(DOCUMENT, kWithoutEmbeds));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The run

struct Options {
    std::string target;
    fs::path files;
    int variants = 16;
    int seconds = 60;
    int skip = 0;
    fs::path show;
    fs::path findings = "findings";
};

Options ParseOptions(std::span<char*> arguments) {
    Options options;
    for (const std::string_view argument : arguments.subspan(1)) {
        const auto value = [&](std::string_view name) -> std::optional<std::string_view> {
            if (!argument.starts_with(name))
                return std::nullopt;
            return argument.substr(name.size());
        };
        const auto number = [](std::string_view text) {
            int parsed = 0;
            std::from_chars(text.data(), text.data() + text.size(), parsed);
            return parsed;
        };
        if (auto v = value("--target="))
            options.target = *v;
        else if (auto v = value("--files="))
            options.files = *v;
        else if (auto v = value("--variants="))
            options.variants = number(*v);
        else if (auto v = value("--seconds="))
            options.seconds = number(*v);
        else if (auto v = value("--show="))
            options.show = *v;
        else if (auto v = value("--skip="))
            options.skip = number(*v);
        else if (auto v = value("--findings="))
            options.findings = *v;
    }
    return options;
}

Inputs SeedsOf(const FuzzTarget& target, const Options& options) {
    Inputs seeds;
    for (int number = 0; std::string & seed : target.makeSeeds())
        seeds.emplace_back(fmt::format("seed-{}", ++number), std::move(seed));
    std::error_code none;
    const std::vector<std::string> extensions = ExtensionsOf(target.name);
    if (!options.files.empty()) {
        for (const fs::directory_entry& file : fs::directory_iterator(options.files, none)) {
            if (std::ranges::find(extensions, file.path().extension().string()) == extensions.end())
                continue;
            std::ifstream in(file.path(), std::ios::binary);
            seeds.emplace_back(file.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    return seeds;
}

/// Stops the process, naming the input, when one runs too long.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : mLimit(limit), mThread([this] { Watch(); }) {}
    ~Watchdog() {
        {
            const std::scoped_lock lock(mMutex);
            mDone = true;
        }
        mChanged.notify_all();
        mThread.join();
    }

    void Start(std::string name) {
        const std::scoped_lock lock(mMutex);
        mName = std::move(name);
        mStarted = std::chrono::steady_clock::now();
        mRunning = true;
        mChanged.notify_all();
    }
    void Stop() {
        const std::scoped_lock lock(mMutex);
        mRunning = false;
    }

private:
    void Watch() {
        std::unique_lock lock(mMutex);
        while (!mDone) {
            if (mRunning && std::chrono::steady_clock::now() - mStarted > mLimit) {
                std::fprintf(stderr, "HANG %s\n", mName.c_str());
                std::fflush(stderr);
                std::abort();
            }
            mChanged.wait_for(lock, std::chrono::seconds(1));
        }
    }

    std::chrono::seconds mLimit;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::string mName;
    std::chrono::steady_clock::time_point mStarted;
    bool mRunning = false;
    bool mDone = false;
    std::thread mThread;
};

void Keep(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

/// Whether the words read from a changed seed are those that a sound reader keeps of it.
using Judge = std::function<bool(const std::optional<std::string>& read)>;

class DamageRun {
public:
    DamageRun(const FuzzTarget& target, const Options& options, const FuzzEnvironment& environment)
        : mTarget(target), mOptions(options), mEnvironment(environment),
          mFindings(options.findings / std::string(target.name)), mWatchdog(std::chrono::seconds(options.seconds)) {}

    int Run() {
        for (const auto& [name, seed] : SeedsOf(mTarget, mOptions))
            RunSeed(name, seed);
        fs::remove(mFindings / "last-input");
        fs::remove(mFindings / "last-input-name");
        fmt::print("{}: {} inputs, {} failed\n", mTarget.name, mTried, mFailed);
        return mFailed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }

private:
    void RunSeed(const std::string& seedName, const std::string& seed) {
        const std::string_view target = mTarget.name;
        Random random(static_cast<unsigned>(std::hash<std::string>()(seedName)));
        Read(seedName, seed);
        for (const Damage damage : kDamages) {
            Inputs inputs;
            damage(seed, random, mOptions.variants, inputs);
            for (const auto& [name, bytes] : inputs) {
                const std::string input = fmt::format("{}-{}", seedName, name);
                Read(input, bytes);
                // Damaged or not, text from a page keeps its words when it becomes a script.
                if (target == "layouttext")
                    Compare(input, bytes,
                            [&](const auto& read) { return MissingWords(bytes, read.value_or("")).empty(); });
            }
        }
        const std::optional<std::string> words = WordsOf(target, seed);
        if (!words)
            return;
        fmt::print("{}: {} bytes of words\n", seedName, words->size());
        for (const auto& [name, bytes] : SameMeaning(target, seed))
            Compare(fmt::format("{}-same-{}", seedName, name), bytes, [&](const auto& read) { return read == words; });
        if (target == "document") {
            for (const auto& [name, bytes] : MarkupAroundWords(seed, random, mOptions.variants))
                Compare(fmt::format("{}-{}", seedName, name), bytes,
                        [&](const auto& read) { return !read || WordsAlone(*read) == WordsAlone(*words); });
        }
        if (target == "document") {
            for (const auto& [name, bytes] : MovedParagraphs(seed, random, mOptions.variants))
                Compare(fmt::format("{}-{}", seedName, name), bytes,
                        [&](const auto& read) { return !read || HoldsEveryWord(*read, *words); });
        }
        if (target == "legacy") {
            // A file cut short says so as it opens, or else holds every word.
            Inputs cuts;
            Cut(seed, random, mOptions.variants, cuts);
            for (const auto& [name, bytes] : cuts)
                Compare(fmt::format("{}-{}", seedName, name), bytes, [&](const auto& read) {
                    return !read || read == words || !mEnvironment.platform.dialogs->messages.empty();
                });
        }
        if (target == "text") {
            // A stray byte in plain text costs no other letter.
            Inputs strays;
            WrongEncodings(seed, random, mOptions.variants, strays);
            for (const auto& [name, bytes] : strays) {
                if (name.starts_with("bad-bytes"))
                    Compare(fmt::format("{}-{}", seedName, name), bytes,
                            [&](const auto& read) { return read && LettersAlone(*read) == LettersAlone(*words); });
            }
        }
    }

    /// Through the target, which throws for what no reader should let through.
    void Read(const std::string& name, const std::string& bytes) {
        if (mIndex++ < mOptions.skip)
            return;
        // Written first, so that a crash or a hang leaves the input that caused it.
        Keep(mFindings, "last-input", bytes);
        Keep(mFindings, "last-input-name", fmt::format("{} {}\n", mIndex, name));
        ++mTried;
        mWatchdog.Start(name);
        try {
            mTarget.read(bytes);
        } catch (const std::exception& failure) {
            Fail(name, bytes, failure.what());
        }
        mWatchdog.Stop();
        FuzzEnvironment::ForgetRun();
    }

    void Compare(const std::string& name, const std::string& bytes, const Judge& isSound) {
        ++mTried;
        FuzzEnvironment::ForgetRun();
        mWatchdog.Start(name);
        const std::optional<std::string> read = WordsOf(mTarget.name, bytes);
        mWatchdog.Stop();
        if (isSound(read))
            return;
        Fail(name, bytes, read ? "other words" : "refused");
        Keep(mFindings, name + ".words", read.value_or(""));
    }

    void Fail(const std::string& name, const std::string& bytes, std::string_view why) {
        ++mFailed;
        std::fprintf(stderr, "FAILED %s: %.*s\n", name.c_str(), static_cast<int>(why.size()), why.data());
        Keep(mFindings, name, bytes);
    }

    const FuzzTarget& mTarget;
    const Options& mOptions;
    const FuzzEnvironment& mEnvironment;
    const fs::path mFindings;
    Watchdog mWatchdog;
    int mIndex = 0;
    int mTried = 0;
    int mFailed = 0;
};

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions({argv, static_cast<std::size_t>(argc)});
    const ScratchHome home;
    const FuzzEnvironment environment;
    const auto targets = GetFuzzTargets();
    const auto target = std::ranges::find(targets, options.target, &FuzzTarget::name);
    if (target == targets.end()) {
        for (const FuzzTarget& known : targets)
            fmt::print("{}\n", known.name);
        return options.target.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (!options.show.empty()) {
        std::ifstream in(options.show, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        const std::optional<std::string> words = WordsOf(options.target, bytes);
        fmt::print("{}\n", words.value_or("(refused)"));
        return EXIT_SUCCESS;
    }
    return DamageRun(*target, options, environment).Run();
}
