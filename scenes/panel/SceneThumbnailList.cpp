/*
 * Shows scenes as a vertical list of cards with name, thumbnail, viewpoint buttons and detail
 * lines, closed by an add item. The model reads a scene list it does not own, the delegate turns
 * font and viewport width into rectangles, and the view uses those same rectangles to find the
 * button under the mouse. User actions leave as signals, and a drop too only asks for a move; the
 * scene list is not changed here. After it is changed elsewhere, the model must be reset so that
 * view and row count agree again.
 */
#include "scenes/panel/SceneThumbnailList.h"

#include "scenes/Scene.h"
#include "scenes/panel/ShadingScenePanel.h"

#include <QContextMenuEvent>
#include <QDataStream>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Tarnic::Shading {

namespace {

QFont boldFont(const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    // A font set in pixels reports a point size of -1, so it is scaled by its pixel size instead,
    // cut to whole pixels: 12 becomes 14.
    if (bold.pointSizeF() > 0)
        bold.setPointSizeF(bold.pointSizeF() * 1.2);
    else
        bold.setPixelSize(std::max(1, int(bold.pixelSize() * 1.2)));
    return bold;
}

QColor addItemColor()
{
    return QColor::fromRgba(ShadingScenePanel::AddItemColor);
}

} // namespace

// --- model ---

SceneListModel::SceneListModel(QObject* parent)
    : QAbstractListModel(parent)
{ }

// Keeps only the pointer, so the list must outlive its use here. With null the add item is the
// sole row.
void SceneListModel::SetScenes(SceneList* value)
{
    beginResetModel();
    scenes = value;
    endResetModel();
}

Scene* SceneListModel::SceneAt(int row) const
{
    return row >= 0 && row < SceneCount() ? (*scenes)[std::size_t(row)].get() : nullptr;
}

// Needed after the list was changed in place. Views drop their selection on a reset, so a caller
// that wants to keep it has to set it again.
void SceneListModel::Reset()
{
    beginResetModel();
    endResetModel();
}

// Repaints one row without the loss of selection that a reset brings. The range includes the add
// row; other values are ignored.
void SceneListModel::SceneChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row), index(row));
}

int SceneListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SceneCount() + 1;
}

QVariant SceneListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (IsAddRow(index.row()))
        return role == Qt::DisplayRole ? QVariant(tr("Addition of scene")) : QVariant();
    const Scene* scene = SceneAt(index.row());
    if (!scene)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return scene->Name;
    return {};
}

Qt::ItemFlags SceneListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    // The add item stays out of selections and drags, yet accepts a drop, which means the end of
    // the list.
    if (IsAddRow(index.row()))
        return Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList SceneListModel::mimeTypes() const
{
    return {QString::fromLatin1(MimeType)};
}

QMimeData* SceneListModel::mimeData(const QModelIndexList& indexes) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    std::vector<int> rows;
    for (const QModelIndex& index : indexes)
        if (index.isValid() && !IsAddRow(index.row()))
            rows.push_back(index.row());
    // Selection order depends on how the user clicked, so rows are sorted and made unique before
    // they are written; the moved scenes then keep their order in the list.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    stream << qint32(rows.size());
    for (int row : rows)
        stream << qint32(row);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(MimeType), bytes);
    return data;
}

bool SceneListModel::dropMimeData(
    const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent)
{
    if (!data || !data->hasFormat(QString::fromLatin1(MimeType)))
        return false;
    QDataStream stream(data->data(QString::fromLatin1(MimeType)));
    qint32 count = 0;
    stream >> count;
    std::vector<int> rows;
    for (qint32 i = 0; i < count && i < 100000 && !stream.atEnd(); ++i) {
        qint32 r = -1;
        stream >> r;
        // Row numbers that no longer fit the list are dropped here, so the receiver of
        // MoveRequested gets only rows that have a scene.
        if (r >= 0 && r < SceneCount())
            rows.push_back(r);
    }
    // The target counts rows as they stand before the move. Empty space gives -1, which becomes
    // the end: with 5 scenes, target 5.
    int target = parent.isValid() ? parent.row() : row;
    if (target < 0 || target > SceneCount())
        target = SceneCount();
    if (!rows.empty())
        emit MoveRequested(rows, target);
    // The rows were moved by the panel; the view must not remove the dragged rows itself.
    return false;
}

// --- delegate ---

SceneThumbnailDelegate::SceneThumbnailDelegate(const ShadingSceneListDetail* listDetail, QObject* parent)
    : QStyledItemDelegate(parent)
    , listDetail(listDetail)
{ }

// Derived from the font so that the number fits: a font height of 16 gives a button 22 wide and 20
// high.
QSize SceneThumbnailDelegate::BarButtonSize(const QFont& font) const
{
    const int side = QFontMetrics(font).height() + 4;
    return {side + 2, side};
}

// Takes the width left beside the button bar, turns it into a height by the thumbnail's aspect
// ratio, then limits it by what name and text lines leave free.
int SceneThumbnailDelegate::ImageHeight(int listWidth, const QFont& font) const
{
    const QSize thumbnail = ShadingScenePanel::ThumbnailSize();
    const int barWidth = BarButtonSize(font).width();
    const int available = listWidth - 2 * Margin - barWidth - ShadingScenePanel::MarginImageToViewpoint;
    int height = std::max(64, int(available * double(thumbnail.height()) / thumbnail.width()));
    // The whole item is at most 255 pixels high; the image gives way.
    const int rest
        = QFontMetrics(boldFont(font)).height() + Margin + 3 * QFontMetrics(font).height() + Margin + 10;
    // With a bold height of 19 and a normal height of 16, rest is 77 plus two margins, so the
    // image gets at most 178 less two margins. The floor of 32 applies last and wins over that
    // limit when fonts are large.
    return std::max(32, std::min(height, 255 - rest));
}

int SceneThumbnailDelegate::ItemHeight(int listWidth, const QFont& font) const
{
    // Before the view has a width there is nothing to derive the image from, so a fixed thumbnail
    // height plus three text lines stands in.
    if (listWidth <= 0)
        return ShadingScenePanel::ThumbnailSizeForScene.height() + 3 * (QFontMetrics(font).height() + 4);
    // These terms mirror rest in ImageHeight and the offsets in ImageRect and paint; a change to
    // one has to be made in the others, or text is cut off.
    const int height = QFontMetrics(boldFont(font)).height() + Margin + ImageHeight(listWidth, font)
        + 3 * QFontMetrics(font).height() + Margin + 10;
    const int barHeight = BarButtonSize(font).height() * MaxVisibleViewpoints;
    // The button bar wins over the cap of 255: an item is made higher when a full bar with its
    // margins needs it.
    return std::max(std::min(height, 255), barHeight + 2 * Margin);
}

QSize SceneThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* view = qobject_cast<const QListView*>(option.widget);
    // The viewport width is used because it leaves out the scroll bar; option.rect serves only
    // when the widget is not a list view.
    const int width = view ? view->viewport()->width() : option.rect.width();
    const int height = ItemHeight(width, option.font);
    // The add item needs only room for its frame and text.
    const auto* model = qobject_cast<const SceneListModel*>(index.model());
    if (model && model->IsAddRow(index.row()))
        return {std::max(1, width), std::min(height, AddItemHeight)};
    return {std::max(1, width), height};
}

// The width is worked back from the final height, so the aspect ratio holds even where ImageHeight
// cut the height down. Painting and hit testing both start from this rectangle.
QRect SceneThumbnailDelegate::ImageRect(const QRect& itemRect, const QFont& font) const
{
    const int top = itemRect.top() + Margin + QFontMetrics(boldFont(font)).height() + Margin;
    const int height = ImageHeight(itemRect.width(), font);
    const QSize thumbnail = ShadingScenePanel::ThumbnailSize();
    const int width = int(height * double(thumbnail.width()) / thumbnail.height());
    return {itemRect.left() + Margin, top, width, height};
}

// The result has one entry per viewpoint, so its index is the viewpoint index. Viewpoints outside
// the visible window keep a null rectangle, which callers must skip.
std::vector<QRect> SceneThumbnailDelegate::BarButtons(
    const QRect& itemRect, const Scene& scene, const QFont& font) const
{
    const QRect image = ImageRect(itemRect, font);
    const QSize button = BarButtonSize(font);
    const int count = scene.Viewpoints.Count();
    const int shown = std::min(count, MaxVisibleViewpoints);
    // Past five viewpoints the bar shows the five ending at the current one.
    const int first = std::clamp(scene.Viewpoints.CurrentIndex() - shown + 1, 0, count - shown);
    const int left = image.right() + 1 + ShadingScenePanel::MarginImageToViewpoint;
    const int top = image.center().y() - shown * button.height() / 2;
    std::vector<QRect> rects(static_cast<std::size_t>(count));
    for (int i = 0; i < shown; ++i)
        rects[std::size_t(first + i)] = QRect(QPoint(left, top + i * button.height()), button);
    return rects;
}

// The cache is keyed by the scene's address, so a hit counts only if image key and height match
// too. A replaced thumbnail or a resized list therefore leads to a new scaled image.
QPixmap SceneThumbnailDelegate::ScaledThumbnail(const Scene& scene, int height) const
{
    if (scene.Thumbnail.isNull())
        return {};
    const CachedImage* cached = cache.object(&scene);
    if (cached && cached->Key == scene.Thumbnail.cacheKey() && cached->Height == height)
        return cached->Image;
    const QPixmap image
        = QPixmap::fromImage(scene.Thumbnail.scaledToHeight(height, Qt::SmoothTransformation));
    // The cost is in kilobytes at 4 bytes per pixel, at least 1: an image of 160 x 120 costs 75.
    const qsizetype kilobytes = std::max<qsizetype>(1, qsizetype(image.width()) * image.height() * 4 / 1024);
    // The cache takes ownership and may delete the entry at once if its cost exceeds the limit, so
    // the local image is returned rather than the cached one.
    cache.insert(&scene, new CachedImage{scene.Thumbnail.cacheKey(), height, image}, kilobytes);
    return image;
}

// Uses the pointer only as a key and does not read the scene. The next paint scales the thumbnail
// again.
void SceneThumbnailDelegate::DropCachedImage(const Scene* scene)
{
    cache.remove(scene);
}

// Changes pen, brush, font and render hint without restoring them; paint encloses the call in save
// and restore.
void SceneThumbnailDelegate::PaintAddItem(QPainter* painter, const QRect& rect, const QFont& font) const
{
    QRect box = rect.adjusted(8, 8, -8, -8);
    if (box.width() < 100)
        box.setWidth(100);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(addItemColor(), 5));
    painter->setBrush(Qt::NoBrush);
    // The pen is 5 wide and spreads to both sides of its path, so the path is drawn 2 pixels
    // further in.
    painter->drawRoundedRect(box.adjusted(2, 2, -2, -2), 12, 12);
    painter->setFont(boldFont(font));
    painter->drawText(box, Qt::AlignCenter, SceneListModel::tr("Addition of scene"));
}

void SceneThumbnailDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const SceneListModel*>(index.model());
    if (!model)
        return;
    // Each return from here on has to call restore first, or the changed state carries over to the
    // next item.
    painter->save();
    const QRect rect = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(rect, selected ? option.palette.highlight() : option.palette.base());
    if (model->IsAddRow(index.row())) {
        PaintAddItem(painter, rect, option.font);
        painter->restore();
        return;
    }
    const Scene* scene = model->SceneAt(index.row());
    if (!scene) {
        painter->restore();
        return;
    }
    const QColor text = selected ? option.palette.highlightedText().color() : option.palette.text().color();
    const QFont bold = boldFont(option.font);
    const int nameHeight = QFontMetrics(bold).height();
    painter->setPen(text);
    painter->setFont(bold);
    const QRect nameRect(rect.left() + Margin, rect.top() + Margin, rect.width() - 2 * Margin, nameHeight);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(bold).elidedText(scene->Name, Qt::ElideRight, nameRect.width()));

    const QRect imageArea = ImageRect(rect, option.font);
    const QPixmap image = ScaledThumbnail(*scene, imageArea.height());
    // The scaled image can differ from the computed area by rounding, so frame and mark follow its
    // real size. Without a thumbnail the whole area is filled as a placeholder.
    QRect imageRect(imageArea.topLeft(), image.isNull() ? imageArea.size() : image.size());
    if (!image.isNull())
        painter->drawPixmap(imageRect.topLeft(), image);
    else
        painter->fillRect(imageRect, option.palette.alternateBase());
    painter->setPen(option.palette.mid().color());
    // drawRect with a thin pen covers one pixel more than the rectangle's width and height, hence
    // the -1.
    painter->drawRect(imageRect.adjusted(0, 0, -1, -1));
    if (scene->IsNew) {
        const QString mark = QStringLiteral("NEW ! ");
        painter->setFont(bold);
        // The text is drawn twice, white and then red one pixel up and to the left, so that it
        // stands out on both dark and light images.
        const QRect markRect = imageRect.adjusted(0, 0, -2, -2);
        painter->setPen(Qt::white);
        painter->drawText(markRect, Qt::AlignRight | Qt::AlignBottom, mark);
        painter->setPen(Qt::red);
        painter->drawText(markRect.translated(-1, -1), Qt::AlignRight | Qt::AlignBottom, mark);
    }

    const std::vector<QRect> buttons = BarButtons(rect, *scene, option.font);
    painter->setFont(option.font);
    for (int i = 0; i < int(buttons.size()); ++i) {
        const QRect& button = buttons[std::size_t(i)];
        // Null entries are viewpoints outside the visible window. The label below is i + 1 of the
        // full list, so numbers stay true when the window moves.
        if (button.isNull())
            continue;
        const bool current = i == scene->Viewpoints.CurrentIndex();
        painter->setPen(option.palette.mid().color());
        painter->setBrush(
            current ? option.palette.button().color().darker(130) : option.palette.button().color());
        painter->drawRect(button.adjusted(0, 0, -1, -1));
        painter->setPen(option.palette.buttonText().color());
        painter->drawText(button, Qt::AlignCenter, QString::number(i + 1));
    }

    // Starts from the computed area, not the drawn image, so the text sits at the same height with
    // or without a thumbnail.
    const int textTop = imageArea.bottom() + 1 + Margin;
    const QRect textRect(rect.left() + Margin, textTop, rect.width() - 2 * Margin, rect.bottom() - textTop);
    const QStringList lines = listDetail
        ? scene->GetShadingScenePanelText(*listDetail).split(QStringLiteral("\r\n"))
        : QStringList();
    painter->setPen(text);
    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    int y = textRect.top();
    for (const QString& line : lines) {
        // Only whole lines are drawn, and the bottom pixel row stays free for the separator. With
        // the item's bottom at 254, text from 200 and lines of 16, three lines end at 248; a
        // fourth would end at 264 and is left out.
        if (y + metrics.height() > textRect.bottom() + 1)
            break;
        painter->drawText(QRect(textRect.left(), y, textRect.width(), metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(line, Qt::ElideRight, textRect.width()));
        y += metrics.height();
    }
    painter->setPen(option.palette.midlight().color());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

// --- view ---

SceneThumbnailList::SceneThumbnailList(const ShadingSceneListDetail* listDetail, QWidget* parent)
    : QListView(parent)
    , listModel(new SceneListModel(this))
    , delegate(new SceneThumbnailDelegate(listDetail, this))
{
    setModel(listModel);
    setItemDelegate(delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A card can fill much of the viewport, so scrolling by whole items would jump; pixels keep it
    // smooth.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setMouseTracking(true);
}

// Returns scene rows in ascending order, whatever order they were selected in, and an empty list
// when nothing is selected.
std::vector<int> SceneThumbnailList::SelectedRows() const
{
    std::vector<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (!listModel->IsAddRow(index.row()))
            rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Replaces the whole selection without raising SelectionChangedByUser, so callers that act for the
// user emit it themselves. Rows out of range are skipped, and an empty list clears the selection.
void SceneThumbnailList::SetSelectedRows(const std::vector<int>& rows)
{
    settingSelection = true;
    QItemSelection selection;
    for (int row : rows)
        if (row >= 0 && row < listModel->SceneCount())
            selection.select(listModel->index(row), listModel->index(row));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The first given row becomes the current one, from which keyboard moves start. NoUpdate keeps
    // this from altering the selection just made.
    if (!rows.empty() && rows.front() >= 0 && rows.front() < listModel->SceneCount())
        selectionModel()->setCurrentIndex(listModel->index(rows.front()), QItemSelectionModel::NoUpdate);
    settingSelection = false;
}

// Item heights depend on the viewport width, so the layout has to be redone when that changes.
// Scenes and selection are not touched.
void SceneThumbnailList::UpdateItemHeight()
{
    // Uniform items: the model reset makes the view ask the delegate again.
    doItemsLayout();
}

// Tests the point, in viewport coordinates, against the rectangles that paint draws. row and
// viewpoint are written only when true is returned.
bool SceneThumbnailList::HitViewpointButton(const QPoint& point, int& row, int& viewpoint) const
{
    const QModelIndex index = indexAt(point);
    const Scene* scene = index.isValid() ? listModel->SceneAt(index.row()) : nullptr;
    if (!scene)
        return false;
    const std::vector<QRect> buttons = delegate->BarButtons(visualRect(index), *scene, font());
    for (int i = 0; i < int(buttons.size()); ++i)
        if (!buttons[std::size_t(i)].isNull() && buttons[std::size_t(i)].contains(point)) {
            row = index.row();
            viewpoint = i;
            return true;
        }
    return false;
}

void SceneThumbnailList::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        int row = -1, viewpoint = -1;
        // Tested before normal selection, and the base class is not called, so a press on a button
        // neither extends the selection nor starts a drag. The row is selected first, so it
        // already is the selected one when ViewpointClicked arrives.
        if (HitViewpointButton(event->position().toPoint(), row, viewpoint)) {
            SetSelectedRows({row});
            emit SelectionChangedByUser();
            emit ViewpointClicked(row, viewpoint);
            return;
        }
        if (index.isValid() && listModel->IsAddRow(index.row()) && event->modifiers() == Qt::NoModifier) {
            emit AddItemClicked();
            return;
        }
    }
    if (event->button() == Qt::RightButton) {
        // A right click on an unselected scene selects it alone; on empty space nothing stays selected.
        if (!index.isValid() || listModel->IsAddRow(index.row()))
            clearSelection();
        else if (!selectionModel()->isSelected(index))
            SetSelectedRows({index.row()});
        // SetSelectedRows is silent, so listeners are told here. A right click on one of several
        // selected scenes keeps them all selected, and the signal is sent then as well.
        emit SelectionChangedByUser();
        return;
    }
    QListView::mousePressEvent(event);
}

// The base class is not called, so its own double click handling does not run. A double click on a
// viewpoint button or the add item raises nothing here.
void SceneThumbnailList::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    int row = -1, viewpoint = -1;
    if (event->button() == Qt::LeftButton && index.isValid() && !listModel->IsAddRow(index.row())
        && !HitViewpointButton(event->position().toPoint(), row, viewpoint))
        emit ItemDoubleClicked(index.row());
}

void SceneThumbnailList::keyPressEvent(QKeyEvent* event)
{
    // Delete works on one or more selected scenes, while the edit and show keys below need exactly
    // one. Keys not handled go on to the base class for navigation.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && !SelectedRows().empty()) {
        emit DeleteRequested();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && SelectedRows().size() == 1) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            emit EditRequested();
            return;
        }
        if (event->key() == Qt::Key_Space) {
            emit ShowRequested();
            return;
        }
    }
    QListView::keyPressEvent(event);
}

// With 3 scenes, Down from row 2 leads to row 3 and is set back to 2. In an empty list the add
// item is the sole row and the index stays on it.
QModelIndex SceneThumbnailList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    QModelIndex index = QListView::moveCursor(cursorAction, modifiers);
    // The cursor stops on the last scene, never on the add item.
    if (index.isValid() && listModel->IsAddRow(index.row()) && listModel->SceneCount() > 0)
        index = listModel->index(listModel->SceneCount() - 1);
    return index;
}

// For a mouse click, mousePressEvent has already settled the selection, so a menu can be built
// from SelectedRows.
void SceneThumbnailList::contextMenuEvent(QContextMenuEvent* event)
{
    emit ContextMenuRequested(event->globalPos());
}

void SceneThumbnailList::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    UpdateItemHeight();
}

void SceneThumbnailList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // The base class comes first, as it repaints the changed items. The signal then covers mouse,
    // keyboard and clearSelection alike; only changes made by SetSelectedRows are held back.
    QListView::selectionChanged(selected, deselected);
    if (!settingSelection)
        emit SelectionChangedByUser();
}

} // namespace Tarnic::Shading
