/*
 * Shows a scene list as a table whose rows match the list's indexes, followed by one extra row at
 * index Count() that is painted as an "add scene" box. Changes to the list are made directly on
 * the SceneList, after which the model is reset and row heights and selection are put back.
 * Selection changes arrive in selectionChanged, which keeps the add row out, remembers the
 * selected rows in selectIndexes and emits a signal unless skipSelectionChanged is set. Row images
 * are scaled once and cached by tab name and GUID. User actions leave as signals, and these are
 * held back while IsActive() is false.
 */
#include "scenes/panel/SceneDataGridView.h"

#include "host/SettingsProvider.h"
#include "scenes/Scene.h"

#include <QContextMenuEvent>
#include <QDataStream>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace Tarnic::Shading {

namespace {

QFont boldFont(const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    // A font set in pixels reports a point size of -1; it becomes bold but keeps its size.
    if (bold.pointSizeF() > 0)
        bold.setPointSizeF(bold.pointSizeF() * 1.2);
    return bold;
}

// The column names of the width keys, in built-in order.
QString columnName(int column)
{
    // Indexed by the column's position in SceneGridModel::Columns(), so both lists need the same
    // order and length. The names are part of the stored setting keys: renaming one loses the
    // widths saved under it.
    static const char* names[] = {"Thumbnail", "SceneName", "Explanation", "Status", "BCFStatus", "DateTime",
        "Author", "Comment1", "Comment2", "Comment3"};
    return QString::fromLatin1(names[column]);
}

// Image cells: the cached row image centred, clipped to the cell, with the "NEW ! " mark; text
// cells: whole lines, vertically centred, trimmed with an ellipsis.
class SceneGridDelegate : public QStyledItemDelegate
{
public:
    explicit SceneGridDelegate(SceneDataGridView* grid)
        : QStyledItemDelegate(grid)
        , grid(grid)
    { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cast holds only while the view shows a SceneGridModel directly; a proxy model in
        // between would break it.
        const auto* model = static_cast<const SceneGridModel*>(index.model());
        // The add row gets just a background here, because the grid's paintEvent draws the box
        // over it as one piece across the columns.
        if (model->IsAddRow(index.row())) {
            painter->fillRect(option.rect, option.palette.base());
            return;
        }
        const Scene* scene = model->SceneAt(index.row());
        if (!scene)
            return;
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        // Images can be wider than the column and would otherwise run into the neighbouring cells.
        painter->setClipRect(option.rect);
        const Shading::ListDetail key = SceneGridModel::Columns()[std::size_t(index.column())];
        if (key == Shading::ListDetail::Thumbnail) {
            const QPixmap image = grid->SceneImage(*scene);
            QRect imageRect;
            if (!image.isNull()) {
                // Centring may give a start left of the cell: in a 100 pixel column at x = 0 the
                // centre is 49, so a 160 pixel image starts at -31 and loses both sides to the
                // clip.
                imageRect = QRect(QPoint(option.rect.center().x() - image.width() / 2,
                                      option.rect.center().y() - image.height() / 2),
                    image.size());
                painter->drawPixmap(imageRect.topLeft(), image);
            }
            if (scene->IsNew && !imageRect.isNull()) {
                const QString mark = QStringLiteral("NEW ! ");
                QFont bold = option.font;
                bold.setBold(true);
                painter->setFont(bold);
                // White first, then red one pixel up and to the left, gives the mark a light edge
                // that stays readable on dark pictures. It is placed in the image's corner, not
                // the cell's, so a scene without an image shows no mark.
                painter->setPen(Qt::white);
                painter->drawText(imageRect, Qt::AlignRight | Qt::AlignBottom, mark);
                painter->setPen(Qt::red);
                painter->drawText(imageRect.translated(-1, -1), Qt::AlignRight | Qt::AlignBottom, mark);
            }
        } else {
            const QFontMetrics metrics(option.font);
            // The 2 pixels taken off above and below are the 4 that RowHeightTemplate adds, so a
            // row has room for exactly LinesInRow lines of the grid's font.
            const QRect textRect = option.rect.adjusted(3, 2, -3, -2);
            // Whole lines only: a cell 68 high leaves 64, which holds 4 lines of height 16. At
            // least one line is drawn even in a lower cell.
            const int maxLines = std::max(1, textRect.height() / metrics.height());
            QStringList lines = SceneGridModel::CellText(*scene, key)
                                    .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            if (lines.size() > maxLines)
                lines = lines.mid(0, maxLines);
            // Each line is shortened by itself, so a long first line does not hide the ones after
            // it.
            for (QString& line : lines)
                line = metrics.elidedText(line, Qt::ElideRight, textRect.width());
            painter->setPen(
                selected ? option.palette.highlightedText().color() : option.palette.text().color());
            painter->setFont(option.font);
            painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, lines.join(QLatin1Char('\n')));
        }
        // The view's own grid is switched off, so each cell draws its bottom and right border.
        painter->setPen(option.palette.mid().color());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }

private:
    SceneDataGridView* grid;
};

} // namespace

// --- grid ---

SceneDataGridView::SceneDataGridView(QWidget* parent)
    : QTableView(parent)
    , gridModel(new SceneGridModel(this))
{
    // The model comes first: the column widths below need existing header sections, and setModel
    // also creates the selection model.
    setModel(gridModel);
    // A view does not own its delegate; the grid is passed as parent, which deletes it.
    setItemDelegate(new SceneGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row numbers are used as list indexes throughout, so the view must not reorder rows by
    // itself.
    setSortingEnabled(false);
    setWordWrap(true);
    setShowGrid(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeightTemplate());
    horizontalHeader()->setFixedHeight(22);
    // Users cannot drag columns; their order comes from ListDetail in UpdateColumns.
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Starting widths, replaced by AcquireParameters where a usable width is stored.
    setColumnWidth(ColumnIndex(Shading::ListDetail::Thumbnail), 100);
    setColumnWidth(ColumnIndex(Shading::ListDetail::SceneName), 120);
    UpdateRowHeights();
}

SceneDataGridView::~SceneDataGridView() = default;

int SceneDataGridView::RowHeightTemplate() const
{
    return LinesInRow * QFontMetrics(font()).height() + 4;
}

// Gives scene rows the template height and the add row 26 pixels more. The order matters: a new
// default size is applied to the existing rows too, so it would undo the add row's height if set
// last. It also has to follow a model reset, which brings the rows back to the default height.
void SceneDataGridView::UpdateRowHeights()
{
    verticalHeader()->setDefaultSectionSize(RowHeightTemplate());
    setRowHeight(Count(), RowHeightTemplate() + 26);
}

// Resetting the model drops the selection; the flag keeps that from being reported as a choice of
// the user.
void SceneDataGridView::SetScenes(SceneList* scenes)
{
    skipSelectionChanged = true;
    gridModel->SetScenes(scenes);
    selectIndexes.clear();
    skipSelectionChanged = false;
    UpdateRowHeights();
}

// Both placeholders are filled in one pass, so a "%2" inside a tab name is kept as text.
QString SceneDataGridView::ImageKey(const Scene& scene) const
{
    return QStringLiteral("%1\n%2").arg(scene.TabName(), scene.Guid());
}

// Scales the thumbnail to the row height on first use and returns the cached pixmap afterwards.
// The key says nothing about the picture itself, so after a thumbnail changes RemoveSceneImage
// must be called or the old image stays. A scene without thumbnail gives a null pixmap and is not
// cached.
QPixmap SceneDataGridView::SceneImage(const Scene& scene) const
{
    if (scene.Thumbnail.isNull())
        return {};
    const QString key = ImageKey(scene);
    auto it = thumbnailDict.find(key);
    if (it != thumbnailDict.end())
        return *it;
    const QPixmap image
        = QPixmap::fromImage(scene.Thumbnail.scaledToHeight(RowHeightTemplate(), Qt::SmoothTransformation));
    thumbnailDict.insert(key, image);
    return image;
}

bool SceneDataGridView::HasCachedImage(const Scene& scene) const
{
    return thumbnailDict.contains(ImageKey(scene));
}

void SceneDataGridView::RemoveSceneImage(const Scene& scene)
{
    thumbnailDict.remove(ImageKey(scene));
    // A scene that is not in the list still loses its cache entry; there is just no cell to
    // repaint.
    const int row = IndexOf(&scene);
    if (row >= 0)
        viewport()->update(visualRect(gridModel->index(row, ColumnIndex(Shading::ListDetail::Thumbnail))));
}

// The set puts the rows in ascending order, which selectedRows does not promise.
// SetSelectedRowIndexes and IsLastRowSelected search the result with binary_search, and
// SelectedRowIndex takes its front as the topmost row.
std::vector<int> SceneDataGridView::SelectedRowIndexes() const
{
    std::set<int> rows;
    if (selectionModel())
        for (const QModelIndex& index : selectionModel()->selectedRows())
            if (!gridModel->IsAddRow(index.row()))
                rows.insert(index.row());
    return {rows.begin(), rows.end()};
}

// Changes only the rows that differ from the present selection, so listeners get one event at
// most. Rows outside the list and duplicates are ignored, and an empty list clears the selection.
void SceneDataGridView::SetSelectedRowIndexes(const std::vector<int>& rows)
{
    const std::vector<int> current = SelectedRowIndexes();
    std::set<int> wanted;
    for (int row : rows)
        if (row >= 0 && row < Count())
            wanted.insert(row);
    std::vector<int> toRemove, toAdd;
    for (int row : current)
        if (!wanted.count(row))
            toRemove.push_back(row);
    for (int row : wanted)
        if (!std::binary_search(current.begin(), current.end(), row))
            toAdd.push_back(row);
    // The total is needed in advance to recognise the last change. Going from {1, 2} to {2, 4}
    // makes two: deselecting 1 stays silent (1 < 2), selecting 4 is reported (2 < 2 is false).
    const int changes = int(toRemove.size() + toAdd.size());
    int done = 0;
    const int columns = gridModel->columnCount() - 1;
    // Only the last change raises the selection event.
    auto change = [&](int row, QItemSelectionModel::SelectionFlags flags) {
        skipSelectionChanged = ++done < changes;
        // The range spans the first to the last column, because selectedRows counts a row only
        // when all its columns are selected.
        selectionModel()->select(
            QItemSelection(gridModel->index(row, 0), gridModel->index(row, columns)), flags);
    };
    for (int row : toRemove)
        change(row, QItemSelectionModel::Deselect);
    for (int row : toAdd)
        change(row, QItemSelectionModel::Select);
    skipSelectionChanged = false;
    // NoUpdate moves the keyboard position to the topmost wanted row without touching the
    // selection just made.
    if (!wanted.empty())
        selectionModel()->setCurrentIndex(
            gridModel->index(*wanted.begin(), 0), QItemSelectionModel::NoUpdate);
    // The silent steps skip the bookkeeping in selectionChanged, and with no change it is not
    // called at all, so the rows are recorded here.
    selectIndexes = wanted;
}

int SceneDataGridView::SelectedRowIndex() const
{
    const std::vector<int> rows = SelectedRowIndexes();
    return rows.empty() ? -1 : rows.front();
}

SceneDataGridView::SceneList SceneDataGridView::SelectedScenes() const
{
    return GetScenes(SelectedRowIndexes());
}

void SceneDataGridView::SetSelectedScenes(const SceneList& scenes)
{
    std::vector<int> rows;
    for (const ScenePtr& scene : scenes)
        if (const int row = IndexOf(scene.get()); row >= 0)
            rows.push_back(row);
    SetSelectedRowIndexes(rows);
}

SceneDataGridView::ScenePtr SceneDataGridView::SelectedScene() const
{
    return GetScene(SelectedRowIndex());
}

// Extends the selection; a row already selected is absorbed by the set in SetSelectedRowIndexes.
void SceneDataGridView::AddSelectRow(int row)
{
    if (row < 0 || row >= Count())
        return;
    std::vector<int> rows = SelectedRowIndexes();
    rows.push_back(row);
    SetSelectedRowIndexes(rows);
}

// Null when the add row or empty space is at the top, since GetScene rejects those indexes.
SceneDataGridView::ScenePtr SceneDataGridView::FirstDisplayedScrollingScene() const
{
    return GetScene(rowAt(0));
}

void SceneDataGridView::SetFirstDisplayedScrollingScene(const ScenePtr& scene)
{
    const int row = IndexOf(scene.get());
    if (row >= 0)
        scrollTo(gridModel->index(row, 0), QAbstractItemView::PositionAtTop);
}

void SceneDataGridView::InsertScenes(int index, const SceneList& scenes)
{
    SceneList* list = Scenes();
    if (!list)
        return;
    // Out of range positions are moved to the nearest end: a negative index inserts in front, one
    // beyond Count() appends.
    index = std::clamp(index, 0, Count());
    list->insert(list->begin() + index, scenes.begin(), scenes.end());
    gridModel->Reset();
    UpdateRowHeights();
}

// Takes the scene out of the list and carries the remaining selection over by number. With rows 1,
// 3 and 5 selected, removing row 3 leaves 1 and 4.
void SceneDataGridView::RemoveScene(const Scene* scene)
{
    SceneList* list = Scenes();
    const int row = IndexOf(scene);
    if (!list || row < 0)
        return;
    // Read before the reset, which clears the selection.
    std::vector<int> rows = SelectedRowIndexes();
    std::vector<int> kept;
    for (int r : rows)
        if (r != row)
            kept.push_back(r < row ? r : r - 1);
    // Must come before the erase: the list may hold the last reference to the scene, and the key
    // is built from it.
    thumbnailDict.remove(ImageKey(*scene));
    list->erase(list->begin() + row);
    skipSelectionChanged = true;
    gridModel->Reset();
    UpdateRowHeights();
    skipSelectionChanged = false;
    SetSelectedRowIndexes(kept);
}

// The list given must not be the grid's own, since RemoveScene erases from that one during the
// loop. SelectedScenes returns a separate list that can be passed here.
void SceneDataGridView::RemoveScenes(const SceneList& scenes)
{
    for (const ScenePtr& scene : scenes)
        RemoveScene(scene.get());
}

// Compares addresses, so a copy of a scene with the same GUID is not found.
int SceneDataGridView::IndexOf(const Scene* scene) const
{
    const SceneList* list = Scenes();
    if (!list || !scene)
        return -1;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == scene)
            return int(i);
    return -1;
}

SceneDataGridView::ScenePtr SceneDataGridView::GetScene(int index) const
{
    const SceneList* list = Scenes();
    return list && index >= 0 && index < int(list->size()) ? (*list)[std::size_t(index)] : nullptr;
}

// Keeps the order of the indexes given, dropping repeats and those outside the list.
SceneDataGridView::SceneList SceneDataGridView::GetScenes(const std::vector<int>& indexes) const
{
    SceneList result;
    std::set<int> seen;
    for (int index : indexes)
        if (index >= 0 && index < Count() && seen.insert(index).second)
            result.push_back(GetScene(index));
    return result;
}

bool SceneDataGridView::IsLastRowSelected() const
{
    const std::vector<int> rows = SelectedRowIndexes();
    return Count() > 0 && std::binary_search(rows.begin(), rows.end(), Count() - 1);
}

bool SceneDataGridView::IsRowSelected(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() && !gridModel->IsAddRow(index.row())
        && selectionModel()->isRowSelected(index.row());
}

bool SceneDataGridView::ContainsColumnHeader(const QPoint& point) const
{
    return horizontalHeader()->geometry().contains(point);
}

// The area of the add row in viewport coordinates, used for both painting and clicks so that they
// agree. Its height must match the one UpdateRowHeights sets.
QRect SceneDataGridView::AddItemRect() const
{
    const int row = Count();
    const int top = rowViewportPosition(row);
    int width = horizontalHeader()->length() - horizontalOffset();
    // Unscrolled, the box fills the viewport even if the columns are narrower: 300 pixels of
    // columns in a 500 pixel viewport give a width of 500.
    if (horizontalOffset() == 0)
        width = std::max(width, viewport()->width());
    return {-horizontalOffset(), top, width, RowHeightTemplate() + 26};
}

// Moves rows to the gap in front of target, both counted in the list before the move; Count() as
// target means the end. A target that is itself one of the moved rows changes nothing and returns
// false. The moved scenes keep their relative order and end up as one block.
bool SceneDataGridView::MoveRowsInList(std::vector<int> rows, int target)
{
    SceneList* list = Scenes();
    if (!list)
        return false;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= Count(); }), rows.end());
    target = std::clamp(target, 0, Count());
    if (rows.empty() || std::binary_search(rows.begin(), rows.end(), target))
        return false;
    SceneList moved;
    for (int row : rows)
        moved.push_back((*list)[std::size_t(row)]);
    // Erasing from the back keeps the smaller indexes valid.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        list->erase(list->begin() + *it);
    // Target is reduced by the number of moved rows that lay before it. In A B C D E, moving rows
    // 1 and 3 to 4 gives 4 - 2 = 2, hence A C B D E; moving them to 2 gives 2 - 1 = 1, hence A B D
    // C E.
    if (target > rows.back())
        target -= int(rows.size());
    else
        target -= int(std::count_if(rows.begin(), rows.end(), [&](int r) { return r < target; }));
    list->insert(list->begin() + target, moved.begin(), moved.end());
    skipSelectionChanged = true;
    gridModel->Reset();
    UpdateRowHeights();
    skipSelectionChanged = false;
    std::vector<int> selected;
    for (int i = 0; i < int(moved.size()); ++i)
        selected.push_back(target + i);
    skipSelectionChanged = true;
    SetSelectedRowIndexes(selected);
    skipSelectionChanged = false;
    return true;
}

// Wraps MoveRowsInList with a signal before and after the move. Rows and target are cleaned up
// here as well, so that listeners get sorted, valid numbers and hear nothing about a move that
// would be refused.
bool SceneDataGridView::MoveRows(std::vector<int> rows, int target)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= Count(); }), rows.end());
    target = std::clamp(target, 0, Count());
    if (rows.empty() || std::binary_search(rows.begin(), rows.end(), target))
        return false;
    const bool active = IsActive();
    if (active)
        emit ItemMoveInsert(rows, target);
    if (!MoveRowsInList(rows, target))
        return false;
    // These are still the numbers from before the move; MoveRowsInList worked on its own copies.
    if (active)
        emit ItemMoveInserted(rows, target);
    viewport()->update();
    return true;
}

int SceneDataGridView::ColumnIndex(Shading::ListDetail key) const
{
    const auto& columns = SceneGridModel::Columns();
    const auto it = std::find(columns.begin(), columns.end(), key);
    return it == columns.end() ? -1 : int(it - columns.begin());
}

// Applies order and visibility from ListDetail; without it the columns stay as they are.
void SceneDataGridView::UpdateColumns()
{
    if (!ListDetail)
        return;
    QHeaderView* header = horizontalHeader();
    int position = 0;
    for (const ShadingSceneListDetailItem& item : ListDetail->ListOrder) {
        const int column = ColumnIndex(item.Key);
        // Keys the grid has no column for are skipped without using up a position.
        if (column < 0)
            continue;
        // moveSection takes visual positions, so the present one is looked up each time, as
        // earlier moves have shifted it. Filling from the left leaves the columns already placed
        // untouched.
        header->moveSection(header->visualIndex(column), position++);
        setColumnHidden(column, !item.Visible);
    }
}

// Restores widths from keys such as key + "Columns.Author.Width". A missing entry reads as 0,
// fails the range check and leaves the present width.
void SceneDataGridView::AcquireParameters(const QString& key, const Application::SettingsProvider& settings)
{
    for (int i = 0; i < int(SceneGridModel::Columns().size()); ++i) {
        const QString widthKey = QStringLiteral("%1Columns.%2.Width").arg(key, columnName(i));
        const int width = settings.GetInt32(widthKey, 0);
        // Only widths a column can have; anything else is a damaged or foreign entry.
        if (width >= 1 && width <= 65535)
            setColumnWidth(i, width);
    }
}

void SceneDataGridView::UpdateParameters(const QString& key, Application::SettingsProvider& settings) const
{
    for (int i = 0; i < int(SceneGridModel::Columns().size()); ++i) {
        const QString widthKey = QStringLiteral("%1Columns.%2.Width").arg(key, columnName(i));
        // A hidden column reports 0. Its entry is then removed rather than stored, so the next
        // load keeps the width the column has by default.
        const int width = horizontalHeader()->sectionSize(i);
        if (width > 0)
            settings.SetValue(widthKey, std::int32_t(width));
        else
            settings.Remove(widthKey);
    }
}

// The base class paints the cells first, then the box goes over the add row, hiding the cell
// borders between its columns.
void SceneDataGridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    const QRect area = AddItemRect();
    if (!area.intersects(viewport()->rect()))
        return;
    QPainter painter(viewport());
    painter.fillRect(area, palette().base());
    const QRect box = area.adjusted(AddItemPadding, AddItemPadding, -AddItemPadding, -AddItemPadding);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = QColor::fromRgba(AddItemColor);
    painter.setPen(QPen(color, AddItemBorderWidth));
    painter.drawRoundedRect(box, 5, 5);
    painter.setFont(boldFont(font()));
    // The text stays in sight when the columns are wider than the grid.
    painter.drawText(
        box.intersected(viewport()->rect()), Qt::AlignCenter, SceneGridModel::tr("Addition of scene"));
}

void SceneDataGridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    viewport()->update(); // the add area spans the scrolled width
}

QModelIndex SceneDataGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex index = QTableView::moveCursor(cursorAction, modifiers);
    // The add row never takes the selection: the cursor stays on the scene it was on.
    if (index.isValid() && gridModel->IsAddRow(index.row()) && Count() > 0)
        return currentIndex().isValid() && !gridModel->IsAddRow(currentIndex().row())
            ? currentIndex()
            : gridModel->index(Count() - 1, index.column());
    return index;
}

void SceneDataGridView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Handled before the base class sees the press, so a click on the box does not start a
    // selection. While the grid is inactive the click is swallowed without a signal.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
        && AddItemRect().contains(point)) {
        if (IsActive())
            emit AddItemClicked();
        return;
    }
    // A right click prepares the selection for the context menu: on a selected row all selected
    // rows stay, on another row that one alone is selected, and elsewhere the selection is
    // cleared.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(point);
        if (!index.isValid() || gridModel->IsAddRow(index.row()))
            SetSelectedRowIndexes({});
        else if (!selectionModel()->isRowSelected(index.row()))
            SetSelectedRowIndexes({index.row()});
        return;
    }
    QTableView::mousePressEvent(event);
}

// Reports double clicks on scene rows only; the add row and clicks with a modifier key do nothing.
void SceneDataGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && index.isValid()
        && !gridModel->IsAddRow(index.row()) && IsActive())
        emit ItemDoubleClicked(index.row());
}

// Delete only emits a request, leaving the removal to the receiver. With no selection, or while
// inactive, the key goes to the base class.
void SceneDataGridView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && IsActive()
        && !SelectedRowIndexes().empty()) {
        emit DeleteRequested();
        return;
    }
    QTableView::keyPressEvent(event);
}

void SceneDataGridView::contextMenuEvent(QContextMenuEvent* event)
{
    // The column header has no menu.
    if (ContainsColumnHeader(event->pos()))
        return;
    emit ContextMenuRequested(event->globalPos());
}

// Column settings and font may have changed while the grid was hidden, so layout and heights are
// worked out again on each showing.
void SceneDataGridView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    UpdateColumns();
    UpdateRowHeights();
}

// Sorts out which selection changes are reported. The base class runs first in each case so that
// the view repaints, even for the silent changes made by this class.
void SceneDataGridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (skipSelectionChanged)
        return;
    // The add row is never part of the selection: the previous one comes back.
    if (selectionModel()->isRowSelected(Count())) {
        // clearSelection and select call this method again; the flag makes those calls return
        // early, so selectIndexes keeps the earlier rows. No signal follows, as the selection ends
        // up as it was.
        skipSelectionChanged = true;
        const std::set<int> previous = selectIndexes;
        selectionModel()->clearSelection();
        const int columns = gridModel->columnCount() - 1;
        for (int row : previous)
            selectionModel()->select(QItemSelection(gridModel->index(row, 0), gridModel->index(row, columns)),
                QItemSelectionModel::Select);
        skipSelectionChanged = false;
        return;
    }
    const std::vector<int> rows = SelectedRowIndexes();
    // Recorded before the signal, so the remembered rows are current when listeners run and also
    // while the grid is inactive.
    selectIndexes = std::set<int>(rows.begin(), rows.end());
    if (IsActive())
        emit ItemSelectChanged();
}

} // namespace Tarnic::Shading
