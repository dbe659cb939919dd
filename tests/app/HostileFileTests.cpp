// Files that no one here wrote, made to hurt: each is refused with a message or read, quickly and within bounds, from
// the command line and in the window, and none crashes or hangs the program.

#include "core/files/PWProgramPaths.h"
#include "document/safety/PWRecoveryRecord.h"
#include "tests/app/support/RealProgramTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

/// How a case reaches the program: as a file that it opens, as its settings, or as cards on the clipboard.
enum class Door { File, Settings, BoardClipboard };

struct HostileFile {
    std::string name;
    std::string bytes;
    Door door = Door::File;
    /// Not a file at all: a link to this, where the file would be.
    std::string standsFor;
};

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves terabytes of address space for its shadow, keeps freed memory back and runs the
// program some times slower: its build checks that no case crashes, leaks or hangs, and the plain build holds every
// case to the bounds of time and memory.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
constexpr auto kTimeLimit = kSanitized ? 25s : 5s;
constexpr std::size_t kMemoryLimit = std::size_t{1} << 30;
/// Over the program's idle size, which the window's libraries and their threads make some 600 MB of address space.
constexpr rlim_t kWindowAddressSpace = rlim_t{2} << 30;

std::string Repeat(std::string_view part, int count) {
    std::string whole;
    whole.reserve(part.size() * count);
    for (int index = 0; index < count; ++index)
        whole += part;
    return whole;
}

/// The same bytes every time.
std::string Noise(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed = seed * 1'103'515'245u + 12'345u;
        byte = static_cast<char>(seed >> 24);
    }
    return bytes;
}

std::string Script(std::string_view inner, std::string_view attributes = R"(Version="6" DocumentType="Script")") {
    return fmt::format(R"(<?xml version="1.0" encoding="UTF-8"?><Penwick {}>{}</Penwick>)", attributes, inner);
}

std::string Content(std::string_view paragraphs) {
    return fmt::format("<Content>{}</Content>", paragraphs);
}

std::string Action(std::string_view text) {
    return fmt::format(R"(<Paragraph Type="Action"><Text>{}</Text></Paragraph>)", text);
}

std::string Kept(const std::string& path) {
    std::ifstream file(std::string(QT_TESTCASE_SOURCEDIR) + "/fuzz/cases/" + path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return {std::istreambuf_iterator<char>(file), {}};
}

constexpr std::string_view kSmallPDF = R"(%PDF-1.4
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj
3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R
  /Resources << /Font << /F1 5 0 R >> >> >> endobj
4 0 obj << /Length 58 >> stream
BT /F1 12 Tf 108 700 Td (INT. HALL - DAY) Tj 0 -24 Td (Ann.) Tj ET
endstream endobj
5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Courier >> endobj
trailer << /Root 1 0 R /Size 6 >>
%%EOF
)";

std::string Laughs() {
    std::string entities = R"(<!ENTITY l0 "ha">)";
    for (int level = 1; level <= 12; ++level)
        entities += fmt::format(R"(<!ENTITY l{} "{}">)", level, Repeat(fmt::format("&l{};", level - 1), 10));
    return fmt::format(R"(<?xml version="1.0"?><!DOCTYPE Penwick [{}]>)", entities) +
           Script(Content(Action("&l12;")))
               .substr(std::string_view(R"(<?xml version="1.0" encoding="UTF-8"?>)").size());
}

std::string LegacyHeader() {
    return std::string("\0\0\0\x14PWpG\0\x02\0\x01\0\x03\0\x03\0\0\0\0", 20);
}

/// The cases, made afresh by each run. `folder` is where they go, for those that name another file beside them.
std::vector<HostileFile> MakeHostileFiles(const TemporaryFolder& folder) {
    const std::string legacy = Kept("legacy/crash-685d353f72149ce6902d4520a5825dc5f5a0eff9");
    const std::string heading = "[SOFTWARE\\Penwick\\Penwick\\13.0]\n";
    return {
        // The document format.
        {"empty.pwx", ""},
        {"mark.pwx", "\xEF\xBB\xBF"},
        {"cut.pwx", Script(Content(Action("Rain"))).substr(0, 90)},
        {"noise.pwx", Noise(64 << 10, 1)},
        {"laughs.pwx", Laughs()},
        {"zero.pwx", R"(<?xml version="1.0"?><!DOCTYPE Penwick [<!ENTITY z SYSTEM "file:///dev/zero">]>)" +
                         Script(Content(Action("&z;")))},
        {"pipe entity.pwx",
         fmt::format(R"(<?xml version="1.0"?><!DOCTYPE Penwick [<!ENTITY p SYSTEM "{}">]>)", folder.Path("pipe")) +
             Script(Content(Action("&p;")))},
        {"deep.pwx", Script(Content(Repeat("<Paragraph>", 100'000) + Repeat("</Paragraph>", 100'000)))},
        {"deep text.pwx", Script(Content(R"(<Paragraph Type="Action">)" + Repeat("<Text>", 50'000) + "x" +
                                         Repeat("</Text>", 50'000) + "</Paragraph>"))},
        {"wide attribute.pwx", Script(Content(fmt::format(R"(<Paragraph Type="{}"/>)", std::string(4 << 20, 'A'))))},
        {"version.pwx", Script(Content(Action("x")), R"(Version="99999999999999999999" DocumentType="Script")")},
        {"kind.pwx", Script(Content(Action("x")), R"(Version="6" DocumentType="Spreadsheet")")},
        {"types.pwx",
         [] {
             std::string paragraphs;
             for (int index = 0; index < 5'000; ++index)
                 paragraphs += fmt::format(R"(<Paragraph Type="Kind {}"><Text>x</Text></Paragraph>)", index);
             return Script(Content(paragraphs));
         }()},
        {"controls.pwx", Script(Content(Action("&#0;&#1;&#xFFFF;&#x110000;&#xD800;")))},
        {"control bytes.pwx", Script(Content(Action(std::string("\x01\x02\x1B\x7F\xC0\xAF\xED\xA0\x80", 9))))},
        {"layout.pwx", Script(Content(Action("x")) + R"(<PageLayout TopMargin="-1e308" BottomMargin="nan" )"
                                                     R"(LeftMargin="1e308"><PageSize Width="0" Height="1e30"/>)"
                                                     R"(</PageLayout>)")},
        {"fonts.pwx", Script(Content(R"(<Paragraph Type="Action"><Text Size="0">a</Text><Text Size="1e9">b</Text>)"
                                     R"(<Text Size="-5" Font="">c</Text></Paragraph>)") +
                             R"(<ElementSettings Type="Action"><FontSpec Font="" Size="99999999"/>)"
                             R"(<ParagraphSpec LeftIndent="-9e9" RightIndent="9e9" SpaceBefore="2147483647"/>)"
                             R"(</ElementSettings>)")},
        {"paragraphs.pwx", Script(Content(Repeat(R"(<Paragraph Type="Action"/>)", 50'000)))},
        {"header.pwx", Script(Content(Action("x")) + R"(<HeaderAndFooter HeaderVisible="Yes" StartingPage=)"
                                                     R"("-2147483648"><Header><Paragraph><DynamicLabel Type=")"
                                                     R"(Nonsense"/><DynamicLabel/></Paragraph></Header>)"
                                                     R"(</HeaderAndFooter>)")},
        {"title page.pwx", Script(Content(Action("x")) + "<TitlePage><Content>" +
                                  Repeat("<Paragraph Alignment=\"Sideways\"><Text>T</Text></Paragraph>", 5'000) +
                                  "<TitlePage><Content/></TitlePage></Content></TitlePage>")},
        {"boards.pwx", Script(Content(Action("x")) +
                              R"(<ListItems><ListItem Id="bea70000-0000-4000-8000-000000000001" Type="Beat"/>)"
                              R"(<ListItem Id="bea70000-0000-4000-8000-000000000001" Type="Beat" Title="Twin"/>)"
                              R"(<ListItem Id="bea70000-0000-4000-8000-000000000004" Type="PeerLink" )"
                              R"(StartPoint="bea70000-0000-4000-8000-000000000004" EndPoint="nonsense"/>)"
                              R"(</ListItems><DisplayBoards><DisplayBoard Type="Beat" )"
                              R"(Id="b0a40000-0000-4000-8000-000000000001" Height="-1" Width="2147483647" )"
                              R"(ScrollOrigin="nan,1e308" ZoomLevel="1e300"><Item )"
                              R"(Id="bea70000-0000-4000-8000-000000000001" Left="nan" Top="-2147483648" )"
                              R"(Width="-5" Height="1e20"/></DisplayBoard></DisplayBoards>)")},
        {"lanes.pwx", Script(Content(Action("x")) +
                             R"(<DisplayBoards><DisplayBoard Type="StoryMap" )"
                             R"(Id="5a000000-0000-4000-8000-000000000001"><Lanes>)" +
                             Repeat(R"(<Lane Id="1a000000-0000-4000-8000-000000000001" Level="-7" Type="?"/>)", 2'000) +
                             "</Lanes></DisplayBoard></DisplayBoards>")},
        {"encoding.pwx", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + Script(Content(Action("x"))).substr(38)},
        {"other encoding.pwx",
         "<?xml version=\"1.0\" encoding=\"x-no-such\"?>" + Script(Content(Action("x"))).substr(38)},
        {"text.pwx", Script(Content(R"(<Paragraph Alignment="Sideways" Spacing="-3"><Text>x</Text></Paragraph>)"),
                            R"(Version="6" DocumentType="Text")")},
        // Not files at all, which waited for a writer, or for the end of what never ends.
        {"pipe.pwx", "", Door::File, folder.Path("pipe")},
        {"pipe.rtf", "", Door::File, folder.Path("pipe")},
        {"device.pdf", "", Door::File, "/dev/zero"},
        {"template.pwxt",
         Script(Content(Action("x")), R"(Version="6" DocumentType="Script" Template="Yes")").substr(0, 120)},
        // The older binary format.
        {"empty.pwr", ""},
        {"header.pwr", LegacyHeader()},
        {"lengths.pwr", LegacyHeader() + std::string(400, '\xFF')},
        {"kept.pwr", legacy},
        {"cut.pwr", legacy.substr(0, legacy.size() / 2)},
        {"noise.pwt", LegacyHeader() + Noise(32 << 10, 2)},
        // RTF.
        {"empty.rtf", ""},
        {"braces.rtf", "{\\rtf1 " + std::string(100'000, '{')},
        {"bin.rtf", "{\\rtf1 \\bin2147483647 x}"},
        {"unicode.rtf", "{\\rtf1\\uc2147483647 \\u-2147483648 \\u99999999999 \\'zz words}"},
        {"parameter.rtf", "{\\rtf1 \\fs" + std::string(1'000, '9') + " x\\par}"},
        {"fonts.rtf", "{\\rtf1{\\fonttbl" + Repeat("{\\f99999999\\fcharset255 x;}", 1'000) + "}\\f-5 hi\\par}"},
        {"picture.rtf", "{\\rtf1{\\pict\\pngblip\\picw-1\\pich2147483647 " + std::string(2 << 20, 'g') + "}}"},
        {"not rtf.rtf", "INT. HALL - DAY\n"},
        // Plain text.
        {"empty.txt", ""},
        {"nul.txt", std::string(64 << 10, '\0')},
        {"utf16.txt", std::string("\xFF\xFE"
                                  "I\0N\0T\0.",
                                  9)},
        {"lines.txt", std::string(500'000, '\n')},
        {"bad utf8.txt", Repeat("\xC0\xAF\xED\xA0\x80\xF8\x88\x80\x80\x80 INT. HALL\n", 1'000)},
        // PDF.
        {"empty.pdf", ""},
        {"header.pdf", "%PDF-1.7\n"},
        {"cut.pdf", std::string(kSmallPDF.substr(0, kSmallPDF.size() / 2))},
        {"loop.pdf", "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                     "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 2147483647 >> endobj\n"
                     "3 0 obj << /Type /Pages /Parent 2 0 R /Kids [2 0 R 3 0 R] /Count 1 >> endobj\n"
                     "trailer << /Root 1 0 R /Size 4 >>\n%%EOF\n"},
        {"length.pdf", "%PDF-1.4\n1 0 obj << /Length 99999999999 >> stream\nBT ET\nendstream endobj\n"
                       "trailer << /Root 1 0 R >>\n%%EOF\n"},
        {"kept.pdf", Kept("pdf/crash-7a0329a87743e10e009afbb428fceed898810f29")},
        {"kept again.pdf", Kept("pdf/crash-d0fe0bd4230967583d814f9fccd36d5f3e2e9484")},
        // The file-converter format.
        {"signature.fcf", "FCF2"},
        {"noise.fcf", "FCF2" + Noise(16 << 10, 3)},
        {"counts.fcf", "FCF2" + std::string(256, '\xFF')},
        {"text.fcf", "INT. HALL - DAY\n\nAnn waits.\n"},
        // Settings.
        {"settings",
         heading + "AppP=binary:" + Noise(200, 4) + "\nAutO=binary:\\xff\\xff\\xff\\xff\n" +
             "Day Mode=int:99999999999999999999\nWindow Placement=binary:\\x00\nCarT=binary:\\xzz\n" + heading +
             "=\n[\n" + std::string(1'000, '\\') + "\n",
         Door::Settings},
        {"settings noise", heading + Noise(8 << 10, 5), Door::Settings},
        // Cards on the clipboard.
        {"no cards", "", Door::BoardClipboard},
        {"noise cards", Noise(4 << 10, 6), Door::BoardClipboard},
        {"countless cards", std::string("\x7F\xFF\xFF\xFF", 4) + Noise(64, 7), Door::BoardClipboard},
        {"kept cards", Kept("boardclip/card-body-that-holds-no-text"), Door::BoardClipboard},
        {"kept card text", Kept("cards/card-text-the-engine-cannot-read"), Door::BoardClipboard},
    };
}

/// The largest resident size that the process has had, in bytes; 0 once it is gone.
std::size_t PeakMemory(qint64 process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

void LimitAddressSpace(QProcess& process, rlim_t bytes) {
    if (kSanitized)
        return;
    process.setChildProcessModifier([bytes] {
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_AS, &limit);
    });
}

class HostileFiles : public RealProgramTest {
protected:
    void SetUp() override {
        RealProgramTest::SetUp();
        ASSERT_EQ(::mkfifo(folder.Path("pipe").c_str(), 0600), 0);
        cases = MakeHostileFiles(folder);
        settingsPath = pw::paths::GetUserConfigHome() + "Penwick/settings.conf";
    }

    /// Gives the program's own settings the case's lines, or puts them back.
    /// The case's file, or the link that stands in its place.
    std::string Place(const HostileFile& hostile) {
        if (hostile.standsFor.empty())
            return folder.Write(hostile.name, hostile.bytes);
        const std::string path = folder.Path(hostile.name);
        std::filesystem::remove(path);
        std::filesystem::create_symlink(hostile.standsFor, path);
        return path;
    }

    void UseSettings(const std::string& extra) {
        std::ifstream in(settingsPath, std::ios::binary);
        if (savedSettings.empty())
            savedSettings.assign(std::istreambuf_iterator<char>(in), {});
        std::ofstream(settingsPath, std::ios::binary | std::ios::trunc) << extra << savedSettings;
    }

    std::vector<HostileFile> cases;
    std::string settingsPath;
    std::string savedSettings;
};

TEST_F(HostileFiles, FromTheCommandLineEachIsRefusedWithALineOrConvertedQuicklyWithinAGigabyte) {
    const std::string good = folder.Write("good.pwx", EmptyScript());
    for (const HostileFile& hostile : cases) {
        if (hostile.door == Door::BoardClipboard)
            continue;
        const bool isFile = hostile.door == Door::File;
        const std::string source = isFile ? Place(hostile) : good;
        if (!isFile)
            UseSettings(hostile.bytes);

        QProcess conversion;
        QProcessEnvironment variables = environment;
        variables.remove("DISPLAY");
        conversion.setProcessEnvironment(variables);
        conversion.setProcessChannelMode(QProcess::MergedChannels);
        LimitAddressSpace(conversion, kMemoryLimit);
        const auto started = std::chrono::steady_clock::now();
        conversion.start(QCoreApplication::applicationDirPath() + "/penwick",
                         {"--pwx-src", QString::fromStdString(source), "--pdf-dest",
                          QString::fromStdString(folder.Path("out.pdf"))});
        const bool ended = conversion.waitForFinished(std::chrono::milliseconds(kTimeLimit).count());
        const auto took = std::chrono::steady_clock::now() - started;
        if (!ended) {
            conversion.kill();
            conversion.waitForFinished();
        }
        const std::string said = conversion.readAll().toStdString();
        EXPECT_TRUE(ended) << hostile.name << " took longer than " << kTimeLimit.count() << " s";
        EXPECT_EQ(conversion.exitStatus(), QProcess::NormalExit) << hostile.name << ": " << said;
        EXPECT_TRUE(conversion.exitCode() == 0 || conversion.exitCode() == 1) << hostile.name << ": " << said;
        if (conversion.exitCode() == 1) {
            EXPECT_THAT(said, testing::StartsWith("penwick: ")) << hostile.name;
        }
        EXPECT_LT(took, kTimeLimit) << hostile.name;
        if (!isFile)
            UseSettings("");
    }
}

TEST_F(HostileFiles, InTheWindowEachIsRefusedWithAMessageOrOpensQuicklyWithinAGigabyte) {
    crashMeant = false;
    const QString good = MakeScript("Cards.pwx");
    for (const HostileFile& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        QStringList arguments;
        if (hostile.door == Door::File)
            arguments = {QString::fromStdString(Place(hostile))};
        else if (hostile.door == Door::Settings)
            UseSettings(hostile.bytes);
        else
            arguments = {good};

        LimitAddressSpace(program, kWindowAddressSpace);
        const auto started = std::chrono::steady_clock::now();
        Start(program, arguments);
        const QString stem = QString::fromStdString(std::filesystem::path(hostile.name).stem().string());
        const auto answered = [&] {
            // An RTF or text file is first asked about: as a script.
            if (Shows("^Open File As$"))
                Press("alt+s");
            return Shows("^Penwick$") ||
                   Shows(QString("^%1[0-9 ]*\\*? - Penwick$").arg(QRegularExpression::escape(stem))) ||
                   (hostile.door != Door::File && Shows("^(Untitled|Cards) - Penwick$")) ||
                   (hostile.name.ends_with(".pwxt") && Shows("^Untitled[0-9 ]*\\*? - Penwick$"));
        };
        bool done = QTest::qWaitFor(answered, std::chrono::milliseconds(kTimeLimit).count() * 3);
        if (done && hostile.door == Door::BoardClipboard) {
            ASSERT_TRUE(Focus("^Cards - Penwick$"));
            QProcess::execute("sh", {"-c", QString("DISPLAY=%1 xclip -selection clipboard -t "
                                                   "application/x-penwick-70426f78 -i '%2'")
                                               .arg(environment.value("DISPLAY"),
                                                    QString::fromStdString(folder.Write("cards.bin", hostile.bytes)))});
            Press("ctrl+v");
            // A paste that is refused shows nothing; one that is taken marks the script changed.
            done = QTest::qWaitFor([&] { return Shows("^Cards\\* - Penwick$") || Shows("^Penwick$"); }, 3000) ||
                   Shows("^Cards - Penwick$");
        }
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_TRUE(done) << "neither a message nor the document showed";
        EXPECT_EQ(program.state(), QProcess::Running) << "the program ended";
        if (!kSanitized) {
            EXPECT_LT(PeakMemory(program.processId()), kMemoryLimit);
        }
        // The program starts in some seconds of its own; the case has five beyond what an empty start takes.
        EXPECT_LT(took, kTimeLimit + 5s);

        Signal(program, SIGKILL);
        program.waitForFinished();
        PWRecoveryRecord::Clear();
        if (hostile.door == Door::Settings)
            UseSettings("");
    }
}

} // namespace
