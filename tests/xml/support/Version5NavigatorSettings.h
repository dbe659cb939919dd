#pragma once

#include <string_view>

/// The Navigator's settings as a version-5 script keeps them at the end of its file: each table's columns and sort, a
/// character trait with its holder, and two filter sets. Among them are the slips of older files: a width that is no
/// number, columns that repeat a title or have none, a filter index that is no number, and a value in blanks.
inline constexpr std::string_view kVersion5NavigatorSettings = R"(
<SceneNavigatorPreferences>
  <TableColumnSettings TableIdentifier="NavDynScenes" IsSortAscending="No" SortColumn="Page">
    <Column Width="65">Order</Column><Column Width="x">Page</Column><Column Width="250">Script</Column>
    <Column Width="70">page</Column><Column Width="10"></Column>
  </TableColumnSettings>
</SceneNavigatorPreferences>
<TagsNavigatorPreferences SortColumn="Summary" IsSortAscending="Yes">
  <Column Width="65">Order</Column><Column Width="250">Summary</Column><Column Width="9">Summary</Column>
</TagsNavigatorPreferences>
<Characters>
  <TableColumnSettings TableIdentifier="NavDynCharacters" IsSortAscending="Yes" SortColumn="Character">
    <Column Width="150">Character</Column><Column Width="50" UserType="TraitColumnType">Role</Column>
  </TableColumnSettings>
  <CharacterTraitData>
    <Traits>
      <Trait Name="Role" ID="3f0e7a52-5a0c-4f43-9a3c-111111111111" Type="text">
        <Attributes><Attribute ID="3f0e7a52-5a0c-4f43-9a3c-222222222222">  Lead	</Attribute></Attributes>
      </Trait>
    </Traits>
    <Holders><Holder Name="ANNA"><Attributes><Attribute ID="3f0e7a52-5a0c-4f43-9a3c-222222222222"/></Attributes></Holder></Holders>
  </CharacterTraitData>
  <ChartOptions Identifier="InclusivityAnalysis">
    <FilterSets>
      <FilterSet><Filter Name="Trait" Index="0" Value="Role"><Match>Lead</Match></Filter>
                 <Filter Name="Count" Index="x" Value="MIN"><Match>-1</Match></Filter></FilterSet>
      <FilterSet Default="Yes"><Filter Name="Trait" Index="1" Value="Age"><Match>40</Match></Filter></FilterSet>
    </FilterSets>
  </ChartOptions>
</Characters>
<ScriptNotes>
  <TableColumnSettings TableIdentifier="NavDynScriptNotes" IsSortAscending="Yes" SortColumn="Title">
    <Column Width="65">Order</Column><Column Width="250">Title</Column>
  </TableColumnSettings>
</ScriptNotes>)";
