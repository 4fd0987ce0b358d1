#pragma once

#include "scenes/ShadingSceneListDetail.h"

#include <QAbstractListModel>
#include <QCache>
#include <QListView>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

namespace Tarnic::Shading {

class Scene;

// The displayed scenes of one tab followed by the add item. The list is the panel's (the tab's
// filtered list); the model only reads it and is told when it changed.
class SceneListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using ScenePtr = std::shared_ptr<Scene>;
    using SceneList = std::vector<ScenePtr>;
    static constexpr const char* MimeType = "application/x-tarnic-scene-rows";

    explicit SceneListModel(QObject* parent = nullptr);

    void SetScenes(SceneList* value);
    SceneList* Scenes() const { return scenes; }
    int SceneCount() const { return scenes ? int(scenes->size()) : 0; }
    bool IsAddRow(int row) const { return row == SceneCount(); }
    Scene* SceneAt(int row) const;
    // The list changed (reordered, items added or removed): the view is rebuilt.
    void Reset();
    // One scene's text or image changed.
    void SceneChanged(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // The panel carries the move out; the view itself never removes rows.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;

signals:
    // Rows dropped before the target row (the add row: at the end).
    void MoveRequested(const std::vector<int>& rows, int target);

private:
    SceneList* scenes = nullptr;
};

// Draws the scene items (name, thumbnail, viewpoint bar, text lines, the "NEW ! " mark) and the add
// item. Scaled thumbnails are cached per scene until the thumbnail or the item size changes; the
// cache keeps the images most recently drawn, up to CacheKilobytes.
class SceneThumbnailDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int Margin = 3;
    static constexpr int MaxVisibleViewpoints = 5;
    static constexpr int CacheKilobytes = 96 * 1024;
    static constexpr int AddItemHeight = 96;

    explicit SceneThumbnailDelegate(const ShadingSceneListDetail* listDetail, QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Item height for a list of that width (device-independent pixels).
    int ItemHeight(int listWidth, const QFont& font) const;
    int ImageHeight(int listWidth, const QFont& font) const;
    QSize BarButtonSize(const QFont& font) const;
    // The viewpoint button rectangles of an item; viewpoint i is button i.
    std::vector<QRect> BarButtons(const QRect& itemRect, const Scene& scene, const QFont& font) const;
    QRect ImageRect(const QRect& itemRect, const QFont& font) const;
    void DropCachedImage(const Scene* scene);
    void ClearCache() { cache.clear(); }
    int CachedImageCount() const { return int(cache.count()); }

private:
    struct CachedImage
    {
        qint64 Key = 0;
        int Height = 0;
        QPixmap Image;
    };
    QPixmap ScaledThumbnail(const Scene& scene, int height) const;
    void PaintAddItem(QPainter* painter, const QRect& rect, const QFont& font) const;

    const ShadingSceneListDetail* listDetail;
    mutable QCache<const Scene*, CachedImage> cache{CacheKilobytes};
};

// The thumbnail style of the scene panel: an owner-drawn list with extended selection, the add
// item last, drag-and-drop reordering and a viewpoint bar on every item.
class SceneThumbnailList : public QListView
{
    Q_OBJECT
public:
    explicit SceneThumbnailList(const ShadingSceneListDetail* listDetail, QWidget* parent = nullptr);

    SceneListModel* ListModel() const { return listModel; }
    SceneThumbnailDelegate* Delegate() const { return delegate; }
    // Sorted selected scene rows (never the add row).
    std::vector<int> SelectedRows() const;
    void SetSelectedRows(const std::vector<int>& rows);
    // Recomputes the item height for the current width.
    void UpdateItemHeight();
    // The viewpoint button under a point: the row and viewpoint index, false when none.
    bool HitViewpointButton(const QPoint& point, int& row, int& viewpoint) const;

signals:
    void AddItemClicked();
    void ItemDoubleClicked(int row);
    void ViewpointClicked(int row, int viewpoint);
    void EditRequested();
    void ShowRequested();
    void DeleteRequested();
    void ContextMenuRequested(const QPoint& globalPos);
    void SelectionChangedByUser();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    SceneListModel* listModel;
    SceneThumbnailDelegate* delegate;
    bool settingSelection = false;
};

} // namespace Tarnic::Shading
