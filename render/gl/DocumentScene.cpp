/*
 * Turns a document, or a plain list of placed entities, into what the device draws. Each Collect
 * refills the parallel source lists while Add chains every entity into one running hash, and
 * Finish rebuilds the model entities only when that hash differs from the last one. Frame and
 * Billboards then read the changeable state of the same entities for one view, matching them by
 * index, so a Collect has to come first. The model holds plain pointers to entities and items,
 * which must outlive their use here.
 */
#include "render/gl/DocumentScene.h"

#include "host/IShadingPanel.h"
#include "host/Images.h"
#include "host/ShadingSettings.h"
#include "render/core/RenderShadingEntity.h"
#include "view/ShadingDocument.h"
#include "view/geometry/ShadingFaceItem.h"
#include "view/geometry/ShadingItem.h"
#include "view/geometry/ShadingLineItem.h"
#include "view/geometry/ShadingTextureItem.h"

#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <set>
#include <type_traits>

namespace Tarnic::Shading::Render {
namespace {

RenderMaterial materialFrom(const Tools::ShadingSettings::MaterialSetting& m)
{
    RenderMaterial r;
    r.LineLight = m.LineLight;
    r.Ambient = m.Ambient;
    r.Diffuse = m.Diffuse;
    r.Specular = m.Specular;
    r.SpecularSharpness = m.SpecularSharpness;
    r.EdgeLineBrightness = m.EdgeLineBrightness;
    r.LineBrightness = m.LineBrightness;
    r.ShowEdge = m.ShowEdge;
    // The setting says whether edges use their own brightness; black edges are the opposite case,
    // hence the negation.
    r.ShowEdgeByBlack = !m.UseEdgeLineBrightness;
    return r;
}

// Background pictures by file name, read once.
QImage backgroundPicture(const QString& fileName)
{
    // A single entry: asking again for the same name returns the held picture without touching the
    // disk, another name replaces it. A failed read is held too, as a null image.
    static QString lastName;
    static QImage lastPicture;
    if (fileName != lastName) {
        lastName = fileName;
        QImageReader reader(fileName);
        lastPicture = fileName.isEmpty() ? QImage() : reader.read();
    }
    return lastPicture;
}

} // namespace

ModelEntity DocumentScene::ModelOf(
    const ShadingEntity& entity, uint32_t externalID, const Math::PointF& offset)
{
    // Identity, colour and placement are filled before the kind check, so an entity of another
    // kind still yields an entry, only without items. That keeps the model list parallel to the
    // sources.
    ModelEntity m;
    m.ExternalID = externalID;
    m.ID = entity.ID;
    m.DefaultColor = entity.DefaultColor;
    m.Offset = offset;
    // The architecture display preset serves material kind 1 (building elements).
    m.Architecture = static_cast<int>(entity.MaterialType) == 1;
    const auto* own = dynamic_cast<const RenderShadingEntity*>(&entity);
    if (!own)
        return m;
    for (const auto& s : own->ShadingItems())
        m.Solids.push_back(s.get());
    for (const auto& f : own->FaceItems())
        m.Faces.push_back(f.get());
    for (const auto& l : own->LineItems())
        m.Lines.push_back(l.get());
    for (const auto& t : own->TextureItems())
        m.Textures.push_back(t.get());
    for (const auto& t : own->TextItems())
        m.Texts.push_back(t.get());
    for (const auto& d : own->Drills())
        m.Drills.push_back(d.Item.get());
    return m;
}

namespace {

// Running hash that depends on order: each value is xored in and the result multiplied, so the
// same values in another sequence normally end in another result.
struct Fingerprint
{
    uint64_t Value = 1469598103934665603ull;
    void Mix(uint64_t v) { Value = (Value ^ v) * 1099511628211ull; }
    void Mix(const void* p) { Mix(reinterpret_cast<uintptr_t>(p)); }
    void Mix(float f)
    {
        // Hashes the bit pattern rather than a rounded number, so even the smallest change of a
        // coordinate counts.
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Mix(uint64_t(bits));
    }
    // What an item looks like besides its vertices.
    template <class Item> void MixLooks(const Item& item)
    {
        // The shift leaves the low eight bits to the alpha type: colour 0x102030 with type 2 mixes
        // 0x10203002.
        Mix(uint64_t(item.Color) << 8 | uint64_t(item.AlphaType));
    }
    // Overload resolution prefers this plain function to the template for texture items. The cache
    // key stands for the picture's contents, so no pixels have to be read.
    void MixLooks(const ShadingTextureItem& item)
    {
        Mix(uint64_t(item.Bitmap.cacheKey()) << 1 | (item.HideBack ? 1 : 0));
        Mix(uint64_t(item.AlphaType));
    }
    // Texts have no vertex list to sample here, so their drawing data pointer, placement vectors
    // and scale are mixed instead.
    void MixText(const ShadingTextItem& item)
    {
        Mix(&item);
        Mix(item.DrawingData.get());
        Mix(uint64_t(item.Color) << 8 | uint64_t(item.AlphaType) << 1 | (item.Vertical ? 1 : 0));
        for (const Math::Point& p : {item.Point, item.XVector, item.YVector}) {
            Mix(float(p.X));
            Mix(float(p.Y));
            Mix(float(p.Z));
        }
        Mix(item.Scale);
    }
    // Any list of item pointers (plain or owning).
    template <class List> void MixItems(const List& items)
    {
        // The count goes in even for an empty list, which marks where one list ends and the next
        // begins.
        Mix(uint64_t(items.size()));
        for (const auto& pointer : items) {
            // Dereferencing and taking the address again gives a plain pointer from both a raw
            // pointer and a unique_ptr.
            const auto* item = &*pointer;
            Mix(item);
            Mix(uint64_t(item->Vertices().size()));
            MixLooks(*item);
            // One vertex stands for the item's position, so the cost follows the number of items,
            // not of vertices. The check keeps front() off an empty list.
            if (!item->Vertices().empty()) {
                Mix(item->Vertices().front().x);
                Mix(item->Vertices().front().y);
                Mix(item->Vertices().front().z);
            }
        }
    }
};

} // namespace

// Appends one entity to the parallel lists and extends the pending hash. The entity must not be
// null, because its fields are read without a check.
void DocumentScene::Add(const ShadingEntity* entity, uint32_t externalID, const Math::PointF& offset)
{
    const auto* own = dynamic_cast<const RenderShadingEntity*>(entity);
    // Taken before the push below, so the size is the index this entity is about to get.
    if (own && !own->Billboards().empty())
        billboardOwners.push_back(sources.size());
    sources.push_back(entity);
    externalIDs.push_back(externalID);
    offsets.push_back(offset);
    // Identity, placement and items: what the GPU model is built from.
    Fingerprint f;
    // Continues from the previous entity's result, so the final value covers the whole list and
    // its order.
    f.Value = pending;
    f.Mix(entity);
    // Entity ID in the upper half, drawing ID in the lower: ID 5 in drawing 2 mixes
    // 0x0000000500000002.
    f.Mix(uint64_t(entity->ID) << 32 | externalID);
    f.Mix(offset.X);
    f.Mix(offset.Y);
    f.Mix(offset.Z);
    f.Mix(uint64_t(entity->DefaultColor) << 32 | uint32_t(static_cast<int>(entity->MaterialType)));
    if (own) {
        f.MixItems(own->ShadingItems());
        f.MixItems(own->FaceItems());
        f.MixItems(own->LineItems());
        f.MixItems(own->TextureItems());
        f.Mix(uint64_t(own->TextItems().size()));
        for (const auto& t : own->TextItems())
            f.MixText(*t);
        // Anchors and the planes' vectors are left out because Billboards reads them from the
        // entity at each call. The face and line pointers are mixed even when null, so an item in
        // one slot differs from the same address in the other.
        for (const auto& b : own->Billboards()) {
            if (b.Text)
                f.MixText(*b.Text);
            f.Mix(b.Face.get());
            f.Mix(b.Line.get());
            f.Mix(uint64_t(b.Planes.size()));
            if (b.Face)
                f.MixItems(std::vector<const ShadingFaceItem*>{b.Face.get()});
            if (b.Line)
                f.MixItems(std::vector<const ShadingLineItem*>{b.Line.get()});
        }
        for (const auto& d : own->Drills())
            f.MixItems(std::vector<const ShadingItem*>{d.Item.get()});
    }
    pending = f.Value;
}

// Compares the pending hash with the stored one and rebuilds the model if needed. The first call
// reports a change whatever the hash is, since there is no model yet. When nothing changed, the
// old model entities stay and still match the freshly filled sources by index.
bool DocumentScene::Finish()
{
    const bool changed = !collected || pending != fingerprint;
    fingerprint = pending;
    collected = true;
    if (changed) {
        entities.clear();
        entities.reserve(sources.size());
        for (size_t i = 0; i < sources.size(); ++i)
            entities.push_back(ModelOf(*sources[i], externalIDs[i], offsets[i]));
    }
    return changed;
}

bool DocumentScene::Collect(const ShadingDocument& document)
{
    billboardOwners.clear();
    sources.clear();
    externalIDs.clear();
    offsets.clear();
    // Restarts from the seed, so the hash depends on this pass alone; carrying the old value on
    // would make two equal passes look different.
    pending = Fingerprint{}.Value;
    // The drawing's own entities get external ID 0 and no shift.
    for (const ShadingEntity* e : document.Entities().Values())
        Add(e, 0, {});
    for (const ExternalShadingEntities& external : document.ExternalShadingEntitiesList())
        if (external.ShadingEntities)
            for (const ShadingEntity* e : external.ShadingEntities->Values())
                Add(e, external.SettingItem.ID, external.SettingItem.BasePoint);
    return Finish();
}

bool DocumentScene::Collect(const std::vector<Placed>& list)
{
    billboardOwners.clear();
    sources.clear();
    externalIDs.clear();
    offsets.clear();
    pending = Fingerprint{}.Value;
    // Null entries are dropped, so model indices can run behind list indices: in {A, null, B}, B
    // becomes entity 1.
    for (const Placed& placed : list)
        if (placed.Entity)
            Add(placed.Entity, 0, placed.Offset);
    return Finish();
}

// Builds fresh, already placed copies of the items for one camera, leaving the originals as they
// are. The returned entities point into the three stores, which are emptied at the next call, so
// the result is valid only until then.
const std::vector<ModelEntity>& DocumentScene::Billboards(
    const RenderCamera& camera, std::vector<size_t>& owners)
{
    billboards.clear();
    billboardFaces.clear();
    billboardLines.clear();
    billboardTexts.clear();
    owners.clear();
    auto place
        = [&](const BillboardPlane& frame, const Math::PointF& origin, auto& item, auto& store, auto& list) {
              Math::Matrix m;
              const Math::PointF axes[3] = {frame.XVector, frame.YVector, frame.ZVector};
              const Math::PointF o = origin + frame.Offset;
              // The axes become the columns and the origin the fourth column. With X axis (0, 1,
              // 0) and origin (10, 0, 0), the local point (2, 0, 0) lands at (10, 2, 0). Indexing
              // from &X relies on X, Y and Z lying next to each other in memory.
              for (int row = 0; row < 3; ++row) {
                  const float* a[3] = {&axes[0].X, &axes[1].X, &axes[2].X};
                  for (int column = 0; column < 3; ++column)
                      m(row, column) = a[column][row];
                  m(row, 3) = (&o.X)[row];
              }
              auto copy = std::make_unique<std::remove_cvref_t<decltype(item)>>(item);
              copy->Rotate(m);
              // The raw pointer stays good when the store grows, because only the unique_ptr
              // moves, not the item it owns.
              list.push_back(copy.get());
              store.push_back(std::move(copy));
          };
    for (size_t owner : billboardOwners) {
        const auto* own = dynamic_cast<const RenderShadingEntity*>(sources[owner]);
        // Starts from the collected entity to inherit its IDs, colour and offset, then drops its
        // regular items so that they are not listed a second time.
        ModelEntity m = entities[owner];
        m.Solids.clear(), m.Faces.clear(), m.Lines.clear(), m.Textures.clear(), m.Texts.clear(),
            m.Drills.clear();
        for (const auto& b : own->Billboards()) {
            const Math::PointF anchor = Math::PointF(b.Point) + m.Offset;
            std::vector<BillboardPlane> frames = b.Planes;
            // Without planes a single frame is made from the direction anchor to eye, so it has to
            // be recomputed whenever the camera moves.
            if (frames.empty())
                frames.push_back(BillboardPlane::Facing({}, camera.Position - anchor, camera.Up()));
            // An item is copied once per frame: a billboard with two planes yields two placed
            // faces.
            for (const BillboardPlane& frame : frames) {
                if (b.Face)
                    place(frame, anchor, *b.Face, billboardFaces, m.Faces);
                if (b.Line)
                    place(frame, anchor, *b.Line, billboardLines, m.Lines);
                if (b.Text)
                    place(frame, anchor, *b.Text, billboardTexts, m.Texts);
            }
        }
        // The offset is already part of the anchor. With offset 100 and point 5 the copy sits at
        // 105; keeping the offset would shift it to 205.
        m.Offset = {};
        billboards.push_back(std::move(m));
        owners.push_back(owner);
    }
    return billboards;
}

RenderSettings DocumentScene::SettingsFrom(const Tools::ShadingSettings& s)
{
    using Types = Tools::ShadingSettings::AlphaTypes;
    RenderSettings r;
    r.OtherMaterial = materialFrom(s.OtherMaterial());
    r.ArchitectureMaterial = materialFrom(s.ArchitectureMaterial());
    r.AbsoluteLight = s.AbsoluteLight();
    r.LightElevation = s.LightElevation();
    r.LightDirection = s.LightDirection();
    r.LightDistance = s.LightDistance();
    for (Types t : {Types::Normal, Types::ResistCover, Types::InsulationWrap, Types::Cover})
        r.AlphaModes[static_cast<size_t>(t)] = static_cast<RenderSettings::AlphaMode>(s.AlphaModeOf(t));
    r.Alpha1 = s.Alpha1();
    r.Alpha2 = s.Alpha2();
    r.Alpha3 = s.Alpha3();
    r.AlphaOfResistCover = s.AlphaOfResistCover();
    r.AlphaOfInsulationWrap = s.AlphaOfInsulationWrap();
    r.AlphaOfCover = s.AlphaOfCover();
    r.AlphaSpecular = s.AlphaSpecular();
    // Clamped before the cast so that a stored number outside 0 to 2 still gives one of those
    // values: 7 becomes 2.
    r.Background = static_cast<RenderSettings::BackgroundType>(std::clamp(s.BackgroundType(), 0, 2));
    r.GradationColor = s.GradationColor();
    r.GradationShade = s.GradationShade();
    // Gradation patterns turn the gradient in steps of 45 degrees, the first one bottom to top.
    r.GradationAngle = 90.0F + 45.0F * static_cast<float>(s.GradationType());
    r.SkyTopColor = s.SkyTopColor();
    r.SkyButtomColor = s.SkyBottomColor();
    r.EarthFarColor = s.EarthFarColor();
    r.EarthNearColor = s.EarthNearColor();
    // The picture is looked up only when the background shows it, so other background types never
    // read the file.
    if (r.Background == RenderSettings::BackgroundType::Image)
        r.BackgroundImage = backgroundPicture(s.ImageFileName());
    r.AntiAliasing = s.AntiAliasing();
    r.SelectColor = s.SelectColor();
    r.RenderPerforatedDistance = static_cast<int>(s.RenderPerforatedDistance());
    return r;
}

// Reads view, settings and entity state anew at each call, so hiding, selecting or fading an
// entity needs no model rebuild. The panel may be null; selection, targets, cross, icons and panel
// texts are then absent.
FrameInput DocumentScene::Frame(
    const ShadingDocument& document, const IShadingPanel* panel, QSize size, bool perforatedEntities) const
{
    FrameInput f;
    const Tools::ShadingSettings& settings = document.Settings();
    const ShadingView& view = document.View();
    f.Camera.Elevation = view.Elevation;
    f.Camera.Direction = view.Direction;
    f.Camera.Position = view.Position;
    f.Camera.FieldOfViewY = settings.FieldOfViewY();
    f.Camera.ZNear = settings.ZNear();
    f.Camera.ZFar = settings.ZFar();
    f.Camera.Size = size;
    f.Settings = SettingsFrom(settings);
    const CutPlanes& planes = document.CutPlanes();
    // At most six planes are passed on; the marker loop further down uses the same limit, so icons
    // and planes agree.
    for (int i = 0; i < std::min(planes.Count(), 6); ++i)
        f.CutPlanes.push_back({planes[i].Point, planes[i].Normal});

    std::set<IShadingPanel::EntityKey> selected, targets;
    bool onlyTargets = false, highlightTargets = false;
    if (panel) {
        for (const auto& k : panel->SelectEntityKeys())
            selected.insert(k);
        for (const auto& k : panel->SceneCommentTargetKeys())
            targets.insert(k);
        // Without any target the mode is switched off, as otherwise every entity would be hidden.
        onlyTargets = panel->IsRenderOnlySceneCommentTargets() && !targets.empty();
        highlightTargets = panel->HighlightSceneCommentTargets();
    }
    f.OnlyTargets = onlyTargets;
    f.States.resize(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        const ShadingEntity& e = *sources[i];
        EntityState& s = f.States[i];
        s.Hide = e.Hide;
        s.Opacity = e.Opacity;
        s.CutPlaneFlag = e.CutPlaneFlag;
        s.Highlight = e.Highlight();
        s.EnabledLineBrightness = e.EnabledLineBrightness;
        // The drawing ID is part of the key because two drawings can use the same entity ID.
        const IShadingPanel::EntityKey key{externalIDs[i], e.ID};
        s.Selected = selected.count(key) > 0;
        const bool target = targets.count(key) > 0;
        // Only-targets mode keeps the targets in their own colours unless they are highlighted.
        s.Target = target && (highlightTargets || onlyTargets);
        // Adds to the entity's own Hide and never clears it, so a hidden target remains hidden.
        if (onlyTargets && !target)
            s.Hide = true;
        // Together with the assignment above, Target ends up set only for targets while
        // highlighting is on.
        if (onlyTargets && target && !highlightTargets)
            s.Target = false;
        // The visibility test runs only for entities with drills and only if the caller allows
        // open holes. It takes the offset from the collected model, at the same index as the
        // source.
        if (e.HasDrillItem() && perforatedEntities) {
            const Math::PointF eye = view.Position;
            s.Perforated = e.IsRenderPerforated(entities[i].Offset, eye, view.ViewVector(),
                static_cast<float>(f.Settings.RenderPerforatedDistance));
        }
    }

    if (panel) {
        if (auto point = panel->ShownCrossPoint()) {
            // A small cross at the picked point.
            const float d = std::max(20.0F, (*point - view.Position).Length() * 0.01F);
            const uint32_t color = 0xFFFF0000;
            // Each arm reaches d to both sides, one percent of the distance to the eye but at
            // least 20: from 5000 away d is 50, from 1000 it would be 10 and is raised to 20.
            f.Overlay.Lines.push_back(
                {*point - Math::PointF{d, 0, 0}, *point + Math::PointF{d, 0, 0}, color});
            f.Overlay.Lines.push_back(
                {*point - Math::PointF{0, d, 0}, *point + Math::PointF{0, d, 0}, color});
            f.Overlay.Lines.push_back(
                {*point - Math::PointF{0, 0, d}, *point + Math::PointF{0, 0, d}, color});
        }
        if (panel->ShowCutPlaneIcon()) {
            const QImage handle = Tools::Images::GetOther(QStringLiteral("CG\\cut"));
            // The selected plane's handle is drawn at twice the scale of the others.
            for (int i = 0; i < std::min(planes.Count(), 6); ++i) {
                f.Overlay.Markers.push_back(
                    {planes[i].Point, handle, i == panel->SelectCutPlaneIndex() ? 2.0F : 1.0F});
            }
        }
        f.Panorama.Enabled = panel->ShowCelestialSphere();
    }
    std::vector<IShadingPanel::OverlayText> texts
        = panel ? panel->OverlayTexts() : std::vector<IShadingPanel::OverlayText>{};
    // The document's own texts; the panel may hand some of them over as well.
    for (IShadingPanel::OverlayText& t : document.OverlayTexts()) {
        // Text and anchor decide whether two entries are the same; colour and height do not, and
        // the panel's entry wins. Since accepted texts join the searched list, repeats within the
        // document's own texts collapse as well.
        const bool known = std::any_of(texts.begin(), texts.end(),
            [&](const IShadingPanel::OverlayText& k) { return k.Text == t.Text && k.Anchor == t.Anchor; });
        if (!known)
            texts.push_back(std::move(t));
    }
    for (const IShadingPanel::OverlayText& t : texts)
        f.Overlay.Texts.push_back({t.Anchor, t.Text, t.Color, t.Height});
    return f;
}

} // namespace Tarnic::Shading::Render
