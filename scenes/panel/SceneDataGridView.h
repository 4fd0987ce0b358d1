#pragma once

#include "scenes/ShadingSceneListDetail.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QTableView>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace Tarnic::Application {
class SettingsProvider;
}

namespace Tarnic::Shading {

class Scene;
class SceneDataGridView;

// Cell values of the grid, produced on demand from the scene list; the last row is the add row.
class SceneGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using ScenePtr = std::shared_ptr<Scene>;
    using SceneList = std::vector<ScenePtr>;
    static constexpr const char* MimeType = "application/x-tarnic-scene-grid-rows";

    // The built-in column order.
    static const std::vector<ListDetail>& Columns();
    static QString ColumnHeader(ListDetail key);
    // The text of a cell (the image column has none).
    static QString CellText(const Scene& scene, ListDetail key);

    explicit SceneGridModel(SceneDataGridView* grid);

    SceneList* Scenes() const { return scenes; }
    void SetScenes(SceneList* value);
    int SceneCount() const { return scenes ? int(scenes->size()) : 0; }
    bool IsAddRow(int row) const { return row == SceneCount(); }
    Scene* SceneAt(int row) const;
    void Reset();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;

private:
    SceneDataGridView* grid;
    SceneList* scenes = nullptr;
};

// The list style of the scene panel: one row per displayed scene of the current tab, columns
// ordered and shown by the list detail, and a last row that is a large "add" button.
class SceneDataGridView : public QTableView
{
    Q_OBJECT
public:
    using ScenePtr = std::shared_ptr<Scene>;
    using SceneList = std::vector<ScenePtr>;

    static constexpr int LinesInRow = 4;
    static constexpr int AddItemPadding = 8;
    static constexpr int AddItemBorderWidth = 5;
    static constexpr const char* ParameterKey = "ShadingScene.SceneDataGridView.";

    explicit SceneDataGridView(QWidget* parent = nullptr);
    ~SceneDataGridView() override;

    std::uint32_t AddItemColor = 0xFF3366FF;
    const ShadingSceneListDetail* ListDetail = nullptr;
    // True while the grid is the visible style; its events are raised only then.
    std::function<bool()> FuncIsActive;

    // The list shown; the grid adds, removes and reorders in it.
    SceneList* Scenes() const { return gridModel->Scenes(); }
    void SetScenes(SceneList* scenes);
    int Count() const { return gridModel->SceneCount(); }

    std::vector<int> SelectedRowIndexes() const;
    void SetSelectedRowIndexes(const std::vector<int>& rows);
    int SelectedRowIndex() const;
    void SetSelectedRowIndex(int row) { SetSelectedRowIndexes({row}); }
    SceneList SelectedScenes() const;
    void SetSelectedScenes(const SceneList& scenes);
    ScenePtr SelectedScene() const;
    void SetSelectedScene(const ScenePtr& scene) { SetSelectedScenes({scene}); }
    void AddSelectRow(int row);
    ScenePtr FirstDisplayedScrollingScene() const;
    void SetFirstDisplayedScrollingScene(const ScenePtr& scene);

    void AddScene(const ScenePtr& scene) { InsertScenes(Count(), {scene}); }
    void AddScenes(const SceneList& scenes) { InsertScenes(Count(), scenes); }
    // Past the end appends; a negative index inserts at 0.
    void InsertScene(int index, const ScenePtr& scene) { InsertScenes(index, {scene}); }
    void InsertScenes(int index, const SceneList& scenes);
    void RemoveScene(const Scene* scene);
    void RemoveScenes(const SceneList& scenes);
    bool Contains(const Scene* scene) const { return IndexOf(scene) >= 0; }
    int IndexOf(const Scene* scene) const;
    ScenePtr GetScene(int index) const;
    // Valid indexes only, each once, in the given order.
    SceneList GetScenes(const std::vector<int>& indexes) const;
    // Drops the cached row image so it is made again from the current thumbnail.
    void RemoveSceneImage(const Scene& scene);
    // The row-height image of a scene (made and cached when first needed); null without thumbnail.
    QPixmap SceneImage(const Scene& scene) const;
    bool HasCachedImage(const Scene& scene) const;

    bool IsLastRowSelected() const;
    bool IsRowSelected(const QPoint& point) const;
    bool ContainsColumnHeader(const QPoint& point) const;
    // The add area in viewport coordinates.
    QRect AddItemRect() const;
    int RowHeightTemplate() const;

    // Moves the rows before the target row (a target past the add row is the add row), raising
    // ItemMoveInsert first and ItemMoveInserted after. False when nothing moved.
    bool MoveRows(std::vector<int> rows, int target);
    // The same on the list alone, without events (the panel's own moves).
    bool MoveRowsInList(std::vector<int> rows, int target);

    void UpdateColumns();
    void AcquireParameters(const QString& key, const Application::SettingsProvider& settings);
    void UpdateParameters(const QString& key, Application::SettingsProvider& settings) const;
    int ColumnIndex(Shading::ListDetail key) const;

signals:
    void AddItemClicked();
    void ItemSelectChanged();
    void ItemDoubleClicked(int row);
    void ItemMoveInsert(const std::vector<int>& rows, int target);
    void ItemMoveInserted(const std::vector<int>& rows, int target);
    void ContextMenuRequested(const QPoint& globalPos);
    void DeleteRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    bool IsActive() const { return !FuncIsActive || FuncIsActive(); }
    void UpdateRowHeights();
    QString ImageKey(const Scene& scene) const;

    SceneGridModel* gridModel;
    mutable QHash<QString, QPixmap> thumbnailDict;
    std::set<int> selectIndexes;
    bool skipSelectionChanged = false;
};

} // namespace Tarnic::Shading
