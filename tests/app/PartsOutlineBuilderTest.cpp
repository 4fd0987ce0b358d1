/*
 * Checks how a drawing's entities are grouped by category, system, type and code, and how edits to
 * their properties are spread, undone and saved. The builder tests fill a document with a small
 * IFC house, an imported glTF text or the sample drawing, then look the outline up through
 * findCode and tally. The PartsEditTest fixture loads the same house twice, as the document's own
 * content and as an external reference, so a part there is named by external ID plus entity ID.
 * The IDs follow the order in which ifcHouse adds its entities, and the expected values depend on
 * it.
 */
#include "app/drawing/PartsOutlineBuilder.h"
#include "app/drawing/DrawingDocument.h"
#include "app/drawing/DrawingParts.h"
#include "app/drawing/DrawingState.h"
#include "app/drawing/ModelImport.h"
#include "app/drawing/SampleDrawing.h"
#include "host/Commands.h"
#include "parts/PartsTally.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>

#include <ranges>

#include <gtest/gtest.h>

namespace {

using namespace Tarnic::Drawing;
namespace Shading = Tarnic::Shading;
using Tarnic::Application::CommandBuilder;

// All three corners share one z, so the part has no thickness and its height above a floor is
// simply z minus the floor's base.
MeshPart triangle(float z)
{
    MeshPart part;
    part.Positions = {{0, 0, z}, {100, 0, z}, {0, 100, z}};
    part.Triangles = {0, 1, 2};
    return part;
}

// The ID is the entity count plus one, so IDs run from 1 without gaps as long as nothing is
// removed from the model. The returned reference stays valid when more entities are added, because
// the vector holds pointers and the entity itself does not move.
DrawingEntity& addEntity(
    DrawingModel& model, const QString& ifcClass, const QString& floor, std::vector<Property> properties)
{
    auto e = std::make_unique<DrawingEntity>();
    e->ID = uint32_t(model.Entities.size() + 1);
    e->LayerID = model.GetOrAddLayer(ifcClass, 0xFF808080).ID;
    // Dropping the first three characters removes the "Ifc" prefix: the wall, entity 7 of the
    // house, is named "Wall7".
    e->Name = ifcClass.mid(3) + QString::number(e->ID);
    // The GUID depends on the ID alone, so two houses built the same way have equal GUIDs entity
    // by entity. AnUndoneEditIsNotSaved counts on this.
    e->Guid = QStringLiteral("00000000-0000-4000-8000-%1").arg(e->ID, 12, 10, QLatin1Char('0'));
    e->IfcGuid = QStringLiteral("0000000000000000000%1").arg(e->ID, 3, 10, QLatin1Char('0'));
    e->FloorName = floor;
    e->Properties = std::move(properties);
    // The class is added after the caller's properties, so even an entity given an empty list,
    // such as the wall, carries one.
    e->Properties.push_back({QStringLiteral("IfcClass"), ifcClass});
    // Both heights lie 500 above their floor's base in ifcHouse: 500 - 0 on EG and 3500 - 3000 on
    // OG.
    e->Parts.push_back(triangle(floor == QLatin1String("OG") ? 3500.f : 500.f));
    model.Entities.push_back(std::move(e));
    // The local pointer is empty after the move, so the entity has to be reached through the
    // model.
    return *model.Entities.back();
}

// Two storeys; the air terminals and ducts belong to a distribution system, the walls to none.
DrawingModel ifcHouse()
{
    DrawingModel model;
    model.Floors = {{QStringLiteral("EG"), 0}, {QStringLiteral("OG"), 3000}};
    const std::vector<Property> terminal = {{QStringLiteral("System"), QStringLiteral("Supply Air")},
        {QStringLiteral("TypeName"), QStringLiteral("AT-1")},
        {QStringLiteral("Pset_AirTerminalTypeCommon.AirFlowrateRange"), QStringLiteral("150 m3/h")}};
    // Entities 1 to 3, on EG.
    for (int i = 0; i < 3; ++i)
        addEntity(model, QStringLiteral("IfcAirTerminal"), QStringLiteral("EG"), terminal);
    // Entities 4 and 5, on OG. A selection of 1 and 4 therefore spans two storeys.
    for (int i = 0; i < 2; ++i)
        addEntity(model, QStringLiteral("IfcAirTerminal"), QStringLiteral("OG"), terminal);
    // Entity 6 has no TypeName. Its group comes from PredefinedType and its code from ObjectType,
    // as the first test expects.
    addEntity(model, QStringLiteral("IfcDuctSegment"), QStringLiteral("OG"),
        {{QStringLiteral("System"), QStringLiteral("Supply Air")},
            {QStringLiteral("PredefinedType"), QStringLiteral("RIGIDSEGMENT")},
            {QStringLiteral("ObjectType"), QStringLiteral("Duct 400x300")}});
    // Entity 7 has no system, which puts it under the building group.
    addEntity(model, QStringLiteral("IfcWall"), QStringLiteral("EG"), {});
    // Entity 8 is left out of the outline, which is why eight entities give seven parts.
    addEntity(model, QStringLiteral("IfcSpace"), QStringLiteral("EG"), {});
    return model;
}

// Goes down one level at a time and returns null as soon as one is missing, so callers assert on
// the result before using it. The pointer comes from the outlines, which must stay alive while it
// is used.
const Shading::PartsOutlineCode* findCode(const Shading::PartsOutlines& outlines, const QString& category,
    const QString& group1, const QString& group2, const QString& code)
{
    const Shading::PartsOutlineGroup1* g1 = outlines.PartsOutlineGroup1(category, group1);
    const Shading::PartsOutlineGroup2* g2 = g1 ? g1->PartsOutlineGroup2(group2) : nullptr;
    return g2 ? g2->PartsOutlineCode(code) : nullptr;
}

// Reduces the tally rows to floor name and item count, so a test can compare a whole code at once.
// A floor without parts of the code has no entry at all: the duct gives {OG: 1}, not an extra EG
// with 0.
std::map<QString, int> tally(const Shading::PartsOutlineCode& code)
{
    std::map<QString, int> counts;
    for (const Shading::PartsTallyRow& row : Shading::TallyByFloor(code))
        counts[row.FloorName] = int(row.Items.size());
    return counts;
}

TEST(PartsOutlineBuilderTest, IfcModelGroupsBySystemTypeAndStorey)
{
    Document document;
    document.SetContent(ifcHouse(), QString());
    Shading::PartsOutlines outlines;
    BuildPartsOutline(document, outlines);
    EXPECT_TRUE(outlines.IsInitialized);
    const Shading::PartsOutlineCode* terminals
        = findCode(outlines, "Flow terminals", "Flow terminals - Supply Air", "AT-1", "AT-1");
    ASSERT_NE(terminals, nullptr);
    EXPECT_EQ(tally(*terminals), (std::map<QString, int>{{"EG", 3}, {"OG", 2}}));
    const Shading::PartsOutlineCode* duct
        = findCode(outlines, "Flow segments", "Flow segments - Supply Air", "RIGIDSEGMENT", "Duct 400x300");
    ASSERT_NE(duct, nullptr);
    EXPECT_EQ(tally(*duct), (std::map<QString, int>{{"OG", 1}}));
    // The duct lies at 3500 and OG starts at 3000, so the text is the signed difference, not the
    // absolute height.
    EXPECT_EQ(duct->PartsOutlineItems().front().HeightFromBaseFloor, "+500");
    // Without a system the building groups; spaces are no parts.
    ASSERT_NE(
        findCode(outlines, "Building elements", "Building elements - Building", "IfcWall", ""), nullptr);
    int parts = 0;
    for (const auto& [key, groups] : outlines.PartsOutlineCategories())
        for (const auto& g : groups)
            parts += g->Count();
    // Five terminals, one duct and one wall.
    EXPECT_EQ(parts, 7);
}

// Entity 1 keeps its "System" and "TypeName" properties, yet the SystemName and IfcType fields
// decide its place when they are filled.
TEST(PartsOutlineBuilderTest, TheImportsTypeAndSystemFieldsPlaceThePart)
{
    DrawingModel model = ifcHouse();
    DrawingEntity& terminal = *model.Entities.front();
    terminal.IfcType = QStringLiteral("AT-2");
    terminal.SystemName = QStringLiteral("Exhaust Air");
    Document document;
    document.SetContent(std::move(model), QString());
    Shading::PartsOutlines outlines;
    BuildPartsOutline(document, outlines);
    const Shading::PartsOutlineCode* moved
        = findCode(outlines, "Flow terminals", "Flow terminals - Exhaust Air", "AT-2", "AT-2");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Count(), 1);
    // One of the three EG terminals has moved away, so the old code keeps 2 + 2 parts.
    EXPECT_EQ(tally(*findCode(outlines, "Flow terminals", "Flow terminals - Supply Air", "AT-1", "AT-1")),
        (std::map<QString, int>{{"EG", 2}, {"OG", 2}}));
}

TEST(PartsOutlineBuilderTest, ImportedIfcNodesCountPerStoreyAsInTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("office.gltf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The storeys are nodes 0 and 1, and their child lists hold two and three terminals, which
    // gives the expected counts. Each terminal node uses the same mesh, so parts are counted per
    // node, not per mesh. The buffer's 36 bytes are three positions of three 4-byte floats.
    file.write(R"({
  "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 1]}],
  "nodes": [
    {"name": "IfcBuildingStorey_1F_0B1RwEzzP3CfME5NR$Vqh5", "children": [2, 3]},
    {"name": "IfcBuildingStorey_2F_1B1RwEzzP3CfME5NR$Vqh5", "translation": [0, 4, 0], "children": [4, 5, 6]},
    {"name": "IfcFlowTerminal_Diffuser_2jTRqchjf7oB0yhQ6462T0", "mesh": 0},
    {"name": "IfcFlowTerminal_Diffuser_2jTRqchjf7oB0yhQ6462T1", "mesh": 0, "translation": [2, 0, 0]},
    {"name": "IfcFlowTerminal_Diffuser_2jTRqchjf7oB0yhQ6462T2", "mesh": 0},
    {"name": "IfcFlowTerminal_Diffuser_2jTRqchjf7oB0yhQ6462T3", "mesh": 0, "translation": [2, 0, 0]},
    {"name": "IfcFlowTerminal_Diffuser_2jTRqchjf7oB0yhQ6462T4", "mesh": 0, "translation": [4, 0, 0]}
  ],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                 "min": [0, 0, 0], "max": [1, 1, 0]}],
  "bufferViews": [{"buffer": 0, "byteLength": 36}],
  "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}]
})");
    // Closing writes out what is still buffered; the import opens the same path and must find the
    // complete text.
    file.close();
    ImportResult result = ImportModel(path);
    ASSERT_TRUE(result.Model) << result.Error.toStdString();
    Document document;
    document.SetContent(std::move(*result.Model), path);
    Shading::PartsOutlines outlines;
    BuildPartsOutline(document, outlines);
    // The nodes name no system or type, so the group falls back to the building, the type to the
    // IFC class, and the code stays empty.
    const Shading::PartsOutlineCode* code
        = findCode(outlines, "Flow terminals", "Flow terminals - Building", "IfcFlowTerminal", "");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(tally(*code), (std::map<QString, int>{{"1F", 2}, {"2F", 3}}));
}

TEST(PartsOutlineBuilderTest, SampleEquipmentHasFanCoilUnitsWithFlowRates)
{
    Document document;
    document.SetContent(BuildSampleDrawing(3000), QString());
    // The outlines are read from the document's parts here, not built into a local object, so they
    // have to be rebuilt from the new content first.
    document.Parts().Rebuild();
    const Shading::PartsOutlines& outlines = document.Parts().Outlines();
    const Shading::PartsOutlineCode* fcu
        = findCode(outlines, "Equipment", "Equipment - AC", "Fan coil unit", "FCU-1");
    ASSERT_NE(fcu, nullptr);
    ASSERT_GT(fcu->Count(), 0);
    const Shading::PartsOutlineItem& first = fcu->PartsOutlineItems().front();
    const Shading::PartsProperties properties
        = BuildPartsProperties(document, {{first.ExternalID, first.EntityID}});
    EXPECT_EQ(properties.Value("FlowRate").value_or(QString()), "680 m3/h");
    // Every service entity but the insulation is a part, once.
    int services = 0, parts = 0;
    // An entity counts as a part when ReadPartPlace gives it a category. Comparing this count with
    // the outline's total reveals parts that were dropped or entered twice.
    for (const auto& e : document.Content().Entities)
        if (!ReadPartPlace(document.Content(), *e).Category.isEmpty())
            ++services;
    for (const auto& [key, groups] : outlines.PartsOutlineCategories())
        for (const auto& g : groups)
            parts += g->Count();
    EXPECT_EQ(parts, services);
    // Without a lower bound, the comparison above would also hold for an empty outline.
    EXPECT_GT(parts, 1000);
    for (const QString& category : outlines.PartsOutlineCategories() | std::views::keys)
        EXPECT_TRUE(document.Parts().Settings().CategoryOrders.contains(category)) << category.toStdString();
}

// External ID 0 is the document's own house and 1 is the annex. Each answer to a selection is
// appended to the shown list, so its last element is the current one.
class PartsEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document.SetContent(ifcHouse(), QString());
        ExternalReference reference;
        reference.Name = QStringLiteral("annex");
        reference.Content = ifcHouse();
        document.AddExternalReference(std::move(reference));
        document.Parts().ShowProperties = [this](const Shading::PartsProperties& p) { shown.push_back(p); };
    }
    // Gives an empty string when the entity lacks the key. The entity itself must exist, since the
    // lookup result is used without a check.
    QString Value(uint32_t externalID, uint32_t entityID, const QString& key) const
    {
        for (const Property& p : document.FindEntity(externalID, entityID)->Properties)
            if (p.Key == key)
                return p.Value;
        return {};
    }

    Document document;
    std::vector<Shading::PartsProperties> shown;
    const QString flow = QStringLiteral("Pset_AirTerminalTypeCommon.AirFlowrateRange");
};

TEST_F(PartsEditTest, ParameterChangeReachesEveryPartOfBothReferencesAndUndoes)
{
    // The arguments come in pairs of external ID and entity ID list: entities 1 and 2 of the
    // drawing plus entity 2 of the annex. All three are on EG, hence the three entities on that
    // floor.
    document.OnCommand(
        CommandBuilder::Build("Doc.ShadingPartsOutlineSelectChanged.OnlyProperty", 0, "1,2", 1, "2"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back().Value(flow).value_or(QString()), "150 m3/h");
    EXPECT_EQ(shown.back().EntitiesOfFloor().at("EG").size(), 3u);
    document.OnCommand(CommandBuilder::Build("Doc.ShadingPartsOutlineSelectChanged.OnlyProperty", 0, "1,4"));
    EXPECT_EQ(shown.back().Value(QStringLiteral("Floor")), std::nullopt); // fixed rows have no key
    EXPECT_EQ(shown.back().Properties()[1].Value, "*"); // EG and OG
    // Selects the three parts again, so that the answer following the change is about them and not
    // about the mixed selection.
    document.OnCommand(
        CommandBuilder::Build("Doc.ShadingPartsOutlineSelectChanged.OnlyProperty", 0, "1,2", 1, "2"));
    // The two lists are read in parallel: (0, 1), (0, 2) and (1, 2). The bar in the value is also
    // the separator between command fields, so the value arrives whole only if building and
    // parsing the command agree on how to protect it.
    document.OnCommand(
        CommandBuilder::Build("Cmd.Common.ParameterChange", "IDs", "1,2,2", "0,0,1", flow, "200|m3/h"));
    EXPECT_EQ(Value(0, 1, flow), "200|m3/h");
    EXPECT_EQ(Value(0, 2, flow), "200|m3/h");
    EXPECT_EQ(Value(1, 2, flow), "200|m3/h");
    // Entity 1 of the annex was not in the lists, so its equal ID in the drawing must not drag it
    // along.
    EXPECT_EQ(Value(1, 1, flow), "150 m3/h");
    EXPECT_TRUE(document.IsDirty());
    // The selection is answered again with its new value.
    EXPECT_EQ(shown.back().Value(flow).value_or(QString()), "200|m3/h");
    // One undo takes back the change in both models, so the whole command is a single step.
    document.Undo();
    EXPECT_EQ(Value(0, 1, flow), "150 m3/h");
    EXPECT_EQ(Value(1, 2, flow), "150 m3/h");
    document.Redo();
    EXPECT_EQ(Value(1, 2, flow), "200|m3/h");
}

TEST_F(PartsEditTest, EditsAreSavedWithTheDrawing)
{
    ASSERT_TRUE(document.Parts().ChangeProperty({{0, 4}}, flow, "90 m3/h"));
    document.Parts().Settings().CustomOrderKeyList = {"Flow terminals\\Group1:X"};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("house.tsdrawing"));
    QString error;
    ASSERT_TRUE(DrawingState::From(document).Save(path, error)) << error.toStdString();
    const std::optional<DrawingState> state = DrawingState::Open(path, error);
    ASSERT_TRUE(state) << error.toStdString();
    // The new document starts with a fresh house whose flow rate is 150 m3/h again. The content
    // has to be set before the state is applied, because the saved edits need entities to land on.
    Document reopened;
    reopened.SetContent(ifcHouse(), QString());
    state->ApplyTo(reopened);
    for (const Property& p : reopened.FindEntity(0, 4)->Properties)
        if (p.Key == flow)
            EXPECT_EQ(p.Value, "90 m3/h");
    EXPECT_EQ(reopened.Parts().Settings().CustomOrderKeyList, QStringList{"Flow terminals\\Group1:X"});
}

TEST_F(PartsEditTest, AnUndoneEditIsNotSaved)
{
    ASSERT_TRUE(document.Parts().ChangeProperty({{0, 4}, {1, 4}}, flow, "90 m3/h"));
    EXPECT_EQ(document.Parts().PropertyEdits().size(), 1u); // by GUID: both models share them here
    document.Undo();
    // The record of edits follows the undo stack, so a state taken now would not contain the edit;
    // the redo puts it back.
    EXPECT_TRUE(document.Parts().PropertyEdits().empty());
    document.Redo();
    EXPECT_EQ(DrawingState::From(document).PropertyEdits.begin()->second.at(flow), "90 m3/h");
}

TEST_F(PartsEditTest, SearchedPartsAreHighlightedUntilTheSearchIsCleared)
{
    document.SetPartsSearchKey(QStringLiteral("[CG Parts]"));
    // Pairs of external ID and entity ID: entity 3 of the drawing and entity 5 of the annex.
    // Entity 5 of the drawing must stay unmarked although the ID is the same.
    document.OnCommand(CommandBuilder::Build("Cmd.Drawing.PartsSearch.CG_PartsOutlineTarget", 0, 3, 1, 5));
    EXPECT_TRUE(document.FindEntity(0, 3)->FixColor);
    EXPECT_TRUE(document.FindEntity(1, 5)->FixColor);
    EXPECT_FALSE(document.FindEntity(0, 5)->FixColor);
    // A new result replaces the previous highlight instead of adding to it, while the search key
    // stays until the search is cleared.
    document.OnCommand(CommandBuilder::Build("Cmd.Drawing.PartsSearch.CG_PartsOutlineTarget", 0, 5));
    EXPECT_FALSE(document.FindEntity(0, 3)->FixColor);
    EXPECT_EQ(document.PartsSearchKey(), "[CG Parts]");
    document.ClearPartsSearch();
    EXPECT_FALSE(document.FindEntity(0, 5)->FixColor);
    EXPECT_TRUE(document.PartsSearchKey().isEmpty());
}

} // namespace
