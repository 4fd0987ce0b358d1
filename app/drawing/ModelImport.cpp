/*
 * Turns a model file into a drawing, sending the IFC suffix to a reader of its own and every other
 * suffix through Assimp. On the Assimp path the scene is walked from its root with transforms
 * multiplied on the way down, and a node with triangles or lines makes a new entity or adds parts
 * to the one with the same GlobalId. Vertices are stored in model space, so nothing later needs
 * the node tree. Storey levels are gathered during the walk, which is why floors are finished only
 * after it. The scene belongs to the Assimp importer, and both the walk and the picture cache
 * point into it.
 */
#include "ModelImport.h"

#include "IfcGuid.h"
#include "ModelFileCheck.h"
#include "view/geometry/ItemIndices.h"

#include <assimp/Importer.hpp>
#include <assimp/ProgressHandler.hpp>
#include <assimp/config.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace Tarnic::Drawing {

namespace {

// The alpha byte comes from opacity alone and c.a is not read, so a caller passes the alpha it
// wants.
uint32_t toArgb(const aiColor4D& c, float opacity)
{
    // Clamping first keeps a channel above 1 from spilling into its neighbour: 1.2 becomes 255
    // rather than 306, which needs nine bits.
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F)); };
    return byte(opacity) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

uint32_t materialColor(const aiMaterial* material)
{
    // Light grey, 0xFFBFBFBF once packed, stays when there is no material or it gives no colour.
    aiColor4D color(0.75F, 0.75F, 0.75F, 1.0F);
    if (material) {
        if (material->Get(AI_MATKEY_BASE_COLOR, color) != AI_SUCCESS)
            material->Get(AI_MATKEY_COLOR_DIFFUSE, color);
        // Each source can only lower the alpha. With the minimum rather than a product, glass
        // stated twice, as opacity 0.3 and transparency 0.7, gets alpha 0.3 and not 0.09.
        float opacity = 1.0F;
        if (material->Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS)
            color.a = std::min(color.a, opacity);
        // Glass as some formats give it: a transparency rather than an opacity.
        float transparency = 0.0F;
        // A transparency above 1 would make the alpha negative, so it is ignored.
        if (material->Get(AI_MATKEY_TRANSPARENCYFACTOR, transparency) == AI_SUCCESS && transparency > 0.0F
            && transparency <= 1.0F)
            color.a = std::min(color.a, 1.0F - transparency);
    }
    return toArgb(color, color.a);
}

QString nodeName(const aiNode* node)
{
    return QString::fromUtf8(node->mName.C_Str());
}

// The middle of "<IfcClass>_<name>_<GUID>", or the whole name otherwise.
QString displayName(const QString& name, const QString& ifcClass, const QString& ifcGuid)
{
    if (ifcClass.isEmpty() || ifcGuid.isEmpty())
        return name;
    // With IfcWall, the name Wall-1 and a GUID of 22 characters, the node name has 37: start is 8,
    // length is 37 - 8 - 22 - 1 = 6, and Wall-1 remains.
    const int start = int(ifcClass.size()) + 1;
    const int length = int(name.size()) - start - int(ifcGuid.size()) - 1;
    // Class and GUID with nothing between them give a length of 0 or less, and so an empty name
    // rather than the raw node name.
    return length > 0 ? name.mid(start, length) : QString();
}

// Base-colour pictures of a model: embedded ones, or files in the model's folder (never outside
// it: a name from the file must not reach elsewhere on the disk).
class Textures
{
public:
    // Resolving the folder here gives Load a prefix free of links and dots to compare with. A
    // folder that does not exist becomes empty, which turns pictures from files off.
    Textures(const aiScene* scene, const QString& folder)
        : scene(scene)
        , folder(QDir(folder).canonicalPath())
    { }

    // Null means that the part is drawn without a picture: the material names none, or it could
    // not be loaded.
    std::shared_ptr<const QImage> Of(const aiMaterial* material)
    {
        aiString name;
        if (!material
            || (material->GetTexture(aiTextureType_BASE_COLOR, 0, &name) != AI_SUCCESS
                && material->GetTexture(aiTextureType_DIFFUSE, 0, &name) != AI_SUCCESS))
            return nullptr;
        const QString key = QString::fromUtf8(name.C_Str());
        // Failed loads are cached as null too, so many meshes naming one missing picture try the
        // disk only once.
        if (auto it = cache.find(key); it != cache.end())
            return it->second;
        auto picture = Load(name);
        cache[key] = picture;
        return picture;
    }

private:
    std::shared_ptr<const QImage> Load(const aiString& name) const
    {
        QImage image;
        if (const aiTexture* embedded = scene->GetEmbeddedTexture(name.C_Str())) {
            // A height of 0 marks a compressed picture, such as PNG, whose mWidth is its size in
            // bytes. Otherwise the data are raw pixels that the QImage does not own, and the copy
            // lets the picture outlive the scene.
            if (embedded->mHeight == 0)
                image.loadFromData(reinterpret_cast<const uchar*>(embedded->pcData), int(embedded->mWidth));
            else
                image = QImage(reinterpret_cast<const uchar*>(embedded->pcData), int(embedded->mWidth),
                    int(embedded->mHeight), QImage::Format_ARGB32)
                            .copy();
        } else if (!folder.isEmpty()) {
            const QString relative
                = QString::fromUtf8(name.C_Str()).replace(QLatin1Char('\\'), QLatin1Char('/'));
            // Links and ".." are resolved before the comparison below; a file that does not exist
            // gives an empty path.
            const QString path = QFileInfo(QDir(folder).filePath(relative)).canonicalFilePath();
            // The added slash matters: without it a picture in /a/model2 would match the folder
            // /a/model.
            if (!path.isEmpty() && path.startsWith(folder + QLatin1Char('/')))
                image.load(path);
        }
        if (image.isNull())
            return nullptr;
        return std::make_shared<const QImage>(std::move(image));
    }

    const aiScene* scene;
    QString folder;
    std::map<QString, std::shared_ptr<const QImage>> cache;
};

// The state of one walk. The scene, textures, toModel and fileLayer are set before Visit, and
// FinishFloors runs once after it. byIfcGuid points at entities the model owns, so none may be
// removed while the walk goes on.
struct Importer
{
    const aiScene* scene = nullptr;
    Textures* textures = nullptr;
    aiMatrix4x4 toModel; // axis and unit change
    DrawingModel model;
    std::map<QString, double> storeyLevels; // storey -> lowest geometry
    uint32_t nextID = 1;
    std::map<QString, DrawingEntity*> byIfcGuid;
    QString fileLayer;
    int meshes = 0; // mesh instances met, each a "product" of the report
    int pointMeshes = 0; // point clouds: not shown

    // An IFC element's identity, handed down to the nodes below it that have none of their own
    // (mapped representations): their meshes join the element's entity.
    struct Identity
    {
        QString Name, IfcClass, IfcGuid;
    };

    // Depth first. The parent matrix is the product of all transforms above this node; topName,
    // storey and inherited are what its ancestors hand down.
    void Visit(const aiNode* node, const aiMatrix4x4& parent, const QString& topName, const QString& storey,
        const Identity& inherited)
    {
        const aiMatrix4x4 world = parent * node->mTransformation;
        const QString name = nodeName(node);
        Identity identity{name, IfcClassFromNodeName(name), IfcGuidFromNodeName(name)};
        // A GUID of the node's own wins. Without one the whole inherited identity takes over, name
        // included, so the meshes land under the element and not under a helper node.
        if (identity.IfcGuid.isEmpty() && !inherited.IfcGuid.isEmpty())
            identity = inherited;
        QString floor = storey;
        if (identity.IfcClass == QLatin1String("IfcBuildingStorey") && identity.Name == name) {
            floor = displayName(name, identity.IfcClass, identity.IfcGuid);
            if (floor.isEmpty())
                floor = name;
            // Storeys of the same name share one floor, with the height of the first one met.
            // Infinity marks a storey without geometry so far, since any real height is lower.
            if (!storeyLevels.count(floor)) {
                storeyLevels[floor] = std::numeric_limits<double>::infinity();
                // The storey's own origin after the axis and unit change: 3 up the Y axis of a
                // glTF file gives 3000.
                const aiVector3D origin = toModel * world * aiVector3D(0, 0, 0);
                model.Floors.push_back({floor, double(origin.z)});
            }
        }
        if (node->mNumMeshes > 0)
            AddEntity(node, world, identity, topName, floor);
        // A storey's identity is not handed down: its elements are entities of their own.
        const Identity below = identity.IfcClass == QLatin1String("IfcBuildingStorey")
                || identity.IfcClass == QLatin1String("IfcBuilding")
                || identity.IfcClass == QLatin1String("IfcSite")
                || identity.IfcClass == QLatin1String("IfcProject")
            ? Identity{}
            : identity;
        // Only the step down from the root sets topName; deeper levels pass it on unchanged.
        // Meshes on the root itself have none.
        for (unsigned i = 0; i < node->mNumChildren; ++i) {
            const aiNode* child = node->mChildren[i];
            Visit(child, world, topName.isEmpty() && node == scene->mRootNode ? nodeName(child) : topName,
                floor, below);
        }
    }

    void AddEntity(const aiNode* node, const aiMatrix4x4& world, const Identity& identity,
        const QString& topName, const QString& floor)
    {
        const QString& ifcClass = identity.IfcClass;
        const QString& ifcGuid = identity.IfcGuid;
        // Nodes of one IFC element make one entity.
        DrawingEntity* joined = nullptr;
        // Nodes without a GlobalId are never joined, even when their names are equal.
        if (!ifcGuid.isEmpty())
            if (auto it = byIfcGuid.find(ifcGuid); it != byIfcGuid.end())
                joined = it->second;
        auto created = joined ? nullptr : std::make_unique<DrawingEntity>();
        DrawingEntity* entity = joined ? joined : created.get();
        if (created) {
            // The ID is used up even if the entity is dropped below for want of parts, so IDs can
            // have gaps.
            entity->ID = nextID++;
            entity->Name = displayName(identity.Name, ifcClass, ifcGuid);
            entity->IfcGuid = ifcGuid;
            // A Guid made from the GlobalId is the same at every import; the random one differs
            // each time.
            entity->Guid = ifcGuid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toLower()
                                             : IfcGuidToGuid(ifcGuid);
            entity->FloorName = floor;
        }
        const aiMatrix4x4 transform = toModel * world;
        // Normals need the inverse transpose to stay at right angles to their faces under uneven
        // scaling: where x is stretched by 2, a normal's x has to be halved. That changes their
        // length, hence the Normalize below.
        aiMatrix3x3 normalTransform(transform);
        normalTransform.Inverse().Transpose();
        double lowest = std::numeric_limits<double>::infinity();
        for (unsigned m = 0; m < node->mNumMeshes; ++m) {
            const aiMesh* mesh = scene->mMeshes[node->mMeshes[m]];
            // After triangulating and sorting by primitive type, a mesh without triangles or lines
            // is one of points.
            if (!(mesh->mPrimitiveTypes & (aiPrimitiveType_TRIANGLE | aiPrimitiveType_LINE))) {
                ++pointMeshes;
                continue;
            }
            MeshPart part;
            const aiMaterial* material = mesh->mMaterialIndex < scene->mNumMaterials
                ? scene->mMaterials[mesh->mMaterialIndex]
                : nullptr;
            part.Color = materialColor(material);
            // A picture is taken only where there are texture coordinates, so the loop below can
            // read mTextureCoords[0] whenever part.Texture is set.
            if (textures && mesh->mTextureCoords[0])
                part.Texture = textures->Of(material);
            part.Positions.reserve(mesh->mNumVertices);
            for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
                const aiVector3D p = transform * mesh->mVertices[v];
                part.Positions.emplace_back(p.x, p.y, p.z);
                lowest = std::min(lowest, double(p.z));
                if (mesh->mNormals) {
                    aiVector3D n = normalTransform * mesh->mNormals[v];
                    n.Normalize();
                    part.Normals.emplace_back(n.x, n.y, n.z);
                }
                // The reader's v runs up the picture; the renderer's down it.
                if (part.Texture)
                    part.TexCoords.push_back(
                        {mesh->mTextureCoords[0][v].x, 1.0F - mesh->mTextureCoords[0][v].y});
            }
            for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
                const aiFace& face = mesh->mFaces[f];
                // The list is Lines for every count other than 3, but the next test lets only 2
                // and 3 indices through.
                auto& list = face.mNumIndices == 3 ? part.Triangles : part.Lines;
                if (face.mNumIndices == 3 || face.mNumIndices == 2)
                    list.insert(list.end(), face.mIndices, face.mIndices + face.mNumIndices);
            }
            ++meshes;
            if (!part.Triangles.empty() || !part.Lines.empty())
                entity->Parts.push_back(std::move(part));
        }
        // Only a new entity can be empty here: one found by GlobalId was registered after passing
        // this same test.
        if (entity->Parts.empty())
            return;
        // One renderer item holds 32 767 vertices: larger meshes go over several parts.
        SplitLargeParts(*entity, size_t(Shading::MaxVertexCount));
        // Joined nodes count as well, since a later piece of an element may reach lower. If this
        // node had only points, lowest is still infinite and changes nothing.
        if (!floor.isEmpty())
            storeyLevels[floor] = std::min(storeyLevels[floor], lowest);
        // A joined entity already has its layer, properties and place in the model; going on would
        // add them twice.
        if (!created)
            return;
        entity->Color = entity->Parts.front().Color;
        // The IFC class comes first, then the top-level ancestor, then the file's base name.
        const QString layerName = !ifcClass.isEmpty() ? ifcClass : !topName.isEmpty() ? topName : fileLayer;
        Layer& layer = model.GetOrAddLayer(layerName, entity->Color);
        entity->LayerID = layer.ID;
        if (!ifcClass.isEmpty())
            entity->Properties.push_back({QStringLiteral("IfcClass"), ifcClass});
        if (!entity->Name.isEmpty())
            entity->Properties.push_back({QStringLiteral("Name"), entity->Name});
        if (!ifcGuid.isEmpty()) {
            entity->Properties.push_back({QStringLiteral("GlobalId"), ifcGuid});
            // The pointer stays valid after the move below, which passes on ownership but leaves
            // the entity where it is in memory.
            byIfcGuid[ifcGuid] = entity;
        }
        if (!floor.isEmpty())
            entity->Properties.push_back({QStringLiteral("Floor"), floor});
        model.Entities.push_back(std::move(created));
    }

    // Storeys placed at the origin take their elevation from their lowest geometry.
    void FinishFloors()
    {
        // One storey off zero shows that the file places its storeys, and then all heights stay as
        // read, even those at 0. Otherwise storeys whose geometry starts at 0, 2999.6 and 6000.2
        // get 0, 3000 and 6000.
        bool anyPlaced = false;
        for (const Floor& f : model.Floors)
            anyPlaced = anyPlaced || std::abs(f.BaseHeight) > 1e-6;
        // A storey that received no geometry is still at infinity and keeps its height.
        for (Floor& f : model.Floors)
            if (!anyPlaced && std::isfinite(storeyLevels[f.Name]))
                f.BaseHeight = std::round(storeyLevels[f.Name]);
        // Stable, so storeys of equal height keep the order in which the file gave them.
        std::stable_sort(model.Floors.begin(), model.Floors.end(),
            [](const Floor& a, const Floor& b) { return a.BaseHeight < b.BaseHeight; });
    }
};

// Scale to millimetres and the turn to Z up that each kind of file needs.
aiMatrix4x4 modelFrame(const QString& suffix, const aiScene* scene)
{
    double scale = 1; // OBJ and STL are taken as millimetres
    // STL is the one suffix taken as having Z up already.
    bool yUp = suffix != QLatin1String("stl");
    if (suffix == QLatin1String("gltf") || suffix == QLatin1String("glb") || suffix == QLatin1String("ifc"))
        scale = 1000;
    if (suffix == QLatin1String("fbx")) {
        double unit = 1; // centimetres per unit
        if (scene->mMetaData)
            scene->mMetaData->Get("UnitScaleFactor", unit);
        // Centimetres to millimetres: a unit of 1 gives 10, one of 2.54 gives 25.4.
        scale = 10 * unit;
    }
    aiMatrix4x4 frame;
    aiMatrix4x4::Scaling(aiVector3D(float(scale)), frame);
    if (yUp) {
        aiMatrix4x4 turn;
        aiMatrix4x4::RotationX(float(M_PI / 2), turn); // Y up -> Z up
        // The scale applies first, then the quarter turn, which takes (x, y, z) to (x, -z, y). The
        // point (1, 2, 3) in metres becomes (1000, -3000, 2000).
        frame = turn * frame;
    }
    return frame;
}

// Assimp's progress, passed on; returning false stops the reading.
class Progress final : public Assimp::ProgressHandler
{
public:
    explicit Progress(const ImportControl& control)
        : control(control)
    { }
    bool Update(float percentage) override
    {
        // Reading fills the first nine tenths, leaving the rest for the walk over the scene. A
        // negative percentage carries no figure and is not passed on.
        if (control.Progress && percentage >= 0)
            control.Progress(std::clamp(double(percentage), 0.0, 1.0) * 0.9);
        return !(control.Cancelled && control.Cancelled());
    }

private:
    // Held by reference, so the control has to outlive the importer that owns this handler.
    const ImportControl& control;
};

} // namespace

ImportResult ImportModel(const QString& path, const ImportControl& control)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("ifc"), Qt::CaseInsensitive) == 0)
        return ImportIfcModel(path, control);
    return ImportAssimpModel(path, control);
}

ImportResult ImportAssimpModel(const QString& path, const ImportControl& control)
{
    QElapsedTimer timer;
    timer.start();
    ImportResult result;
    const QFileInfo info(path);
    const QString name = QDir::toNativeSeparators(path);
    if (!info.exists()) {
        result.Error = QStringLiteral("Cannot read the model \"%1\": the file does not exist.").arg(name);
        return result;
    }
    if (const QString problem = TruncationProblem(path); !problem.isEmpty()) {
        result.Error = QStringLiteral("Cannot read the model \"%1\": %2").arg(name, problem);
        return result;
    }
    try {
        Assimp::Importer importer;
        // Normals are made where a file has none, smooth only across shallow edges.
        importer.SetPropertyFloat(AI_CONFIG_PP_GSN_MAX_SMOOTHING_ANGLE, 30.0F);
        importer.SetProgressHandler(new Progress(control)); // owned by the importer
        // Sliver triangles of a tessellation are dropped, not kept as line segments: those were
        // drawn unlit over the faces as bright seams.
        importer.SetPropertyBool(AI_CONFIG_PP_FD_REMOVE, true);
        const aiScene* scene = importer.ReadFile(path.toUtf8().constData(),
            aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals
                | aiProcess_SortByPType | aiProcess_FindDegenerates | aiProcess_FindInvalidData);
        // Tested before the scene is, because a stopped read leaves no scene and would otherwise
        // be reported as a damaged file.
        if (control.Cancelled && control.Cancelled()) {
            result.Cancelled = true;
            return result;
        }
        // A scene flagged incomplete is refused although the pointer is set; the error string can
        // then be empty, hence the reason of our own.
        if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
            QString reason = QString::fromUtf8(importer.GetErrorString());
            if (reason.isEmpty())
                reason = QStringLiteral("the file holds no model");
            result.Error = QStringLiteral("Cannot read the model \"%1\": %2").arg(name, reason);
            return result;
        }
        Textures textures(scene, info.absolutePath());
        Importer reader;
        reader.scene = scene;
        reader.textures = &textures;
        reader.toModel = modelFrame(info.suffix().toLower(), scene);
        reader.fileLayer = info.completeBaseName();
        reader.Visit(scene->mRootNode, aiMatrix4x4(), QString(), QString(), {});
        // A file of points only ends here as well, so the message about point meshes appears only
        // beside something that is shown.
        if (reader.model.Entities.empty()) {
            result.Error
                = QStringLiteral("Cannot read the model \"%1\": it has no faces or lines to show.").arg(name);
            return result;
        }
        reader.FinishFloors();
        result.Report.Format = info.suffix().toUpper();
        result.Report.Products = reader.meshes;
        result.Report.WithGeometry = reader.meshes;
        result.Report.Seconds = double(timer.nsecsElapsed()) / 1e9;
        if (reader.pointMeshes > 0)
            result.Report.Messages.push_back(QCoreApplication::translate(
                "Tarnic::Drawing::ModelImport", "The model \"%1\": %2 meshes of points only are not shown.")
                                                 .arg(name)
                                                 .arg(reader.pointMeshes));
        // Set last, so an exception at any earlier step leaves the result with an error and no
        // model.
        result.Model = std::move(reader.model);
    } catch (const std::exception& e) {
        result.Error
            = QStringLiteral("Cannot read the model \"%1\": %2").arg(name, QString::fromUtf8(e.what()));
    }
    return result;
}

} // namespace Tarnic::Drawing
