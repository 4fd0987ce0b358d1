/*
 * Presents the frames of a movie as a flat, editable grid and turns typed text back into frame
 * values. Reads go straight to the movie and nothing is cached, so code that changes the movie
 * from outside has to call Reset or a refresh method for the views to follow. Edits go through
 * setData, which parses, stores, refreshes the row and then calls FrameEdited. Drag and drop
 * carries just a row number and ends in MoveRequested; the model does not reorder frames itself.
 */
#include "movie/panel/MovieFrameTableModel.h"

#include "movie/MovieFrameValues.h"
#include "movie/MovieScene.h"
#include "scenes/Scene.h"
#include "scenes/Scenes.h"

#include <QCoreApplication>
#include <QMimeData>

namespace Tarnic::Shading {

namespace Values = MovieFrameValues;

MovieFrameTableModel::MovieFrameTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

void MovieFrameTableModel::SetMovie(MovieScene* value, const Tarnic::Shading::Scenes* sceneList)
{
    // Both pointers change inside the reset, so views drop their old indexes before they read the
    // new movie. The model keeps raw pointers: a movie must be replaced here before it is
    // destroyed.
    beginResetModel();
    movie = value;
    scenes = sceneList;
    endResetModel();
}

void MovieFrameTableModel::SetScenes(const Tarnic::Shading::Scenes* value)
{
    // A new scene list affects only the scene texts, so no reset is needed and the views keep
    // their selection.
    scenes = value;
    RefreshSceneColumn();
}

void MovieFrameTableModel::Reset()
{
    beginResetModel();
    endResetModel();
}

void MovieFrameTableModel::RefreshRow(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void MovieFrameTableModel::RefreshSceneColumn()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, ColIdxScene), index(rowCount() - 1, ColIdxScene));
}

QString MovieFrameTableModel::GetSceneText(int row) const
{
    if (!movie || row < 0 || row >= movie->Count())
        return {};
    const MovieFrame& frame = *(*movie)[row];
    // Without a reference the state carries on from the row above; row 0 has no row above, hence
    // its own text.
    if (!frame.RefScene)
        return row == 0 ? QCoreApplication::translate("ShadingMoviePanel", "Unset")
                        : QCoreApplication::translate("ShadingMoviePanel", "Same as above");
    const std::shared_ptr<Scene> scene = frame.GetScene(scenes);
    if (!scene)
        return {};
    return QStringLiteral("%1 %2[%3]")
        .arg(scene->TabName(), scene->Name)
        .arg(frame.RefScene->ViewpointIndex + 1);
}

int MovieFrameTableModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent gives 0 rows, as does a model without a movie.
    return parent.isValid() || !movie ? 0 : movie->Count();
}

int MovieFrameTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MovieFrameTableModel::data(const QModelIndex& index, int role) const
{
    if (!movie || !index.isValid() || index.row() >= movie->Count())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
        return {};
    const int row = index.row();
    const MovieFrame& frame = *(*movie)[row];
    QString text;
    switch (index.column()) {
    case ColIdxFrame:
        // Returned as a number, ahead of the text handling below.
        return row;
    case ColIdxName:
        text = frame.Name;
        break;
    case ColIdxX:
        text = Values::PositionText(frame.View.Position.X);
        break;
    case ColIdxY:
        text = Values::PositionText(frame.View.Position.Y);
        break;
    case ColIdxZ:
        text = Values::PositionText(frame.View.Position.Z);
        break;
    case ColIdxAzimuth:
        text = Values::AngleText(frame.View.Direction);
        break;
    case ColIdxElevAngle:
        text = Values::AngleText(frame.View.Elevation);
        break;
    case ColIdxScene:
        text = GetSceneText(row);
        break;
    case ColIdxSpeed:
        // Row 0 shows no speed, in line with flags, which does not let it be edited.
        text = row == 0 ? QString() : Values::FrameSpeedText(frame.FrameSpeed);
        break;
    default:
        break;
    }
    // An edited cell starts without its unit.
    if (role == Qt::EditRole
        && (index.column() == ColIdxAzimuth || index.column() == ColIdxElevAngle
            || index.column() == ColIdxSpeed))
        return Values::WithoutUnit(text);
    return text;
}

QVariant MovieFrameTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColIdxFrame:
        return QCoreApplication::translate("ShadingMoviePanel", "フレーム");
    case ColIdxName:
        return QCoreApplication::translate("ShadingMoviePanel", "名前");
    case ColIdxX:
        return QStringLiteral("X");
    case ColIdxY:
        return QStringLiteral("Y");
    case ColIdxZ:
        return QStringLiteral("Z");
    case ColIdxAzimuth:
        return QCoreApplication::translate("ShadingMoviePanel", "方位角");
    case ColIdxElevAngle:
        return QCoreApplication::translate("ShadingMoviePanel", "仰角");
    case ColIdxScene:
        return QCoreApplication::translate("ShadingMoviePanel", "表示状態(シーン)");
    case ColIdxSpeed:
        return QCoreApplication::translate("ShadingMoviePanel", "フレーム速度");
    default:
        return QString();
    }
}

namespace {

const QString FrameRowType = QStringLiteral("application/x-tarnic-movie-frame-row");

int draggedRow(const QMimeData* data)
{
    bool ok = false;
    // ok starts false and only the parse can set it, so null data, another format and text that is
    // not a number all give -1.
    const int row = data && data->hasFormat(FrameRowType) ? data->data(FrameRowType).toInt(&ok) : -1;
    return ok ? row : -1;
}

} // namespace

QStringList MovieFrameTableModel::mimeTypes() const
{
    return {FrameRowType};
}

QMimeData* MovieFrameTableModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    // Only the first index counts, since the cells of one row share its number; row 3 travels as
    // the text "3".
    data->setData(FrameRowType, QByteArray::number(indexes.first().row()));
    return data;
}

bool MovieFrameTableModel::canDropMimeData(
    const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&) const
{
    // The number must name a row of the movie shown at the time of the drop, which may have
    // changed since the drag began.
    return movie && draggedRow(data) >= 0 && draggedRow(data) < movie->Count();
}

bool MovieFrameTableModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // Dropped on a row: before it; between rows: before the next; below the last: at the end.
    const int to = parent.isValid() ? parent.row() : row >= 0 ? row : movie->Count();
    // With 5 frames, row 1 dropped below the last asks for (1, 5), and dropped on row 3 it asks
    // for (1, 3).
    if (MoveRequested)
        MoveRequested(draggedRow(data), to);
    return false;
}

Qt::ItemFlags MovieFrameTableModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the grid itself; it has to accept drops so that a row can land
    // between two others or below the last.
    if (!index.isValid())
        return movie ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    Qt::ItemFlags f
        = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    const int c = index.column();
    // Relies on the enum order: name, position and angles lie side by side from ColIdxName to
    // ColIdxElevAngle.
    const bool editable = (c >= ColIdxName && c <= ColIdxElevAngle) || (c == ColIdxSpeed && index.row() > 0);
    return editable ? f | Qt::ItemIsEditable : f;
}

bool MovieFrameTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // flags decides what may be edited, so the speed of row 0 is refused here as well.
    if (!movie || !index.isValid() || role != Qt::EditRole || index.row() >= movie->Count()
        || !(flags(index) & Qt::ItemIsEditable))
        return false;
    MovieFrame& frame = *(*movie)[index.row()];
    const QString text = value.isNull() ? QString() : value.toString();
    // A number typed into a position or angle cell; no text and infinities count as 0.
    auto number = [&](const QString& t) -> std::optional<double> {
        if (t.trimmed().isEmpty() || t.contains(QLatin1String("Infinity")))
            return 0.0;
        return Values::ParseNumber(t);
    };
    const int c = index.column();
    if (c == ColIdxName) {
        frame.Name = text;
    } else if (c >= ColIdxX && c <= ColIdxZ) {
        const std::optional<double> v = number(text);
        if (!v)
            return false;
        // The conditional below yields the coordinate itself, not a copy, so one assignment serves
        // X, Y and Z.
        const float p = Values::SanitizePosition(*v);
        (c == ColIdxX          ? frame.View.Position.X
                : c == ColIdxY ? frame.View.Position.Y
                               : frame.View.Position.Z)
            = p;
    } else if (c == ColIdxAzimuth || c == ColIdxElevAngle) {
        // The unit is taken off first, as the typed text may still carry it.
        const std::optional<double> v = number(Values::WithoutUnit(text));
        if (!v)
            return false;
        if (c == ColIdxAzimuth)
            frame.View.Direction = Values::SanitizeDirection(*v);
        else
            frame.View.Elevation = Values::SanitizeElevation(*v);
    } else if (c == ColIdxSpeed) {
        const std::optional<float> speed = Values::ParseFrameSpeed(text);
        if (!speed)
            return false;
        frame.FrameSpeed = *speed;
    } else {
        return false;
    }
    // The row is refreshed because the stored value may differ from the typed one. FrameEdited
    // comes last and only for an accepted edit, so its handler sees the new value.
    RefreshRow(index.row());
    if (FrameEdited)
        FrameEdited(index.row());
    return true;
}

} // namespace Tarnic::Shading
