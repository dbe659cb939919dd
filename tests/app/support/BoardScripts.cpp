#include "tests/app/support/BoardScripts.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kEnd = "</Penwick>";

constexpr std::string_view kScriptBesideBoard =
    R"(<SplitState SplitMode="Vertical" ActivePanel="2" SplitterPosition="{}">
  <ScriptPanel DisplayMode="Page"/><BeatBoardPanel/></SplitState>
</Penwick>)";

constexpr std::string_view kRedBeat = R"(<ListItems>
  <ListItem Id="bea70000-0000-4000-8000-000000000001" Title="Meet" Type="Beat" Color="#FFFF00000000"><Content>
    <Paragraph><Text Font="Arial" Size="12" Style="" RevisionID="0">They meet at the pier.</Text></Paragraph>
  </Content></ListItem>
</ListItems>
<DisplayBoards><DisplayBoard Type="Beat" Id="b0a40000-0000-4000-8000-000000000001" Height="2000" Width="2400"
    ScrollOrigin="0,0" ZoomLevel="100.000">
  <Item Id="bea70000-0000-4000-8000-000000000001" Left="120" Top="{}" Width="240" Height="160"/>
</DisplayBoard></DisplayBoards>
)";

} // namespace

std::string BesideTheBoard(std::string xml, std::string_view boards) {
    xml.replace(xml.rfind(kEnd), kEnd.size(),
                std::string(boards) + fmt::format(fmt::runtime(kScriptBesideBoard), kSplitterPosition));
    return xml;
}

std::string RedBeatAt(int top) {
    return fmt::format(fmt::runtime(kRedBeat), top);
}
