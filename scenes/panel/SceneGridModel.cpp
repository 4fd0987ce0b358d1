/*
 * Supplies a table view with scene cells straight from a scene list that the model points to but
 * does not own. A request goes from the row to a scene and from the column to an entry of one
 * fixed column order, and texts are worked out anew each time. Since rows are counted live, code
 * that changes the list itself must reset the model afterwards. Dragged rows travel as row numbers
 * in their own MIME format, and a drop hands them to the grid, which does the move.
 */
#include "scenes/panel/SceneDataGridView.h"

#include "scenes/Scene.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>
#include <set>

namespace Tarnic::Shading {

namespace {

// Newest first; the comment list itself keeps its order.
std::vector<std::shared_ptr<SceneComment>> newestComments(const Scene& scene)
{
    std::vector<std::shared_ptr<SceneComment>> comments(
        scene.SceneComments().begin(), scene.SceneComments().end());
    // Stable, so comments with equal dates stay in list order and keep the same column from call
    // to call.
    std::stable_sort(
        comments.begin(), comments.end(), [](const auto& a, const auto& b) { return a->Date > b->Date; });
    return comments;
}

} // namespace

const std::vector<ListDetail>& SceneGridModel::Columns()
{
    // The position in this list is the column number that data and headerData index by, so an
    // entry added or moved here shifts the columns after it.
    static const std::vector<ListDetail> columns{ListDetail::Thumbnail, ListDetail::SceneName,
        ListDetail::Explanation, ListDetail::Status, ListDetail::BCFStatus, ListDetail::DateTime,
        ListDetail::Author, ListDetail::Comment1, ListDetail::Comment2, ListDetail::Comment3};
    return columns;
}

QString SceneGridModel::ColumnHeader(ListDetail key)
{
    switch (key) {
    case ListDetail::Thumbnail:
        return tr("Thumbnail");
    case ListDetail::SceneName:
        return tr("Scene name");
    case ListDetail::Explanation:
        return tr("Explanation");
    case ListDetail::Status:
        return tr("Status");
    case ListDetail::BCFStatus:
        return tr("Type");
    case ListDetail::DateTime:
        return tr("Date and time");
    case ListDetail::Author:
        return tr("Creator");
    case ListDetail::Comment1:
        return tr("Comment1");
    case ListDetail::Comment2:
        return tr("Comment2");
    case ListDetail::Comment3:
        return tr("Comment3");
    default:
        return {};
    }
}

QString SceneGridModel::CellText(const Scene& scene, ListDetail key)
{
    switch (key) {
    case ListDetail::SceneName:
        return scene.Name;
    case ListDetail::Explanation:
        return scene.Comment;
    case ListDetail::Status:
        return scene.TopicStatus;
    case ListDetail::BCFStatus:
        return SceneComment::TopicTypeDisplayText(scene.TopicType);
    case ListDetail::DateTime:
        return Scene::ToDisplayText(scene.Date());
    case ListDetail::Author:
        return scene.CreationAuthor;
    case ListDetail::Comment1:
    case ListDetail::Comment2:
    case ListDetail::Comment3: {
        // Needs Comment1 to Comment3 to be consecutive enumerators. Comment2 gives n = 1, the
        // second newest comment; a scene with a single comment leaves that cell empty.
        const std::size_t n = std::size_t(int(key) - int(ListDetail::Comment1));
        const auto comments = newestComments(scene);
        return n < comments.size() ? comments[n]->GetShadingScenePanelText(false) : QString();
    }
    default:
        return {};
    }
}

SceneGridModel::SceneGridModel(SceneDataGridView* grid)
    : QAbstractTableModel(grid)
    , grid(grid)
{ }

// Keeps only the pointer, so the list must outlive its use here. Null is allowed and leaves just
// the add row.
void SceneGridModel::SetScenes(SceneList* value)
{
    beginResetModel();
    scenes = value;
    endResetModel();
}

Scene* SceneGridModel::SceneAt(int row) const
{
    return row >= 0 && row < SceneCount() ? (*scenes)[std::size_t(row)].get() : nullptr;
}

// For use after the list was changed in place: the reset makes views read the row count again and
// drop their selection.
void SceneGridModel::Reset()
{
    beginResetModel();
    endResetModel();
}

int SceneGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SceneCount() + 1;
}

int SceneGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(Columns().size());
}

QVariant SceneGridModel::data(const QModelIndex& index, int role) const
{
    // SceneAt gives null for the add row, so that row has no text, tooltip or size hint.
    const Scene* scene = index.isValid() ? SceneAt(index.row()) : nullptr;
    if (!scene)
        return {};
    const ListDetail key = Columns()[std::size_t(index.column())];
    if ((role == Qt::DisplayRole || role == Qt::ToolTipRole) && key != ListDetail::Thumbnail)
        return CellText(*scene, key);
    // The column is as wide as the image plus 4 pixels. Asking may make and cache the image in the
    // grid; a scene without thumbnail has a null image and gives width 4.
    if (role == Qt::SizeHintRole && key == ListDetail::Thumbnail) {
        const QPixmap image = grid->SceneImage(*scene);
        return QSize(image.width() + 4, grid->RowHeightTemplate());
    }
    return {};
}

QVariant SceneGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return ColumnHeader(Columns()[std::size_t(section)]);
    return {};
}

Qt::ItemFlags SceneGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    // The add row can be neither selected nor dragged, but a drop on it is taken as a move to the
    // end.
    if (IsAddRow(index.row()))
        return Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList SceneGridModel::mimeTypes() const
{
    return {QString::fromLatin1(MimeType)};
}

QMimeData* SceneGridModel::mimeData(const QModelIndexList& indexes) const
{
    // A view passes one index per selected cell, up to ten for one row; the set reduces them to
    // unique rows in ascending order.
    std::set<int> rows;
    for (const QModelIndex& index : indexes)
        if (index.isValid() && !IsAddRow(index.row()))
            rows.insert(index.row());
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // dropMimeData reads this same layout: a count, then that many row numbers, all as qint32.
    stream << qint32(rows.size());
    for (int row : rows)
        stream << qint32(row);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(MimeType), bytes);
    return data;
}

bool SceneGridModel::dropMimeData(
    const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent)
{
    if (!data || !data->hasFormat(QString::fromLatin1(MimeType)))
        return false;
    QDataStream stream(data->data(QString::fromLatin1(MimeType)));
    qint32 count = 0;
    stream >> count;
    std::vector<int> rows;
    // Stops at the end of the data even if the count promises more, and after 100000 rows at the
    // latest.
    for (qint32 i = 0; i < count && i < 100000 && !stream.atEnd(); ++i) {
        qint32 r = -1;
        stream >> r;
        rows.push_back(r);
    }
    // A drop on a row targets that row, one between rows brings its own row number, and one on
    // empty space has row -1 and goes to the end: with 4 scenes, target 4.
    const int target = parent.isValid() ? parent.row() : (row < 0 ? SceneCount() : row);
    grid->MoveRows(rows, target);
    return false; // moved here; the view removes nothing
}

} // namespace Tarnic::Shading
